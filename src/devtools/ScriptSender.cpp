#include "devtools/ScriptSender.h"

#include <QPushButton>

#include "devtools/frmMain.h"

namespace {

// The console as a fire-and-forget script sees it: sends through the send path, lines into the
// traffic list. Such a script never waits; what comes back is the receive poll's.
class SendOnlyLine : public ConsoleLine {
public:
    explicit SendOnlyLine(frmMain& console) : console_(console) {}
    bool Send(const std::string& bytes) override { return console_.ExecuteSend(bytes); }
    LineReply Wait(const ReplyWait& w) override { return {false, {}, 0, w.polls}; }
    std::string ReadWaiting() override { return {}; }
    void Log(const std::string& line) override { console_.AddToList(line); }
    void Dump(const std::string& text) override { console_.Traffic().Dump(text); }
    void ShowReceived(const std::string& bytes) override { console_.Traffic().ShowReceived(bytes); }
    void Pause(int ms) override { console_.Port().Pause(ms); }
    void Yield() override { console_.services().pump.DoEvents(); }
    bool Closing() override { return console_.Port().Closing(); }

private:
    frmMain& console_;
};

} // namespace

void SendScript(frmMain& console, const ConsoleScript& script)
{
    SendOnlyLine line(console);
    RunScript(line, script);
}

QString ControlObjectName(const std::string& control)
{
    QString name = QString::fromStdString(control);
    name.replace('(', '_');
    name.remove(')');
    return name;
}

void WireScriptButtons(frmMain& console, QWidget& page, const ButtonList& buttons,
                       const std::function<void(const std::string& control)>& after)
{
    for (const ConsoleButton& b : buttons()) {
        auto* button = page.findChild<QPushButton*>(ControlObjectName(b.control));
        if (!button)
            continue;
        console.Wire(button, [&console, buttons, after, control = b.control] {
            const std::vector<ConsoleButton> list = buttons();
            SendScript(console, FindButton(list, control)->script);
            if (after)
                after(control);
        });
    }
}
