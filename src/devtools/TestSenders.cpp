/*
 * Sends the developer tab's test commands and reports their replies to the output. Each sender
 * first opens a CommandFrame and gives up when it is refused. Most then go through Send, which
 * makes one exchange and passes a complete reply to a callback; the pass-through commands read a
 * status digit from the reply instead. The fake ticket skips the command exchange and writes its
 * bytes through a RawPortSession.
 */
#include "devtools/TestSenders.h"

#include <memory>
#include <random>

#include "core/Platform.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "devtools/DevContext.h"
#include "devtools/DevExchange.h"
#include "devtools/DevTabFrames.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"

namespace {

std::function<double()> SeededUniform()
{
    // The engine is shared because std::function copies its callable: copies of the generator then
    // continue one sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

// The status digit: the reply's second character (the first is the echoed letter).
std::string StatusOf(const std::string& sReply) { return sReply.size() >= 2 ? sReply.substr(1, 1) : std::string(); }

const std::string kTitleRule(32, '=');

} // namespace

TestSenders::TestSenders(DevContext& ctx) : Random(SeededUniform()), ctx_(ctx) {}

// Makes one exchange and returns its result code unchanged. The callback runs only for a complete
// exchange, so it never sees a partial reply, and it runs before Send returns, which lets callers
// capture their locals by reference.
int TestSenders::Send(const std::string& sName, const std::string& sCommand, int iTenths, bool bWaitForReset,
                      const std::string& sProgress, bool bCheckAndClearWorking, bool bCheckVersion,
                      const std::function<void(const std::string&)>& onComplete)
{
    // The frame lives until the return, so it also covers the callback's output.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    CommandCall call = DevCall(sName, sCommand, iTenths, sProgress, bCheckVersion);
    call.waitForReset = bWaitForReset;
    const int iResult = SendCall(ctx_.link, call, sReply);
    if (iResult == kExchangeComplete && onComplete)
        onComplete(sReply);
    return iResult;
}

// ---------------------------------------------------------------------------------------------
// Pass-through print test

bool TestSenders::PassThroughEnd(const std::string& sName, char letter, const std::string& sTitle, int iTenths,
                                 const std::string& sPrefix, const std::string& sSuccess,
                                 bool bCheckAndClearWorking, bool bCheckVersion)
{
    // Shared by "o" and "r". False can mean a refused frame, an exchange that did not complete or
    // a status other than "1"; the title appears only once the frame is held.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return false;
    ctx_.output.Output(sTitle + kTitleRule, 0);
    std::string sReply;
    if (SendCall(ctx_.link, DevCall(sName, std::string(1, letter), iTenths, PassThroughProgress(sName), bCheckVersion),
                 sReply) != kExchangeComplete)
        return false;
    // Reply "o1" gives status "1". A reply of one character gives an empty status, which counts as
    // not successful but is still reported.
    const std::string status = StatusOf(sReply);
    ctx_.output.Output(PassThroughMessage(sPrefix, status, sSuccess), 0);
    return status == "1";
}

bool TestSenders::SendoCommand(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return PassThroughEnd("SendoCommand", 'o', "Pass-Through Start ", 50, "START", "Start Successful",
                          bCheckAndClearWorking, bCheckVersion);
}

bool TestSenders::SendrCommand(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return PassThroughEnd("SendrCommand", 'r', "Pass-Through Finish ", 100, "FINISH", "Finish Successful",
                          bCheckAndClearWorking, bCheckVersion);
}

bool TestSenders::SendqCommand(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const std::string sName = "SendqCommand";
    // One frame spans all ten lines, so no other command that respects the busy flag can come
    // between them.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return false;
    ctx_.output.Output("Pass-Through Print Test " + kTitleRule, 0);
    bool printed = false;
    for (int n = 1; n <= 10; ++n) {
        std::string sReply;
        // The call is built anew for each line, so each one carries its own number and the time at
        // which it was made.
        const CommandCall call =
            DevCall(sName, "q" + PassThroughLine(n, ctx_.clock.Now()), 50, PassThroughProgress(sName), bCheckVersion);
        if (SendCall(ctx_.link, call, sReply) != kExchangeComplete)
            continue;   // the link has shown its no-reply box; the next line is tried all the same
        const std::string status = StatusOf(sReply);
        ctx_.output.Output(PassThroughMessage("Line #" + std::to_string(n), status, "Line Printed Successfully"), 0);
        printed = printed || status == "1";
    }
    return printed;
}

void TestSenders::Command12_Click()
{
    // Each command closes its own frame before the next opens one, so the frames do not nest and
    // the busy check is made afresh at each step.
    if (SendoCommand(true, false) && SendqCommand(true, false))
        SendrCommand(true, false);
}

// ---------------------------------------------------------------------------------------------
// Made-up data

int TestSenders::GetSingleProductDescription(bool bCheckAndClearWorking, bool bCheckVersion)
{
    // The number is drawn once and kept, so that the command and the output line name the same
    // product.
    const int iProduct = SingleProductNumber(Random());
    return Send("GetSingleProductDescription", SingleProductDescriptionCommand(iProduct), 20, false,
                "Getting Ticket Lines", bCheckAndClearWorking, bCheckVersion, [&](const std::string& sReply) {
                    // The first character is the echoed letter, so the text starts at the second
                    // and takes up to 25 characters; a shorter reply gives what there is, and an
                    // empty one gives no text.
                    ctx_.output.Output("Product " + PadWithZeros(iProduct, 2) + " description = " +
                                           (sReply.size() > 1 ? sReply.substr(1, 25) : std::string()),
                                       0);
                });
}

int TestSenders::SendQOBs(bool bCheckAndClearWorking, bool bCheckVersion)
{
    // The only call that passes true for the reset wait; the other senders pass false to Send.
    return Send("SendQOBs", QOBsCommand(), 40, true, "Sending Dravin Quantity on Board", bCheckAndClearWorking,
                bCheckVersion);
}

int TestSenders::SendExtraLineFlags(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return Send("SendExtraLineFlags", SampleExtraLineFlagsCommand(), 80, false, "Sending Sample Extra Line Flags",
                bCheckAndClearWorking, bCheckVersion);
}

int TestSenders::SendExtraLines(bool bCheckAndClearWorking, bool /*bCheckVersion*/)
{
    const std::string sName = "SendExtraLines";
    // The reply is written whole, with its echoed letter.
    return Send(sName, SampleExtraLinesCommand(), 80, false, "Sending Sample Extra Lines", bCheckAndClearWorking,
                false, [&](const std::string& sReply) { ctx_.output.Output(sName + "::" + sReply, 0); });
}

int TestSenders::SendBeforeBytes(bool bCheckAndClearWorking, bool /*bCheckVersion*/)
{
    // The result code is dropped, so the 0 returned says nothing about how the exchange went.
    Send("SendBeforeBytes", BeforeBytesCommand(), 100, false, "Sending Before-Buffer Bytes", bCheckAndClearWorking,
         false);
    return 0;
}

int TestSenders::SendAfterBytes(bool bCheckAndClearWorking, bool /*bCheckVersion*/)
{
    Send("SendAfterBytes", AfterBytesCommand(), 40, false, "Sending After-Buffer Bytes", bCheckAndClearWorking,
         false);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Raw printer bytes

int TestSenders::SendFakeTicket(bool bCheckAndClearWorking)
{
    const std::string sName = "SendFakeTicket";
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    // Declared after the frame, the session is destroyed before it, so the port is finished with
    // while the frame is still held.
    RawPortSession port(ctx_.link, sName);
    if (!port.Claimed())
        return 0;
    // A port that could not be claimed ends quietly above; one that was claimed but not opened is
    // logged.
    if (!port.Opened()) {
        Log_Error(ctx_, "Unable to Set COM port, exiting " + sName + "()");
        return 0;
    }
    // These two bytes must go out before the first line, since they select the printer port on the
    // switch module; the byte after the loop releases it.
    port.Send("\x1F\x01");
    for (const std::string& line : FakeTicketLines()) {
        port.Send(line);
        // Forty lines at half a second each keep the caller here for about 20 seconds.
        ctx_.link.Pause(500);
    }
    port.Send("\xFF");
    return 0;
}
