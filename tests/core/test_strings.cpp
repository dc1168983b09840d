/*
 * Pins down the text helpers of modStrings by input and expected result, mostly at their edges:
 * empty text, text already too long, and separators side by side. Most calls stand alone; GetToken
 * changes the string it is given, so its calls depend on their order.
 */
#include <gtest/gtest.h>

#include "core/modStrings.h"

// Too long a text loses its end. The third argument puts the blanks in front instead of behind.
TEST(Strings, PadStringCutsOrFills)
{
    EXPECT_EQ(PadString("ABC", 5), "ABC  ");
    EXPECT_EQ(PadString("ABC", 5, true), "  ABC");
    EXPECT_EQ(PadString("ABC", 2), "AB");
    EXPECT_EQ(PadString("ABC", 3), "ABC");
    EXPECT_EQ(PadString(7, 3, true), "  7");
    EXPECT_EQ(PadString(-12, 4), "-12 ");
}

// A number too long for the width loses its last digits: 98765 at width 3 gives 987.
TEST(Strings, PadWithZerosKeepsTheFirstCharacters)
{
    EXPECT_EQ(PadWithZeros(7, 3), "007");
    EXPECT_EQ(PadWithZeros("", 2), "00");
    EXPECT_EQ(PadWithZeros(98765, 3), "987");
    EXPECT_EQ(PadWithZeros("12", 2), "12");
}

// Each call cuts the piece and its separator from source; without a separator the whole rest is
// taken.
TEST(Strings, GetTokenWalksEmptyPiecesToo)
{
    std::string source = "A,,B";
    EXPECT_EQ(GetToken(source, ','), "A");
    EXPECT_EQ(source, ",B");
    EXPECT_EQ(GetToken(source, ','), "");
    EXPECT_EQ(source, "B");
    EXPECT_EQ(GetToken(source, ','), "B");
    EXPECT_EQ(source, "");

    std::string only = ",";
    EXPECT_EQ(GetToken(only, ','), "");
    EXPECT_EQ(only, "");
}

// Removing "ab" from "aabb" joins a new "ab", which must go too.
TEST(Strings, RemoveStringAlsoRemovesOccurrencesFormedByJoining)
{
    EXPECT_EQ(RemoveString("aabb", "ab"), "");
    EXPECT_EQ(RemoveString("xaabby", "ab"), "xy");
    EXPECT_EQ(RemoveString("no line feed", "\n"), "no line feed");
    EXPECT_EQ(RemoveString("a\nb\n", "\n"), "ab");
    EXPECT_EQ(RemoveString("abcabc", "abc"), "");
}

TEST(Strings, ReplaceCharReplacesEveryOccurrence)
{
    // The length 4 is given because a plain literal would end at its first zero byte.
    EXPECT_EQ(ReplaceChar(std::string("A\0B\0", 4), '\0', " "), "A B ");
    EXPECT_EQ(ReplaceChar("abc", 'x', "yy"), "abc");
    EXPECT_EQ(ReplaceChar("a.b", '.', ""), "ab");
}

// Blanks around the number are allowed, but an exponent needs digits and a point needs one on
// either side.
TEST(Strings, IsNumericText)
{
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"", false},   {" ", false},    {"1.2.3", false}, {"12", true},   {"-3.5", true},  {"0.0001", true},
        {" 42 ", true}, {"+7", true},   {".5", true},     {"5.", true},   {".", false},    {"-", false},
        {"1e3", true}, {"1.5E-2", true}, {"1e", false},   {"12a", false}, {"1 2", false}, {"0x1F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

// With two selected characters "12.34" has room again. At a limit of 0 the point alone is enough
// to be full.
TEST(Strings, HasMaxDecimalsCountsTheSelectionAsReplaced)
{
    EXPECT_TRUE(HasMaxDecimals("12.34", 0, 2));
    EXPECT_FALSE(HasMaxDecimals("12.34", 2, 2));
    EXPECT_FALSE(HasMaxDecimals("12.3", 0, 2));
    EXPECT_FALSE(HasMaxDecimals("1234", 0, 0));
    EXPECT_TRUE(HasMaxDecimals("12.", 0, 0));
}
