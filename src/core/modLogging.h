#pragma once
// The per-computer log file of fixed 120-byte records, and the standard ends of error handlers.
#include <string>
#include <vector>

#include "core/Error.h"

void Log_Error(const std::string& message);
// A log file that cannot be written shows one box per run; this lets the next failure show it again.
void ResetLogFailureReport();
void LogErrorInfo(const std::string& context, const Error& err);
void ShowErrorInfo(const std::string& context, const Error& err);
void ShowLoggedMessage(const std::string& message);
std::string GetLogFileName();
void ViewLogFile();

class LogList;
void LogHexAndAsciiToList(const std::string& text, LogList& list);
void LogAsciiToList(const std::string& text, LogList& list);

void SetBusyPointer();
void RestorePointer();
