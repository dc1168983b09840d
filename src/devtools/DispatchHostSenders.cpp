/*
 * Sends made-up host commands to the register, each method inside one CommandFrame that must be
 * obtained first; when it is refused nothing is sent and the answer is 0. Single commands whose
 * reply is logged as it stands go through SendOne. The read-back, the reset and the labels open
 * their own frame, because they decode the reply or make several exchanges that must stay
 * together. A reply reaches the traffic log only after a complete exchange.
 */
#include "devtools/DispatchHostSenders.h"

#include "core/Platform.h"
#include "devtools/DevContext.h"
#include "devtools/DevExchange.h"
#include "devtools/DevTabFrames.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterReplies.h"

int DispatchHostSenders::SendOne(const std::string& sName, const std::string& sCommand, const std::string& sProgress,
                                 bool bCheckAndClearWorking, bool bCheckVersion)
{
    // Has to be a named local: it lasts until the return and so covers both the exchange and the
    // logging of its reply.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    const int iResult = SendCall(ctx_.link, DevCall(sName, sCommand, 40, sProgress, bCheckVersion), sReply);
    if (iResult == kExchangeComplete)
        ctx_.output.Output(sName + "::" + sReply, 0);
    return iResult;
}

int DispatchHostSenders::SendWBHeaderLines(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return SendOne("SendWBHeaderLines", WBHeaderLinesCommand(), "Sending Wayboard Header Lines",
                   bCheckAndClearWorking, bCheckVersion);
}

int DispatchHostSenders::SendWBFooterLines(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return SendOne("SendWBFooterLines", WBFooterLinesCommand(), "Sending Footer Lines", bCheckAndClearWorking,
                   bCheckVersion);
}

int DispatchHostSenders::SendWBDeliveryValues(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return SendOne("SendWBDeliveryValues", WBDeliveryValuesCommand(), "Sending Wayboard Delivery Setup Values",
                   bCheckAndClearWorking, bCheckVersion);
}

int DispatchHostSenders::SendWBGetDeliveryValues(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const std::string sName = "SendWBGetDeliveryValues";
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    const int iResult =
        SendCall(ctx_.link, DevCall(sName, "Q", 40, "Getting Wayboard Delivery Values", bCheckVersion), sReply);
    // This reply is handed on for decoding instead of being logged raw, which is why SendOne does
    // not serve here.
    if (iResult == kExchangeComplete)
        LogQCommandResponse(ctx_, sReply);
    return iResult;
}

int DispatchHostSenders::SendWBResetRegister(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const std::string sName = "SendWBResetRegister";
    // Both exchanges in one frame: nothing may come between the status check and the reset.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    // Step 1 of 2 for the progress display. The final false turns off the no-return warning for
    // this query; the reset below keeps it on.
    const int iStatus =
        SendCall(ctx_.link, DevCall(sName, "J", 10, "Sending J = Get_Status", bCheckVersion, 1, 2, false), sReply);
    // The link's own code goes back to the caller, and without a status the reset is not
    // attempted.
    if (iStatus != kExchangeComplete)
        return iStatus;
    RegisterStatusRecord status;
    // A reply that cannot be parsed counts as a refusal, since it cannot show that the register is
    // idle.
    if (!ParseDravinStatus(ctx_.link.Context(), sReply, status)) {
        ctx_.output.Output(sName + ": Unknown response: " + sReply, 0);
        return 0;
    }
    // The first condition that holds supplies the message, so flowing product is reported even
    // when a delivery is active too. A null pointer means that none holds and the reset may go
    // out.
    const char* refusal = status.ProductFlowing   ? ": Product Flowing - Cannot Start Delivery"
                          : status.DeliveryActive ? ": Delivery Active = TRUE - Cannot Start Delivery"
                          : status.TicketPending  ? ": Ticket Pending = TRUE - Cannot Start Delivery"
                                                  : nullptr;
    if (refusal) {
        ctx_.output.Output(sName + refusal, 0);
        return 0;
    }
    const int iResult =
        SendCall(ctx_.link, DevCall(sName, "R", 180, "Sending Wayboard Reset Register", bCheckVersion, 2, 2), sReply);
    // By now sReply holds the answer to "R"; the status reply was needed only for the checks
    // above.
    if (iResult == kExchangeComplete)
        ctx_.output.Output(sName + "::" + sReply, 0);
    return iResult;
}

int DispatchHostSenders::SendWBProductLabels(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const std::string sName = "SendWBProductLabels";
    // One frame spans all three parts, so they go out as a unit, with no other exchange in
    // between.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return 0;
    struct Part {
        std::string command;
        int tenths;
        const char* logName;
    };
    // Sent in this order. All three commands are built before the first exchange, and logName is
    // the prefix of the log line as it stands, whatever the sending method's name.
    const Part parts[] = {{WBProductLabelsCommand(), 40, "SendWBProductLabels::"},
                          {WBAdditionalLabelsCommand(), 40, "SendTestAdditionalLabels::"},
                          {WBLabelIndexCountCommand(), 80, "SendTestAdditional Index and Count ::"}};
    int iResult = 0;
    for (const Part& part : parts) {
        std::string sReply;
        iResult = SendCall(ctx_.link,
                           DevCall(sName, part.command, part.tenths, "Sending Wayboard Product Labels", bCheckVersion),
                           sReply);
        // Leaves the failing code in iResult for the return. Parts sent before it are not taken
        // back, so a failure can leave new labels beside the old index.
        if (iResult != kExchangeComplete)
            break;
        ctx_.output.Output(part.logName + sReply, 0);
    }
    return iResult;
}
