#pragma once
// The console as a device page sees it, without the console: a press runs its handler at once,
// sends and traffic lines are recorded, tests that read replies run on a scripted line; boxes,
// dialogs and settings are the given fakes'.
#include <QAbstractButton>
#include <map>

#include "core/modINI.h"
#include "devtools/ConsoleHost.h"
#include "devtools/ScriptedLine.h"
#include "devtools/ScriptedPortLine.h"
#include "support/Fakes.h"

class FakeConsoleHost : public ConsoleHost {
public:
    explicit FakeConsoleHost(FakePlatform& fakes) : fakes_(fakes), settings_(fakes.services) {}

    std::vector<std::string> sends;   // given to the send path, in order
    std::vector<std::string> lines;   // written to the traffic list
    std::string hexToSend;            // the "Send HEX" box
    std::vector<std::string> hexSends;
    ScriptedLine script;              // fire-and-forget scripts run on it
    ScriptedPortLine line;            // tests that read their replies run on it
    ScriptedPortLine module;          // the link module's line
    int testsRun = 0;
    // Each wired button's handler by the button's object name, to run it without the event loop.
    std::map<QString, std::function<void()>> handlers;

    const Services& services() const override { return fakes_.services; }
    SettingsWriter& settings() override { return settings_; }
    void Wire(QAbstractButton* button, const std::function<void()>& handler) override
    {
        QObject::connect(button, &QAbstractButton::clicked, button, handler);
        handlers[button->objectName()] = handler;
    }
    void RunNext(const std::function<void()>& handler, QWidget*) override { handler(); }
    bool ExecuteSend(const std::string& bytes) override
    {
        sends.push_back(bytes);
        return true;
    }
    void AddToList(const std::string& text) override { lines.push_back(text); }
    ConsoleLine& ScriptLine() override { return script; }
    void SetHexToSend(const std::string& hexText) override { hexToSend = hexText; }
    void SendHexText(const std::string& hexText) override
    {
        hexToSend = hexText;
        hexSends.push_back(hexText);
    }
    bool WithLine(const std::function<void(PortLine&)>& test, const std::function<bool()>& stop) override
    {
        ++testsRun;
        line.stop = stop;
        test(line);
        return true;
    }
    bool WithLinkModule(const std::function<void(PortLine& line, PortLine& module)>& run) override
    {
        ++testsRun;
        run(line, module);
        return true;
    }

private:
    FakePlatform& fakes_;
    SettingsWriter settings_;
};
