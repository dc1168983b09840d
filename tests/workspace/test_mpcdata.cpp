// The multipoint calibration as text: lstMPC lines, the editor's rows and their checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "workspace/MpcData.h"

namespace {

struct RowCheck {
    MpcRowText row;
    const char* error;
};

TEST(MpcRowError, EveryLabelText)
{
    const RowCheck cases[] = {
        {{"1A", "+", "0.4507"}, ""},
        {{"FF", "-", "0"}, ""},
        {{"0", "-", "0.9999"}, ""},
        {{"00", "+", ".5"}, ""},
        {{"1a", "+", "0.5"}, "Flow Rate Not Hex"},
        {{"G", "+", "0.5"}, "Flow Rate Not Hex"},
        {{"", "+", "0.5"}, "Blank Flow Rate"},
        {{"123", "+", "0.5"}, "FlowRate >2Digits"},
        {{"00", "", "0.5"}, "Invalid Direction"},
        {{"00", "*", "0.5"}, "Unknown Direction"},
        {{"00", "+", ""}, "Invalid Factor"},
        {{"00", "+", "0.12345"}, "Invalid Factor"},       // seven characters
        {{"00", "+", ".99999"}, "Factor out of Range"},
        {{"00", "+", "1"}, "Factor out of Range"},
        {{"00", "+", "-0.1"}, "Factor out of Range"},
        // Not a number, or something after it, is refused rather than read as 0 or its number.
        {{"00", "+", "abc"}, "Invalid Factor"},
        {{"00", "+", "0.5x"}, "Invalid Factor"},
        {{"00", "+", "5e-1"}, "Invalid Factor"},
        {{"00", "+", "."}, "Invalid Factor"},
        {{"00", "+", ".00001"}, "Invalid Factor"},        // a fifth decimal
        // One label per row: the last failing column's text.
        {{"", "x", "0.5"}, "Unknown Direction"},
        {{"", "+", "abc"}, "Invalid Factor"},
        {{"", "x", ".99999"}, "Factor out of Range"},
    };
    for (const RowCheck& c : cases)
        EXPECT_EQ(MpcRowError(MpcColumnErrors(c.row)), c.error)
            << "'" << c.row.flowRate << "' '" << c.row.direction << "' '" << c.row.factor << "'";
}

// The boxes' own errors, where the row's label keeps only the last.
TEST(MpcColumnErrors, EachColumnItsOwnError)
{
    using Errors = std::array<std::string, 3>;
    const std::pair<MpcRowText, Errors> cases[] = {
        {{"1A", "+", "0.4507"}, {"", "", ""}},
        {{"", "x", ".99999"}, {"Blank Flow Rate", "Unknown Direction", "Factor out of Range"}},
        {{"1a", "+", "abc"}, {"Flow Rate Not Hex", "", "Invalid Factor"}},
        {{"123", "", "0.5"}, {"FlowRate >2Digits", "Invalid Direction", ""}},
    };
    for (const auto& [row, errors] : cases)
        EXPECT_EQ(MpcColumnErrors(row), errors) << "'" << row.flowRate << "' '" << row.direction << "' '" << row.factor << "'";
}

TEST(MpcValuesFromRow, CodeDirectionLowPairHighPair)
{
    const std::pair<MpcRowText, std::array<int, 4>> cases[] = {
        {{"1A", "+", "0.4507"}, {26, 1, 7, 45}},
        {{"FF", "-", ".5"}, {255, 0, 0, 50}},
        {{"7", "+", "0.05"}, {7, 1, 0, 5}},
        {{"00", "-", "0.9999"}, {0, 0, 99, 99}},
        {{"0", "+", "0"}, {0, 1, 0, 0}},
    };
    for (const auto& [row, values] : cases)
        EXPECT_EQ(MpcValuesFromRow(row), values) << row.flowRate << " " << row.direction << " " << row.factor;
}

TEST(MpcRowFromValues, AndListLine)
{
    std::vector<int> a(41, 0);
    // Point 3: code 26, direction 1, low pair 7, high pair 45.
    a[13] = 26, a[14] = 1, a[15] = 7, a[16] = 45;
    // Point 4: any direction but 0 shows "+"; a low pair above 99.
    a[17] = 255, a[18] = 2, a[19] = 150, a[20] = 2;
    // Point 5: a high pair above 99.
    a[23] = 5, a[24] = 120;

    EXPECT_EQ(MpcRowFromValues(a, 3), (MpcRowText{"1A", "+", "0.4507"}));
    EXPECT_EQ(MpcRowFromValues(a, 4), (MpcRowText{"FF", "+", "0.0350"}));
    EXPECT_EQ(MpcRowFromValues(a, 5), (MpcRowText{"00", "-", "0.12005"}));
    EXPECT_EQ(MpcListLines(a), (std::vector<std::string>{
                                   "00: 00 -0.0000", "01: 00 -0.0000", "02: 00 -0.0000", "03: 1A +0.4507",
                                   "04: FF +0.02150", "05: 00 -0.12005", "06: 00 -0.0000", "07: 00 -0.0000",
                                   "08: 00 -0.0000", "09: 00 -0.0000"}));
    // A set not yet sized reads as zeros.
    EXPECT_EQ(MpcListLine({}, 9), "09: 00 -0.0000");
}

TEST(HexToLong, LeadingHexDigitsOfEitherCase)
{
    EXPECT_EQ(HexToLong("1A"), 26);
    EXPECT_EQ(HexToLong("1a"), 26);
    EXPECT_EQ(HexToLong("ff"), 255);
    EXPECT_EQ(HexToLong("1G"), 1);
    EXPECT_EQ(HexToLong("G"), 0);
    EXPECT_EQ(HexToLong(""), 0);
    EXPECT_EQ(HexToLong(" 1"), 0);
}

} // namespace
