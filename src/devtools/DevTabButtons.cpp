/*
 * Carries out three button actions that differ in how they treat the busy flag. The disconnect
 * refuses while it is set and sets it once the port is claimed, the escape ignores it, and the
 * fleet time-out holds it around one command method.
 */
#include "devtools/DevTabButtons.h"

#include <optional>
#include <string>

#include "core/Platform.h"
#include "core/modLogging.h"
#include "devtools/DevContext.h"
#include "devtools/DevExchange.h"
#include "link/CommandHost.h"
#include "link/RegisterCommands.h"
#include "link/SerialPort.h"

void cmdDisconnect_Click(DevContext& ctx)
{
    const std::string sName = "cmdDisconnect_Click";
    Log_Error(ctx, sName);
    if (ctx.host.GetWorking())
        return;
    // Outlives the port: the port closes before the flag clears.
    std::optional<BusyGuard> busy;
    RawPortSession port(ctx.link, sName);
    if (!port.Claimed())
        return;
    // Set only after the claim has succeeded, so a refused claim returns without touching the
    // flag.
    busy.emplace(ctx.host);
    if (port.Opened()) {
        // Send drops the bytes silently on an unopened port; testing Opened first is what gets the
        // failure logged.
        port.Send("\xFF");
    } else {
        Log_Error(ctx, "Unable to Set COM port, exiting " + sName + "()");
        ctx.output.Output(sName + ": Unable to Set COM port, FF not sent", 0);
    }
}

void cmdEscape_Click(SerialPort& port, const Services& s)
{
    const std::string sName = "cmdEscape_Click";
    if (!port.IsOpen()) {
        Log_Error(s, sName + ": COM port not open, <esc> not sent");
        s.output.Output(sName + ": COM port not open, <esc> not sent", 0);
        return;
    }
    s.output.Output("\x1B", 1);
    port.Write("\x1B");
    Log_Error(s, "Sent 1 bytes");
}

void FleetTimeoutButton(DevContext& ctx, long ltime, bool bAllowNoFlowValvesClose)
{
    if (ctx.host.GetWorking())
        return;
    BusyGuard busy(ctx.host);
    ctx.commands.SendFleetTimeout({}, ltime, bAllowNoFlowValvesClose);
}
