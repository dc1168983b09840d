#include "core/modLogging.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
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

// How long a message waits for another program's lock on the log before it is written all the same.
constexpr auto kLockWait = std::chrono::seconds(3);

// The log's lock (flock: every program on this computer sees it, and one on another computer too
// where the shared folder's file system passes locks on). 0 once held; EWOULDBLOCK when another
// program held it all through kLockWait; why not, for a file system that takes no locks.
int LockLog(int fd)
{
    const auto until = std::chrono::steady_clock::now() + kLockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (std::chrono::steady_clock::now() >= until)
            return EWOULDBLOCK;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

// A message written without the lock may overwrite another program's: said once a run.
void TellUnlocked(const Services& s, int why)
{
    if (s.app.logUnlockedTold)
        return;
    s.app.logUnlockedTold = true;
    std::cerr << (why == EWOULDBLOCK ? "Log_Error(): another program kept the log file locked for 3 seconds"
                                     : "Log_Error(): the log file cannot be locked")
              << "; written without the lock (" << PathText(GetLogFileName(s)) << ")\n";
}

// Whether path still leads to the file open as fd.
bool NameLeadsTo(const Path& path, int fd)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void Log_Error(const Services& s, const std::string& message)
{
    const auto pieces = Pieces(message);
    if (pieces.empty())
        return;

    const Path path = GetLogFileName(s);
    // The lock is held from the moment the length is read until the records are written, so that
    // two programs writing one log place their records one after the other.
    for (int stale = 0;;) {
        const Descriptor log{::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)};
        if (log.fd < 0) {
            // A missing log file is created, so failing to create it means its folder is missing.
            ReportLogFailure(s, errno == ENOENT ? Errors::PathNotFound : ErrorFromErrno(errno));
            return;
        }
        const int unlocked = LockLog(log.fd);
        if (unlocked)
            TellUnlocked(s, unlocked);
        // Another program deleted the file while this one waited (it had grown too large): the
        // records go to the log that is there now.
        else if (!NameLeadsTo(path, log.fd) && ++stale < 3)
            continue;
        struct stat st {};
        std::uintmax_t length = ::fstat(log.fd, &st) == 0 ? std::uintmax_t(st.st_size) : 0;
        if (length > kMaxLogSize && ::unlink(path.c_str()) == 0)
            continue;   // the message becomes record 1 of a new file

        std::string records;
        for (const auto& piece : pieces)
            records += FormatLogRecord(TimeStamp(s.clock) + " " + piece);
        off_t at = off_t(FirstRecord(length) - 1) * kRecordSize;
        for (std::size_t done = 0; done < records.size();) {
            const ssize_t n = ::pwrite(log.fd, records.data() + done, records.size() - done, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ReportLogFailure(s, ErrorFromErrno(n < 0 ? errno : EIO));
                return;
            }
            done += std::size_t(n);
            at += n;
        }
        return;
    }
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
