#include "workspace/DevTools.h"

#include "core/modLogging.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "platform/QtPlatform.h"

DevTools::DevTools(const Services& services, DravinLink& link, CommandHost& host, RegisterCommands& commands,
                   SerialPort& port_, QWidget& window)
    : ctx{services, link, host, commands},
      port(port_),
      ticketText{link, host, services.system.DocumentsFolder(), HomeFolder()},
      showConsole([](QWidget& owner, ConsoleOwner& consoleOwner, const Services& s) {
          ShowConsoleOver(owner, consoleOwner, s);
      }),
      window_(window)
{
}

void DevTools::cmdVarnelV1_Click()
{
    Log_Error(ctx, "cmdVarnelV1_Click");
    // A command waiting for its reply would lose its port to the console.
    if (ctx.host.GetWorking())
        return;
    // Held while the console is open, so that the money test's timer waits for the line too.
    BusyGuard busy(ctx.host);
    showConsole(window_, *this, ctx);
}

void DevTools::ReleasePortForConsole() { ctx.link.SetPort(false); }

void DevTools::GetTicketText(bool bShift, bool bOpenTicketFile)
{
    if (bShift)
        GetShiftTktText(ticketText, true, true, bOpenTicketFile);
    else
        GetCalTktText(ticketText, true, true, bOpenTicketFile);
}
