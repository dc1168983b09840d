/*
 * Refills the workspace's lists with factory values, or selects ticket lines by a preset mask,
 * behind one guarded command. RunDefaultsCommand tests the busy flag, takes hold of it, settles
 * unsaved changes and then picks the action. LoadDefaults turns a section into the ids of its
 * lists and gives them to ReplaceLists with FillDefaults, which empties and refills them. Both
 * paths depend on the busy flag: the fill lifts it around each ticket-line selection, while a
 * preset releases the command's hold once, before a single click.
 */
#include "core/Defaults.h"

#include "core/Bcd.h"
#include "core/BusyFlag.h"
#include "core/Platform.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/WorkspaceHost.h"
#include "core/modStrings.h"

// Names sit at index p - 1. Product 10 has none and becomes "PRODUCT NUMBER 10", 17 characters and
// 8 blanks; "PRODUCT AVIATION GASOLINE" fills all 25 places.
std::string FactoryProductLabel(int p)
{
    static const char* const named[9] = {
        "PRODUCT PROPANE",  "PRODUCT FUEL OIL/DIESEL",   "PRODUCT GASOLINE",
        "PRODUCT LUBE OIL", "PRODUCT METHANOL",          "PRODUCT AVIATION GASOLINE",
        "PRODUCT JET-A FUEL", "PRODUCT JET-B FUEL",      "PRODUCT ETHANOL",
    };
    const std::string name = p >= 1 && p <= 9 ? named[p - 1] : "PRODUCT NUMBER " + PadWithZeros(p, 2);
    return PadString(name, 25);
}

namespace {

// The section of the defaults a list belongs to.
DefaultsSection SectionOf(ListId id)
{
    switch (id) {
    case ListId::ProductLabels: return DefaultsSection::ProductLabels;
    case ListId::MoneyAmounts:
    case ListId::Pricing: return DefaultsSection::Pricing;
    case ListId::Header: return DefaultsSection::Header;
    case ListId::Footer: return DefaultsSection::Footer;
    case ListId::TicketLines: return DefaultsSection::TicketLines;
    case ListId::FeeLabels: return DefaultsSection::FeeLabels;
    case ListId::FeeAmounts: return DefaultsSection::FeeAmounts;
    case ListId::CalibrationFactors: return DefaultsSection::CalibrationFactors;
    case ListId::DwellFactors: return DefaultsSection::DwellFactors;
    case ListId::CompensationTables: return DefaultsSection::CompensationTables;
    case ListId::ExtraLines: return DefaultsSection::ExtraLines;
    case ListId::ProductExtraLineText: break;
    }
    return DefaultsSection::ProductExtraLines;
}

void FillDefaults(const Services& s, BusyFlag& busy, VarnelData& d, DefaultsSection iSection,
                  const std::vector<ListId>& lists)
{
    auto on = [iSection](DefaultsSection section) {
        return iSection == DefaultsSection::All || iSection == section;
    };
    for (ListId id : lists)
        d.list(id).clear();
    // The taxes have no list: for that section alone, lists is empty and the loop below adds
    // nothing.
    if (on(DefaultsSection::Taxes)) {
        d.setTax1("TAX #1");
        d.setTax2("TAX #2");
        d.setTaxOnTax(0);
    }

    s.output.Output("Loading defaults", 0);

    const std::string blank25(25, ' ');
    // Each product gets the same zero entries, so they are worked out once. The count constructor
    // keeps the zero bytes; a plain literal would end at the first.
    const std::string calFactor = CalFactorFromBCD(std::string(3, '\0'));
    const std::string dwell = DwellFromBCD(std::string(2, '\0'));
    const std::string compTable = CompTableFromByte(0);
    for (int i = 1; i <= 99; ++i) {
        s.pump.DoEvents();
        const std::string prefix = EntryPrefix(i);
        if (on(DefaultsSection::ProductLabels))
            d.lstProductLabels.add(prefix + FactoryProductLabel(i));
        if (on(DefaultsSection::Pricing)) {
            d.lstMoneyAmounts.add(prefix + kFactoryMoneyString);
            d.lstPricing.add(d.PricingEntry(i));
        }
        if (on(DefaultsSection::Header) && i <= 10)
            d.lstHeader.add(prefix + blank25);
        if (on(DefaultsSection::Footer) && i <= 4)
            d.lstFooter.add(prefix + blank25);
        if (on(DefaultsSection::TicketLines) && i <= 50) {
            d.lstTicketLines.add(prefix + std::string(TicketLineName(i)));
            // Selecting by code raises the list's click, which must see the flag clear.
            BusyLift lift(busy);
            d.lstTicketLines.setSelected(d.lstTicketLines.count() - 1, true);
        }
        if (on(DefaultsSection::FeeAmounts) && i <= 9)
            d.lstFeeAmounts.add(prefix + "0000.00");
        if (on(DefaultsSection::FeeLabels) && i <= 9)
            d.lstFeeLabels.add(prefix + std::string(15, ' '));
        if (on(DefaultsSection::CalibrationFactors))
            d.lstCalibrationFactors.add(prefix + calFactor);
        if (on(DefaultsSection::DwellFactors))
            d.lstDwellFactors.add(prefix + dwell);
        if (on(DefaultsSection::CompensationTables))
            d.lstCompensationTables.add(prefix + compTable);
        if (on(DefaultsSection::ExtraLines)) {
            d.lstExtraLines.add(EntryPrefix(i, 3) + blank25);
            // This list has 100 entries, one more than the loop has turns, so the last turn adds
            // two.
            if (i == 99)
                d.lstExtraLines.add(EntryPrefix(100, 3) + blank25);
        }
        if (on(DefaultsSection::ProductExtraLines)) {
            d.ExtraLineStart[i] = 0;
            d.ExtraLineCount[i] = 0;
            // The rebuild waits for the last turn, when the pairs of products 1 to 99 are all
            // zero; earlier, old starts and counts would remain.
            if (i == 99)
                d.RebuildProductExtraLineList([&s] { s.pump.DoEvents(); });
        }
    }
}

} // namespace

void LoadDefaults(const Services& s, BusyFlag& busy, VarnelData& d, DefaultsSection iSection)
{
    std::vector<ListId> lists;
    // Pricing picks two lists, MoneyAmounts and Pricing; Taxes picks none, as SectionOf never
    // returns it.
    for (ListId id : AllLists())
        if (iSection == DefaultsSection::All || iSection == SectionOf(id))
            lists.push_back(id);
    // Each section's pane closes before its list empties.
    d.ReplaceLists({lists, PanesClose::BeforeRefill}, [&] { FillDefaults(s, busy, d, iSection, lists); });
}

// mask needs at least 50 characters, as mask[i] is not range-checked. With another row count the
// selection, the busy hold and the click are all left alone.
void ApplyTicketLinePreset(BusyGuard& busy, VarnelData& d, std::string_view mask)
{
    VarnelList& lines = d.lstTicketLines;
    if (lines.count() != 50)
        return;
    {
        const FillingLists filling(d);
        for (int i = 0; i < 50; ++i) {
            const bool want = mask[i] == 'Y';
            if (lines.selected(i) != want)
                lines.setSelected(i, want);
        }
    }
    busy.Release();
    lines.Click();
}

void RunDefaultsCommand(const Services& s, WorkspaceHost& host, VarnelData& d, DefaultsSection iSection,
                        const std::string& sCaller, bool bCheckAndClearWorking, DefaultsAction iAction,
                        const DefaultsActions& actions)
{
    s.output.Output(sCaller, 0);
    // Tested before the guard exists, so the command meets another's hold and not its own. Without
    // bCheckAndClearWorking it goes on even while the flag is set.
    if (bCheckAndClearWorking && host.GetWorking())
        return;
    BusyGuard busy(host, bCheckAndClearWorking);

    bool goOn = false;
    // 0 and vbNo go on without saving; vbYes goes on only if the export reports success. Any other
    // answer, such as vbCancel, skips the action and leaves the data as it is.
    switch (host.IsModified(0)) {
    case 0:
    case vbNo:
        goOn = true;
        break;
    case vbYes:
        goOn = host.ExportVRNFile();
        break;
    default:
        break;
    }

    // Calling an empty std::function throws std::bad_function_call, and DefaultsActions may leave
    // its members empty.
    auto run = [](const std::function<void()>& action) {
        if (action)
            action();
    };
    if (goOn) {
        // Set ahead of the action, so the data counts as modified even when the action is empty or
        // a preset finds other than 50 lines.
        host.SetModified(true);
        switch (iAction) {
        case DefaultsAction::LoadDefaults:
            LoadDefaults(s, host, d, iSection);
            break;
        case DefaultsAction::Minimize:
            ApplyTicketLinePreset(busy, d, FixedTicketLineMask);
            break;
        case DefaultsAction::GetAll:
            run(actions.getAllFromDravin);
            break;
        case DefaultsAction::GetCalibration:
            run(actions.getCalibrationInfo);
            break;
        case DefaultsAction::RemoveBlankLines:
            ApplyTicketLinePreset(busy, d, NoBlankTicketLineMask);
            break;
        case DefaultsAction::CloneProduct:
            run(actions.cloneACalibratedProduct);
            break;
        }
    }
}
