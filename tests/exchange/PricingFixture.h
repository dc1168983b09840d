#pragma once
// A small configuration set whose pricing is not all factory values, the files it exports to,
// and the window stand-in of the pricing import.
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/Defaults.h"
#include "core/FakeWorkspaceHost.h"
#include "core/TempAppFolder.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"
#include "exchange/PricingCsv.h"

#ifndef VARNEL_FIXTURES
#error "VARNEL_FIXTURES must name tests/fixtures"
#endif

namespace pricing {

inline std::string Fixture(const std::string& name) { return TempAppFolder::Read(std::string(VARNEL_FIXTURES) + "/exchange/" + name); }

inline void SetLabel(VarnelData& d, int p, const std::string& text)
{
    d.lstProductLabels.setText(p - 1, EntryPrefix(p) + PadString(text, 25));
    d.lstPricing.setText(p - 1, d.PricingEntry(p));
}

inline void SetMoney(VarnelData& d, int p, const std::string& money)
{
    d.lstMoneyAmounts.setText(p - 1, EntryPrefix(p) + money);
    d.lstPricing.setText(p - 1, d.PricingEntry(p));
}

inline void SetExtraLine(VarnelData& d, int n, const std::string& text)
{
    d.lstExtraLines.setText(n - 1, EntryPrefix(n, 3) + PadString(text, 25));
}

// Factory values everywhere else; every pricing field, range and amount form shows up once.
inline void FillFixture(const Services& s, FakeWorkspaceHost& host)
{
    LoadDefaults(s, host, host.data, DefaultsSection::All);
    VarnelData& d = host.data;
    //                 price tax1  t tax2  t disc  t dd f f tx
    SetMoney(d, 1, "024999062500%010000$001000%1013Y");
    SetMoney(d, 2, "031250000000%000000%002500$0729N");
    SetMoney(d, 5, "000000050000 000000%000000%0000N");
    SetMoney(d, 99, "999999999999$999999$999999$9999Y");
    SetLabel(d, 2, "DIESEL #2 CLEAR");
    SetLabel(d, 3, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    SetLabel(d, 12, "KEROSENE 1-K");
    SetLabel(d, 98, "");
    d.lstFeeAmounts.setText(0, "01: 0012.50");
    d.lstFeeAmounts.setText(1, "02: 9999.99");
    d.lstFeeAmounts.setText(2, "03: 0000.05");
    SetExtraLine(d, 1, "DELIVERED TO TANK A");
    SetExtraLine(d, 2, "METER SEALED");
    SetExtraLine(d, 12, "ULTRA LOW SULFUR");
    SetExtraLine(d, 13, "DYED - OFF ROAD ONLY");
    SetExtraLine(d, 99, "SEE ATTACHED SCHEDULE");
    SetExtraLine(d, 100, "LAST LINE IS KEPT");
    d.ExtraLineStart[1] = 1;
    d.ExtraLineCount[1] = 3;
    d.ExtraLineStart[12] = 12;
    d.ExtraLineCount[12] = 3;
    d.ExtraLineStart[99] = 100;
    d.ExtraLineCount[99] = 1;
    d.RebuildProductExtraLineList();
    d.lstFeeLabels.setText(0, "01: DELIVERY FEE   ");
    d.setTax1("STATE TAX");
    d.setTax2("COUNTY TAX");
}

// Everything the set holds, for comparing whole sets.
inline std::vector<std::string> Snapshot(const VarnelData& d)
{
    std::vector<std::string> out;
    for (int l = 0; l < kListCount; ++l) {
        const VarnelList& list = d.list(static_cast<ListId>(l));
        for (const ListEntry& e : list.entries())
            out.push_back(std::string(ListName(list.id())) + "|" + e.text + (e.selected ? "|x" : ""));
    }
    for (int p = 0; p <= 100; ++p)
        out.push_back("range " + std::to_string(p) + " " + std::to_string(d.ExtraLineStart[p]) + " " +
                      std::to_string(d.ExtraLineCount[p]));
    out.push_back("tax " + d.tax1() + "|" + d.tax2() + "|" + std::to_string(d.taxOnTax()));
    return out;
}

// The first entry where two snapshots differ, or nothing when they are the same.
inline std::string Difference(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        if (got[i] != want[i])
            return "got '" + got[i] + "', want '" + want[i] + "'";
    }
    if (got.size() != want.size())
        return std::to_string(got.size()) + " entries, want " + std::to_string(want.size());
    return {};
}

// Overwrites everything an import replaces except extra line 100, so an import that leaves
// anything out shows up.
inline void Scramble(VarnelData& d)
{
    for (int p = 1; p <= 99; ++p) {
        SetLabel(d, p, "SCRAMBLED");
        SetMoney(d, p, "111111111111#111111#111111#1111X");
        d.ExtraLineStart[p] = 0;
        d.ExtraLineCount[p] = 0;
        SetExtraLine(d, p, "SCRAMBLED");
    }
    for (int n = 1; n <= 9; ++n)
        d.lstFeeAmounts.setText(n - 1, EntryPrefix(n) + "1111.11");
    d.RebuildProductExtraLineList();
}

// The main window as the import sees it.
struct FakeImportWindow : PricingImportWindow {
    bool working = false;
    bool modified = false;
    std::string caption;
    std::vector<std::string> calls;

    bool GetWorking() override { return working; }
    void SetWorking() override
    {
        working = true;
        calls.push_back("SetWorking");
    }
    void ClearWorking() override
    {
        working = false;
        calls.push_back("ClearWorking");
    }
    void SetModified(bool b) override
    {
        modified = b;
        calls.push_back(b ? "SetModified" : "ClearModified");
    }
    void SetFilenameCaption(const ScreenText& s) override
    {
        caption = LogText(s);
        calls.push_back("SetFilenameCaption");
    }
};

} // namespace pricing
