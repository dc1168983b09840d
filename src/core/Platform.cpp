/*
 * Hands out the platform services through accessor functions, with a stand-by for each one not
 * installed. The accessors go through pick, which looks at g_services on every call. Apart from
 * the clock, which reads the real time, the stand-bys do nothing, refuse or give fixed answers, so
 * callers can run without a window.
 */
#include "core/Platform.h"

#include <chrono>
#include <ctime>

namespace {

// Answers at once, as no operator is there: the dialogs report a cancel, and MsgBox gives vbOK
// whatever buttons were asked for, so a test for vbYes or vbNo matches neither.
class QuietPrompts : public Prompts {
public:
    int MsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override { return vbOK; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> OpenFileDialog(const std::string&, const std::string&, const std::string&,
                                              const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> SaveFileDialog(const std::string&, const std::string&, const std::string&,
                                              const std::string&) override
    {
        return std::nullopt;
    }
};

// Waits for nothing but remembers the pointer state, so IsBusyPointer agrees with the last call.
// It is a flag, not a count: one RestorePointer undoes several ShowBusyPointer calls.
class QuietPump : public Pump {
public:
    void DoEvents() override {}
    void Sleep(int) override {}
    bool IsBusyPointer() const override { return busy_; }
    void ShowBusyPointer() override { busy_ = true; }
    void RestorePointer() override { busy_ = false; }

private:
    bool busy_ = false;
};

class SystemClock : public Clock {
public:
    LocalDateTime Now() const override
    {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        // tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
    std::int64_t TickMs() const override
    {
        using namespace std::chrono;
        // The steady clock does not jump when the system time is set, so differences stay usable
        // as elapsed time.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

class QuietShell : public Shell {
public:
    bool Open(const std::string&) override { return false; }
};

class QuietSystem : public SystemInfo {
public:
    std::string ComputerName() const override { return "localhost"; }
    std::optional<DriveFacts> Drive(const std::string&) const override { return std::nullopt; }
    LookupResult HostName() const override { return {}; }
    LookupResult FirstAddress(const std::string&) const override { return {}; }
    std::string ExecutablePath() const override { return "./varnel"; }
    std::string DocumentsFolder() const override { return "./"; }
};

class QuietOutput : public OutputSink {
public:
    void Output(const std::string&, int) override {}
};

Services g_services;

template <class T, class Fallback>
T& pick(T* installed)
{
    // One fallback per pair of types, built on first use and kept until the program ends, so the
    // returned reference stays valid.
    static Fallback fallback;
    return installed ? *installed : fallback;
}

} // namespace

void InstallServices(const Services& s) { g_services = s; }
const Services& CurrentServices() { return g_services; }

Prompts& thePrompts() { return pick<Prompts, QuietPrompts>(g_services.prompts); }
Pump& thePump() { return pick<Pump, QuietPump>(g_services.pump); }
Clock& theClock() { return pick<Clock, SystemClock>(g_services.clock); }
Shell& theShell() { return pick<Shell, QuietShell>(g_services.shell); }
SystemInfo& theSystem() { return pick<SystemInfo, QuietSystem>(g_services.system); }
OutputSink& theOutput() { return pick<OutputSink, QuietOutput>(g_services.output); }
