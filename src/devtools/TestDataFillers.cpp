/*
 * Fills the workspace's calibration and extra-line lists with values worked out from the product
 * or line number. Both button handlers take the same path: refuse when busy, hold the busy flag,
 * refill inside ReplaceLists, then mark the set modified and show its tab.
 */
#include "devtools/TestDataFillers.h"

#include <string>

#include "core/Tab.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "link/CommandHost.h"

void FillTestCalibrationLists(VarnelData& data)
{
    data.lstCalibrationFactors.clear();
    data.lstDwellFactors.clear();
    data.lstCompensationTables.clear();
    for (int p = 1; p <= 99; ++p) {
        // Product 37 has d = 7 and gets "01.0700", "000.7" and "7"; products ten apart share their
        // values.
        const std::string d = std::to_string(p % 10);
        const std::string prefix = EntryPrefix(p);
        data.lstCalibrationFactors.add(prefix + "01.0" + d + "00");
        data.lstDwellFactors.add(prefix + "000." + d);
        data.lstCompensationTables.add(prefix + d);
    }
}

void FillTestExtraLines(VarnelData& data)
{
    data.lstExtraLines.clear();
    data.lstProductExtraLineText.clear();
    for (int i = 1; i <= 100; ++i) {
        const std::string nnn = PadWithZeros(i, 3);
        data.lstExtraLines.add(UpperCase1252(EntryPrefix(i, 3) + "Extra-Line-#" + nnn + std::string(10, '.')));
    }
    for (int p = 1; p <= 99; ++p) {
        int start = p, count = p % 4;
        if (start + count > 101) {
            start = 100;
            count = 1;
        }
        data.ExtraLineStart[p] = static_cast<std::int16_t>(start);
        data.ExtraLineCount[p] = static_cast<std::int16_t>(count);
    }
    // This comes after the loop because the list is made from the start and count pairs set there.
    data.RebuildProductExtraLineList();
}

namespace {

// Logs the refusal when another command holds the busy flag.
bool RefusedBusy(const Services& s, CommandHost& host, const char* handler)
{
    // Callers must test this before they create their own BusyGuard, or they would meet their own
    // flag and refuse themselves.
    if (!host.GetWorking())
        return false;
    Log_Error(s, std::string("System busy in ") + handler + "()");
    return true;
}

void Show(CommandHost& host, TabHost& tabs, Tab tab)
{
    host.SetModified(true);
    tabs.ShowTab(tab);
}

} // namespace

void cmdSetTestCalFacs_Click(const Services& s, CommandHost& host, TabHost& tabs, VarnelData& data)
{
    if (RefusedBusy(s, host, "cmdSetTestCalFacs_Click"))
        return;
    BusyGuard busy(host);
    data.ReplaceLists({CalibrationListIds(), PanesClose::AfterRefill}, [&data] { FillTestCalibrationLists(data); });
    Show(host, tabs, Tab::Calibration);
}

void cmdSetTestLabels_Click(const Services& s, CommandHost& host, TabHost& tabs, VarnelData& data)
{
    if (RefusedBusy(s, host, "cmdSetTestLabels_Click"))
        return;
    BusyGuard busy(host);
    data.ReplaceLists({{ListId::ExtraLines, ListId::ProductExtraLineText, ListId::ProductLabels}, PanesClose::AfterRefill},
                      [&data] { FillTestExtraLines(data); });
    Show(host, tabs, Tab::ProductLabels);
}
