#pragma once
// A small configuration set with values that show every field of the section commands:
// a product with description lines, a count above 100, one priced product, header and footer
// lines printed and not, two optional ticket lines printed, two special charges, one calibrated
// product and tax labels needing trimming and cutting.
#include <string>
#include <vector>

#include "core/Defaults.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "link/AllDataReply.h"
#include "sim/SimRegister.h"

namespace sections {

inline std::string Blank(int n) { return std::string(std::size_t(n), ' '); }
inline std::string Pad(const std::string& s, int n) { return s + Blank(n - int(s.size())); }

inline const std::string kPricedMoney = "012345000650%000000$000000%0012Y";

inline void FillFixture(VarnelData& d)
{
    for (VarnelList* l : {&d.lstProductLabels, &d.lstMoneyAmounts, &d.lstPricing, &d.lstHeader, &d.lstFooter,
                          &d.lstTicketLines, &d.lstFeeLabels, &d.lstFeeAmounts, &d.lstCalibrationFactors,
                          &d.lstDwellFactors, &d.lstCompensationTables, &d.lstExtraLines, &d.lstProductExtraLineText})
        l->clear();
    for (int p = 1; p <= 99; ++p) {
        std::string label = p == 1 ? "DIESEL #2" : p == 7 ? "HEATING OIL" : p == 99 ? "KEROSENE" : "";
        d.lstProductLabels.add(EntryPrefix(p) + Pad(label, 25));
        d.lstMoneyAmounts.add(EntryPrefix(p) + (p == 1 ? kPricedMoney : std::string(kFactoryMoneyString)));
        d.lstCalibrationFactors.add(EntryPrefix(p) + (p == 1 ? "01.2345" : "01.0000"));
        d.lstDwellFactors.add(EntryPrefix(p) + (p == 1 ? "012.5" : "000.0"));
        d.lstCompensationTables.add(EntryPrefix(p) + (p == 1 ? "3" : "0"));
        d.ExtraLineStart[p] = 0;
        d.ExtraLineCount[p] = 0;
    }
    for (int p = 1; p <= 99; ++p)
        d.lstPricing.add(d.PricingEntry(p));
    d.ExtraLineStart[7] = 12;
    d.ExtraLineCount[7] = 3;
    d.ExtraLineStart[2] = 5;
    d.ExtraLineCount[2] = 120;
    // Fewer than 100 description lines: the rest go blank.
    for (int n = 1; n <= 14; ++n) {
        std::string t = n == 5 ? "ULTRA LOW SULPHUR" : n == 12 ? "TAX EXEMPT" : n == 13 ? "CALL 555-0100" : "";
        d.lstExtraLines.add(EntryPrefix(n, 3) + Pad(t, 25));
    }
    const char* header[10] = {"ACME FUEL CO", "SPRINGFIELD", "", "", "", "", "", "", "", ""};
    for (int n = 1; n <= 10; ++n)
        d.lstHeader.add(EntryPrefix(n) + Pad(header[n - 1], 25), n == 1);
    const char* footer[4] = {"THANK YOU", "DRIVE SAFE", "", ""};
    for (int n = 1; n <= 4; ++n)
        d.lstFooter.add(EntryPrefix(n) + Pad(footer[n - 1], 25), n == 1);
    // Every fixed line printed; of the optional ones lines 12 and 44.
    for (int n = 1; n <= 50; ++n)
        d.lstTicketLines.add(EntryPrefix(n) + std::string(TicketLineName(n)),
                             FixedTicketLineMask[n - 1] == 'Y' || n == 12 || n == 44);
    const char* amounts[9] = {"0012.50", "0100.00", "0000.00", "0000.00", "0000.00",
                              "0000.00", "0000.00", "0000.00", "9999.99"};
    const char* labels[9] = {"HAZMAT FEE", "DELIVERY", "", "", "", "", "", "", "AFTER HOURS"};
    for (int n = 1; n <= 9; ++n) {
        d.lstFeeAmounts.add(EntryPrefix(n) + amounts[n - 1]);
        d.lstFeeLabels.add(EntryPrefix(n) + Pad(labels[n - 1], 15));
    }
    d.RebuildProductExtraLineList();
    d.setTax1(" GST ");
    d.setTax2("PROVINCIAL SALES TAX");
    d.setTaxOnTax(1);
}

// A "Z" reply laid out field by field, blank where nothing is put; positions from 1 as the
// register counts them (the echo at 1).
struct ZReply {
    explicit ZReply(long version) : bytes(AllDataEnd(version), ' ') { bytes[0] = 'Z'; }
    void Put(std::size_t pos, const std::string& s) { bytes.replace(pos - 1, s.size(), s); }
    std::string Whole() const { return bytes + "|"; }
    std::string bytes;
};

// The letters of the frames the register took in.
inline std::string FrameLetters(const SimRegister& sim)
{
    std::string s;
    for (const auto& f : sim.frames())
        s += f.substr(0, 1);
    return s;
}

// The "ShowTab n" entries among a fake window's recorded calls.
inline std::vector<std::string> TabSwitches(const std::vector<std::string>& calls)
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind("ShowTab", 0) == 0)
            out.push_back(c);
    return out;
}

} // namespace sections
