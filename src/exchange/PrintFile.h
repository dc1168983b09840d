#pragma once
// The print temp file: the plain-text hand-over from the data report, which writes it a line at
// a time, to the print preview, which shows it and deletes it when it closes. One per program
// folder, so one report at a time.
#include <string>

// The file's full path, gsAppFolder + "print.tmp"; empty until the first report starts.
extern std::string gsPrintFile;

// Sets gsPrintFile and deletes the file of that name when there is one.
void InitPrintFile();
// Appends the line and CR LF, opening and closing the file for this one line, so the file on
// disk is complete after every call. False when the line could not be written.
bool AppendPrintLine(const std::string& sLine);
// AppendPrintLine unless bSuppress; a suppressed line leaves no trace and counts as written.
bool PrintReportLine(const std::string& sLine, bool bSuppress);
// Deletes the file when there is one.
void ClosePrintFile();
