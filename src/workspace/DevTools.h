#pragma once
// What the "Debug" and developer tabs share of the developer tools: the context their senders
// run in (the window's link, command host and command methods), the senders, the host-mode
// presets, the ticket-text files and the way to the test console over the window.
#include <functional>
#include <memory>

#include "devtools/DevContext.h"
#include "devtools/DispatchHostSenders.h"
#include "devtools/HostModePresets.h"
#include "devtools/TestSenders.h"
#include "devtools/frmMain.h"
#include "exchange/TicketTextFiles.h"

class QWidget;
class SerialPort;

class DevTools : public ConsoleOwner {
public:
    DevTools(const Services& services, DravinLink& link, CommandHost& host, RegisterCommands& commands,
             SerialPort& port, QWidget& window);

    DevContext ctx;
    SerialPort& port;   // the window's own, for the escape byte
    TestSenders senders{ctx};
    DispatchHostSenders wb{ctx};
    HostModePresets presets{ctx.commands, ctx};
    // Folders from the desktop's standard locations; tests point them elsewhere.
    TicketTextServices ticketText;

    // Opens the console modally over the window; tests hand it a console on a port of their own.
    std::function<void(QWidget& owner, ConsoleOwner& host, const Services& services)> showConsole;

    // "Show Varnel v 1.0" (both tabs).
    void cmdVarnelV1_Click();
    // The ticket-text buttons; bOpenTicketFile for this request only.
    void GetTicketText(bool bShift, bool bOpenTicketFile);

    // ConsoleOwner: the window runs no timer of its own, so only its port changes hands; its
    // command routine opens the port again for its next command.
    void ReleasePortForConsole() override;
    void ResumeAfterConsole() override {}

private:
    QWidget& window_;
};
