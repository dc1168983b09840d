/*
 * Lends the line to the link module and takes it back. TakeLine closes the console's port before
 * it opens the module's; once it has succeeded, both the normal end and a time-out go through
 * HandBack, which reverses the switch. Each print or wait takes the line for itself, so
 * SlsPrintTest changes ports anew for every step.
 */
#include "devtools/LinkModule.h"

#include "core/modStrings.h"
#include "devtools/PortLine.h"

namespace {

// Takes the line from the console's port to the module's; false (the console's port given
// back) when the module's port will not open.
bool TakeLine(PortLine& console, PortLine& module)
{
    console.Close();
    module.Yield();
    if (module.Open())
        return true;
    module.Log("Quorbit port did not open");
    if (!console.IsOpen())
        console.Open();
    return false;
}

void HandBack(PortLine& console, PortLine& module)
{
    module.Close();
    module.Yield();
    if (!console.IsOpen())
        console.Open();
}

// The result is always false, so a caller can log, give the line back and fail in one return
// statement.
bool TimedOut(PortLine& console, PortLine& module, const std::string& wait)
{
    module.Log("Quorbit time-out: " + wait);
    HandBack(console, module);
    return false;
}

} // namespace

bool NoDeliveryPrintLine(PortLine& console, PortLine& module, std::string& sSendString)
{
    sSendString = PadString(sSendString, 25);
    module.Yield();
    if (!TakeLine(console, module))
        return false;
    // Bytes already waiting are dropped, or they would count towards the three expected after "P".
    module.ReadWaiting();
    module.Write("P");
    module.Log("Quorbit.Output = P");
    if (!module.WaitForBytes(3, LinkModuleTimeouts::kAfterP))
        return TimedOut(console, module, "no answer to P");
    module.Log("P detected");
    module.ReadWaiting();

    module.Log("Sending '" + sSendString + "'");
    const std::string upper = UpperCase1252(sSendString);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        module.Write(upper.substr(i, 1));
        module.Yield();
        if (!module.WaitForBytes(1, LinkModuleTimeouts::kEcho))
            return TimedOut(console, module, "no echo of character " + std::to_string(i + 1));
        // The echo is counted, not compared. It has to be read away here, or it would satisfy the
        // wait for the next character at once.
        module.ReadWaiting();
    }
    module.Log("25 characters echo detected");
    if (!module.WaitForBytes(3, LinkModuleTimeouts::kAfterLine))
        return TimedOut(console, module, "no answer after the line");
    module.Log("I echo detected");
    module.Pause(2000);
    module.Yield();
    module.Yield();
    HandBack(console, module);
    return true;
}

bool WaitForMemoPostTicketIn(PortLine& console, PortLine& module)
{
    module.Yield();
    if (!TakeLine(console, module))
        return false;
    module.ReadWaiting();
    // One deadline covers the whole wait, so other messages do not extend it: if one arrives after
    // 20000 ms, 40000 remain.
    const std::int64_t deadline = module.TickMs() + LinkModuleTimeouts::kSignal;
    for (;;) {
        const std::int64_t left = deadline - module.TickMs();
        if (left <= 0 || !module.WaitForBytes(1, int(left)))
            return TimedOut(console, module, "no X message");
        if (const std::string got = module.ReadWaiting(); !got.empty() && got[0] == 'X')
            break;
    }
    HandBack(console, module);
    return true;
}

void SlsPrintTest(PortLine& console, PortLine& module)
{
    if (!WaitForMemoPostTicketIn(console, module))
        return;
    // Each text is a copy because NoDeliveryPrintLine pads its argument in place.
    for (std::string text : {"slowprint line 1", "slowprint line 2", "                         ", "slowprint line 4"})
        if (!NoDeliveryPrintLine(console, module, text))
            return;
}
