#include "exchange/PrintFile.h"

#include <cstdio>
#include <filesystem>

#include "core/modMain.h"
#include "core/modStrings.h"

std::string gsPrintFile;

void InitPrintFile()
{
    gsPrintFile = gsAppFolder + "print.tmp";
    ClosePrintFile();
}

bool AppendPrintLine(const std::string& sLine)
{
    std::FILE* f = std::fopen(gsPrintFile.c_str(), "ab");
    if (!f)
        return false;
    const std::string bytes = sLine + CRLF;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

bool PrintReportLine(const std::string& sLine, bool bSuppress)
{
    return bSuppress || AppendPrintLine(sLine);
}

void ClosePrintFile()
{
    if (gsPrintFile.empty())
        return;
    std::error_code ec;
    std::filesystem::remove(gsPrintFile, ec);
}
