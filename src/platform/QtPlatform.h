#pragma once
// The real platform services: Qt dialogs, the event loop, the system clock, the desktop shell
// and the operating system's facts.
#include <QElapsedTimer>
#include <QString>

#include "core/Platform.h"

// "Data Files (*.vrn)|*.vrn|All Files (*.*)|*.*" -> "Data Files (*.vrn);;All Files (*.*)".
QString QtFilterFromVb(const std::string& filter);

class QtPrompts : public Prompts {
public:
    int MsgBox(const ScreenText& text, MsgButtons buttons, MsgIcon icon, const ScreenText& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<Path> OpenFileDialog(const std::string& title, const std::string& filter, const Path& initialDir,
                                       const Path& fileName) override;
    std::optional<Path> SaveFileDialog(const std::string& title, const std::string& filter, const Path& initialDir,
                                       const Path& fileName) override;
};

class QtPump : public Pump {
public:
    void DoEvents() override;
    void Sleep(int ms) override;
    bool IsBusyPointer() const override;
    void ShowBusyPointer() override;
    void RestorePointer() override;

private:
    bool busyWithoutPointer_ = false;
};

class QtClock : public Clock {
public:
    QtClock() { started_.start(); }
    LocalDateTime Now() const override;
    std::int64_t TickMs() const override { return started_.elapsed(); }

private:
    QElapsedTimer started_;
};

class QtShell : public Shell {
public:
    bool Open(const Path& path) override;
};

class QtSystemInfo : public SystemInfo {
public:
    QtSystemInfo();
    SystemName ComputerName() const override;
    std::optional<DriveFacts> Drive(const Path& path) const override;
    LookupResult HostName() const override;
    LookupResult FirstAddress(const std::string& hostName) const override;
    Path ExecutablePath() const override;
    Path DocumentsFolder() const override;
    Path DataHomeFolder() const override;

private:
    Path executable_;   // as the kernel named it at start
};

// The user's home folder as the environment names it, in its own bytes.
Path HomeFolder();

// One of each, handed out together; the traffic log is the main window's once it exists.
class QtPlatform {
public:
    QtPrompts prompts;
    QtPump pump;
    QtClock clock;
    QtShell shell;
    QtSystemInfo system;
    NoOutput noOutput;
    AppContext app;   // filled at start-up

    Services services() { return {prompts, pump, clock, shell, system, noOutput, app}; }
};
