#include "core/Defaults.h"

#include "core/Bcd.h"
#include "core/Platform.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/WorkspaceHost.h"
#include "core/modStrings.h"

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

void LoadDefaults(WorkspaceHost& host, int iSection)
{
    VarnelData& d = host.Data();
    auto on = [iSection](int section) { return iSection == 0 || iSection == section; };

    if (on(1)) {
        host.ClearProductLabelEdit();
        d.lstProductLabels.clear();
    }
    if (on(2)) {
        host.ClearPricingEdit();
        d.lstMoneyAmounts.clear();
        d.lstPricing.clear();
    }
    if (on(3)) {
        host.ClearHeaderEdit();
        d.lstHeader.clear();
    }
    if (on(4)) {
        host.ClearFooterEdit();
        d.lstFooter.clear();
    }
    if (on(5))
        d.lstTicketLines.clear();
    if (on(6)) {
        host.ClearFeeLabelEdit();
        d.lstFeeLabels.clear();
    }
    if (on(7)) {
        host.ClearFeeAmountEdit();
        d.lstFeeAmounts.clear();
    }
    if (on(8)) {
        host.ClearCalibrationFactorEdit();
        d.lstCalibrationFactors.clear();
    }
    if (on(9)) {
        host.ClearDwellFactorEdit();
        d.lstDwellFactors.clear();
    }
    if (on(10)) {
        host.ClearCompensationTableEdit();
        d.lstCompensationTables.clear();
    }
    if (on(11)) {
        host.ClearExtraLineEdit();
        d.lstExtraLines.clear();
    }
    if (on(12)) {
        host.ClearExtraProductLineEdit();
        d.lstProductExtraLineText.clear();
    }
    if (on(13)) {
        d.setTax1("TAX #1");
        d.setTax2("TAX #2");
        d.setTaxOnTax(0);
    }

    theOutput().Output("Loading defaults", 0);

    const std::string blank25(25, ' ');
    const std::string calFactor = CalFactorFromBCD(std::string(3, '\0'));
    const std::string dwell = DwellFromBCD(std::string(2, '\0'));
    const std::string compTable = CompTableFromByte(0);
    for (int i = 1; i <= 99; ++i) {
        thePump().DoEvents();
        const std::string prefix = EntryPrefix(i);
        if (on(1))
            d.lstProductLabels.add(prefix + FactoryProductLabel(i));
        if (on(2)) {
            d.lstMoneyAmounts.add(prefix + kFactoryMoneyString);
            d.lstPricing.add(d.PricingEntry(i));
        }
        if (on(3) && i <= 10)
            d.lstHeader.add(prefix + blank25);
        if (on(4) && i <= 4)
            d.lstFooter.add(prefix + blank25);
        if (on(5) && i <= 50) {
            d.lstTicketLines.add(prefix + gsTicketLineNames[i]);
            // Selecting by code raises the list's click, which must see the flag clear.
            host.ClearWorking();
            d.lstTicketLines.setSelected(d.lstTicketLines.count() - 1, true);
            host.SetWorking();
        }
        if (on(7) && i <= 9)
            d.lstFeeAmounts.add(prefix + "0000.00");
        if (on(6) && i <= 9)
            d.lstFeeLabels.add(prefix + std::string(15, ' '));
        if (on(8))
            d.lstCalibrationFactors.add(prefix + calFactor);
        if (on(9))
            d.lstDwellFactors.add(prefix + dwell);
        if (on(10))
            d.lstCompensationTables.add(prefix + compTable);
        if (on(11)) {
            d.lstExtraLines.add(EntryPrefix(i, 3) + blank25);
            if (i == 99)
                d.lstExtraLines.add(EntryPrefix(100, 3) + blank25);
        }
        if (on(12)) {
            d.ExtraLineStart[i] = 0;
            d.ExtraLineCount[i] = 0;
            if (i == 99)
                d.RebuildProductExtraLineList();
        }
    }

    if (iSection == 0 || iSection == 3 || iSection == 4)
        host.UpdateSampleHeaderFooter();
}

void ApplyTicketLinePreset(WorkspaceHost& host, std::string_view mask)
{
    VarnelList& lines = host.Data().lstTicketLines;
    if (lines.count() != 50)
        return;
    gbFillingLists = true;
    for (int i = 0; i < 50; ++i) {
        const bool want = mask[i] == 'Y';
        if (lines.selected(i) != want)
            lines.setSelected(i, want);
    }
    gbFillingLists = false;
    host.ClearWorking();
    host.lstTicketLines_Click();
}

void RunDefaultsCommand(WorkspaceHost& host, int iSection, const std::string& sCaller, bool bCheckAndClearWorking,
                        int iAction)
{
    theOutput().Output(sCaller, 0);
    if (bCheckAndClearWorking) {
        if (host.GetWorking())
            return;
        host.SetWorking();
    }

    bool goOn = false;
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

    if (goOn) {
        host.SetModified(true);
        switch (iAction) {
        case 0:
            LoadDefaults(host, iSection);
            break;
        case 1:
            ApplyTicketLinePreset(host, FixedTicketLineMask);
            break;
        case 2:
            host.GetAllFromDravin(false, true);
            break;
        case 3:
            host.GetCalibrationInfo(false, true, 1, 1, "Getting Product Calibration Data");
            break;
        case 4:
            ApplyTicketLinePreset(host, NoBlankTicketLineMask);
            break;
        case 5:
            host.CloneACalibratedProduct();
            break;
        default:
            break;
        }
    }

    if (bCheckAndClearWorking)
        host.ClearWorking();
}
