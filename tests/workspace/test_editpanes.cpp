/*
 * Checks the editors' logic without a window, on a set filled by FillSet. A test selects a list
 * entry, then OpenPane must give the captions and contents the pane shows, or CheckPaneSave must
 * judge the typed input and ApplyPaneSave carry its result into the set. Refused saves are applied
 * too, to prove that they change nothing. The tests that run through a table build a new set for
 * each case, so no case sees what another wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "workspace/EditPanes.h"

namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

struct Set {
    VarnelData data;
    Set() { FillSet(data); }
    // The operator selects entry i of the pane's list (no click handler in these tests).
    VarnelList& select(PaneId id, int i)
    {
        // The index counts from 0 while entries are numbered from 1: index 6 is the entry "07: ".
        // The returned list is the set's own, so a test sees in it what a save wrote.
        VarnelList& list = data.list(Pane(id).list);
        list.setCurrentIndex(i);
        return list;
    }
};

TEST(EditPanes, OpeningShowsTheEntryAndNamesIt)
{
    struct Case {
        PaneId pane;
        int index;
        std::string entry;   // written first when not empty
        std::string caption;
        std::string text;
    };
    const Case cases[] = {
        {PaneId::FeeLabel, 6, "07: ABCDEFGHIJKL   ", "# 7", "ABCDEFGHIJKL"},
        {PaneId::FeeAmount, 0, "", "# 1", "0000.00"},
        {PaneId::CalibrationFactor, 2, "03: 01.0875", "", "01.0875"},
        {PaneId::DwellFactor, 0, "01: 205.6", "", "205.6"},
        {PaneId::CompensationTable, 4, "05: 7", "", "7"},
        {PaneId::ExtraLine, 99, "", "Label #100", ""},
        {PaneId::ExtraLine, 0, "", "Label #1", "EXTRA 1"},
        {PaneId::ProductLabel, 0, "", "PC 1", "PRODUCT 1"},
        {PaneId::Header, 1, "02:   AB C" + Blanks(20), "Line 2", "  AB C"},
        {PaneId::Footer, 3, "", "Line 4", "FOOTER 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Pane(c.pane).box + std::string(" ") + std::to_string(c.index));
        Set s;
        VarnelList& list = s.select(c.pane, c.index);
        if (!c.entry.empty())
            list.setText(c.index, c.entry);
        const auto o = OpenPane(c.pane, s.data);
        // Stops here if nothing opened, since the next lines read through `o`.
        ASSERT_TRUE(o);
        EXPECT_EQ(o->caption, c.caption);
        EXPECT_EQ(o->text, c.text);
    }
}

TEST(EditPanes, LineChoiceOpensOnTheProductsFirstAndLastLine)
{
    struct Case {
        int start, count;
        int shownStart, shownEnd;
    };
    const Case cases[] = {{5, 3, 5, 7}, {0, 0, 0, 0}, {100, 1, 100, 100}, {99, 5, 99, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "+" + std::to_string(c.count));
        Set s;
        // The pair is stored under the product number, 12, while the list entry of the same
        // product has index 11.
        s.data.ExtraLineStart[12] = static_cast<std::int16_t>(c.start);
        s.data.ExtraLineCount[12] = static_cast<std::int16_t>(c.count);
        s.select(PaneId::ExtraProductLine, 11);
        const auto o = OpenPane(PaneId::ExtraProductLine, s.data);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->caption, "Start for PC 12");
        EXPECT_EQ(o->caption2, "End for PC 12");
        EXPECT_EQ(o->start, c.shownStart);
        EXPECT_EQ(o->end, c.shownEnd);
    }
}

TEST(EditPanes, LineChoicesListEveryExtraLineByItsNumber)
{
    Set s;
    s.data.lstExtraLines.setText(1, "002:   INDENTED" + Blanks(15));
    const auto items = ExtraLineChoices(s.data);
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items[0], "{none}");
    EXPECT_EQ(items[1], "EXTRA 1" + Blanks(18));
    EXPECT_EQ(items[2], "  INDENTED" + Blanks(15));
    EXPECT_EQ(items[4], "{blank}");
    EXPECT_EQ(items[100], "{blank}");
}

TEST(EditPanes, NothingOpensOrSavesWithoutACurrentEntry)
{
    // Runs over the pane table itself, so a pane added there is tested as well.
    for (const PaneSpec& paneSpec : Panes()) {
        SCOPED_TRACE(paneSpec.box);
        Set s;
        EXPECT_FALSE(OpenPane(paneSpec.id, s.data));
        // Nothing was selected. The input would do as a number and as a line choice, so the
        // outcome comes from the missing selection and not from a bad value.
        const PaneSave save = CheckPaneSave(paneSpec.id, s.data, {"1", 1, 1});
        EXPECT_EQ(save.outcome, SaveOutcome::NoSelection);
        const std::string before = s.data.list(paneSpec.list).entry(0);
        ApplyPaneSave(s.data, save);
        EXPECT_EQ(s.data.list(paneSpec.list).entry(0), before);
    }
}

TEST(EditPanes, NumberPanesAcceptTheirRangeAndWriteTheirPattern)
{
    struct Case {
        PaneId pane;
        std::string typed;
        std::string written;   // empty: refused without a message
    };
    // A typed number is written with leading zeros and a fixed count of decimals: 7 becomes
    // "007.0" as a dwell factor, 12.5 becomes "0012.50" as a fee amount. The limits hold for the
    // number as typed: 1.99994 is refused although four decimals would make it 1.9999.
    const Case cases[] = {
        {PaneId::CalibrationFactor, "1.5", "01.5000"},
        {PaneId::CalibrationFactor, "1.9999", "01.9999"},
        {PaneId::CalibrationFactor, "1.99994", ""},   // checked before rounding
        {PaneId::CalibrationFactor, "0", "00.0000"},
        {PaneId::CalibrationFactor, ".25", "00.2500"},
        {PaneId::CalibrationFactor, "2", ""},   // beyond what the register stores
        {PaneId::CalibrationFactor, "99.9999", ""},
        {PaneId::CalibrationFactor, "100", ""},
        {PaneId::CalibrationFactor, "-0.1", ""},
        {PaneId::CalibrationFactor, "", ""},
        {PaneId::CalibrationFactor, "1.5.", ""},
        {PaneId::DwellFactor, "999.9", "999.9"},
        {PaneId::DwellFactor, "7", "007.0"},
        {PaneId::DwellFactor, "1000", ""},
        {PaneId::FeeAmount, "12.5", "0012.50"},
        {PaneId::FeeAmount, "9999.99", "9999.99"},
        {PaneId::FeeAmount, "10000", ""},
        {PaneId::FeeAmount, "abc", ""},
        {PaneId::CompensationTable, "7", "7"},
        {PaneId::CompensationTable, "0", "0"},
        {PaneId::CompensationTable, "", ""},
        {PaneId::CompensationTable, "12", "0"},   // no range, but two digits do not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Pane(c.pane).box + std::string(" '") + c.typed + "'");
        Set s;
        VarnelList& list = s.select(c.pane, 2);
        const std::string before = list.entry(2);
        const PaneSave save = CheckPaneSave(c.pane, s.data, {c.typed});
        // Applied whatever the outcome, so the refused cases also prove that the entry stays as it
        // was.
        ApplyPaneSave(s.data, save);
        if (c.written.empty()) {
            EXPECT_EQ(save.outcome, SaveOutcome::Refused);
            EXPECT_EQ(save.message, "");
            EXPECT_EQ(save.boxText, c.typed);   // the operator's text stays as typed
            EXPECT_EQ(list.entry(2), before);
        } else {
            EXPECT_EQ(save.outcome, SaveOutcome::Saved);
            EXPECT_EQ(save.boxText, c.written);
            EXPECT_EQ(list.entry(2), "03: " + c.written);
        }
    }
}

TEST(EditPanes, TextPanesWriteTheirFixedWidthAndKeepTheCheckState)
{
    struct Case {
        PaneId pane;
        int index;
        std::string typed;
        std::string entry;
    };
    // Fee labels are 15 characters wide, the other texts here 25. Shorter text is filled with
    // blanks, so "SURCHARGE" gets 6, and longer text is cut, which leaves the product label ending
    // in the blank after "SULFUR". Empty text is saved as blanks, where a number pane refuses it.
    const Case cases[] = {
        {PaneId::Header, 1, "ABC", "02: ABC" + Blanks(22)},
        {PaneId::Footer, 0, "", "01: " + Blanks(25)},
        {PaneId::FeeLabel, 8, "SURCHARGE", "09: SURCHARGE" + Blanks(6)},
        {PaneId::ProductLabel, 98, "PRODUCT ULTRA LOW SULFUR DIESEL", "99: PRODUCT ULTRA LOW SULFUR "},
        {PaneId::ExtraLine, 99, "LAST LINE", "100: LAST LINE" + Blanks(16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Pane(c.pane).box);
        Set s;
        VarnelList& list = s.select(c.pane, c.index);
        // Checked before the save, so a write that lost the check state would fail below.
        list.setSelected(c.index, true);
        const PaneSave save = CheckPaneSave(c.pane, s.data, {c.typed});
        EXPECT_EQ(save.outcome, SaveOutcome::Saved);
        ApplyPaneSave(s.data, save);
        EXPECT_EQ(list.entry(c.index), c.entry);
        EXPECT_TRUE(list.selected(c.index));
        EXPECT_EQ(list.count(), s.data.list(Pane(c.pane).list).count());
    }
}

TEST(EditPanes, SavingAnExtraLineRefreshesTheProductSummary)
{
    Set s;
    s.data.ExtraLineStart[4] = 2;
    s.data.ExtraLineCount[4] = 1;
    s.data.RebuildProductExtraLineList();
    s.select(PaneId::ExtraLine, 1);
    ApplyPaneSave(s.data, CheckPaneSave(PaneId::ExtraLine, s.data, {"NEW TEXT"}));
    // Product 4 is at index 3. Its summary is the text of its first line at full width, then the
    // count in three digits.
    EXPECT_EQ(s.data.lstProductExtraLineText.entry(3), "04: NEW TEXT" + Blanks(17) + " : 001");
}

TEST(EditPanes, LineChoiceSaveStoresTheProductsPairOrRefuses)
{
    struct Case {
        int s, e;
        const char* message;   // nullptr: saved
        int start, count;
        std::string text;
    };
    // A start of 0 or -1 means no lines and is stored as 0 and 0, whatever the end says. Otherwise
    // the count is end - start + 1, so 2 to 3 gives 2, and the summary shows the text of the first
    // line only. A start without an end, or with an end before it, is refused with a message.
    const Case cases[] = {
        {0, 7, nullptr, 0, 0, Blanks(25)},
        {-1, -1, nullptr, 0, 0, Blanks(25)},
        {5, 5, nullptr, 5, 1, Blanks(25)},
        {2, 3, nullptr, 2, 2, "EXTRA 2" + Blanks(18)},
        {5, 0, kNoEndLineMessage, 0, 0, ""},
        {5, -1, kNoEndLineMessage, 0, 0, ""},
        {7, 5, kEndBeforeStartMessage, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.s) + ".." + std::to_string(c.e));
        Set s;
        // An old pair that differs from each expected one, so a refusal must be seen to keep it
        // and a save to replace it.
        s.data.ExtraLineStart[10] = 9;
        s.data.ExtraLineCount[10] = 2;
        s.select(PaneId::ExtraProductLine, 9);
        const std::string before = s.data.lstProductExtraLineText.entry(9);
        const PaneSave save = CheckPaneSave(PaneId::ExtraProductLine, s.data, {"", c.s, c.e});
        ApplyPaneSave(s.data, save);
        if (c.message) {
            EXPECT_EQ(save.outcome, SaveOutcome::Refused);
            EXPECT_EQ(save.message, c.message);
            EXPECT_EQ(s.data.ExtraLineStart[10], 9);
            EXPECT_EQ(s.data.ExtraLineCount[10], 2);
            EXPECT_EQ(s.data.lstProductExtraLineText.entry(9), before);
        } else {
            EXPECT_EQ(save.outcome, SaveOutcome::Saved);
            EXPECT_EQ(s.data.ExtraLineStart[10], c.start);
            EXPECT_EQ(s.data.ExtraLineCount[10], c.count);
            EXPECT_EQ(s.data.lstProductExtraLineText.entry(9),
                      "10: " + c.text + " : " + PadWithZeros(c.count, 3));
        }
    }
}

} // namespace
