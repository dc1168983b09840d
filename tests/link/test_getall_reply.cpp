// The "Z" reply cut into its fields, in the layouts before and from version 147.
#include <gtest/gtest.h>

#include "core/Defaults.h"
#include "link/AllDataReply.h"
#include "test_sections_fixture.h"

namespace {

using sections::Blank;
using sections::ZReply;

TEST(ValidifyPriceValues, RepairsTypesAndFlagKeepsTheRest)
{
    const std::string factory = kFactoryMoneyString;
    struct Case {
        std::string in, out;
    } cases[] = {
        {Blank(32), factory},
        {std::string(32, '\0'), factory},
        {"", factory},
        {"012345000650X000000$000000%0012Y", "012345000650%000000$000000%0012Y"},
        {"012345000650$000000?000000#0012y", "012345000650$000000%000000%0012N"},
        // A NUL elsewhere stays.
        {std::string("0123450006") + '\0' + "0%000000$000000%0012N", std::string("0123450006") + '\0' + "0%000000$000000%0012N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidifyPriceValues(c.in), c.out) << c.in;
}

TEST(AllDataReply, OnlyAWholeReplyOfTheVersionsLengthIsDecoded)
{
    EXPECT_EQ(AllDataEnd(147), 8928u);
    EXPECT_EQ(AllDataEnd(146), 6554u);
    ZReply z147(147), z146(146);
    EXPECT_TRUE(DecodeAllDataReply(z147.Whole(), 147, 5));
    EXPECT_TRUE(DecodeAllDataReply(z147.bytes, 147, 5));      // complete without its end mark
    EXPECT_TRUE(DecodeAllDataReply(z146.Whole(), 146, 5));
    EXPECT_FALSE(DecodeAllDataReply(z146.Whole(), 147, 5));   // the old layout where the new is due
    EXPECT_FALSE(DecodeAllDataReply(z147.Whole(), 146, 5));
    EXPECT_FALSE(DecodeAllDataReply(z147.Whole() + "|", 147, 5));
    EXPECT_FALSE(DecodeAllDataReply(z147.bytes.substr(0, 8000), 147, 5));
    EXPECT_FALSE(DecodeAllDataReply("X" + z147.Whole().substr(1), 147, 5));
}

TEST(AllDataReply, Version147)
{
    ZReply z(147);
    z.Put(2, "012345000650X000000$000000%0012Y");            // product 1, type repaired
    z.Put(2 + 32, std::string(32, '\0'));                     // product 2, all NUL
    z.Put(3202, "001250");
    z.Put(3202 + 6, "ABCDEF");                                // no number
    z.Put(3202 + 12, std::string("00\0\0", 4) + "00");        // NULs read as blanks: no number
    z.Put(3256, "HAZMAT FEE");
    z.Put(3391, std::string("DIESEL\0#2", 9));
    z.Put(5866, "ACME FUEL CO");
    z.Put(5866 + 25, std::string(1, '\0') + "SPRINGFIELD");
    z.Put(6116, "THANK YOU");
    z.Put(6216, std::string("\x01\x00", 2) + std::string(13, '\x01'));
    z.Put(6231 + 2 * 6, "\x2C\x23");   // product 7: lines 12 to 14
    z.Put(6231 + 2 * 7, "\x2C\x7F");   // product 8: 12 and 95 run past line 100: one line
    z.Put(6231 + 2 * 8, "\x20\x23");   // product 9: start 0
    z.Put(6231 + 2 * 9, "\x2C\x10");   // product 10: count -16
    z.Put(6231 + 2 * 10, "\x85\x21");  // product 11: start 101
    z.Put(6231 + 2 * 11, "\x21\x84");  // product 12: 1 and 100
    z.Put(6429 + 25 * 11, std::string("TAX\0EXEMPT", 10));
    z.Put(6429 + 25 * 99, "LAST LINE");

    const auto r = DecodeAllDataReply(z.Whole(), 147, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->money[0], "012345000650%000000$000000%0012Y");
    EXPECT_EQ(r->money[1], kFactoryMoneyString);
    EXPECT_EQ(r->money[2], kFactoryMoneyString);   // blanks
    EXPECT_EQ(r->feeAmounts[0], "0012.50");
    EXPECT_EQ(r->feeAmountText[1], "ABCDEF");
    EXPECT_EQ(r->feeAmounts[1], "0000.00");
    EXPECT_EQ(r->feeAmountText[2], "00  00");
    EXPECT_EQ(r->feeAmounts[2], "0000.00");
    EXPECT_EQ(r->feeAmounts[3], "0000.00");   // six blanks
    EXPECT_EQ(r->feeLabels[0], "HAZMAT FEE     ");
    EXPECT_EQ(r->productLabels[0], "DIESEL #2" + Blank(16));
    EXPECT_EQ(r->productLabels[98], Blank(25));

    // Data block version 3: a line led by NUL is off and blank, any other line on.
    EXPECT_EQ(r->header[0].text, "ACME FUEL CO" + Blank(13));
    EXPECT_TRUE(r->header[0].printed);
    EXPECT_EQ(r->header[1].text, Blank(25));
    EXPECT_FALSE(r->header[1].printed);
    EXPECT_TRUE(r->header[2].printed);
    EXPECT_TRUE(r->footer[0].printed);

    EXPECT_FALSE(r->optionalLinePrinted[0]);
    EXPECT_TRUE(r->optionalLinePrinted[1]);
    EXPECT_FALSE(r->optionalLinePrinted[14]);

    const std::pair<int, int> flags[] = {{0, 0}, {12, 3}, {12, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 100}};
    for (int i = 0; i < 7; ++i) {
        const int p = i == 0 ? 1 : i + 6;
        EXPECT_EQ(std::make_pair(r->extraLineStart[p - 1], r->extraLineCount[p - 1]), flags[i]) << "product " << p;
    }
    EXPECT_EQ(r->extraLines[11], "TAX EXEMPT" + Blank(15));
    EXPECT_EQ(r->extraLines[99], "LAST LINE" + Blank(16));
}

TEST(AllDataReply, Version146)
{
    ZReply z(146);
    z.Put(5866 + 25, std::string(1, '\0') + "SPRINGFIELD");
    z.Put(6231 + 4, "\x05");   // product 5: line 5
    z.Put(6231 + 5, "\x35");   // product 6: no line number
    z.Put(6231 + 6, std::string(1, '\0'));
    z.Put(6330, "FIRST LINE");
    z.Put(6330 + 25 * 8, "NINTH LINE");

    const auto r = DecodeAllDataReply(z.Whole(), 146, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::make_pair(r->extraLineStart[4], r->extraLineCount[4]), std::make_pair(5, 1));
    EXPECT_EQ(std::make_pair(r->extraLineStart[5], r->extraLineCount[5]), std::make_pair(0, 0));
    EXPECT_EQ(std::make_pair(r->extraLineStart[6], r->extraLineCount[6]), std::make_pair(0, 0));
    EXPECT_EQ(r->extraLines[0], "FIRST LINE" + Blank(15));
    EXPECT_EQ(r->extraLines[8], "NINTH LINE" + Blank(15));
    for (int n = 10; n <= 100; ++n)
        EXPECT_EQ(r->extraLines[n - 1], Blank(25));
    // Data block version 2: the NUL reads as a blank and a line is on when it holds text.
    EXPECT_EQ(r->header[1].text, " SPRINGFIELD" + Blank(13));
    EXPECT_TRUE(r->header[1].printed);
    EXPECT_FALSE(r->header[0].printed);
}

} // namespace
