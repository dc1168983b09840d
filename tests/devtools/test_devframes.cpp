/*
 * Holds the command frames and message texts built by the devtools code to fixed expected bytes,
 * so that a change in any field's width, order or padding shows up here. Long frames are checked
 * by total length and by slices at chosen offsets, short commands and messages by their full text.
 * The preset tests also cover the arithmetic behind a command: rounding, limits, and refusal of a
 * value its field cannot hold. The tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "devtools/DevTabFrames.h"

using namespace std::string_literals;

namespace {

struct Slice {
    std::size_t at;
    std::string bytes;
};

// build is a std::function so that plain builders and lambdas that pass an argument fit one table.
// Bytes outside the slices are checked only through size.
struct FrameCase {
    const char* name;
    std::function<std::string()> build;
    std::size_t size;
    std::vector<Slice> slices;
};

// A count of zero or less gives an empty string.
std::string Times(const std::string& s, int n)
{
    std::string r;
    while (n-- > 0)
        r += s;
    return r;
}

} // namespace

TEST(DevTabFrames, GoldenBytes)
{
    // Most offsets follow from fixed-size records after a one-byte command letter. Money pricing
    // has 99 records of 32 bytes, 1 + 99 x 32 = 3169, so record 32 starts at 1 + 31 x 32. Literals
    // containing \0 need the s suffix, or the string would end there. The calibration literal is
    // split after \x00 because a hex escape would swallow the zeros that follow.
    const std::vector<FrameCase> cases = {
        {"QOBs", QOBsCommand, 595, {{0, "f010001010002"}, {589, "010099"}}},
        {"sample extra-line flags", SampleExtraLineFlagsCommand, 199,
         {{0, "b\x21\x21\x22\x21"s}, {19, "\x2A\x21"s}, {197, "\x83\x21"s}}},
        {"sample extra lines", SampleExtraLinesCommand, 2501,
         {{0, "cLine_#_001:.............."}, {2476, "Line_#_100:.............."}}},
        {"before bytes", BeforeBytesCommand, 502,
         {{0, "U500 BEFORE BYTES, LINE #1002 " + std::string(21, 'U')},
          {476, "020 " + std::string(21, 'U') + "\0"s}}},
        {"after bytes", AfterBytesCommand, 1002,
         {{0, "W1000 AFTER BYTES, LINE #1002 " + std::string(21, 'W')},
          {976, "040 " + std::string(21, 'W') + "\0"s}}},
        {"fake ticket", [] { std::string s; for (auto& l : FakeTicketLines()) s += l; return s; }, 26 + 39 * 27,
         {{0, "Pause = 500 ms           \n02 ABCDEFGHIJKLMNOPQRSTUVW\n03 "},
          {26 + 38 * 27, "40 ABCDEFGHIJKLMNOPQRSTUVW\n"}}},
        {"WB header", WBHeaderLinesCommand, 251,
         {{0, "HHEADER LINE #01 HHHHHHHHHHEADER LINE #02 "}, {226, "HEADER LINE #10 HHHHHHHHH"}}},
        {"WB footer", WBFooterLinesCommand, 101,
         {{0, "BFOOTER LINE #1 BBBBBBBBBB"}, {76, "FOOTER LINE #4 BBBBBBBBBB"}}},
        {"WB delivery values", WBDeliveryValuesCommand, 162,
         {{0, "D0101000111012345011111$022222$003333%1000N"}, {43, std::string(119, '\0')}}},
        {"WB labels", WBProductLabelsCommand, 2476,
         {{0, "LProduct Label #01 LLLLLLLProduct"}, {2451, "Product Label #99 LLLLLLL"}}},
        {"WB extra lines", WBAdditionalLabelsCommand, 2501,
         {{0, "cAdd'l Label #001cccccccccAdd'l"}, {2476, "Add'l Label #100ccccccccc"}}},
        {"WB extra-line flags", WBLabelIndexCountCommand, 199,
         {{0, "b\x21\x22\x22\x22"s}, {17, "\x29\x22\x2A\x21"s}, {195, "\x82\x21\x83\x22"s}}},
        {"money calibration", MoneyTestCalibrationCommand, 601,
         {{0, "S\x01\x01\x00\x01\x02\x00"s},
          {295, "\x01\x99\x00" "000"s + std::string(198, '\0') + "00" + std::string(99, '\x01') + "0"}}},
        {"money pricing", MoneyTestPricingCommand, 3169,
         {{0, "M010001010001$010001$010001$1012N"},
          {1 + 5 * 32, "060006060006%060006$060006%1012N"},
          {1 + 8 * 32, "090009090009$090009$090009$1012Y"},
          {1 + 31 * 32, "320032320032%320032%320032%1012Y" + Times("000000000000%000000%000000%0000N", 67)}}},
        {"money special charges", MoneyTestSpecialChargesCommand, 190,
         {{0, "F010001020196030003040384050005060564070007080736090009Special Chg #01"},
          {175, "Special Chg #09"}}},
        {"money tax labels N", [] { return MoneyTestTaxLabelsCommand(false); }, 34,
         {{0, "hMoney Test Tx 1 Money Test Tx 2 N"}}},
        {"money tax labels Y", [] { return MoneyTestTaxLabelsCommand(true); }, 34, {{33, "Y"}}},
        {"money preset 1", [] { return MoneyPresetCommand(1); }, 11, {{0, "E0150000111"}}},
        {"money preset 32", [] { return MoneyPresetCommand(32); }, 11, {{0, "E3250000111"}}},
        {"single product", [] { return SingleProductDescriptionCommand(99); }, 2, {{0, "p\x63"}}},
    };
    for (const auto& c : cases) {
        const std::string frame = c.build();
        EXPECT_EQ(frame.size(), c.size) << c.name;
        // substr throws when the offset lies beyond the frame's end, which ends the test; a frame
        // that is merely too short for the slice compares unequal.
        for (const auto& s : c.slices)
            EXPECT_EQ(frame.substr(s.at, s.bytes.size()), s.bytes) << c.name << " at " << s.at;
    }
}

TEST(DevTabFrames, PassThroughLinesAndMessages)
{
    EXPECT_EQ(PassThroughProgress("SendqCommand"), " Starting SendqCommand --------------------");
    const LocalDateTime t{2026, 3, 7, 14, 5, 9};
    EXPECT_EQ(PassThroughLine(1, t), "1 PT Line# 030726 140509 ");
    EXPECT_EQ(PassThroughLine(10, t), "10 PT Line# 030726 140509");

    struct Case {
        std::string prefix, status, expected;
    };
    // The caller's success text is used only for status 1. A status outside 0 to 3, even an empty
    // one, is quoted as it came in the fallback message.
    for (const auto& c : std::vector<Case>{
             {"Line #3", "0", "Line #3: RETURN=0: ERROR: Paper Error"},
             {"Line #3", "1", "Line #3: RETURN=1: Line Printed Successfully"},
             {"START", "2", "START: RETURN=2: ERROR: Printer Error"},
             {"FINISH", "3", "FINISH: RETURN=3: Printer = NO PRINTER"},
             {"START", "|", "START: RETURN=|:???, contact OSTREL"},
             {"FINISH", "", "FINISH: RETURN=:???, contact OSTREL"},
         }) {
        const std::string success = c.prefix[0] == 'L' ? "Line Printed Successfully" : "Start Successful";
        EXPECT_EQ(PassThroughMessage(c.prefix, c.status, success), c.expected);
    }
}

// Rounding, not truncation, decides: 0.0737 x 101 = 7.44 gives 7, and 0.0099 x 101 = 0.9999 gives
// 1. Results outside 1 to 99 are pulled to the nearer end.
TEST(DevTabFrames, SingleProductNumberStaysWithinTheProducts)
{
    // r x 101 to the nearest whole number; 0 -> 1, 100 and 101 -> 99.
    const std::vector<std::pair<double, int>> cases = {
        {0.0, 1}, {0.004, 1}, {0.0099, 1}, {7.0 / 101, 7}, {0.0737, 7}, {99.0 / 101, 99}, {100.0 / 101, 99},
        {0.99999, 99}};
    for (auto [r, n] : cases)
        EXPECT_EQ(SingleProductNumber(r), n) << r;
}

// An empty version string gets the same E command as R-176.
TEST(HostModePresetFrames, FixedPresetByVersion)
{
    EXPECT_EQ(FixedPresetCommand(""), "E0101000111");
    EXPECT_EQ(FixedPresetCommand("R-176 "), "E0101000111");
    EXPECT_EQ(FixedPresetCommand("R-177 "), "A01100000000");
}

// The next preset is worked out from the last command alone. An E command goes up by 50 and holds
// four whole digits, so 9940 becomes 9990 but 9950 would need 10000. An A command goes up by 10000
// and holds five.
TEST(HostModePresetFrames, RePreset)
{
    struct Case {
        std::string last, oldText, newText, command;
        bool fits;
    };
    for (const auto& c : std::vector<Case>{
             {"E0101000111", "0100.0", "0150.0", "E0101500111", true},
             {"E0101500111", "0150.0", "0200.0", "E0102000111", true},
             {"A01100000000", "10000.0", "20000.0", "A01200000000", true},
             {"E0700000001", "0000.0", "0050.0", "E0700500001", true},
             {"E0199400111", "9940.0", "9990.0", "E0199900111", true},
             // One more digit than the field holds: refused.
             {"E0199500111", "9950.0", "10000.0", "", false},
             {"A01900000000", "90000.0", "100000.0", "", false},
         }) {
        const RePreset r = RePresetOf(c.last);
        EXPECT_EQ(r.oldText, c.oldText) << c.last;
        EXPECT_EQ(r.newText, c.newText) << c.last;
        EXPECT_EQ(r.fits, c.fits) << c.last;
        // A refused amount still has its new text checked, but its command is not compared.
        if (c.fits) {
            EXPECT_EQ(r.command, c.command) << c.last;
        }
    }
}

// Each input gives either a command or a refusal, the other staying empty. Blanks around the
// number are ignored, and 7.4 rounds to 7, sent as the two digits 07. No value at all, shown as
// <cancel> in failures, is refused like blank text.
TEST(HostModePresetFrames, TypedProductCode)
{
    struct Case {
        std::optional<std::string> typed;
        std::string command, refusal;
    };
    for (const auto& c : std::vector<Case>{
             {"7", "E0700000001", ""},
             {" 7.4 ", "E0700000001", ""},
             {"0.6", "E0100000001", ""},
             {"99", "E9900000001", ""},
             {std::nullopt, "", "Product Code must ot be blank"},
             {"   ", "", "Product Code must ot be blank"},
             {"7a", "", "Product Code must be Numeric"},
             {"0", "", "Product Code must be between 01-99"},
             // Rounded before the check: neither sends product 00 nor a three-digit code.
             {"0.4", "", "Product Code must be between 01-99"},
             {"99.5", "", "Product Code must be between 01-99"},
             {"-3", "", "Product Code must be between 01-99"},
         }) {
        const HostModeCommand h = HostModeCommandFor(c.typed);
        EXPECT_EQ(h.command, c.command) << c.typed.value_or("<cancel>");
        EXPECT_EQ(h.refusal, c.refusal) << c.typed.value_or("<cancel>");
    }
}
