// Get all and send all: the whole configuration but the calibration block and the tax setup,
// from the register in one "Z" reply, or to it with eight section senders.
#include <optional>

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

// Fills the lists from a decoded reply, showing each section's tab while it loads.
void LoadAllData(const Services& s, CommandHost& host, VarnelData& d, const AllDataReply& r)
{
    // Letting the window run here makes the new tab appear before its lists start to fill.
    auto SwitchTab = [&](Tab tab) {
        host.ShowTab(tab);
        s.pump.DoEvents();
    };
    // Counts from 1, so with every = 5 a run of 99 entries yields at 5, 10 and so on up to 95,
    // which is 19 times.
    auto YieldEvery = [&](int n, int every) {
        if (n % every == 0)
            s.pump.DoEvents();
    };
    // Entries are numbered from 1 but the array starts at 0: entry 1 takes lines[0]. The array
    // must hold at least count lines.
    auto FillTicketText = [&](VarnelList& list, const TicketTextLine* lines, int count) {
        for (int n = 1; n <= count; ++n) {
            list.add(EntryPrefix(n) + lines[n - 1].text, lines[n - 1].printed);
            YieldEvery(n, 5);
        }
    };

    // The fills below append, so without this a second get would leave 198 product labels instead
    // of 99. lstTicketLines is not cleared, because its entries stay and only their flags are set.
    for (VarnelList* l : {&d.lstProductLabels, &d.lstProductExtraLineText, &d.lstExtraLines, &d.lstMoneyAmounts,
                          &d.lstPricing, &d.lstHeader, &d.lstFooter, &d.lstFeeLabels, &d.lstFeeAmounts})
        l->clear();
    SwitchTab(Tab::ProductLabels);

    Log_Error(s, "Loading Product Labels");
    for (int n = 1; n <= 99; ++n) {
        d.lstProductLabels.add(EntryPrefix(n) + r.productLabels[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error(s, "Loading Additional Line Flags");
    // The workspace arrays are indexed by product number from 1 and the reply from 0, so product
    // 99 comes from element 98. Both values are narrowed to 16 bits.
    for (int n = 1; n <= 99; ++n) {
        d.ExtraLineStart[n] = static_cast<std::int16_t>(r.extraLineStart[n - 1]);
        d.ExtraLineCount[n] = static_cast<std::int16_t>(r.extraLineCount[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error(s, "Loading Additional Line Labels");
    // There are 100 of these, so the prefix is given a width of 3 where the other lists use the
    // default.
    for (int n = 1; n <= 100; ++n) {
        d.lstExtraLines.add(EntryPrefix(n, 3) + r.extraLines[n - 1]);
        s.pump.DoEvents();
    }
    // Must follow both loops above, so that the start and count of each product and the extra
    // lines themselves are already the new ones.
    d.RebuildProductExtraLineList([&s] { s.pump.DoEvents(); });
    SwitchTab(Tab::Prices);

    Log_Error(s, "Loading Pricing");
    for (int n = 1; n <= 99; ++n) {
        // The amount goes in before PricingEntry(n), which gets only the number and so must build
        // its text from what the workspace already holds.
        d.lstMoneyAmounts.add(EntryPrefix(n) + r.money[n - 1]);
        d.lstPricing.add(d.PricingEntry(n));
        YieldEvery(n, 5);
    }

    SwitchTab(Tab::HeaderFooter);
    Log_Error(s, "Loading Header Lines");
    FillTicketText(d.lstHeader, r.header.data(), 10);
    Log_Error(s, "Loading Footer Lines");
    FillTicketText(d.lstFooter, r.footer.data(), 4);
    d.HeaderFooterLoaded();
    SwitchTab(Tab::TicketPrint);

    // Each flag that changes runs the ticket-line click handling in full, the busy flag held.
    Log_Error(s, "Loading Ticket Line Flags");
    // The table gives line numbers from 1; taking 1 off gives the list index.
    const auto lines = OptionalTicketLines();
    for (int k = 1; k <= 15; ++k) {
        const int i = lines[k - 1] - 1;
        // A line beyond the end of the list is skipped, and one whose flag already matches does
        // not run the click handling.
        if (i < d.lstTicketLines.count() && d.lstTicketLines.selected(i) != r.optionalLinePrinted[k - 1]) {
            d.lstTicketLines.setSelected(i, r.optionalLinePrinted[k - 1]);
            d.TicketLineLoaded();
        }
        YieldEvery(k, 5);
    }

    SwitchTab(Tab::SpecialCharges);
    Log_Error(s, "Loading Special Charge Amounts");
    for (int n = 1; n <= 9; ++n) {
        // The log gets the reply's text form of the amount, while the list gets the separate
        // feeAmounts value.
        Log_Error(s, EntryPrefix(n) + r.feeAmountText[n - 1]);
        d.lstFeeAmounts.add(EntryPrefix(n) + r.feeAmounts[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error(s, "Loading Special Charge Labels");
    for (int n = 1; n <= 9; ++n) {
        Log_Error(s, EntryPrefix(n) + r.feeLabels[n - 1]);
        d.lstFeeLabels.add(EntryPrefix(n) + r.feeLabels[n - 1]);
        YieldEvery(n, 5);
    }

    SwitchTab(Tab::ProductLabels);
    host.SetModified(true);
}

// The lists get all replaces, in the order their panes close once the new values are in.
void ReplaceAllData(const Services& s, CommandHost& host, VarnelData& d, const AllDataReply& r)
{
    // These nine lists are the ones LoadAllData clears and refills; a list added to one place
    // belongs in the other. The load runs as the callback, inside the replacement.
    d.ReplaceLists({{ListId::ProductLabels, ListId::ProductExtraLineText, ListId::ExtraLines, ListId::MoneyAmounts,
                     ListId::Pricing, ListId::Header, ListId::Footer, ListId::FeeLabels, ListId::FeeAmounts},
                    PanesClose::AfterRefill},
                   [&] { LoadAllData(s, host, d, r); });
}

} // namespace

// Decodes the whole reply before any list is cleared, so a failed exchange or a reply of the wrong
// length leaves the workspace alone. A refused frame returns 0, the same value as
// kExchangeComplete, so 0 alone does not tell a caller that the lists were loaded.
int RegisterCommands::GetAllFromDravin(CommandCall call)
{
    const char* name = "GetAllFromDravin";
    CommandFrame frame(link_, host_, name, call.checkAndClearWorking);
    if (!frame)
        return 0;
    if (!m_bWarnedNoCalOnGet) {
        WarnNoCalibration();
        m_bWarnedNoCalOnGet = true;
    }
    call.SetCommand(name, "Z", 200);
    call.progress = "Retrieving All Data";
    call.step = call.steps = 1;
    std::string reply;
    const int result = link_.DoSendCommand(call, reply);
    if (result != kExchangeComplete)
        return result;   // the exchange has reported it; the workspace stays as it was

    const RegisterVersionInfo& version = Ctx().registerVersion;
    const auto decoded = DecodeAllDataReply(reply, GetDravinVersionNumber(version), DataBlockVersionNumber(version));
    if (!decoded) {
        Ctx().output.Output(InvalidLengthLine(name, reply.size()), 0);
        return kNoCompleteReply;
    }
    ReplaceAllData(Ctx(), host_, data_, *decoded);
    return result;
}

// Logs the text first, then shows the box unless in developer mode, where the log notes the skip
// instead.
void RegisterCommands::WarnNoCalibration()
{
    const std::string msg = "Warning: This function does not include the Calibration Data.\r\n\r\n"
                            "To send or receive the Calibration data use the options on the Calibration Tab.";
    Log_Error(Ctx(), msg);
    if (Ctx().app.developer) {
        Log_Error(Ctx(), "Skipped above Prompt because gbOstrel = true");
        return;
    }
    Ctx().prompts.MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Information, Ctx().app.title);
    Log_Error(Ctx(), "<OK>");
}

// Returns the operator's answer as the message box gives it. Developer mode answers vbYes without
// asking, so the send goes ahead unprompted there.
int RegisterCommands::WarnOverwriteDravin()
{
    const std::string msg = "Warning: Sending all data to the Dravin will overwrite all of the exisiting Dravin "
                            "settings.\r\n\r\nDo you want to send all data to the Dravin?";
    Log_Error(Ctx(), msg);
    if (Ctx().app.developer) {
        Log_Error(Ctx(), "Skipped above Prompt because gbOstrel = true::WarnOverwriteDravin() = vbYes");
        return vbYes;
    }
    return Ctx().prompts.MsgBox(msg, MsgButtons::YesNo, MsgIcon::Question, Ctx().app.title);
}

// Sends the sections one after another under a single busy guard and stops at the first that
// fails. Nothing is rolled back: if pricing, the fourth, fails, the register keeps the three
// sections already sent and gets none of the later four.
void RegisterCommands::cmdSendDravin_Click()
{
    Log_Error(Ctx(), "cmdSendDravin_Click");
    if (host_.GetWorking())
        return;
    // Held until the method returns, so it covers both prompts as well as the sends.
    BusyGuard busy(host_);
    if (!m_bWarnedNoCalOnSend) {
        WarnNoCalibration();
        // Set before the overwrite question, so an operator who answers No is not shown the
        // calibration warning again on the next click.
        m_bWarnedNoCalOnSend = true;
    }
    if (WarnOverwriteDravin() != vbYes) {
        Log_Error(Ctx(), "<No>");
        return;
    }
    Log_Error(Ctx(), "<Yes>");
    auto SwitchTab = [this](Tab tab) {
        host_.ShowTab(tab);
        LetWindowRun();
    };
    SwitchTab(Tab::ProductLabels);

    // Three commands that ask for the version come before the header, whose layout depends on it.
    using Sender = int (RegisterCommands::*)(CommandCall);
    struct Step {
        std::optional<Tab> tabBefore;   // none: stay
        Sender send;
        bool bCheckVersion;
        const char* progress;
    };
    // Row order is send order. A row without a tab stays on the one shown by the row before it,
    // and the step count follows the table's size.
    static const Step steps[] = {
        {std::nullopt, &RegisterCommands::SendProductLabels, true, "Sending Product Labels"},
        {std::nullopt, &RegisterCommands::SendProductExtraLineFlags, true, "Sending Product Description Flags"},
        {std::nullopt, &RegisterCommands::SendProductExtraLines, true, "Sending Product Descriptions"},
        {Tab::Prices, &RegisterCommands::SendProductPricing, false, "Sending Product Pricing"},
        {Tab::HeaderFooter, &RegisterCommands::SendTicketHeader, true, "Sending Ticket Header"},
        {std::nullopt, &RegisterCommands::SendTicketFooter, true, "Sending Ticket Footer"},
        {Tab::TicketPrint, &RegisterCommands::SendTicketConfiguration, false, "Sending Ticket Configuration"},
        {Tab::SpecialCharges, &RegisterCommands::SendFeesAndLabels, false, "Sending Special Charges"},
    };
    const int iSteps = static_cast<int>(std::size(steps));
    bool allSent = true;
    for (int i = 0; i < iSteps && allSent; ++i) {
        const Step& s = steps[i];
        if (s.tabBefore)
            SwitchTab(*s.tabBefore);
        // The busy state is already held here, so each sender is told not to check and clear it
        // itself. Steps are shown from 1: the header row, at i = 4, reports step 5 of 8.
        const CommandCall call{.checkAndClearWorking = false,
                               .checkVersion = s.bCheckVersion,
                               .progress = s.progress,
                               .step = i + 1,
                               .steps = iSteps};
        // Any positive result code counts as a failure, and clearing allSent ends the loop before
        // the next row.
        if ((this->*s.send)(call) > 0) {
            Log_Error(Ctx(), "*** PREVIOUS COMMAND FAILED ***");
            allSent = false;
        }
    }
    // After a failure the window stays on the tab of the section that failed.
    if (allSent)
        SwitchTab(Tab::ProductLabels);
}
