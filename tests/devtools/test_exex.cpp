/*
 * Checks the bytes, pacing and stopping rules of the ticket output for the EXEX printer. Frames
 * and packets are first compared byte by byte, then the builders that turn a ticket into a script
 * of sends and pauses, and last the line protocol, run against a scripted line. In that protocol a
 * frame must be answered before the next one goes out, so the peer's answers decide how far a
 * ticket gets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/ExexTickets.h"
#include "devtools/ScriptedLine.h"

namespace {

using Lines = std::vector<std::string>;

// A frame is 2A, a length byte and the text, with the line feed counted: "Line # 01" and its line
// feed make 10, or 0A, and "Line # 100" makes 0B. A packet puts "EXEX" in front, here followed by
// 2A, the length 08 and the eight bytes of the block.
TEST(ExexFrames, GoldenBytes)
{
    const struct {
        const char* name;
        std::string built;
        std::string wire;
    } rows[] = {
        {"line 1", ExexLineFrame(ExexTestLine(1)), Hex("2A 0A") + "Line # 01\n"},
        {"line 99", ExexLineFrame(ExexTestLine(99)), Hex("2A 0A") + "Line # 99\n"},
        {"line 100", ExexLineFrame(ExexTestLine(100)), Hex("2A 0B") + "Line # 100\n"},
        {"closing", ExexClosingFrame(), Hex("2A 0A") + std::string(10, '\n')},
        {"packet of block 7", ExexPacket(SampleTicketBlocks()[6]), Hex("45 58 45 58 2A 08 1B 40 1D 56 42 05 0A 0D")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.built, r.wire) << r.name;
}

TEST(ExexFrames, LineCountFromTheBox)
{
    // Fractions are rounded, so 2.6 gives 3. Text, an empty box and negative numbers give 0, and
    // large values stop at 32767.
    const struct {
        const char* text;
        int count;
    } rows[] = {{"100", 100}, {"2.6", 3}, {"abc", 0}, {"", 0}, {"0", 0}, {"-5", 0}, {"99999", 32767}};
    for (const auto& r : rows)
        EXPECT_EQ(ExexLineCount(r.text), r.count) << r.text;
    EXPECT_EQ(NextExexLineNumber(0), 1);
    // After 32767 the number starts again at 1, not at 0.
    EXPECT_EQ(NextExexLineNumber(32767), 1);
}

TEST(ExexPackets, SampleTicketBlocks)
{
    const auto blocks = SampleTicketBlocks();
    // The largest block is 151 bytes, which still fits the packet's single length byte.
    const size_t sizes[] = {151, 149, 150, 151, 149, 40, 8};
    ASSERT_EQ(blocks.size(), 7u);
    for (size_t b = 0; b < 7; ++b) {
        EXPECT_EQ(blocks[b].size(), sizes[b]) << "block " << b + 1;
        EXPECT_EQ(blocks[b].substr(0, 2), Hex("1B 40"));
        EXPECT_EQ(blocks[b].back(), '\r');
    }
    // Every ticket line of the text blocks is 35 characters before its line feed.
    for (size_t b = 0; b < 6; ++b) {
        // Drops the two leading bytes and the closing carriage return, three in all, and leaves
        // the ticket lines. The seventh block holds no such lines, so the loop ends before it.
        std::string text = blocks[b].substr(2, blocks[b].size() - 3);
        for (size_t p = 0; p < text.size();) {
            const size_t lf = text.find('\n', p);
            // Must stop the test: a missing line feed would give npos, npos + 1 wraps to 0, and
            // the loop would begin again without end.
            ASSERT_NE(lf, std::string::npos);
            const size_t len = lf - p;
            EXPECT_TRUE(len == 0 || len == 35) << "block " << b + 1 << " at " << p;
            p = lf + 1;
        }
    }
    EXPECT_NE(blocks[0].find("\n    *** NOTICE OF DELIVERY ***     \n"), std::string::npos);
    // Label, blanks and amount fill the line exactly: 18 + 12 + 5 = 35.
    EXPECT_NE(blocks[3].find("GALLONS DELIVERED:" + std::string(12, ' ') + "14.40\n"), std::string::npos);
    EXPECT_EQ(blocks[5], Hex("1B 40") + "2008/02/01 - 09:39" + std::string(17, ' ') + "\n\n\r");
}

TEST(ExexPackets, ListingAndPause)
{
    ScriptedLine line;
    // The script is a plain list of steps until RunScript plays it on the line, where the listing
    // is logged before the bytes go out.
    RunScript(line, SendEXEXPacket(SampleTicketBlocks()[6]));
    // Values below 16 are padded with a blank, not a zero, so 08 is listed as " 8".
    EXPECT_EQ(line.trace, (Lines{"LOG 45 58 45 58 2A  8 1B 40 1D 56 42  5  A  D ",
                                 "TX " + Hex("45 58 45 58 2A 08 1B 40 1D 56 42 05 0A 0D")}));
    EXPECT_EQ(line.pauses, std::vector<int>{2000});
    // Twenty bytes fill one line; the empty rest is logged too.
    EXPECT_EQ(ExexPacketListing(ExexPacket(std::string(14, '\x01'))),
              (Lines{"45 58 45 58 2A  E " + Repeat(" 1 ", 14), ""}));
    EXPECT_EQ(SampleTicketScript().Sends().size(), 7u);
}

TEST(ExexPackets, FakeTicketRecordAndCharacterPage)
{
    const auto crlf = SendFakeTicketLines("\r\n", 0);
    ASSERT_EQ(crlf.Sends().size(), 17u);
    // A blank ticket line is sent as one space before the line end, not as a bare line end.
    EXPECT_EQ(crlf.Sends()[4], " \r\n");
    EXPECT_EQ(crlf.Sends()[16], "FOOTER LINE 3\r\n");
    EXPECT_EQ(crlf.Steps().size(), 17u);   // no pauses
    const auto slow = SendFakeTicketLines("\n", FakeTicketPauseMs(2));
    EXPECT_EQ(slow.Sends()[0], "HEADER LINE 1\n");
    // With a pause, each of the 17 lines takes two steps, which makes 34.
    EXPECT_EQ(slow.Steps().size(), 34u);
    EXPECT_EQ(FakeTicketPauseMs(1), 500);
    EXPECT_EQ(FakeTicketPauseMs(0), 0);

    const std::string r = Record512();
    // The length is checked first because substr below throws if an offset lies past the end. The
    // last field starts at 488 and its 24 letters end the record at 512.
    ASSERT_EQ(r.size(), 512u);
    EXPECT_EQ(r.substr(0, 8), "11000002");
    EXPECT_EQ(r.substr(67, 8), "00000004");
    EXPECT_EQ(r.substr(75, 20), "COMMENT LINE 1......");
    EXPECT_EQ(r.substr(155, 23), "019990C010000P05000030%");
    EXPECT_EQ(r.substr(178, 11), "05000000002");
    EXPECT_EQ(r.substr(282, 14), "00000010000002");
    EXPECT_EQ(r.substr(415, 7), "0000020");
    EXPECT_EQ(r.substr(422, 66), std::string(23, '0') + "1" + std::string(42, '0'));
    EXPECT_EQ(r.substr(488), "ABCDEFGHIJKLMNOPQRSTUVWX");

    const auto page = PrintableCharacterPage().Sends();
    // Nine rows of ten characters cover codes 33 to 122. The last four, 123 to 126, get a row each
    // with their code beside them, which makes 13.
    ASSERT_EQ(page.size(), 13u);
    // Pads to 25 before the line feed. The text must not be longer than that, or the unsigned
    // subtraction would wrap to a huge count.
    const auto line25 = [](const std::string& text) { return text + std::string(25 - text.size(), ' ') + "\n"; };
    EXPECT_EQ(page[0], line25("! \" # $ % & ' ( ) * "));
    EXPECT_EQ(page[8], line25("q r s t u v w x y z "));
    EXPECT_EQ(page[9], line25("{123"));
    EXPECT_EQ(page[12], line25("~126"));
}

// A device that answers every frame, or stops answering after `answers` frames.
std::function<Lines(const std::string&)> Device(int answers)
{
    // The count is shared because a std::function may be copied; copies with their own count would
    // answer too often.
    auto left = std::make_shared<int>(answers);
    return [left](const std::string&) { return (*left)-- > 0 ? Lines{"K"} : Lines{}; };
}

TEST(ExexLineProtocol, EveryFrameAnswered)
{
    ScriptedLine line;
    line.peer = Device(1000);
    EXPECT_TRUE(RunExexTicket(line, 100, false));
    // "EXEX", 100 lines, the closing frame and "#" make 103, and the same number of answers is
    // logged below.
    ASSERT_EQ(line.sends.size(), 103u);
    EXPECT_EQ(line.sends[0], "EXEX");
    EXPECT_EQ(line.sends[1], Hex("2A 0A") + "Line # 01\n");
    EXPECT_EQ(line.sends[100], Hex("2A 0B") + "Line # 100\n");
    EXPECT_EQ(line.sends[101], ExexClosingFrame());
    EXPECT_EQ(line.sends[102], "#");
    EXPECT_EQ(line.CountLogged("K"), 103);
    EXPECT_TRUE(line.pauses.empty());

    ScriptedLine none;
    none.peer = Device(1000);
    // A ticket without lines still opens and closes properly, and it counts as a success.
    EXPECT_TRUE(RunExexTicket(none, 0, true));
    EXPECT_EQ(none.sends, (Lines{"EXEX", ExexClosingFrame(), "#"}));

    ScriptedLine paced;
    paced.peer = Device(1000);
    RunExexTicket(paced, 3, true);
    // The last argument turns on pacing: one pause of 500 ms for each of the three lines.
    EXPECT_EQ(paced.pauses, (std::vector<int>{500, 500, 500}));
}

TEST(ExexLineProtocol, SilentPrinterEndsTheExchange)
{
    // The first frame without an answer is the last one sent, so the sends are one more than the
    // answers. After three answers that is the opening and three lines, with no closing frame or
    // "#".
    const struct {
        int answers;
        size_t sends;
    } rows[] = {{0, 1}, {3, 4}};
    for (const auto& r : rows) {
        ScriptedLine line;
        line.peer = Device(r.answers);
        EXPECT_FALSE(RunExexTicket(line, 10, false));
        EXPECT_EQ(line.sends.size(), r.sends);
        EXPECT_EQ(line.trace.back(), "LOG NO ANSWER FROM THE PRINTER WITHIN 5000 ms: EXEX TICKET STOPPED");
        // Upper bound: each answered frame and the one that failed may take up to 5000 ms, so
        // 20000 ms for three answers.
        EXPECT_LE(line.ms, 5000 * (r.answers + 1));
    }
}

} // namespace
