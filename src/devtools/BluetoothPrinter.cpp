/*
 * Runs the printer test as a fixed sequence: wake, set-up, status, then the test print, each stage
 * reached only when the one before it succeeded. Requests go out through the hex sender, while
 * replies are collected from the line by AwaitChunks, which leaves it to its caller to decide when
 * a reply is complete. Each failure shows one box and becomes the outcome returned.
 */
#include "devtools/BluetoothPrinter.h"

#include <functional>

#include "core/Platform.h"

std::string BtPrinterWakeRequest() { return "1B 4B 01"; }

std::string BtPrinterSetupRequest() { return "1B 48 0A 00"; }

std::string BtPrinterStatusRequest() { return "1B 1B 02   1B 7B 53 54 3F 7D  1B 1B 01"; }

ConsoleScript BtPrinterTestPrint()
{
    ConsoleScript s;
    s.Send("1234567890123456789012345\r").Send("1. THIS IS A TEST\r").Send("2. \r");
    for (int i = 0; i < 4; ++i)
        s.Send("\r");
    return s;
}

std::optional<BtPrinterStatus> ParseBtPrinterStatus(const std::string& text)
{
    if (text.size() != 38)
        return std::nullopt;
    // Positions count from zero here, so text[14] is the fifteenth character.
    return BtPrinterStatus{text[14] == 'U', text[18] == 'N'};
}

namespace {

constexpr int kCycleMs = 10;
constexpr int kAckCycles = 200;      // about 2 s
constexpr int kStatusCycles = 500;   // about 5 s
constexpr int kTries = 3;

// Waits up to `cycles` polling cycles, handing each chunk that comes to `accept`; true as soon as
// it accepts. Every chunk is logged with the cycle it came in and shown as received data.
bool AwaitChunks(ConsoleLine& line, int cycles, const std::function<bool(const std::string&)>& accept)
{
    int used = 0;
    while (used < cycles) {
        // Each wait gets only the cycles still left: when a chunk comes in cycle 30 of 200, the
        // next wait may take 170. A poll number is at least 1, so the loop always ends.
        const LineReply r = line.Wait({1, cycles - used, kCycleMs, 0});
        used += r.poll;
        if (!r.arrived)
            return false;
        line.Log("incount = " + std::to_string(used));
        const bool accepted = accept(r.bytes);
        line.ShowReceived(r.bytes);
        if (accepted)
            return true;
    }
    return false;
}

bool AwaitAck(ConsoleLine& line)
{
    // The chunk must be the single byte 04. The same byte read together with others is not
    // accepted, and the wait goes on with the cycles left.
    return AwaitChunks(line, kAckCycles, [](const std::string& chunk) { return chunk == "\x04"; });
}

void Request(ConsoleLine& line, const HexSend& hexSend, const std::string& hexText)
{
    hexSend(hexText);
    line.Yield();
    line.Pause(1);
}

BtPrinterOutcome NoAnswer(ConsoleLine& line, Prompts& prompts, const std::string& request)
{
    line.Log("NO ANSWER FROM THE PRINTER TO THE " + request + " REQUEST");
    prompts.MsgBox(kBtCheckPrinter, MsgButtons::OkOnly, MsgIcon::None, "");
    return BtPrinterOutcome::NoAnswer;
}

BtPrinterOutcome Run(ConsoleLine& line, Prompts& prompts, const HexSend& hexSend)
{
    Request(line, hexSend, BtPrinterWakeRequest());
    if (!AwaitAck(line))
        return NoAnswer(line, prompts, "WAKE");

    bool ready = false;
    // Only the set-up request is repeated, not the wake. Three tries of 200 cycles at 10 ms make
    // about 6 seconds before giving up.
    for (int t = 0; t < kTries && !ready; ++t) {
        Request(line, hexSend, BtPrinterSetupRequest());
        ready = AwaitAck(line);
    }
    if (!ready)
        return NoAnswer(line, prompts, "SET-UP");

    std::optional<BtPrinterStatus> status;
    for (int t = 0; t < kTries && !status; ++t) {
        Request(line, hexSend, BtPrinterStatusRequest());
        // Starts empty in each try, so part of an earlier answer cannot be joined to a new one.
        std::string text;
        // A status that grows past its length is never complete in this try.
        AwaitChunks(line, kStatusCycles, [&](const std::string& chunk) {
            text += chunk;
            return text.size() == 38;
        });
        // The parse decides, not the wait's result: an incomplete text gives nullopt and leads to
        // the next try.
        status = ParseBtPrinterStatus(text);
    }
    if (!status)
        return NoAnswer(line, prompts, "STATUS");
    // The lever comes first, so a printer with its lever up and no paper reports only the lever.
    if (status->leverUp) {
        prompts.MsgBox(kBtLeverUp, MsgButtons::OkOnly, MsgIcon::None, "");
        return BtPrinterOutcome::LeverUp;
    }
    if (status->noPaper) {
        prompts.MsgBox(kBtNoPaper, MsgButtons::OkOnly, MsgIcon::None, "");
        return BtPrinterOutcome::NoPaper;
    }
    RunScript(line, BtPrinterTestPrint());
    return BtPrinterOutcome::Printed;
}

} // namespace

BtPrinterOutcome RunBtPrinterTest(ConsoleLine& line, Prompts& prompts, const HexSend& hexSend)
{
    const BtPrinterOutcome outcome = Run(line, prompts, hexSend);
    line.Yield();
    return outcome;
}
