// The section commands byte for byte, built from the small fixture set.
#include <gtest/gtest.h>

#include "link/SectionCommands.h"
#include "support/Fakes.h"
#include "test_sections_fixture.h"

using namespace sections;

namespace {

// A new model is filled for each test, so tests may change it, as the clamping and tax tests do,
// without affecting the others.
class SectionCommands : public ::testing::Test {
protected:
    void SetUp() override { FillFixture(d); }
    VarnelData d;
};

// Appending one char at a time keeps NUL bytes, which a string literal converted to std::string
// would lose from the first NUL on.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// Numbers go as packed decimal digits with the low pair first: 1.2345 is the whole part 01, then
// 45, then 23, and 12.5 is 0125 sent as 25 01. The "000", "00" and "0" are characters, not NUL
// bytes, and each is as wide as one more entry of its block.
TEST_F(SectionCommands, CalibrationBlock)
{
    std::string cal = Bytes({0x01, 0x45, 0x23});   // 1.2345
    std::string dwell = Bytes({0x25, 0x01});       // 12.5
    std::string tables = Bytes({3});
    for (int p = 2; p <= 99; ++p) {
        cal += Bytes({0x01, 0x00, 0x00});
        dwell += Bytes({0x00, 0x00});
        tables += Bytes({0});
    }
    RecordingOutput out;
    EXPECT_EQ(CalibrationCommand(d, out), "S" + cal + "000" + dwell + "00" + tables + "0");
}

// "0012.50" goes as "001250". The nine amounts come first as a block, then the nine labels; they
// are not sent in pairs.
TEST_F(SectionCommands, SpecialChargesGoWithoutTheirPointThenTheLabels)
{
    const std::string amounts = "001250" "010000" "000000" "000000" "000000" "000000" "000000" "000000" "999999";
    const std::string labels = Pad("HAZMAT FEE", 15) + Pad("DELIVERY", 15) + Blank(15 * 6) + Pad("AFTER HOURS", 15);
    EXPECT_EQ(FeesAndLabelsCommand(d), "F" + amounts + labels);
}

TEST_F(SectionCommands, HeaderAndFooterByDataBlockVersion)
{
    // A suppressed line keeps the full width of 25, so the lines after it stay in position.
    // SPRINGFIELD shows the difference: it is in the model but not marked as printed, so version 2
    // sends it and version 3 does not.
    const std::string off = std::string(1, '\0') + Blank(24);
    // Up to version 2 every line goes as its text; from 3 a line not printed goes as NUL and blanks.
    EXPECT_EQ(TicketHeaderCommand(d, 2), "H" + Pad("ACME FUEL CO", 25) + Pad("SPRINGFIELD", 25) + Blank(8 * 25));
    EXPECT_EQ(TicketHeaderCommand(d, 0), TicketHeaderCommand(d, 2));
    std::string h3 = "H" + Pad("ACME FUEL CO", 25);
    for (int n = 2; n <= 10; ++n)
        h3 += off;
    EXPECT_EQ(TicketHeaderCommand(d, 3), h3);
    EXPECT_EQ(TicketFooterCommand(d, 2), "B" + Pad("THANK YOU", 25) + Pad("DRIVE SAFE", 25) + Blank(50));
    EXPECT_EQ(TicketFooterCommand(d, 3), "B" + Pad("THANK YOU", 25) + off + off + off);
}

TEST_F(SectionCommands, TicketConfigurationFlagsTheFifteenOptionalLines)
{
    EXPECT_EQ(OptionalTicketLines(), (std::array<int, 15>{11, 12, 14, 16, 19, 22, 25, 27, 34, 36, 40, 43, 44, 45, 46}));
    // Lines 12 and 44 are printed.
    EXPECT_EQ(TicketConfigurationCommand(d), "a" + Bytes({1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1}));
}

TEST_F(SectionCommands, ProductLabels)
{
    std::string expected = "L";
    for (int p = 1; p <= 99; ++p)
        expected += Pad(p == 1 ? "DIESEL #2" : p == 7 ? "HEATING OIL" : p == 99 ? "KEROSENE" : "", 25);
    EXPECT_EQ(ProductLabelsCommand(d), expected);
}

// Start and count each go as one character, the number plus 0x20. Product 7 has 12 and 3, giving
// 0x2C 0x23; product 2 has 5 and a count cut from 120 to 100, giving 0x25 0x84. Zeros thus become
// two blanks. The clamp is a separate step that has to run before the command is built.
TEST_F(SectionCommands, ExtraLineFlagsClampTheCountInTheModelAndSendIt)
{
    ClampExtraLineCounts(d);
    EXPECT_EQ(d.ExtraLineCount[2], 100);
    EXPECT_EQ(d.ExtraLineStart[2], 5);
    std::string expected = "b";
    for (int p = 1; p <= 99; ++p)
        expected += p == 7 ? Bytes({0x2C, 0x23}) : p == 2 ? Bytes({0x25, 0x84}) : "  ";
    EXPECT_EQ(ExtraLineFlagsCommand(d), expected);

    d.ExtraLineCount[3] = -4;
    ClampExtraLineCounts(d);
    EXPECT_EQ(d.ExtraLineCount[3], 0);
}

// The model holds only 14 lines, but 100 are sent: 4 + 1 + 6 + 1 + 1 + 87.
TEST_F(SectionCommands, ExtraLinesFillMissingLinesWithBlanks)
{
    std::string expected = "c" + Blank(4 * 25) + Pad("ULTRA LOW SULPHUR", 25) + Blank(6 * 25) + Pad("TAX EXEMPT", 25) +
                           Pad("CALL 555-0100", 25) + Blank(87 * 25);
    EXPECT_EQ(ExtraLinesCommand(d), expected);
}

TEST_F(SectionCommands, PricingWithAndWithoutAPrice)
{
    std::string expected = "M" + kPricedMoney;
    for (int p = 2; p <= 99; ++p)
        expected += kFactoryMoneyString;
    EXPECT_EQ(PricingCommand(d), expected);
}

// The leading blank of " GST " survives and the label is filled to 16, while the longer one is cut
// after "PROVINCIAL SALES", exactly 16 characters.
TEST_F(SectionCommands, TaxLabelsAreCutOrFilledNotTrimmed)
{
    EXPECT_EQ(TaxLabelsCommand(d), "h" + Pad(" GST ", 16) + "PROVINCIAL SALES" + "Y");
    d.setTaxOnTax(0);
    EXPECT_EQ(TaxLabelsCommand(d).back(), 'N');
    d.setTaxOnTax(2);   // greyed
    EXPECT_EQ(TaxLabelsCommand(d).back(), 'Y');
}

TEST_F(SectionCommands, LengthsAndYieldPoints)
{
    int yields = 0;
    const Yield count = [&] { ++yields; };
    // The size check has to come first because it is what runs the builder; the yield count is
    // read afterwards. Yields are not always one per entry: fees give 18 for nine amounts and nine
    // labels, while 99 product labels give only 9.
    auto run = [&](const std::function<std::string()>& build, std::size_t length, int expectedYields) {
        yields = 0;
        EXPECT_EQ(build().size(), length);
        EXPECT_EQ(yields, expectedYields);
    };
    run([&] { return FeesAndLabelsCommand(d, count); }, 190, 18);
    run([&] { return TicketHeaderCommand(d, 3, count); }, 251, 10);
    run([&] { return TicketFooterCommand(d, 3, count); }, 101, 4);
    run([&] { return ProductLabelsCommand(d, count); }, 2476, 9);
    run([&] { return ExtraLineFlagsCommand(d, count); }, 199, 99);
    run([&] { return ExtraLinesCommand(d, count); }, 2501, 100);
    run([&] { return PricingCommand(d, count); }, 3169, 99);
    NoOutput out;
    EXPECT_EQ(CalibrationCommand(d, out).size(), 601u);
    EXPECT_EQ(TicketConfigurationCommand(d).size(), 16u);
    EXPECT_EQ(TaxLabelsCommand(d).size(), 34u);
}

} // namespace
