/*
 * Keeps the print temp file: InitPrintFile must run first, because it sets the path that the
 * appends and the delete use.
 */
#include "exchange/PrintFile.h"

#include <cstdio>
#include <filesystem>

#include "core/modStrings.h"
#include "core/PathFs.h"

void InitPrintFile(AppContext& app)
{
    app.printFile = app.folder + "print.tmp";
    ClosePrintFile(app);
}

bool AppendPrintLine(const AppContext& app, const std::string& sLine)
{
    std::FILE* f = std::fopen(app.printFile.c_str(), "ab");
    if (!f)
        return false;
    const std::string bytes = sLine + CRLF;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts too. It is called
    // first so that a short write still closes the file.
    return std::fclose(f) == 0 && written;
}

bool PrintReportLine(const AppContext& app, const std::string& sLine, bool bSuppress)
{
    return bSuppress || AppendPrintLine(app, sLine);
}

void ClosePrintFile(const AppContext& app)
{
    if (app.printFile.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(app.printFile.Fs(), ec);
}
