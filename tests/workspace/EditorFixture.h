#pragma once
// A small configuration set for the editors' logic: every list at its full size, factory pricing,
// named header and footer lines, the ticket lines checked as the fixed mask says.
#include <string>
#include <string_view>

#include "core/Defaults.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"

inline void FillSet(VarnelData& d)
{
    for (int p = 1; p <= 99; ++p) {
        d.lstProductLabels.add(EntryPrefix(p) + PadString("PRODUCT " + std::to_string(p), 25));
        d.lstMoneyAmounts.add(EntryPrefix(p) + kFactoryMoneyString);
        d.lstCalibrationFactors.add(EntryPrefix(p) + "01.0000");
        d.lstDwellFactors.add(EntryPrefix(p) + "000.0");
        d.lstCompensationTables.add(EntryPrefix(p) + "0");
    }
    for (int p = 1; p <= 99; ++p)
        d.lstPricing.add(d.PricingEntry(p));
    for (int i = 1; i <= 10; ++i)
        d.lstHeader.add(EntryPrefix(i) + PadString("HEADER " + std::to_string(i), 25));
    for (int i = 1; i <= 4; ++i)
        d.lstFooter.add(EntryPrefix(i) + PadString("FOOTER " + std::to_string(i), 25));
    for (int n = 1; n <= 50; ++n)
        d.lstTicketLines.add(EntryPrefix(n) + std::string(TicketLineName(n)), FixedTicketLineMask[n - 1] == 'Y');
    for (int i = 1; i <= 9; ++i) {
        d.lstFeeLabels.add(EntryPrefix(i) + PadString("CHARGE " + std::to_string(i), 15));
        d.lstFeeAmounts.add(EntryPrefix(i) + "0000.00");
    }
    for (int i = 1; i <= 100; ++i)
        d.lstExtraLines.add(EntryPrefix(i, 3) + PadString(i <= 3 ? "EXTRA " + std::to_string(i) : "", 25));
    d.RebuildProductExtraLineList();
}

// Sets the check states of a list from a "Y"/"N" mask (before a click handler is installed).
inline void SetChecks(VarnelList& list, std::string_view mask)
{
    for (int i = 0; i < list.count() && i < int(mask.size()); ++i)
        list.setSelected(i, mask[i] == 'Y');
}
