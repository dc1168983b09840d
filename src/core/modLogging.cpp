#include "core/modLogging.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <vector>

#include "core/AppPaths.h"
#include "core/LogList.h"
#include "core/modStrings.h"
#include "core/PathFs.h"
#include "core/PathText.h"

namespace {

constexpr long kRecordSize = 120;
constexpr long kTextWidth = 118;
constexpr std::uintmax_t kMaxLogSize = 16777216;   // 2^24

// The log cannot log its own failures: the first one of a run is shown, the rest go to stderr.
void ReportLogFailure(const Services& s, const Error& e)
{
    ScreenText text = "Log_Error()\r\n" + std::to_string(e.number) + ": " + e.description;
    if (!s.app.logFailureShown) {
        s.app.logFailureShown = true;
        s.prompts.MsgBox(text, MsgButtons::OkOnly, MsgIcon::None, s.app.title);
    } else {
        std::cerr << "Log_Error(): " << e.number << ": " << LogText(e.description) << " ("
                  << PathText(GetLogFileName(s)) << ")\n";
    }
}

std::string TimeStamp(const Clock& clock)
{
    LocalDateTime t = clock.Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d", t.month % 100, t.day % 100, t.year % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

// Record number after the last one: length / 120 + 1, rounded half to even.
long FirstRecord(std::uintmax_t length)
{
    long q = long(length / kRecordSize), r = long(length % kRecordSize);
    long base = q + 1;
    if (2 * r > kRecordSize || (2 * r == kRecordSize && base % 2 == 1))
        return base + 1;
    return base;
}

std::vector<std::string> Pieces(const std::string& message)
{
    std::vector<std::string> out;
    std::string rest = message;
    while (!rest.empty()) {
        std::string piece = RemoveString(GetToken(rest, '\r'), "\n");
        if (!piece.empty())
            out.push_back(piece);
    }
    return out;
}

std::string FormatLogRecord(const std::string& stampedText)
{
    return PadString(stampedText, int(kTextWidth)) + "\r\n";
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

void Log_Error(const Services& s, const std::string& message)
{
    namespace fs = std::filesystem;
    const auto pieces = Pieces(message);
    if (pieces.empty())
        return;

    const Path path = GetLogFileName(s);
    std::error_code ec;
    std::uintmax_t length = fs::exists(path.Fs(), ec) ? fs::file_size(path.Fs(), ec) : 0;
    if (ec)
        length = 0;
    if (length > kMaxLogSize && fs::remove(path.Fs(), ec))
        length = 0;

    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "r+b"));
    if (!f && errno == ENOENT) {
        f.reset(std::fopen(path.c_str(), "w+b"));
        // A missing log file is created, so failing to create it means its folder is missing.
        if (!f && errno == ENOENT) {
            ReportLogFailure(s, Errors::PathNotFound);
            return;
        }
    }
    if (!f) {
        ReportLogFailure(s, ErrorFromErrno(errno));
        return;
    }
    long record = FirstRecord(length);
    for (const auto& piece : pieces) {
        std::string line = FormatLogRecord(TimeStamp(s.clock) + " " + piece);
        if (std::fseek(f.get(), (record - 1) * kRecordSize, SEEK_SET) != 0 ||
            std::fwrite(line.data(), 1, line.size(), f.get()) != line.size()) {
            ReportLogFailure(s, ErrorFromErrno(errno));
            return;
        }
        ++record;
    }
    if (std::fflush(f.get()) != 0)
        ReportLogFailure(s, ErrorFromErrno(errno));
}

void LogErrorInfo(const Services& s, const std::string& context, const Error& err)
{
    Log_Error(s, context + " Error #" + std::to_string(err.number) + ": " + LogText(err.description));
}

void ShowErrorInfo(const Services& s, const std::string& context, const Error& err)
{
    ShowLoggedMessage(s, context + "\r\nError #" + std::to_string(err.number) + ": " + err.description);
}

void ShowErrorInfo(const Services& s, const std::string& context, const Error& err, const Path& path)
{
    ShowLoggedMessage(s, context + "\r\n" + ErrorLines(err, path));
}

void ShowLoggedMessage(const Services& s, const ScreenText& message)
{
    Log_Error(s, LogText(message));
    s.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, s.app.title);
}

void ShowLoggedMessage(const Services& s, const ListedMessage& message)
{
    Log_Error(s, message.LogText());
    s.prompts.MsgBox(message.BoxText(), MsgButtons::OkOnly, MsgIcon::Exclamation, s.app.title);
}

Path GetLogFileName(const Services& s)
{
    const SystemInfo& system = s.system;
    return s.app.folder + ComputerNameInPath(system) + "-" + GetExeName(system) + ".txt";
}

void ViewLogFile(const Services& s)
{
    std::error_code ec;
    const Path path = GetLogFileName(s);
    if (std::filesystem::exists(path.Fs(), ec))
        s.shell.Open(path);
}

namespace {

void AddAndLog(const Services& s, LogList& list, const std::string& text)
{
    list.AddItem(text);
    Log_Error(s, text);
}

} // namespace

void LogHexAndAsciiToList(const Services& s, const std::string& text, LogList& list)
{
    std::string asc = "ASC: ", hex = "HEX: ";
    char buf[8];
    for (unsigned char c : text) {
        std::snprintf(buf, sizeof buf, "%03u ", unsigned(c));
        asc += buf;
        std::snprintf(buf, sizeof buf, "%3X ", unsigned(c));
        hex += buf;
    }
    AddAndLog(s, list, asc);
    AddAndLog(s, list, hex);
    AddAndLog(s, list, RemoveString(text, std::string(1, '\0')));
    list.SelectLast();
}

void LogAsciiToList(const Services& s, const std::string& text, LogList& list)
{
    AddAndLog(s, list, RemoveString(text, std::string(1, '\0')));
    list.SelectLast();
}

void SetBusyPointer(Pump& pump)
{
    if (pump.IsBusyPointer())
        return;
    pump.ShowBusyPointer();
    pump.DoEvents();
}

void RestorePointer(Pump& pump)
{
    pump.RestorePointer();
    pump.DoEvents();
}
