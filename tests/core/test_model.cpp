/*
 * Checks VarnelData and its lists without a window. A list reports each change through onChanged
 * and runs onClick when a selection changes, so the tests record both as text and compare the
 * order. The set adds notices for several listeners, a ReplaceLists operation that wraps a refill
 * in them, and a flag that tells handlers a refill is running. The rest covers entries built from
 * other lists, such as product extra lines and prices, whose columns have fixed widths, and the
 * table of ticket line names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempAppFolder.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "support/Fakes.h"
#include "support/NoticeRecorder.h"

namespace {

std::string Blanks(int n) { return std::string(n, ' '); }

// 100 extra lines "nnn: " + text.
void FillExtraLines(VarnelData& d)
{
    for (int n = 1; n <= 100; ++n)
        d.lstExtraLines.add(EntryPrefix(n, 3) + "line " + std::to_string(n) + Blanks(20 - (n > 9) - (n > 99)));
}

} // namespace

TEST(Model, EntriesByPositionAndColumn)
{
    VarnelList l(ListId::FeeAmounts);
    l.add("01: 0012.50");
    l.add("02: 9999.99");
    EXPECT_EQ(l.count(), 2);
    // Entries count from 0 but columns from 1: the prefix "01: " fills columns 1 to 4, so the
    // amount starts at 5.
    EXPECT_EQ(l.mid(0, 5, 4), "0012");
    EXPECT_EQ(l.mid(0, 10, 2), "50");
    EXPECT_EQ(l.mid(0, 10, 9), "50");   // cut where the entry ends
    // A column past the end gives an empty text, whereas an entry past the end throws.
    EXPECT_EQ(l.mid(0, 40, 2), "");
    EXPECT_EQ(l.from(1, 5), "9999.99");
    l.setText(1, "02: 0001.00");
    EXPECT_EQ(l.entry(1), "02: 0001.00");
    EXPECT_THROW(l.entry(2), std::out_of_range);
    EXPECT_STREQ(ListName(ListId::ProductExtraLineText), "lstProductExtraLineText");
    EXPECT_EQ(EntryPrefix(7), "07: ");
    EXPECT_EQ(EntryPrefix(7, 3), "007: ");
}

TEST(Model, SelectingByCodeClicksAtOnceWithTheEntryCurrent)
{
    VarnelList l(ListId::Header);
    std::vector<std::string> events;
    l.onChanged = [&](ListChange c, int i) { events.push_back("changed " + std::to_string(int(c)) + " " + std::to_string(i)); };
    // Reads the list from inside the handler, which shows that the entry is already current and
    // its flag already set when the click arrives.
    l.onClick = [&] { events.push_back("click current=" + std::to_string(l.currentIndex()) + " sel=" +
                                       std::to_string(l.selected(l.currentIndex()))); };
    l.add("01: A", false);
    l.add("02: B", true);   // adding never clicks
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(l.currentIndex(), -1);

    events.clear();
    l.setSelected(0, true);
    // The order is part of the contract: first the flag, then the current entry, then the click.
    EXPECT_EQ(events, (std::vector<std::string>{"changed 3 0", "changed 4 0", "click current=0 sel=1"}));

    events.clear();
    l.setSelected(0, true);   // no change, no click
    l.setText(0, "01: C");    // text keeps position and flag, no click
    EXPECT_EQ(events, (std::vector<std::string>{"changed 2 0"}));
    EXPECT_TRUE(l.selected(0));

    events.clear();
    l.setCurrentIndex(1);     // an operator's selection clicks
    l.setCurrentIndex(1);
    // Moves the current entry and reports the change, but does not click.
    l.setCurrentIndexQuiet(0);
    EXPECT_EQ(events, (std::vector<std::string>{"changed 4 1", "click current=1 sel=1", "changed 4 0"}));

    l.clear();
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.currentIndex(), -1);
}

TEST(Model, AClickHandlerMaySelectAgainWhileRunning)
{
    // The ticket-line handler re-checks a fixed line that was cleared: nested, at once.
    VarnelList l(ListId::TicketLines);
    l.add("01: X", true);
    int clicks = 0;
    l.onClick = [&] {
        ++clicks;
        // The test for a cleared line ends the nesting: the first click selects the line again,
        // and the second, run inside the first, finds it selected and does nothing.
        if (!l.selected(l.currentIndex()))
            l.setSelected(l.currentIndex(), true);
    };
    l.setSelected(0, false);
    EXPECT_TRUE(l.selected(0));
    EXPECT_EQ(clicks, 2);
}

TEST(Model, TaxOnTaxClicksOnlyOnChange)
{
    VarnelData d;
    int clicks = 0, changes = 0;
    d.onTaxOnTaxClick = [&] { ++clicks; };
    d.onTaxChanged = [&] { ++changes; };
    // The value starts at 0, so this call changes nothing, nor does the second call with 1. The
    // single real change gives one click and one notice, and the tax name adds a second notice
    // without a click.
    d.setTaxOnTax(0);
    d.setTaxOnTax(1);
    d.setTaxOnTax(1);
    d.setTax1("STATE TAX");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(d.taxOnTax(), 1);
    EXPECT_EQ(d.tax1(), "STATE TAX");
    // The lookup hands out the member itself, not a copy, so changes made through it reach the
    // set.
    EXPECT_EQ(&d.list(ListId::Footer), &d.lstFooter);
}

TEST(Model, RebuildProductExtraLineList)
{
    FakePlatform fakes;
    VarnelData d;
    FillExtraLines(d);
    d.lstExtraLines.setText(2, "003: second coat paint       ");
    // These arrays are indexed by product number, so index 7 belongs to product 7, which is entry
    // 6 of the list.
    d.ExtraLineStart[7] = 3;
    d.ExtraLineCount[7] = 2;
    d.ExtraLineStart[8] = 5;    // count 0: reset
    d.ExtraLineStart[9] = 0;    // start 0: reset
    d.ExtraLineCount[9] = 2;
    d.ExtraLineStart[10] = 4;   // count shown unchecked
    d.ExtraLineCount[10] = 150;
    d.ExtraLineStart[11] = 250; // past line 100 (a file written elsewhere): blank text
    d.ExtraLineCount[11] = 1;
    d.ExtraLineStart[12] = -1;
    d.ExtraLineCount[12] = 1;

    // Set to zero so that the count below holds only the calls made by the rebuild, one for each
    // of the 99 products.
    fakes.clock.doEventsCalls = 0;
    d.RebuildProductExtraLineList([&] { fakes.clock.DoEvents(); });
    ASSERT_EQ(d.lstProductExtraLineText.count(), 99);
    EXPECT_EQ(fakes.clock.doEventsCalls, 99);
    EXPECT_EQ(d.lstProductExtraLineText.entry(6), "07: SECOND COAT PAINT" + Blanks(8) + " : 002");
    EXPECT_EQ(d.lstProductExtraLineText.entry(7), "08: " + Blanks(25) + " : 000");
    EXPECT_EQ(d.lstProductExtraLineText.entry(8), "09: " + Blanks(25) + " : 000");
    EXPECT_EQ(d.lstProductExtraLineText.entry(9), "10: LINE 4" + Blanks(19) + " : 150");
    EXPECT_EQ(d.lstProductExtraLineText.entry(10), "11: " + Blanks(25) + " : 001");
    EXPECT_EQ(d.lstProductExtraLineText.entry(11), "12: " + Blanks(25) + " : 000");
    // 4 for the prefix, 25 for the text, 3 for " : " and 3 for the count.
    EXPECT_EQ(d.lstProductExtraLineText.entry(6).size(), 35u);
    // The rebuild also writes to the arrays: if either number is missing, both become 0, so a
    // half-set pair does not linger.
    EXPECT_EQ(d.ExtraLineStart[8], 0);
    EXPECT_EQ(d.ExtraLineCount[8], 0);
    EXPECT_EQ(d.ExtraLineStart[9], 0);
    EXPECT_EQ(d.ExtraLineCount[9], 0);
    EXPECT_EQ(d.ExtraLineCount[10], 150);
    // A start past the last line is kept as it is; only its text is blank. A negative start is
    // reset.
    EXPECT_EQ(d.ExtraLineStart[11], 250);
    EXPECT_EQ(d.ExtraLineStart[12], 0);
}

// Every pane and view of a section hears the set's notice, in the order they started listening,
// for as long as their subscription lives.
TEST(Model, NoticesReachEveryListenerInTurn)
{
    VarnelData d;
    std::vector<std::string> heard;
    auto note = [&heard](const char* who) {
        return [&heard, who](const ModelNotice& n) {
            heard.push_back(std::string(who) + " " + std::to_string(int(n.event)) + "/" + ListName(n.list));
        };
    };
    Subscription pane = d.Listen(note("pane"));
    Subscription preview = d.Listen(note("preview"));
    Subscription frame = d.Listen(note("frame"));

    d.NotifyListReplaced(ListId::Header);
    // No list is named in this notice, so the recorder shows the default, lstProductLabels.
    d.Notify({ModelEvent::HeaderFooterRefilled});
    EXPECT_EQ(heard, (std::vector<std::string>{"pane 0/lstHeader", "preview 0/lstHeader", "frame 0/lstHeader",
                                               "pane 2/lstProductLabels", "preview 2/lstProductLabels",
                                               "frame 2/lstProductLabels"}));

    // One that stops hears nothing more; one that stops another mid-notice spares it that notice.
    heard.clear();
    preview.Stop();
    {
        // This subscription ends with its block, so it hears the footer notice and none of the
        // later ones.
        Subscription shortLived = d.Listen(note("short"));
        d.NotifyListReplaced(ListId::Footer);
    }
    // Declared before the stopper, whose handler refers to it, so that it is also destroyed after
    // it.
    Subscription late;
    Subscription stopper = d.Listen([&](const ModelNotice&) { late.Stop(); });
    // Listens after the stopper, so the stopper's turn comes first and ends this one while the
    // same notice is still going round. No "late" entry may appear.
    late = d.Listen(note("late"));
    d.NotifyListReplaced(ListId::FeeLabels);
    d.NotifyListReplaced(ListId::FeeAmounts);
    EXPECT_EQ(heard, (std::vector<std::string>{"pane 0/lstFooter", "frame 0/lstFooter", "short 0/lstFooter",
                                               "pane 0/lstFeeLabels", "frame 0/lstFeeLabels",
                                               "pane 0/lstFeeAmounts", "frame 0/lstFeeAmounts"}));

    // A subscription may outlive the set it listened to.
    Subscription outliving;
    {
        VarnelData gone;
        outliving = gone.Listen(note("gone"));
    }
    // The set is already gone, so stopping must not reach back into it.
    outliving.Stop();
}

// Replacing lists is one operation of the set: it tells the panes and the sample header and
// footer around the refill, so no writer sends a notice of its own.
struct ReplacementCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    // The sample is rebuilt when the header or footer is among the lists or when the row asks for
    // it. Money amounts and ticket lines have no pane to close.
    ListReplacement replacement;
    std::vector<std::string> heard;
};

class Replacement : public ::testing::TestWithParam<ReplacementCase> {};

TEST_P(Replacement, TellsPanesAndSampleAroundTheRefill)
{
    const ReplacementCase& c = GetParam();
    VarnelData d;
    std::vector<std::string> heard;
    bool modified = false;
    const NoticeRecorder panes(d, heard, modified);
    // The refill only leaves its mark in the same record, which shows what came before it and what
    // came after.
    d.ReplaceLists(c.replacement, [&heard] { heard.push_back("refill"); });
    EXPECT_EQ(heard, c.heard);
}

// A refill that shows the header and footer as soon as they are in: after the panes of a load,
// the sample is rebuilt again at the end; a register's reply rebuilds it only there.
TEST(Model, HeaderFooterShownDuringTheRefill)
{
    for (PanesClose when : {PanesClose::BeforeRefill, PanesClose::AfterRefill}) {
        VarnelData d;
        std::vector<std::string> heard;
        bool modified = false;
        const NoticeRecorder panes(d, heard, modified);
        d.ReplaceLists({{ListId::Header}, when}, [&] {
            heard.push_back("header in");
            // Called in the middle of the refill, this gives the first rebuild of the sample,
            // between the two marks.
            d.HeaderFooterLoaded();
            heard.push_back("rest in");
        });
        if (when == PanesClose::BeforeRefill)
            EXPECT_EQ(heard, (std::vector<std::string>{"ClearHeaderEdit", "header in", "UpdateSampleHeaderFooter",
                                                       "rest in", "UpdateSampleHeaderFooter"}));
        else
            EXPECT_EQ(heard, (std::vector<std::string>{"ClearSampleHeaderFooter", "header in",
                                                       "UpdateSampleHeaderFooter", "rest in", "ClearHeaderEdit"}));
    }
}

// g++ 12 at -O2 and above takes the braced rows' list vectors for uninitialized when it destroys
// them; every member is initialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
INSTANTIATE_TEST_SUITE_P(
    Model, Replacement,
    ::testing::Values(
        ReplacementCase{"LoadClosesFirstAndRebuildsTheSample",
                        {{ListId::ProductLabels, ListId::MoneyAmounts, ListId::Header}, PanesClose::BeforeRefill},
                        {"ClearProductLabelEdit", "ClearHeaderEdit", "refill", "UpdateSampleHeaderFooter"}},
        ReplacementCase{"RegisterReplyEmptiesTheSampleAndClosesLast",
                        {{ListId::Footer, ListId::FeeAmounts}, PanesClose::AfterRefill},
                        {"ClearSampleHeaderFooter", "refill", "UpdateSampleHeaderFooter", "ClearFooterEdit",
                         "ClearFeeAmountEdit"}},
        ReplacementCase{"CalibrationLeavesTheSample",
                        {CalibrationListIds(), PanesClose::AfterRefill},
                        {"refill", "ClearCompensationTableEdit", "ClearCalibrationFactorEdit", "ClearDwellFactorEdit"}},
        ReplacementCase{"ImportAsksForTheSample",
                        {{ListId::Pricing}, PanesClose::BeforeRefill, /*rebuildSample=*/true},
                        {"ClearPricingEdit", "refill", "UpdateSampleHeaderFooter"}},
        ReplacementCase{"ListsWithoutPanesCloseNothing",
                        {{ListId::MoneyAmounts, ListId::TicketLines}, PanesClose::BeforeRefill},
                        {"refill"}}),
    [](const auto& info) { return std::string(info.param.name); });
#pragma GCC diagnostic pop

// The filling flag belongs to one set: a guard sets it for its scope, on every way out.
TEST(Model, FillingListsIsTheSetsOwnAndScoped)
{
    VarnelData d, other;
    std::vector<bool> seen;
    d.lstTicketLines.add("01: A");
    d.lstTicketLines.onClick = [&] { seen.push_back(d.gbFillingLists()); };
    {
        // Raises the flag until the end of the block, so the click caused by the selection below
        // sees it up.
        const FillingLists filling(d);
        d.lstTicketLines.setSelected(0, true);
        EXPECT_FALSE(other.gbFillingLists());
        {
            // The end of an inner guard must not lower the flag, since the outer refill is still
            // running.
            const FillingLists nested(d);
        }
        EXPECT_TRUE(d.gbFillingLists());
    }
    d.lstTicketLines.Click();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    try {
        const FillingLists filling(d);
        // The guard is destroyed while the exception leaves the block, and that is what lowers the
        // flag.
        throw std::runtime_error("refill failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(d.gbFillingLists());
}

TEST(Model, UpperCaseFollowsTheAnsiCodePage)
{
    FakePlatform fakes;
    VarnelData d;
    FillExtraLines(d);
    // Covers letters that a plain A to Z conversion would miss: E9 becomes C9, 9A becomes 8A and
    // FF becomes 9F, while the division sign F7 has no capital and stays.
    d.lstExtraLines.setText(0, "001: caf\xE9 \x9A\xFF \xF7 x");
    d.ExtraLineStart[1] = 1;
    d.ExtraLineCount[1] = 1;
    EXPECT_EQ(d.ProductExtraLineEntry(1), "01: CAF\xC9 \x8A\x9F \xF7 X" + Blanks(14) + " : 001");
}

TEST(Model, PricingEntryJoinsLabelAndPrice)
{
    VarnelData d;
    d.lstProductLabels.add("01: PRODUCT PROPANE          ");
    d.lstMoneyAmounts.add("01: 012345000000%000000%000000%0000N");
    // The first six digits, 012345, are read as 01.2345; the rest of the money entry is not shown.
    EXPECT_EQ(d.PricingEntry(1), "01: PRODUCT PROPANE           Price = $ 01.2345");
    EXPECT_EQ(d.PricingEntry(1).size(), 47u);
    // Neither list has a second entry, so blanks stand in for the label and the digits, and the
    // columns stay where they are.
    EXPECT_EQ(d.PricingEntry(2), Blanks(29) + " Price = $   .    ");
}

TEST(TicketLines, NamesAndMask)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    InitTicketLineNames(fakes.services);
    // Names are numbered from 1, and 0 gives an empty text.
    EXPECT_EQ(TicketLineName(0), "");
    EXPECT_EQ(TicketLineName(1), "HEADER LINE #1/10        ");
    EXPECT_EQ(TicketLineName(35), "AMOUNT DUE   &     xxx.xx");
    EXPECT_EQ(TicketLineName(50), "FOOTER LINE #4/4         ");
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(TicketLineName(i).size(), 25u) << i;
    // The other 15 lines are optional: the nine blank ones below and six more.
    EXPECT_EQ(std::count(FixedTicketLineMask.begin(), FixedTicketLineMask.end(), 'Y'), 35);
    // The nine blank lines are all optional.
    for (int n : {11, 16, 19, 22, 27, 36, 40, 43, 46}) {
        EXPECT_EQ(TicketLineName(n).rfind("<Blank line", 0), 0u) << n;
        // Line numbers start at 1 and mask positions at 0, hence the step back by one.
        EXPECT_EQ(FixedTicketLineMask[n - 1], 'N') << n;
    }
    const std::string log = TempAppFolder::Read(dir.file("SHOP1-varnel.txt"));
    // Searched for and not compared whole, because the record has a time stamp in front and
    // padding behind.
    EXPECT_NE(log.find("OSTREL Varnel Starting " + std::string(30, '=')), std::string::npos);
}
