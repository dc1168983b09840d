#include "devtools/TestDataFillers.h"

#include <string>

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
    data.RebuildProductExtraLineList();
}

namespace {

bool TakeBusyFlag(CommandHost& host, const char* handler)
{
    if (host.GetWorking()) {
        Log_Error(std::string("System busy in ") + handler + "()");
        return false;
    }
    host.SetWorking();
    return true;
}

void Show(CommandHost& host, int iTab)
{
    host.SetModified(true);
    if (host.CurrentTab() != iTab)
        host.ShowTab(iTab);
}

} // namespace

void cmdSetTestCalFacs_Click(CommandHost& host)
{
    if (!TakeBusyFlag(host, "cmdSetTestCalFacs_Click"))
        return;
    FillTestCalibrationLists(host.Data());
    host.ClearCompensationTableEdit();
    host.ClearCalibrationFactorEdit();
    host.ClearDwellFactorEdit();
    Show(host, 5);
    host.ClearWorking();
}

void cmdSetTestLabels_Click(CommandHost& host)
{
    if (!TakeBusyFlag(host, "cmdSetTestLabels_Click"))
        return;
    FillTestExtraLines(host.Data());
    host.ClearExtraLineEdit();
    host.ClearExtraProductLineEdit();
    host.ClearProductLabelEdit();
    Show(host, 0);
    host.ClearWorking();
}
