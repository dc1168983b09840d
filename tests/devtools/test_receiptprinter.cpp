/*
 * Checks the byte scripts behind the receipt-printer buttons without a printer. The button tests
 * look a control up by name and compare the strings its script would send, one element per send,
 * so splitting or joining sends fails a test even when the bytes stay the same. The log test runs
 * scripts on a scripted line instead, to see the order of log, dump and send steps. The last tests
 * cover the sample-file script and the choice of its file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/PathFs.h"
#include "devtools/ReceiptPrinter.h"
#include "devtools/ScriptedLine.h"
#include "support/Fakes.h"

namespace {

using Sends = std::vector<std::string>;

// A control that is not found fails the expectation and yields an empty list, so that the null
// pointer is not followed and the caller's own comparison can go on.
Sends SendsOf(const std::string& control, ReceiptPrinterTab tab = ReceiptPrinterTab::Printers)
{
    const ConsoleButton* b = FindButton(ReceiptPrinterButtons(tab), control);
    EXPECT_NE(b, nullptr) << control;
    return b ? b->script.Sends() : Sends{};
}

TEST(ReceiptPrinter, SingleShotButtons)
{
    // Rows without a tab use Printers; the last two name Misc because the lookup searches one
    // tab's list. A row with two strings expects two separate sends, as for Command7, while
    // Command40 expects 250 bytes and CR LF in a single send of 252.
    const struct {
        const char* control;
        Sends wire;
        ReceiptPrinterTab tab = ReceiptPrinterTab::Printers;
    } rows[] = {
        {"cmdDLEStatus(0)", {Hex("10 04 01")}},
        {"cmdDLEStatus(4)", {Hex("10 04 05")}},
        {"Command42", {Hex("10 04 04")}},
        {"Command3", {Hex("10 04 05")}},
        {"cmdIssysRequest", {Hex("01 EE 23 06")}},
        {"cmdprntest1", {Hex("1D 56 41 00")}},
        {"cmdprntest2", {Hex("1D 56 41 C8")}},
        {"cmdprntest3", {Hex("1D 56 42 00")}},
        {"cmdprntest4", {Hex("1D 56 42 C8")}},
        {"Command38", {Hex("1B 6D")}},
        {"Command39", {Hex("1B 69")}},
        {"Command30", {Hex("1D 28 41 02 00 00 03")}},
        {"Command33", {Hex("1C 28 4C 02 00 42 30")}},
        {"Command34", {Hex("1C 28 4C 04 00 43 30")}},
        {"Command40", {Repeat(Hex("DB"), 250) + Hex("0D 0A")}},
        {"Command43", {Hex("1D 28 4C 06 00 30 45 20 20 01 01 0A 0A 0A 0A 0A 0A 1B 6D")}},
        {"Command44", {Hex("1C 70 01 00 0A 0A 0A 0A 0A 0A 1B 6D")}},
        {"Command45", {Hex("1D 38 4C 06 00 00 00 30 45 30 30 01 01 0D 0A")}},
        {"Command49", {Hex("1D 38 4C 06 00 00 00 30 45 30 30 01 01 0D 0A 0A 0A 0A 0A 1B 6D")}},
        {"Command46", {Hex("1D 56 42 00")}},
        {"Command47", {Hex("1D 0C")}},
        {"Command112", {Hex("1C 70 01 00")}},
        {"Command111", {Hex("0C")}},
        {"Command104", {Hex("1D F8")}},
        {"Command105", {Hex("1B FA 01 00 01 00 C8")}},
        {"Command66", {Hex("1B 7B 53 54 3F 7D")}},
        {"Command7", {Hex("1F 0A"), Hex("02 01 1B 68")}},
        {"Command91", {Hex("1F 09 0D"), Repeat(Hex("0A"), 13) + Hex("1F 09 0D")}},
        {"Command1", {Hex("1D 72 31")}, ReceiptPrinterTab::Misc},
        {"Command4", {Hex("1B 76")}, ReceiptPrinterTab::Misc},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SendsOf(r.control, r.tab), r.wire) << r.control;
}

TEST(ReceiptPrinter, LogLinesOfTheLoggingButtons)
{
    ScriptedLine status;
    RunScript(status, FindButton(ReceiptPrinterButtons(ReceiptPrinterTab::Printers), "cmdDLEStatus(2)")->script);
    EXPECT_EQ(status.trace, (Sends{"TX " + Hex("10 04 03"), "LOG 10h 04h 03 sent"}));
    ScriptedLine star;
    RunScript(star, FindButton(ReceiptPrinterButtons(ReceiptPrinterTab::Printers), "Command111")->script);
    EXPECT_EQ(star.trace, (Sends{"LOG STAR TSP700II PRINTER BMFF", "DUMP \x0C", "TX \x0C"}));
    // The status twin without a log line.
    ScriptedLine thr;
    RunScript(thr, FindButton(ReceiptPrinterButtons(ReceiptPrinterTab::Printers), "Command42")->script);
    EXPECT_EQ(thr.trace, Sends{"TX " + Hex("10 04 04")});
}

TEST(ReceiptPrinter, ThermalCutsThroughTheSwitchModule)
{
    Sends wire = {Hex("1F 01")};
    for (int i = 0; i < 10; ++i)
        wire.push_back("\n");
    wire.insert(wire.end(), {"PARTIAL CUT", Hex("1F 09 03"), Hex("1D 56 31")});
    // In this second run each newline has its own 1F 09 01 ahead of it, so the ten feeds make
    // twenty sends, not ten.
    for (int i = 0; i < 10; ++i)
        wire.insert(wire.end(), {Hex("1F 09 01"), "\n"});
    wire.insert(wire.end(), {"PARTIAL CUT", Hex("1F 09 03"), Hex("1D 56 30"), Hex("FF")});
    EXPECT_EQ(SendsOf("Command11"), wire);
}

TEST(ReceiptPrinter, MarginRuns)
{
    // Margins run from 50 in steps of 10, low byte first: C8h is 200, and (200 - 50) / 10 + 1 = 16
    // margins; 96h is 150, which gives 11.
    const struct {
        const char* control;
        int margins;
        std::string last;
    } rows[] = {{"Command107", 16, Hex("1D 4C C8 00")}, {"Command114", 11, Hex("1D 4C 96 00")}};
    for (const auto& r : rows) {
        const Sends s = SendsOf(r.control);
        // Three sends per margin, the command and two equal text lines, plus five closing ones: 16
        // margins give 53 sends and 11 give 38. The assertion ends the test on a wrong count,
        // before the indexes below could run past the end.
        ASSERT_EQ(s.size(), size_t(r.margins * 3 + 5)) << r.control;
        EXPECT_EQ(s[0], Hex("1D 4C 32 00"));
        EXPECT_EQ(s[1], "50:----------------------\n");
        EXPECT_EQ(s[2], s[1]);
        EXPECT_EQ(s[size_t(r.margins - 1) * 3], r.last);
        // A text line is 25 columns plus the newline; the dashes shrink as the number grows, so
        // 50: has 22 of them and 100: has 21.
        EXPECT_EQ(std::count_if(s.begin(), s.end(), [](const std::string& x) { return x.size() == 26; }),
                  r.margins * 2);
        EXPECT_EQ(Sends(s.end() - 5, s.end()), (Sends{Hex("1D 4C 00 00"), "\n", "\n", "\n", Hex("1B 69")}));
    }
    EXPECT_EQ(SendsOf("Command107")[16], "100:---------------------\n");
}

TEST(ReceiptPrinter, PrintTests)
{
    const Sends q3 = SendsOf("Command109");
    ASSERT_EQ(q3.size(), 1u + 2 + 20 + 1 + 1);
    EXPECT_EQ(q3[0], Hex("1B FA 01 00 01 00 C8"));
    // One setup send and two more come before the rows, so row n is at index n + 2.
    EXPECT_EQ(q3[3], "LINE #1 -----------------\n");
    EXPECT_EQ(q3[7], "\n");   // row 5
    EXPECT_EQ(q3[22], "\n");  // row 20
    EXPECT_EQ(Sends(q3.end() - 2, q3.end()), (Sends{Hex("1D F8"), Hex("1B 69")}));

    const Sends star = SendsOf("Command116");
    ASSERT_EQ(star.size(), 1u + 1 + 2 + 20 + 1 + 1);
    EXPECT_EQ(star[0], Hex("1D 4C 00 00"));
    EXPECT_EQ(star[1], Hex("1C 70 01 00"));
    EXPECT_EQ(star[3], Hex("1D 4C 46 00"));
    EXPECT_EQ(Sends(star.end() - 2, star.end()), (Sends{Hex("0C"), Hex("1B 69")}));
}

TEST(ReceiptPrinter, M4teTestAndFont)
{
    const Sends t = SendsOf("Command32");
    // Indexes 0 to 24 are lines padded to 25 columns; the last line, one digit and 34 blanks, is
    // padded to 35. The 50-character note is longer than that and still goes out uncut, with CR LF
    // making 52.
    ASSERT_EQ(t.size(), 46u);
    EXPECT_EQ(t[0], "OSTREL TEST LINE 1       \r\n");
    EXPECT_EQ(t[24], "OSTREL TEST LINE 25      \r\n");
    EXPECT_EQ(t[25], "THIS IS THE DEFAULT FONT ...       \r\n");
    EXPECT_EQ(t[32].size(), 52u);   // the 50-character note
    EXPECT_EQ(t[45], "7" + std::string(34, ' ') + "\r\n");

    const Sends f = SendsOf("Command74");
    ASSERT_EQ(f.size(), 38u);
    EXPECT_EQ(f[0], Hex("1B 21 30"));
    EXPECT_EQ(f[1], "1234567890123456789012345\n");
    EXPECT_EQ(f[2], "OSTREL TEST LINE, lf only\n");
    EXPECT_EQ(f[11], f[2]);
    EXPECT_EQ(f[12], "OSTREL TEST LINE, cr only\r");
    EXPECT_EQ(f[22], "OSTREL TEST LINE, crlf 1 \r\n");
    EXPECT_EQ(f[31], "OSTREL TEST LINE, crlf 10\r\n");
    EXPECT_EQ(f[37], " \n");
}

TEST(ReceiptPrinter, M4teSampleFile)
{
    const Sends open = {Hex("1F 01"), Hex("1B 21 00")};
    const Sends close = {"\n", "\n"};
    EXPECT_EQ(M4teSampleScript("").Sends(), (Sends{open[0], open[1], close[0], close[1]}));
    // Outer blanks are trimmed, CR LF and LF both end a line, and LAST gets its newline although
    // the text ends without one. The two closing newlines follow.
    const Sends s = M4teSampleScript("  HELLO  \r\nSECOND\nLAST").Sends();
    EXPECT_EQ(s, (Sends{open[0], open[1], "HELLO", "\n", "SECOND", "\n", "LAST", "\n", "\n", "\n"}));
}

TEST(ReceiptPrinter, SampleFileChoice)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "varnel-m4te-sample.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup.
    std::ofstream(file) << "LINE\n";
    FakePlatform fakes;
    FakePrompts& prompts = fakes.prompts;
    EXPECT_EQ(ChooseM4teSampleFile(PathOf(file), fakes.services), PathOf(file));
    EXPECT_TRUE(prompts.calls.empty());
    std::filesystem::remove(file);

    // Missing or unset: the operator picks one; a cancelled dialog gives nothing to send.
    prompts.inputs.push_back(std::nullopt);
    EXPECT_EQ(ChooseM4teSampleFile(PathOf(file), fakes.services), std::nullopt);
    prompts.inputs.push_back(std::string("/tmp/other.txt"));
    EXPECT_EQ(ChooseM4teSampleFile(Path(), fakes.services), Path("/tmp/other.txt"));
    EXPECT_EQ(prompts.calls.size(), 2u);
}

} // namespace
