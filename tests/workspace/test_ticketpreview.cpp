/*
 * Exercises the sample ticket, the header and footer sample, and the centering of header and
 * footer lines. Most tests check entries in the lists, run the ticket-line click through a small
 * host that plays the window, and compare the text lines that result. The click checks fixed lines
 * again, compares the check mask with the one it stored and rebuilds the ticket only when
 * something changed. Answers about pricing, header and footer are kept between clicks, so a change
 * in their data shows up only after the kept answer is dropped. Tests that edit such data
 * therefore depend on the order of edit, forget and click.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "workspace/TicketPreview.h"

namespace {

using Lines = std::vector<std::string>;

std::string Text25(const std::string& s) { return PadString(s, 25); }

// Plays the window for the preview and records what it is asked to do. The data must stay declared
// above the preview, which is constructed from it.
struct Preview : TicketPreviewHost {
    VarnelData data;
    TicketPreview preview{data};
    bool working = false;
    Lines log;
    int rebuilds = 0;
    bool modified = false;

    Preview() { FillSet(data); }

    bool GetWorking() override { return working; }
    void SetWorking() override { working = true; }
    void ClearWorking() override { working = false; }
    void Log(const std::string& text) override { log.push_back(text); }

    // What the window's handler does with the result.
    TicketPreview::ClickResult click()
    {
        const auto r = preview.lstTicketLines_Click(*this);
        // A bool adds 0 or 1, so the counter also catches rebuilds made by nested clicks whose
        // results nobody else sees.
        rebuilds += r.rebuilt;
        modified = modified || r.processed;
        return r;
    }
    // The window's list raises its click when code checks an entry.
    void wireListClick()
    {
        // The handler holds a pointer to this object, so the object must stay where it is once
        // wired. The nested result is dropped; only the counters and the log show that it ran.
        data.lstTicketLines.onClick = [this] { click(); };
    }
};

// Fixed lines plus blank line 1 and truck/driver; header line 3 and footer line 2 printed.
Preview& Configure(Preview& p)
{
    std::string mask(FixedTicketLineMask);
    mask[10] = 'Y';
    mask[11] = 'Y';
    SetChecks(p.data.lstTicketLines, mask);
    SetChecks(p.data.lstHeader, "NNYNNNNNNN");
    SetChecks(p.data.lstFooter, "NYNN");
    p.data.lstHeader.setText(2, "03: " + Text25("ACME FUELS"));
    return p;
}

// Ten lines, in ticket order. A blank ticket line appears as a single space, while header and
// footer texts keep their full 25 characters.
const Lines kNoPricingTicket = {
    Text25("ACME FUELS"),        " ",
    "TRUCK# xxxx  DRIVER# xxxx", "DATE xx/xx/xx STIME xx:xx", "SALE#              xxxxxx",
    "VOLUME START          xxx", "VOLUME FINISH    xxxxxxxx", "PRODUCT DESCRIPTION      ",
    "VOL. COMPENSATED TO tt   ", Text25("FOOTER 2"),
};

TEST(SampleTicket, FollowsTheChecksAndLeavesOutFactoryPricing)
{
    Preview p;
    Configure(p);
    const auto r = p.click();
    EXPECT_TRUE(r.processed);
    // No ticket has been built yet, so the first click has to build one.
    EXPECT_TRUE(r.rebuilt);
    EXPECT_EQ(p.preview.SampleTicket(), kNoPricingTicket);
    EXPECT_EQ(p.log, Lines{"lstTicketLines_Click"});
    EXPECT_FALSE(p.working);
    EXPECT_TRUE(p.preview.AllKnown());
}

TEST(SampleTicket, PricingLinesAppearOnlyOnceTheKeptAnswerIsDropped)
{
    Preview p;
    Configure(p);
    p.click();
    // The price changes after the first click has already stored "no pricing", and the edit alone
    // does not touch that answer.
    p.data.lstMoneyAmounts.setText(4, "05: 024590000000%000000%000000%0000N");

    // Same checks, answers kept: nothing is rebuilt, the set is still marked modified.
    p.modified = false;
    // Processed and rebuilt are separate results: the click is accepted and marks the set modified
    // even though the ticket stays as it was.
    const auto again = p.click();
    EXPECT_TRUE(again.processed);
    EXPECT_FALSE(again.rebuilt);
    EXPECT_TRUE(p.modified);
    EXPECT_EQ(p.preview.SampleTicket(), kNoPricingTicket);

    p.preview.ForgetPricing();   // ClearPricingEdit after the price was saved
    // The checks are still the same, so this rebuild comes from the dropped answer alone.
    EXPECT_TRUE(p.click().rebuilt);
    const Lines& t = p.preview.SampleTicket();
    // Fifteen pricing lines go in at index 7 and fill 7 to 21, which moves the product description
    // from 7 to 22. The assertion also guards the indexes used below.
    ASSERT_EQ(t.size(), kNoPricingTicket.size() + 15);
    // The checked pricing lines 20-39 sit between the volume lines and the product description.
    EXPECT_EQ(t[7], "PRICE/VOLUME   $   x.xxxx");
    EXPECT_EQ(t[10], "SPCCHG 2 TAXED $   xxx.xx");
    EXPECT_EQ(t[19], "DISCOUNT DAYS            ");
    EXPECT_EQ(t[21], "DISCOUNT RATE AND TYPE   ");
    EXPECT_EQ(t[22], "PRODUCT DESCRIPTION      ");
}

TEST(SampleTicket, OptionalLinesFollowTheirChecks)
{
    Preview p;
    Configure(p);
    p.click();
    // The list is not wired to raise clicks here, so all three changes are picked up by the one
    // click that follows.
    p.data.lstTicketLines.setSelected(11, false);   // truck and driver off
    p.data.lstTicketLines.setSelected(43, true);    // totalizer on
    p.data.lstTicketLines.setSelected(42, true);    // blank line 8 on
    EXPECT_TRUE(p.click().rebuilt);
    const Lines& t = p.preview.SampleTicket();
    const Lines expected = {Text25("ACME FUELS"), " ", "DATE xx/xx/xx STIME xx:xx", "SALE#              xxxxxx",
                            "VOLUME START          xxx", "VOLUME FINISH    xxxxxxxx", "PRODUCT DESCRIPTION      ",
                            "VOL. COMPENSATED TO tt   ", " ", "TOTALIZER     xxxxxxxxxxx", Text25("FOOTER 2")};
    EXPECT_EQ(t, expected);
}

TEST(SampleTicket, NoHeaderCheckedLeavesOutLinesOneToEleven)
{
    Preview p;
    Configure(p);
    SetChecks(p.data.lstHeader, "NNNNNNNNNN");
    p.click();
    EXPECT_EQ(p.preview.SampleTicket().front(), "TRUCK# xxxx  DRIVER# xxxx");
    EXPECT_TRUE(p.preview.IsHeaderDisabled());
}

TEST(SampleTicket, AFixedLineSwitchedOffIsCheckedAgainByTheNestedClick)
{
    // The result must be the same whether or not the list raises a click when code checks an
    // entry.
    for (bool listRaisesClick : {true, false}) {
        SCOPED_TRACE(listRaisesClick);
        Preview p;
        Configure(p);
        p.data.lstTicketLines.setSelected(14, false);   // the sale number, a fixed line
        // Wiring comes after the line is switched off, and the log and counter are cleared after
        // that, so only the click under test is counted.
        if (listRaisesClick)
            p.wireListClick();
        p.log.clear();
        p.rebuilds = 0;
        const auto r = p.click();
        EXPECT_TRUE(p.data.lstTicketLines.selected(14));
        EXPECT_EQ(p.preview.SampleTicket(), kNoPricingTicket);
        EXPECT_EQ(p.preview.LastTicketMask()[14], 'Y');
        // Nested: the inner run rebuilds, the outer finds the mask it stored and does not.
        EXPECT_EQ(p.log.size(), listRaisesClick ? 2u : 1u);
        EXPECT_EQ(p.rebuilds, 1);
        // This is the outer click's result. With a nested click the rebuild has already happened
        // inside, so the outer one reports none.
        EXPECT_EQ(r.rebuilt, !listRaisesClick);
        EXPECT_FALSE(p.working);
    }
}

TEST(SampleTicket, WhileBusyOnlyTheCurrentFixedLineIsCheckedAgain)
{
    Preview p;
    Configure(p);
    // While busy, the click may repair the current fixed line but must not log, build a ticket or
    // release a flag it did not set.
    p.working = true;
    p.data.lstTicketLines.setSelected(14, false);   // also makes it the current entry
    const auto r = p.click();
    EXPECT_TRUE(p.data.lstTicketLines.selected(14));
    EXPECT_FALSE(r.processed);
    EXPECT_TRUE(p.log.empty());
    EXPECT_TRUE(p.preview.SampleTicket().empty());
    EXPECT_TRUE(p.working);

    p.data.lstTicketLines.setSelected(11, false);   // an optional line stays off
    p.click();
    EXPECT_FALSE(p.data.lstTicketLines.selected(11));
}

TEST(SampleTicket, FillingListsOrAWrongSizeDoNothing)
{
    Preview p;
    Configure(p);
    // The optional lets the filling state end in mid-test, before the second half needs a normal
    // click.
    std::optional<FillingLists> fillingLists(std::in_place, p.data);
    const auto filling = p.click();
    fillingLists.reset();
    EXPECT_FALSE(filling.processed);
    EXPECT_TRUE(p.log.empty());

    // One entry too many. Unlike the filling case, this click gets as far as its log line, so it
    // also has to leave the busy flag cleared.
    p.data.lstTicketLines.add("51: EXTRA");
    const auto wrongSize = p.click();
    EXPECT_FALSE(wrongSize.processed);
    EXPECT_EQ(p.log, Lines{"lstTicketLines_Click"});
    EXPECT_TRUE(p.preview.SampleTicket().empty());
    EXPECT_FALSE(p.working);
}

TEST(SampleTicket, PricingListsOfAnotherSizeCountAsBlankUntilForgotten)
{
    Preview p;
    p.data.lstMoneyAmounts.setText(0, "01: 100000000000%000000%000000%0000N");
    // The list now has one entry more than its 99, so pricing counts as blank despite the amount
    // set above.
    p.data.lstPricing.add("100: extra");
    EXPECT_TRUE(p.preview.IsPricingBlank());
    p.data.lstPricing.clear();
    for (int i = 1; i <= 99; ++i)
        p.data.lstPricing.add(p.data.PricingEntry(i));
    // The size is right again, but the earlier answer is still in use until it is forgotten.
    EXPECT_TRUE(p.preview.IsPricingBlank());   // kept
    p.preview.ForgetPricing();
    EXPECT_FALSE(p.preview.IsPricingBlank());
}

// The marker stands between two parts and so needs both: header lines alone or footer lines alone
// come out without it.
TEST(SampleHeaderFooter, CheckedLinesWithTheMarkerBetweenTwoParts)
{
    struct Case {
        const char* header;
        const char* footer;
        std::string expected;
    };
    const std::string h1 = Text25("HEADER 1") + "\r\n", h3 = Text25("HEADER 3") + "\r\n";
    const std::string f4 = Text25("FOOTER 4") + "\r\n";
    const std::string marker = "<< Delivery Data Here >> \r\n";
    const Case cases[] = {
        {"YNYNNNNNNN", "NNNY", h1 + h3 + marker + f4},
        {"YNYNNNNNNN", "NNNN", h1 + h3},
        {"NNNNNNNNNN", "NNNY", f4},
        {"NNNNNNNNNN", "NNNN", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.footer);
        VarnelData d;
        FillSet(d);
        SetChecks(d.lstHeader, c.header);
        SetChecks(d.lstFooter, c.footer);
        EXPECT_EQ(SampleHeaderFooterText(d), c.expected);
    }
    VarnelData d;
    FillSet(d);
    SetChecks(d.lstHeader, "YYYYYYYYYY");
    // A footer list of the wrong size empties the whole result, even with ten header lines
    // checked.
    d.lstFooter.add("05: EXTRA");
    EXPECT_EQ(SampleHeaderFooterText(d), "");
}

// With -2 the text is trimmed and centered in 25 characters, with -1 it is trimmed and set left,
// and 3 leaves it as it is. Half of the free space goes to the left, with halves rounded to the
// even number: "AB" leaves 23, so 11.5 becomes 12, while "ABCD" leaves 21, so 10.5 becomes 10.
TEST(CenterLines, LeftAndCenteredTexts)
{
    struct Case {
        std::string text;
        int iIndex;
        std::string expected;
    };
    const std::string t20 = "ABCDEFGHIJKLMNOPQRST", t24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
    const Case cases[] = {
        {"ABC", -2, std::string(11, ' ') + "ABC" + std::string(11, ' ')},
        {"A", -2, std::string(12, ' ') + "A" + std::string(12, ' ')},
        {"AB", -2, std::string(12, ' ') + "AB" + std::string(11, ' ')},
        {"ABCD", -2, std::string(10, ' ') + "ABCD" + std::string(11, ' ')},
        {"ABCDEFGH", -2, std::string(8, ' ') + "ABCDEFGH" + std::string(9, ' ')},
        {t20, -2, "  " + t20 + "   "},
        {t24, -2, t24 + " "},
        {"   " + t20, -2, "  " + t20 + "   "},
        {"", -2, ""},
        {"   ABC", -1, Text25("ABC")},
        {"  AB  C", -1, Text25("AB  C")},
        {"   ABC", 3, "   ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.iIndex));
        VarnelList list(ListId::Header);
        // One entry is checked and one is not, to show that both are moved and that neither the
        // number prefix nor the check mark changes.
        list.add("07: " + Text25(c.text), true);
        list.add("08: " + Text25(c.text), false);
        CenterLines(list, c.iIndex);
        EXPECT_EQ(list.entry(0), "07: " + Text25(c.expected));
        EXPECT_EQ(list.entry(1), "08: " + Text25(c.expected));
        EXPECT_TRUE(list.selected(0));
        EXPECT_FALSE(list.selected(1));
    }
}

TEST(CenterLines, DropsTheKeptAnswerOfItsList)
{
    Preview p;
    // Asking the two questions first makes both answers known, so that there is something to drop.
    EXPECT_TRUE(p.preview.IsHeaderDisabled());
    EXPECT_TRUE(p.preview.IsFooterDisabled());
    p.preview.CenterHeader(-2);
    EXPECT_FALSE(p.preview.HeaderKnown());
    EXPECT_TRUE(p.preview.FooterKnown());
    // "HEADER 1" has 8 characters and leaves 17; 8.5 rounds to 8 blanks on the left.
    EXPECT_EQ(p.data.lstHeader.entry(0), "01: " + Text25(std::string(8, ' ') + "HEADER 1"));
    p.preview.CenterFooter(-1);
    EXPECT_FALSE(p.preview.FooterKnown());
}

} // namespace
