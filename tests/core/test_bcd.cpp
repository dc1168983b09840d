/*
 * Checks the conversions between packed decimal bytes and numbers or text, in both directions. The
 * number encoders are judged twice, by their bytes and by the caller's variable, because a value
 * out of range is replaced there as well. The text encoders meet the same limits and also text
 * that is no number. The decoders get good and damaged bytes, and recording fakes catch what a
 * conversion reports through an output or a message box. The last test joins both directions by
 * encoding and decoding whole ranges of text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <cstdio>

#include "core/Bcd.h"
#include "support/Fakes.h"

namespace {

// Builds the string byte by byte, so a zero byte stays part of it; a plain literal would end at
// its first zero.
std::string B(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// One row for an encoder that takes its argument by reference: `after` equals `in` unless the
// value was out of range and the encoder wrote its fallback back.
struct EncodeCase {
    const char* name;
    double in;
    std::string bytes;
    double after;   // the caller's variable afterwards
};

} // namespace

TEST(Bcd, CalibrationFactorEncoding)
{
    // The whole part comes first, then the four decimals with their low pair ahead of the high
    // one: 1.0875 gives 01, 75, 08. Rounding touches the bytes alone: 0.12345678 is encoded as
    // 0.1235, while the variable keeps all its digits.
    const EncodeCase cases[] = {
        {"1.0875", 1.0875, B({0x01, 0x75, 0x08}), 1.0875},
        {"upper end", 1.9999, B({0x01, 0x99, 0x99}), 1.9999},
        {"zero", 0.0, B({0x00, 0x00, 0x00}), 0.0},
        {"rounds to four decimals", 0.12345678, B({0x00, 0x35, 0x12}), 0.12345678},
        {"2.0 falls back", 2.0, B({0x01, 0x00, 0x00}), 1.0},
        {"negative falls back", -0.5, B({0x01, 0x00, 0x00}), 1.0},
    };
    for (const auto& c : cases) {
        double v = c.in;
        EXPECT_EQ(CalFactorToBCD(v), c.bytes) << c.name;
        EXPECT_DOUBLE_EQ(v, c.after) << c.name;
    }
}

TEST(Bcd, DwellAndTotalizerEncoding)
{
    // Tenths in four digits, low pair first: 205.6 is 2056, so 56, 20. The fallback is 1.0, or
    // 0010, hence 10, 00.
    const EncodeCase dwell[] = {
        {"205.6", 205.6, B({0x56, 0x20}), 205.6},
        {"7.5", 7.5, B({0x75, 0x00}), 7.5},
        {"upper end", 999.9, B({0x99, 0x99}), 999.9},
        {"1000 falls back", 1000.0, B({0x10, 0x00}), 1.0},
    };
    for (const auto& c : dwell) {
        double v = c.in;
        EXPECT_EQ(DwellToBCD(v), c.bytes) << c.name;
        EXPECT_DOUBLE_EQ(v, c.after) << c.name;
    }
    // Twelve digits of tenths, low pair first: 5067023.9 is 000050670239, so 39, 02, 67, 50, 00,
    // 00. Here the fallback is 0, not 1, and it applies below 0.1 too.
    const EncodeCase totalizer[] = {
        {"5067023.9", 5067023.9, B({0x39, 0x02, 0x67, 0x50, 0x00, 0x00}), 5067023.9},
        {"upper end", 99999999999.9, B({0x99, 0x99, 0x99, 0x99, 0x99, 0x99}), 99999999999.9},
        {"lower end", 0.1, B({0x01, 0x00, 0x00, 0x00, 0x00, 0x00}), 0.1},
        {"0.05 falls back to 0", 0.05, std::string(6, '\0'), 0.0},
        {"too large falls back to 0", 1e12, std::string(6, '\0'), 0.0},
    };
    for (const auto& c : totalizer) {
        double v = c.in;
        EXPECT_EQ(TotalizerToBCD(v), c.bytes) << c.name;
        EXPECT_DOUBLE_EQ(v, c.after) << c.name;
    }
}

TEST(Bcd, TextEncodersConvertFirstAndRefuseNonNumbers)
{
    EXPECT_EQ(CalFactorTextToBCD("0"), std::string(3, '\0'));
    EXPECT_EQ(CalFactorTextToBCD("01.0875"), B({0x01, 0x75, 0x08}));
    EXPECT_EQ(CalFactorTextToBCD("02.5000"), B({0x01, 0x00, 0x00}));
    EXPECT_EQ(DwellTextToBCD("205.6"), B({0x56, 0x20}));
    EXPECT_EQ(DwellTextToBCD("1000.0"), B({0x10, 0x00}));
    RecordingOutput out;
    // "inf", "nan" and "0x10" are in the list because the C library's own number parsing would
    // take them. A refusal is an empty result, distinct from the fallback bytes a number out of
    // range gets.
    for (const char* bad : {"", " ", "1.2.3", "ab", "inf", "nan", "0x10"}) {
        EXPECT_FALSE(CalFactorTextToBCD(bad)) << bad;
        EXPECT_FALSE(DwellTextToBCD(bad)) << bad;
        EXPECT_FALSE(CompTableTextToByte(bad, out)) << bad;
    }
}

TEST(Bcd, TextBeyondADoublesRangeIsInfiniteOrZero)
{
    // Size is judged after mantissa and exponent are combined: `tiny` is 1e-401 times 1e10, still
    // zero, and `huge` is 1e400 times 1e-10, still infinite, while 0.000001e310 is an ordinary
    // 1e304.
    const double inf = std::numeric_limits<double>::infinity();
    // The mantissa's own magnitude counts: many zeros after the point, or many digits before it.
    const std::string tiny = "0." + std::string(400, '0') + "1e10", huge = "1" + std::string(400, '0') + "e-10";
    const std::pair<std::string, double> cases[] = {
        {"1e400", inf},  {"-1e400", -inf},  {"123456789e310", inf}, {huge, inf},
        {"1e-400", 0.0}, {"-1e-400", -0.0}, {"0.0001e-330", 0.0},   {tiny, 0.0},
        {"1e99999999999999999999", inf},    {"1e-99999999999999999999", 0.0},
        {"0.000001e310", 1e304},
    };
    for (const auto& [text, value] : cases) {
        const auto v = TextToDouble(text);
        ASSERT_TRUE(v) << text.substr(0, 20);
        EXPECT_EQ(*v, value) << text.substr(0, 20);
        // -0.0 compares equal to 0.0, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(*v), std::signbit(value)) << text.substr(0, 20);
    }
}

TEST(Bcd, Decoders)
{
    EXPECT_EQ(CalFactorFromBCD(B({0x01, 0x75, 0x08})), "01.0875");
    EXPECT_EQ(CalFactorFromBCD(std::string(3, '\0')), "00.0000");
    EXPECT_EQ(DwellFromBCD(B({0x56, 0x20})), "205.6");
    EXPECT_EQ(DwellFromBCD(std::string(2, '\0')), "000.0");
    // Bytes outside the encoding (damaged files) keep the text's width and read as "??", never
    // a number, so the set is refused until corrected.
    EXPECT_EQ(CalFactorFromBCD(B({0x1A, 0x75, 0xF8})), "??.??75");
    EXPECT_EQ(CalFactorFromBCD(B({0x7C, 0x37, 0x01})), "??.0137");
    EXPECT_FALSE(TextToDouble(CalFactorFromBCD(B({0x01, 0x9A, 0x00}))));
    EXPECT_EQ(DwellFromBCD(B({0x56, 0x2B})), "??5.6");
    // The low byte is the damaged one here, and the decimal point falls between its two question
    // marks.
    EXPECT_EQ(DwellFromBCD(B({0x5B, 0x20})), "20?.?");
    EXPECT_FALSE(TextToDouble(DwellFromBCD(B({0xF0, 0x00}))));
    EXPECT_EQ(CompTableFromByte(7), "7");
    EXPECT_EQ(CompTableFromByte(0), "0");
    // A byte above 9 shows just the first digit of its decimal value: 12 gives "1" and 255 gives
    // "2".
    EXPECT_EQ(CompTableFromByte(12), "1");
    EXPECT_EQ(CompTableFromByte(255), "2");
}

TEST(Bcd, CompensationTableTextToByte)
{
    FakePlatform fakes;
    EXPECT_EQ(CompTableTextToByte("7", fakes.output), std::string(1, '\x07'));
    EXPECT_EQ(CompTableTextToByte("0", fakes.output), std::string(1, '\0'));
    EXPECT_TRUE(fakes.output.lines.empty());
    // A number of two digits is not stored: the byte becomes 0 and one notice names the number
    // that was typed.
    EXPECT_EQ(CompTableTextToByte("12", fakes.output), std::string(1, '\0'));
    ASSERT_EQ(fakes.output.lines.size(), 1u);
    EXPECT_EQ(fakes.output.lines[0].text,
              "UPDATE THIS VARNEL FOR HIGHER TABLE NUMBERS: 12 ------------------------------------------");
    EXPECT_EQ(fakes.output.lines[0].type, 0);
    EXPECT_EQ(CompTableTextToByte("-1", fakes.output), std::string(1, '\0'));
}

TEST(Bcd, CurrentVolumeReportsBadBytes)
{
    FakePlatform fakes;
    // Unlike the factors above, the volume's bytes run from high to low: 00, 48, 07, 15 reads
    // 004807.15.
    EXPECT_EQ(CurrentVolumeFromHexBytesToDecimalString(fakes.services, B({0x00, 0x48, 0x07, 0x15})), "004807.15");
    EXPECT_TRUE(fakes.prompts.calls.empty());
    // One answer for each bad byte, 4A and F5. Both count as 00 in the result, and the good 07
    // between them keeps its place.
    fakes.prompts.answers = {vbOK, vbOK};
    EXPECT_EQ(CurrentVolumeFromHexBytesToDecimalString(fakes.services, B({0x00, 0x4A, 0x07, 0xF5})), "000007.00");
    ASSERT_EQ(fakes.prompts.calls.size(), 2u);
    EXPECT_NE(fakes.prompts.calls[0].text.find("CurrentVolumeFromHexBytesToDecimalString()"), std::string::npos);
}

TEST(Bcd, EveryCalibrationAndDwellTextRoundTrips)
{
    char text[16];
    // Counts in ten-thousandths, so the text is made from integers without rounding: 12345 becomes
    // "01.2345". The range ends at 1.9999, the last factor encoded without the fallback.
    for (int v = 0; v <= 19999; ++v) {
        std::snprintf(text, sizeof text, "%02d.%04d", v / 10000, v % 10000);
        const auto bytes = CalFactorTextToBCD(text);
        ASSERT_TRUE(bytes) << text;
        ASSERT_EQ(bytes->size(), 3u);
        ASSERT_EQ(CalFactorFromBCD(*bytes), text);
    }
    // Tenths this time: 2056 becomes "205.6".
    for (int v = 0; v <= 9999; ++v) {
        std::snprintf(text, sizeof text, "%03d.%d", v / 10, v % 10);
        const auto bytes = DwellTextToBCD(text);
        ASSERT_TRUE(bytes) << text;
        ASSERT_EQ(bytes->size(), 2u);
        ASSERT_EQ(DwellFromBCD(*bytes), text);
    }
}
