#pragma once
// The print temp file: the plain-text hand-over from the data report, which writes it a line at
// a time, to the print preview, which shows it and deletes it when it closes. One per program
// folder, so one report at a time. Its path is the application context's printFile.
#include <string>

#include "core/AppContext.h"

// Sets app.printFile to the program folder + "print.tmp" and deletes the file of that name when
// there is one.
void InitPrintFile(AppContext& app);
// Appends the line and CR LF, opening and closing the file for this one line, so the file on
// disk is complete after every call. False when the line could not be written.
bool AppendPrintLine(const AppContext& app, const std::string& sLine);
// AppendPrintLine unless bSuppress; a suppressed line leaves no trace and counts as written.
bool PrintReportLine(const AppContext& app, const std::string& sLine, bool bSuppress);
// Deletes the file when there is one.
void ClosePrintFile(const AppContext& app);
