/*
 * Ties a page's buttons to console scripts: each control name becomes an object name on the page,
 * and a click looks its script up in a fresh list and sends it.
 */
#include "devtools/ScriptSender.h"

#include "devtools/ConsolePage.h"

void SendScript(ConsoleHost& console, const ConsoleScript& script) { RunScript(console.ScriptLine(), script); }

QString ControlObjectName(const std::string& control)
{
    QString name = QString::fromStdString(control);
    name.replace('(', '_');
    name.remove(')');
    return name;
}

void WireScriptButtons(ConsoleHost& console, QWidget& page, const ButtonList& buttons,
                       const std::function<void(const std::string& control)>& after)
{
    for (const ConsoleButton& b : buttons()) {
        // The list function, the callback and the name are copied, since the click comes after
        // this call has returned; the console is held by reference and must outlive the page's
        // buttons.
        WireNamed(console, page, qPrintable(ControlObjectName(b.control)), [&console, buttons, after, control = b.control] {
            const std::vector<ConsoleButton> list = buttons();
            SendScript(console, FindButton(list, control)->script);
            if (after)
                after(control);
        });
    }
}
