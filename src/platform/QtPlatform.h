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
    int MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& initialDir, const std::string& fileName) override;
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& filter,
                                              const std::string& initialDir, const std::string& fileName) override;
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
    bool Open(const std::string& path) override;
};

class QtSystemInfo : public SystemInfo {
public:
    QtSystemInfo();
    std::string ComputerName() const override;
    std::optional<DriveFacts> Drive(const std::string& path) const override;
    LookupResult HostName() const override;
    LookupResult FirstAddress(const std::string& hostName) const override;
    std::string ExecutablePath() const override;
    std::string DocumentsFolder() const override;

private:
    std::string executable_;   // as the kernel named it at start
};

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
