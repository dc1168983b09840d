#pragma once
// The per-computer log file of fixed 120-byte records, and the standard ends of error handlers.
// Each takes the services it uses: the clock stamps the records, a failed write shows a box.
#include <string>
#include <vector>

#include "core/BoxText.h"
#include "core/Error.h"
#include "core/Platform.h"

void Log_Error(const Services& s, const std::string& message);
void LogErrorInfo(const Services& s, const std::string& context, const Error& err);
void ShowErrorInfo(const Services& s, const std::string& context, const Error& err);
// The same, and when the system gave its reason, a line with the file it refused and that reason.
void ShowErrorInfo(const Services& s, const std::string& context, const Error& err, const Path& path);
// The log takes the message as Windows-1252 text; the box shows its paths with every letter.
void ShowLoggedMessage(const Services& s, const ScreenText& message);
// The same for a message with a list: the log takes every item, the box its first few.
void ShowLoggedMessage(const Services& s, const ListedMessage& message);
Path GetLogFileName(const Services& s);
void ViewLogFile(const Services& s);

class LogList;
void LogHexAndAsciiToList(const Services& s, const std::string& text, LogList& list);
void LogAsciiToList(const Services& s, const std::string& text, LogList& list);

void SetBusyPointer(Pump& pump);
void RestorePointer(Pump& pump);
