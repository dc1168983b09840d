/*
 * Runs two register queries and copies their decoded replies into the configuration set. Each
 * public method hands its command a callback, which names the affected lists to ReplaceLists and
 * refills them inside that call. The full load goes through the reply section by section,
 * switching tabs and pumping events between rows so that the window repaints. Both loads end by
 * marking the set modified.
 */
#include "workspace/RegisterLoads.h"

#include <cstdint>

#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "link/AllDataReply.h"
#include "link/CommandHost.h"
#include "link/RegisterCommands.h"
#include "link/RegisterQueries.h"
#include "link/SectionCommands.h"
#include "workspace/TabSwitch.h"

namespace {

// Fills the lists from a decoded reply, showing each section's tab while it loads.
void LoadAllData(const Services& s, CommandHost& host, TabHost& tabs, VarnelData& d, const AllDataReply& r)
{
    // Pumps events when n is a multiple of every: for 99 rows and a step of 5 that is at 5, 10 and
    // so on up to 95, 19 times in all.
    auto YieldEvery = [&](int n, int every) {
        if (n % every == 0)
            s.pump.DoEvents();
    };
    // Rows are numbered from 1 while the reply's array starts at 0, so row 1 takes lines[0]. The
    // array must hold at least count entries.
    auto FillTicketText = [&](VarnelList& list, const TicketTextLine* lines, int count) {
        for (int n = 1; n <= count; ++n) {
            list.add(EntryPrefix(n) + lines[n - 1].text, lines[n - 1].printed);
            YieldEvery(n, 5);
        }
    };

    // All nine are emptied before the first tab switch, since that pumps events and could paint
    // old rows beside new ones. lstTicketLines is not among them: its rows stay and only their
    // selection changes further down.
    for (VarnelList* l : {&d.lstProductLabels, &d.lstProductExtraLineText, &d.lstExtraLines, &d.lstMoneyAmounts,
                          &d.lstPricing, &d.lstHeader, &d.lstFooter, &d.lstFeeLabels, &d.lstFeeAmounts})
        l->clear();
    SwitchTab(tabs, s.pump, Tab::ProductLabels);

    Log_Error(s, "Loading Product Labels");
    for (int n = 1; n <= 99; ++n) {
        d.lstProductLabels.add(EntryPrefix(n) + r.productLabels[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error(s, "Loading Additional Line Flags");
    for (int n = 1; n <= 99; ++n) {
        // The set's arrays are indexed by product number from 1, the reply's from 0, so product 99
        // takes element 98.
        d.ExtraLineStart[n] = static_cast<std::int16_t>(r.extraLineStart[n - 1]);
        d.ExtraLineCount[n] = static_cast<std::int16_t>(r.extraLineCount[n - 1]);
        YieldEvery(n, 5);
    }
    Log_Error(s, "Loading Additional Line Labels");
    for (int n = 1; n <= 100; ++n) {
        d.lstExtraLines.add(EntryPrefix(n, 3) + r.extraLines[n - 1]);
        s.pump.DoEvents();
    }
    // Has to follow both the flag loop and the extra line loop, so that the rebuild finds the new
    // starts, counts and texts in the set.
    d.RebuildProductExtraLineList([&s] { s.pump.DoEvents(); });
    SwitchTab(tabs, s.pump, Tab::Prices);

    Log_Error(s, "Loading Pricing");
    for (int n = 1; n <= 99; ++n) {
        d.lstMoneyAmounts.add(EntryPrefix(n) + r.money[n - 1]);
        // Unlike the other rows, this one comes from the set and not from the reply; it is asked
        // for once money amount n is in its list.
        d.lstPricing.add(d.PricingEntry(n));
        YieldEvery(n, 5);
    }

    SwitchTab(tabs, s.pump, Tab::HeaderFooter);
    Log_Error(s, "Loading Header Lines");
    FillTicketText(d.lstHeader, r.header.data(), 10);
    Log_Error(s, "Loading Footer Lines");
    FillTicketText(d.lstFooter, r.footer.data(), 4);
    // Called once both lists are full, so whatever follows the set never works from a new header
    // beside an empty footer.
    d.HeaderFooterLoaded();
    SwitchTab(tabs, s.pump, Tab::TicketPrint);

    // Each flag that changes runs the ticket-line click handling in full, the busy flag held.
    Log_Error(s, "Loading Ticket Line Flags");
    const auto lines = OptionalTicketLines();
    for (int k = 1; k <= 15; ++k) {
        const int i = lines[k - 1] - 1;
        // A line beyond the end of the list is passed over, and so is one whose flag already
        // matches, which spares the click handling for it.
        if (i < d.lstTicketLines.count() && d.lstTicketLines.selected(i) != r.optionalLinePrinted[k - 1]) {
            d.lstTicketLines.setSelected(i, r.optionalLinePrinted[k - 1]);
            d.TicketLineLoaded();
        }
        YieldEvery(k, 5);
    }

    SwitchTab(tabs, s.pump, Tab::SpecialCharges);
    Log_Error(s, "Loading Special Charge Amounts");
    for (int n = 1; n <= 9; ++n) {
        // The log gets the reply's text form of the amount, while the list gets the entry from
        // feeAmounts.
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

    SwitchTab(tabs, s.pump, Tab::ProductLabels);
    host.SetModified(true);
}

} // namespace

int RegisterLoads::GetAllFromDravin(CommandCall call)
{
    // The return value is the command's own code; the callback reports nothing back to it.
    return commands_.GetAllFromDravin(call, [this](const AllDataReply& r) { ReplaceAllData(r); }).code;
}

int RegisterLoads::GetCalibrationInfo(CommandCall call)
{
    return commands_.GetCalibrationInfo(call, [this](const CalibrationLists& l) { ReplaceCalibrationLists(l); }).code;
}

// The lists get all replaces, in the order their panes close once the new values are in.
void RegisterLoads::ReplaceAllData(const AllDataReply& r)
{
    data_.ReplaceLists({{ListId::ProductLabels, ListId::ProductExtraLineText, ListId::ExtraLines, ListId::MoneyAmounts,
                         ListId::Pricing, ListId::Header, ListId::Footer, ListId::FeeLabels, ListId::FeeAmounts},
                        PanesClose::AfterRefill},
                       [&] { LoadAllData(s_, host_, tabs_, data_, r); });
}

void RegisterLoads::ReplaceCalibrationLists(const CalibrationLists& lists)
{
    VarnelData& d = data_;
    d.ReplaceLists({CalibrationListIds(), PanesClose::AfterRefill}, [&] {
        d.lstCalibrationFactors.clear();
        d.lstDwellFactors.clear();
        d.lstCompensationTables.clear();
        SwitchTab(tabs_, s_.pump, Tab::Calibration);
        // The three lists grow together, so row p describes the same product in each of them.
        for (int p = 0; p < 99; ++p) {
            d.lstCalibrationFactors.add(lists.factors[p]);
            d.lstDwellFactors.add(lists.dwells[p]);
            d.lstCompensationTables.add(lists.tables[p]);
        }
    });
    host_.SetModified(true);
}
