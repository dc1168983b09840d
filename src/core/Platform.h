#pragma once
// The services the program takes from its platform. core and link reach the window toolkit,
// the clock and the operating system only through these, handed to them as Services;
// src/platform has the real ones, tests/support the fakes.
#include <cstdint>
#include <optional>
#include <string>

#include "core/AppContext.h"
#include "core/Path.h"
#include "core/ScreenText.h"

// Message-box icons and button sets, with the answer codes the program compares against.
enum class MsgIcon { None, Exclamation, Question, Critical, Information };
enum class MsgButtons { OkOnly, OkCancel, YesNoCancel, YesNo };
enum MsgAnswer { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

class Prompts {
public:
    virtual ~Prompts() = default;
    // An empty title shows the application's default title. The text's paths show every letter.
    virtual int MsgBox(const ScreenText& text, MsgButtons buttons, MsgIcon icon, const ScreenText& title) = 0;
    // nullopt when the operator cancels.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // filter in the "Description (*.ext)|*.ext" form; nullopt when the operator cancels.
    virtual std::optional<Path> OpenFileDialog(const std::string& title, const std::string& filter,
                                               const Path& initialDir, const Path& fileName) = 0;
    virtual std::optional<Path> SaveFileDialog(const std::string& title, const std::string& filter,
                                               const Path& initialDir, const Path& fileName) = 0;
};

// "Let the window process messages", sleeping, and the screen's busy pointer.
class Pump {
public:
    virtual ~Pump() = default;
    virtual void DoEvents() = 0;
    virtual void Sleep(int ms) = 0;
    virtual bool IsBusyPointer() const = 0;
    virtual void ShowBusyPointer() = 0;
    virtual void RestorePointer() = 0;
};

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    virtual std::int64_t TickMs() const = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file with the desktop's viewer for its type.
    virtual bool Open(const Path& path) = 0;
};

struct DriveFacts {
    std::string label;      // text; empty when the volume has none
    std::uint32_t serial = 0;
    int typeCode = 0;       // 0..6 as the drive type codes of the traffic log
    Path root = {};         // the mount point that holds the queried path
};

struct LookupResult {
    std::optional<std::string> value;
    int error = 0;          // the resolver's error number when value is empty
};

// The computer's name as the system gives it: bytes, UTF-8 as a rule. It is neither text nor a
// path: it is shown through GetThisComputerName and joins a file name through ComputerNameInPath.
struct SystemName {
    std::string bytes;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual SystemName ComputerName() const = 0;
    virtual std::optional<DriveFacts> Drive(const Path& path) const = 0;
    virtual LookupResult HostName() const = 0;
    // The first address the resolver gives for the host name, dotted decimal.
    virtual LookupResult FirstAddress(const std::string& hostName) const = 0;
    // The running executable (folder and file name), and the user's documents folder.
    virtual Path ExecutablePath() const = 0;
    virtual Path DocumentsFolder() const = 0;
    // The user's data folder of the desktop, under which each installed program keeps its own:
    // $XDG_DATA_HOME, else ~/.local/share.
    virtual Path DataHomeFolder() const = 0;
};

// The traffic log as every layer sees it (frmTabs.Output): 0 message, 1 sent, other received.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    virtual void Output(const std::string& text, int iType = 0) = 0;
};

// A traffic log that shows nothing, for services used where no window shows one (start-up
// before the main window, a benchmark).
class NoOutput : public OutputSink {
public:
    void Output(const std::string&, int = 0) override {}
};

// The platform services of one run, handed to whoever uses them: main() builds the real ones,
// each test its fakes. Nothing reaches them any other way.
struct Services {
    Prompts& prompts;
    Pump& pump;
    Clock& clock;
    Shell& shell;
    SystemInfo& system;
    OutputSink& output;
    AppContext& app;

    // The same services with the traffic log going to another sink (a window that shows it).
    Services WithOutput(OutputSink& sink) const { return {prompts, pump, clock, shell, system, sink, app}; }
};
