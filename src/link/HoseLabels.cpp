// SendHoseSelectionLabels: the one register command with an exchange of its own, written
// straight to the port without the switch module and read without DoSendCommand's reply rules.
#include "link/HoseLabels.h"

#include "core/Platform.h"
#include "core/modStrings.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterActions.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/VersionNumbers.h"

std::string HoseLabelsBlock(const std::string& sStage1, const std::string& sStage2)
{
    return UpperCase1252(PadString(sStage1, 6) + PadString(sStage2, 6));
}

KivoReplyCheck CheckLabelCommandReply(const std::string& sReply)
{
    if (sReply.empty())
        return {{"No response ... :("}, "There was No Response by Kivo to Label Command!"};
    KivoReplyCheck check{{"RECEIVED: " + sReply}, {}};
    if (sReply.find('!') != std::string::npos) {
        check.lines.push_back("Cannot continue, s was missed");
        check.refusal = "Command Was Not Recieved by Kivo!";
    } else if (sReply.find('s') == std::string::npos) {
        check.refusal = "Invalid Response by Kivo to Label Command!";
    } else {
        check.lines.push_back("Continue ... 's' was found in response");
    }
    return check;
}

KivoReplyCheck CheckLabelsReply(const std::string& sBlock, const std::string& sReply)
{
    if (sReply.empty())
        return {{}, "No Kivo Label Command Response!"};
    const std::string length = std::to_string(sReply.size());
    KivoReplyCheck check{{"RECEIVED: '" + sReply + "' ==> " + length + " bytes"}, {}};
    if (sReply.size() < 13)
        check.refusal = "Too Few Bytes in Kivo Label Command Response (" + length + ")";
    else if (sReply.find('|') == std::string::npos)
        check.refusal = "Incomplete Kivo Label Command Response: '" + sReply + "'";
    else if (sReply.compare(0, sBlock.size(), sBlock) != 0)
        check.refusal = "Verify Kivo Label Failed!! TX:'" + sBlock + "', RX:'" + sReply + "'";
    else
        check.lines.push_back("Kivo Label Command Response Valid, Command Complete.");
    return check;
}

namespace {

// Writes the reply's lines; false (after the refusal box) when the exchange stops here.
bool Accept(const Services& s, const KivoReplyCheck& check)
{
    for (const auto& line : check.lines)
        s.output.Output(line, 0);
    if (check.refusal.empty())
        return true;
    ShowTransmitFailed(s, check.refusal);
    return false;
}

// Up to 2 s; the first input, with 20 ms for the rest of it to arrive. A device that went away
// ends the wait at once.
std::string KivoReply(DravinLink& link)
{
    if (link.DeviceIsGone() || !link.WaitForInput(2000))
        return {};
    Pump& pump = link.Context().pump;
    pump.Sleep(20);
    pump.DoEvents();
    return link.Input();
}

} // namespace

QueryResult<StageLabels> RegisterCommands::SendHoseSelectionLabels(CommandCall /*call*/, const std::string& sStage1,
                                                                   const std::string& sStage2)
{
    const Services& s = Ctx();
    QueryResult<StageLabels> result;
    auto log = [&s](const std::string& line) { s.output.Output(line, 0); };
    host_.UpdateProgress("");
    [&] {
        if (sStage1.find_first_not_of(' ') == std::string::npos)
            return ShowTransmitFailed(s, "Stage 1 Label Required.");
        if (sStage2.find_first_not_of(' ') == std::string::npos)
            return ShowTransmitFailed(s, "Stage 2 Label Required.");

        // A version request that ran and failed has told the operator itself (the device may be
        // gone): no second box. One refused because another exchange holds the port was only logged.
        const auto version = GetDravinVersion();
        if (version.code != kExchangeComplete && !link_.PortClaimed())
            return;
        const std::string ver = version.record.value_or("");
        if (ver.empty())
            return ShowTransmitFailed(s, "Unable to Determine Kivo Version.");
        if (ReturnNumbersOnlyFromSoftwareVersionString(ver) < 413)
            return ShowTransmitFailed(s, "Kivo Version 413+ required: " + ver + " Detected.");

        const auto statusReply = GetDravinStatus({.checkVersion = false});
        if (!statusReply.record || statusReply.record->State == 0)
            return ShowTransmitFailed(s, "Unable to Determine Kivo Status.");
        const RegisterStatusRecord& status = *statusReply.record;
        if (status.DeliveryActive)
            return ShowTransmitFailed(s, "Kivo Status = Delivery Active, Cannot Continue!");
        if (status.TicketPending)
            return ShowTransmitFailed(s, "Kivo Status = Ticket Pending, Cannot Continue!");
        if (status.ProductFlowing)
            return ShowTransmitFailed(s, "Kivo Status = Product Flowing, Cannot Continue!");

        const std::string block = HoseLabelsBlock(sStage1, sStage2);
        result.record = StageLabels{block.substr(0, 6), block.substr(6, 6)};

        // No other exchange may use the port while this one waits for the Kivo.
        DravinLink::Claim claim(link_, "SendHoseSelectionLabels");
        if (!claim)
            return;
        log("Opening Port");
        link_.SetPort(true);
        log("SENDING: ~s");
        link_.ExecuteSend("~s");
        s.pump.Sleep(5);
        for (int i = 0; i < 5; ++i)
            s.pump.DoEvents();
        auto reply = [&] {
            std::string r = KivoReply(link_);
            if (link_.DeviceIsGone())
                link_.ReportDeviceGone("SendHoseSelectionLabels");
            return r;
        };
        std::string first = reply();
        if (link_.DeviceIsGone() || !Accept(s, CheckLabelCommandReply(first)))
            return;

        log("SENDING LABELS: " + block);
        link_.ExecuteSend(block);
        std::string second = reply();
        if (!link_.DeviceIsGone())
            Accept(s, CheckLabelsReply(block, second));
    }();

    log("Closing Port");
    // A port held by another exchange is left to it.
    if (!link_.PortClaimed())
        link_.SetPort(false);
    host_.UpdateProgress("");
    return result;
}
