#pragma once
// Test doubles of the platform interfaces: scripted boxes, a virtual clock, recorded calls.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "support/PathPrinting.h"

// Boxes are recorded as the log writes them (paths through PathText); `screen` keeps the box's
// text with its paths apart. A dialog's folder and file name are recorded as their bytes.
struct PromptCall {
    std::string kind;   // "msgbox", "input", "open", "save"
    std::string text;
    MsgButtons buttons = MsgButtons::OkOnly;
    MsgIcon icon = MsgIcon::None;
    std::string title;
    std::string filter = {};       // file dialogs only
    std::string initialDir = {};   // file dialogs only
    ScreenText screen = {};        // message boxes only
};

// Answers boxes from a script. A box or dialog the script does not answer fails the test (it
// then answers with the box's cancelling button, or OK, so the test runs on to report the rest).
class FakePrompts : public Prompts {
public:
    std::deque<int> answers;
    // An answer to an input box or a file dialog: text, a file (its bytes) or none (cancelled).
    struct Input {
        std::optional<std::string> value;
        Input(std::nullopt_t) {}                                    // NOLINT
        Input(std::optional<std::string> v) : value(std::move(v)) {}   // NOLINT
        Input(std::string text) : value(std::move(text)) {}         // NOLINT
        Input(const char* text) : value(text) {}                    // NOLINT
        Input(const Path& file) : value(file.Bytes()) {}            // NOLINT
    };
    std::deque<Input> inputs;
    std::vector<PromptCall> calls;
    // How the failure is reported: GoogleTest's failure by default; a Qt Test program installs
    // its own (see QtTestFakes.h).
    std::function<void(const std::string& message)> onUnscripted = ReportUnscriptedPrompt;
    static void ReportUnscriptedPrompt(const std::string& message);
    // Runs while a message box stands open, before it is answered: what the operator or another
    // program does meanwhile.
    std::function<void(const std::string& boxText)> whileOpen;

    // Scripts n more plain boxes, each closed with OK.
    void AnswerOk(int n = 1) { answers.insert(answers.end(), n, vbOK); }

    int MsgBox(const ScreenText& text, MsgButtons buttons, MsgIcon icon, const ScreenText& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<Path> OpenFileDialog(const std::string& title, const std::string& filter, const Path& initialDir,
                                       const Path& fileName) override;
    std::optional<Path> SaveFileDialog(const std::string& title, const std::string& filter, const Path& initialDir,
                                       const Path& fileName) override;

    std::vector<std::string> boxTexts() const;

private:
    std::optional<std::string> nextInput(const PromptCall& call);
    std::optional<Path> nextFile(const PromptCall& call);
    void unscripted(const PromptCall& call);
};

// Virtual time: Sleep advances the clock instead of waiting. DoEvents runs an optional hook,
// which is how tests make things happen "while the window processes messages".
class VirtualClock : public Pump, public Clock {
public:
    LocalDateTime start{2026, 12, 17, 9, 30, 0};
    std::int64_t ms = 0;
    int doEventsCalls = 0;
    bool busyPointer = false;
    std::vector<std::string> pointerLog;   // "busy" / "restore"
    std::function<void()> onDoEvents;
    std::function<void(int)> onSleep;

    void DoEvents() override;
    void Sleep(int ms) override;
    bool IsBusyPointer() const override { return busyPointer; }
    void ShowBusyPointer() override;
    void RestorePointer() override;
    LocalDateTime Now() const override;
    std::int64_t TickMs() const override { return ms; }
};

class FakeShell : public Shell {
public:
    std::vector<std::string> opened;   // each file's bytes
    bool Open(const Path& path) override
    {
        opened.push_back(path.Bytes());
        return true;
    }
};

class FakeSystem : public SystemInfo {
public:
    std::string computerName = "SHOP1";
    std::optional<DriveFacts> drive = DriveFacts{"DATA", 0x00A1000B, 3};
    LookupResult host{std::string("shop1.local"), 0};
    LookupResult address{std::string("192.0.2.7"), 0};
    std::string exePath = "/opt/Varnel/varnel";
    std::string documents = "/tmp/";
    std::string dataHome = "/home/shop/.local/share";
    std::vector<std::string> driveQueries;

    SystemName ComputerName() const override { return {computerName}; }
    std::optional<DriveFacts> Drive(const Path& path) const override;
    LookupResult HostName() const override { return host; }
    LookupResult FirstAddress(const std::string&) const override { return address; }
    Path ExecutablePath() const override { return Path(exePath); }
    Path DocumentsFolder() const override { return Path(documents); }
    Path DataHomeFolder() const override { return Path(dataHome); }
};

class RecordingOutput : public OutputSink {
public:
    struct Line {
        std::string text;
        int type;
    };
    std::vector<Line> lines;
    void Output(const std::string& text, int iType) override { lines.push_back({text, iType}); }
    std::vector<std::string> texts() const;
};

// The application context every FakePlatform starts from: the test program's throw-away
// program folder when it sets one up (ProgramFolderEnvironment), otherwise empty.
AppContext& SuiteAppContext();

// A full set of fakes for one test, handed to the code under test as `services`.
struct FakePlatform {
    FakePrompts prompts;
    VirtualClock clock;
    FakeShell shell;
    FakeSystem system;
    RecordingOutput output;
    AppContext app = SuiteAppContext();
    const Services services{prompts, clock, clock, shell, system, output, app};

    FakePlatform() = default;
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
};
