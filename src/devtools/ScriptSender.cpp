#include "devtools/ScriptSender.h"

#include <QPushButton>

#include "devtools/frmMain.h"

void SendScript(frmMain& console, const ConsoleScript& script)
{
    Pump& pump = console.services().pump;
    for (const ConsoleStep& step : script.Steps()) {
        // A long run (a sample file at a second a line) must not hold up the closing window.
        if (console.Port().Closing())
            return;
        switch (step.kind) {
        case ConsoleStep::Kind::Send: console.ExecuteSend(step.text); break;
        case ConsoleStep::Kind::Log: console.AddToList(step.text); break;
        case ConsoleStep::Kind::Dump: console.Traffic().Dump(step.text); break;
        case ConsoleStep::Kind::Pause: pump.Sleep(step.ms); break;
        case ConsoleStep::Kind::Yield: pump.DoEvents(); break;
        }
    }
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
