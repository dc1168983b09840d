// Get all and send all: the whole configuration but the calibration block and the tax setup,
// from the register in one "Z" reply, or to it with eight section senders.
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "link/AllDataReply.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterQueries.h"
#include "link/RegisterReplies.h"
#include "link/SectionCommands.h"
#include "link/VersionNumbers.h"

namespace {

// The tabs both operations show while they work.
enum Tab { kProductLabelsTab = 0, kPricesTab = 1, kHeaderFooterTab = 2, kTicketPrintTab = 3, kSpecialChargesTab = 4 };

void SwitchTab(CommandHost& host, int iTab)
{
    if (host.CurrentTab() != iTab)
        host.ShowTab(iTab);
    thePump().DoEvents();
}

void YieldEvery(int n, int every)
{
    if (n % every == 0)
        thePump().DoEvents();
}

void FillTicketText(VarnelList& list, const TicketTextLine* lines, int count)
{
    for (int n = 1; n <= count; ++n) {
        list.add(EntryPrefix(n) + lines[n - 1].text, lines[n - 1].printed);
        YieldEvery(n, 5);
    }
}

// Fills the lists from a decoded reply, showing each section's tab while it loads.
void LoadAllData(CommandHost& host, const AllDataReply& r)
{
    VarnelData& d = host.Data();
    for (VarnelList* l : {&d.lstProductLabels, &d.lstProductExtraLineText, &d.lstExtraLines, &d.lstMoneyAmounts,
                          &d.lstPricing, &d.lstHeader, &d.lstFooter, &d.lstFeeLabels, &d.lstFeeAmounts})
        l->clear();
    host.ClearSampleHeaderFooter();
    SwitchTab(host, kProductLabelsTab);

    Log_Error("Loading Product Labels");
    for (int n = 1; n <= 99; ++n) {
        d.lstProductLabels.add(EntryPrefix(n) + r.productLabels[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error("Loading Additional Line Flags");
    for (int n = 1; n <= 99; ++n) {
        d.ExtraLineStart[n] = static_cast<std::int16_t>(r.extraLineStart[n - 1]);
        d.ExtraLineCount[n] = static_cast<std::int16_t>(r.extraLineCount[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error("Loading Additional Line Labels");
    for (int n = 1; n <= 100; ++n) {
        d.lstExtraLines.add(EntryPrefix(n, 3) + r.extraLines[n - 1]);
        thePump().DoEvents();
    }
    d.RebuildProductExtraLineList();
    SwitchTab(host, kPricesTab);

    Log_Error("Loading Pricing");
    for (int n = 1; n <= 99; ++n) {
        d.lstMoneyAmounts.add(EntryPrefix(n) + r.money[n - 1]);
        d.lstPricing.add(d.PricingEntry(n));
        YieldEvery(n, 5);
    }

    SwitchTab(host, kHeaderFooterTab);
    Log_Error("Loading Header Lines");
    FillTicketText(d.lstHeader, r.header.data(), 10);
    Log_Error("Loading Footer Lines");
    FillTicketText(d.lstFooter, r.footer.data(), 4);
    host.UpdateSampleHeaderFooter();
    SwitchTab(host, kTicketPrintTab);

    // Each flag that changes runs the ticket-line click handling in full, the busy flag held.
    Log_Error("Loading Ticket Line Flags");
    const auto lines = OptionalTicketLines();
    for (int k = 1; k <= 15; ++k) {
        const int i = lines[k - 1] - 1;
        if (i < d.lstTicketLines.count() && d.lstTicketLines.selected(i) != r.optionalLinePrinted[k - 1]) {
            d.lstTicketLines.setSelected(i, r.optionalLinePrinted[k - 1]);
            host.RefreshTicketLinesHoldingBusy();
        }
        YieldEvery(k, 5);
    }

    SwitchTab(host, kSpecialChargesTab);
    Log_Error("Loading Special Charge Amounts");
    for (int n = 1; n <= 9; ++n) {
        Log_Error(EntryPrefix(n) + r.feeAmountText[n - 1]);
        d.lstFeeAmounts.add(EntryPrefix(n) + r.feeAmounts[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error("Loading Special Charge Labels");
    for (int n = 1; n <= 9; ++n) {
        Log_Error(EntryPrefix(n) + r.feeLabels[n - 1]);
        d.lstFeeLabels.add(EntryPrefix(n) + r.feeLabels[n - 1]);
        YieldEvery(n, 5);
    }

    SwitchTab(host, kProductLabelsTab);
    host.SetModified(true);
    host.ClearProductLabelEdit();
    host.ClearExtraProductLineEdit();
    host.ClearExtraLineEdit();
    host.ClearPricingEdit();
    host.ClearHeaderEdit();
    host.ClearFooterEdit();
    host.ClearFeeLabelEdit();
    host.ClearFeeAmountEdit();
}

} // namespace

int RegisterCommands::GetAllFromDravin(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const char* name = "GetAllFromDravin";
    CommandFrame frame(host_, name, bCheckAndClearWorking);
    if (!frame)
        return 0;
    if (!m_bWarnedNoCalOnGet) {
        WarnNoCalibration();
        m_bWarnedNoCalOnGet = true;
    }
    std::string reply;
    const int result = link_.DoSendCommand(name, "Z", 200, false, reply, "Retrieving All Data", 1, 1, bCheckVersion,
                                           true);
    if (result != kExchangeComplete)
        return result;   // the exchange has reported it; the workspace stays as it was

    const long v = GetDravinVersionNumber();
    const auto data = DecodeAllDataReply(reply, v, DataBlockVersionNumber());
    if (!data) {
        theOutput().Output(InvalidLengthLine(name, reply.size()), 0);
        return kNoCompleteReply;
    }
    LoadAllData(host_, *data);
    return result;
}

void RegisterCommands::WarnNoCalibration()
{
    const std::string msg = "Warning: This function does not include the Calibration Data.\r\n\r\n"
                            "To send or receive the Calibration data use the options on the Calibration Tab.";
    Log_Error(msg);
    if (gbOstrel) {
        Log_Error("Skipped above Prompt because gbOstrel = true");
        return;
    }
    thePrompts().MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Information, gsAppTitle);
    Log_Error("<OK>");
}

int RegisterCommands::WarnOverwriteDravin()
{
    const std::string msg = "Warning: Sending all data to the Dravin will overwrite all of the exisiting Dravin "
                            "settings.\r\n\r\nDo you want to send all data to the Dravin?";
    Log_Error(msg);
    if (gbOstrel) {
        Log_Error("Skipped above Prompt because gbOstrel = true::WarnOverwriteDravin() = vbYes");
        return vbYes;
    }
    return thePrompts().MsgBox(msg, MsgButtons::YesNo, MsgIcon::Question, gsAppTitle);
}

void RegisterCommands::cmdSendDravin_Click()
{
    Log_Error("cmdSendDravin_Click");
    if (host_.GetWorking())
        return;
    host_.SetWorking();
    if (!m_bWarnedNoCalOnSend) {
        WarnNoCalibration();
        m_bWarnedNoCalOnSend = true;
    }
    if (WarnOverwriteDravin() != vbYes) {
        Log_Error("<No>");
        host_.ClearWorking();
        return;
    }
    Log_Error("<Yes>");
    SwitchTab(host_, kProductLabelsTab);

    // Three commands that ask for the version come before the header, whose layout depends on it.
    using Sender = int (RegisterCommands::*)(bool, bool, int, int, const std::string&);
    struct Step {
        int tabBefore;   // -1: stay
        Sender send;
        bool bCheckVersion;
        const char* progress;
    };
    static const Step steps[] = {
        {-1, &RegisterCommands::SendProductLabels, true, "Sending Product Labels"},
        {-1, &RegisterCommands::SendProductExtraLineFlags, true, "Sending Product Description Flags"},
        {-1, &RegisterCommands::SendProductExtraLines, true, "Sending Product Descriptions"},
        {kPricesTab, &RegisterCommands::SendProductPricing, false, "Sending Product Pricing"},
        {kHeaderFooterTab, &RegisterCommands::SendTicketHeader, true, "Sending Ticket Header"},
        {-1, &RegisterCommands::SendTicketFooter, true, "Sending Ticket Footer"},
        {kTicketPrintTab, &RegisterCommands::SendTicketConfiguration, false, "Sending Ticket Configuration"},
        {kSpecialChargesTab, &RegisterCommands::SendFeesAndLabels, false, "Sending Special Charges"},
    };
    const int iSteps = static_cast<int>(std::size(steps));
    bool allSent = true;
    for (int i = 0; i < iSteps && allSent; ++i) {
        const Step& s = steps[i];
        if (s.tabBefore >= 0)
            SwitchTab(host_, s.tabBefore);
        if ((this->*s.send)(false, s.bCheckVersion, i + 1, iSteps, s.progress) > 0) {
            Log_Error("*** PREVIOUS COMMAND FAILED ***");
            allSent = false;
        }
    }
    if (allSent)
        SwitchTab(host_, kProductLabelsTab);
    host_.ClearWorking();
}
