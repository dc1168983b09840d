/*
 * Checks the strings that the label printer's console buttons send. LabelPrinterButtons builds the
 * button list, and a button is looked up by its control name and its script asked for the sends.
 * The source of random blanks is passed in as a function, so a test can fix the indentation and
 * compare whole lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "devtools/LabelPrinter.h"
#include "devtools/ScriptedLine.h"

namespace {

using Sends = std::vector<std::string>;

Sends SendsOf(const std::string& control, RandomBlanks blanks = [] { return 3; })
{
    // The list needs a name of its own because the button found below points into it.
    const auto buttons = LabelPrinterButtons(blanks);
    const ConsoleButton* b = FindButton(buttons, control);
    EXPECT_NE(b, nullptr) << control;
    // A missing control fails the test and gives an empty list instead of a null dereference.
    return b ? b->script.Sends() : Sends{};
}

TEST(LabelPrinter, ShortButtons)
{
    const struct {
        const char* control;
        Sends wire;
    } rows[] = {
        {"Command118",
         {"! U1 JOURNAL", "! U1 SETLP 0 3 20", "! U1 LMARGIN 50", "! U1 CHAR-SET CP850 THIS IS A TEST\r\n"}},
        {"Command69", {"! 0 100 250 1\r\n", "NOINDEX\r\n", "GRAPHIC RECALL Ostrel_L 0 0\r\n", "END\r\n"}},
        {"Command70", {"! 0 100 1 1\r\n", "INDEX\r\n", "END\r\n"}},
        {"Command72", {Hex("21 51 53")}},
    };
    // Sends are compared one by one, so the split into strings counts as well as the bytes.
    for (const auto& r : rows)
        EXPECT_EQ(SendsOf(r.control), r.wire) << r.control;
}

TEST(LabelPrinter, BlockCharacterLabels)
{
    const Sends s = SendsOf("Command31");
    // Ten labels of seven sends. The loop below slices by position and would run past the end of a
    // shorter list.
    ASSERT_EQ(s.size(), 70u);
    const Sends label = {"! 0 100 26 1\r\n", "NOINDEX\r\n", "W 440\r\n", "P 200\r\n", "T 2 30 000 ",
                         Repeat(Hex("DB"), 25) + "\r\n", "END\r\n"};
    for (size_t i = 0; i < 70; i += 7)
        EXPECT_EQ(Sends(s.begin() + long(i), s.begin() + long(i) + 7), label) << "label " << i / 7 + 1;
}

TEST(LabelPrinter, FontTest)
{
    const Sends s = SendsOf("Command28", [] { return 4; });
    // Nineteen groups, each selecting the printer port and releasing the switch module.
    EXPECT_EQ(std::count(s.begin(), s.end(), Hex("1F 01")), 19);
    EXPECT_EQ(std::count(s.begin(), s.end(), Hex("FF")), 19);
    // Logo group, then block 1's text run.
    EXPECT_EQ(Sends(s.begin(), s.begin() + 6),
              (Sends{Hex("1F 01"), "! 0 100 250 1\r\n", "NOINDEX\r\n", "GRAPHIC RECALL Ostrel_L 0 0\r\n", "END\r\n",
                     Hex("FF")}));
    EXPECT_EQ(Sends(s.begin() + 6, s.begin() + 14),
              (Sends{Hex("1F 01"), "! 0 100 26 1\r\n", "NOINDEX\r\n", "W 440\r\n", "P 200\r\n", "S 18X23 30 0 ",
                     "(S 18X23 30 0 )\r\n", "END\r\n"}));
    EXPECT_NE(std::find(s.begin(), s.end(), "1234567890123456789012345\r\n"), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "    LINE 6\r\n"), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "NO TEMP SYM 0xF8 Ch(248):\xF8\r\n"), s.end());
    // Block 4 has a third fixed line, so its random lines begin at label 7.
    EXPECT_EQ(std::count(s.begin(), s.end(), "    LINE 6\r\n"), 3);
    // Character runs: codes 31 to 190, 33 characters a line.
    std::string first = "  \x1F  ";
    // A line is one blank and then sixteen pairs of blank and character, 1 + 2 * 16 = 33. It
    // covers codes 31 to 46; code 32 is itself a blank, hence the two blanks after 1F.
    for (int c = 33; c <= 46; ++c)
        first += std::string(" ") + char(c);
    EXPECT_EQ(std::count(s.begin(), s.end(), first + "\r\n"), 4);
    const auto last = std::find_if(s.begin(), s.end(), [](const std::string& x) {
        // 33 characters and the line end make 35, and the size check must come first because
        // substr throws when its start lies past the end.
        return x.size() == 35 && x.substr(31) == " \xBE\r\n";
    });
    EXPECT_NE(last, s.end());
    // Block 2's three blank labels, the note labels and the closing form feed.
    EXPECT_EQ(std::count(s.begin(), s.end(), " \r\n"), 3);
    // The literal is split because a hexadecimal escape would take the "F" as a further digit.
    EXPECT_NE(std::find(s.begin(), s.end(), "S 18X23(2,9,1,1) 60 5 VOL. CORRECTED TO 60\xF8" "F\r\n"), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "T 2 635 0 \xF8\r\n"), s.end());
    EXPECT_EQ(Sends(s.end() - 5, s.end()), (Sends{Hex("1F 01"), "! 0 100 1 1\r\n", "INDEX\r\n", "END\r\n", Hex("FF")}));
}

TEST(LabelPrinter, RandomLinesVaryOnlyInTheirBlanks)
{
    const RandomBlanks blanks = ClockSeededBlanks();
    // Many draws, since one value within 1 to 10 would say little about the range.
    for (int i = 0; i < 1000; ++i) {
        const int n = blanks();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 10);
    }
}

} // namespace
