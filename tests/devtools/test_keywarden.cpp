/*
 * Checks the bytes sent to a Keywarden lock and how its replies are read. The first tests compare
 * built frames, blocks and reply texts with fixed values. The exchange tests then run whole
 * conversations over a ScriptedLine, whose peer callback plays the lock and whose trace keeps log
 * lines, dumps and sends in order. A conversation opens with an attention frame, goes on with a
 * command and, for some commands, data blocks; it moves to the next step only after an OK status,
 * so a refusal or silence must end it on the spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "devtools/Keywarden.h"
#include "devtools/ScriptedLine.h"

namespace {

struct Golden {
    // Printed on failure, since the compared strings hold control bytes that are hard to read.
    const char* name;
    std::string built;
    std::string wire;
};

TEST(KeywardenFrames, GoldenBytes)
{
    const std::string nul24(24, '\0');
    // A command frame is two tildes, the command and a check byte; the tildes cancel under XOR, so
    // the check byte equals the command. Blocks end with the XOR of their data: "1200000000" has
    // an even number of digits, the 3s in the high halves cancel, and 1 XOR 2 leaves 03. Record 3
    // cancels to 00, so its literal needs the explicit length 25 to keep that last NUL. Settings
    // are filled up on the right with "0" to ten characters.
    const Golden rows[] = {
        {"attention", KeywardenFrame('?'), Hex("7E 7E 3F 3F")},
        {"A", KeywardenFrame('A'), Hex("7E 7E 41 41")},
        {"B", KeywardenFrame('B'), Hex("7E 7E 42 42")},
        {"C", KeywardenFrame('C'), Hex("7E 7E 43 43")},
        {"D", KeywardenFrame('D'), Hex("7E 7E 44 44")},
        {"E", KeywardenFrame('E'), Hex("7E 7E 45 45")},
        {"F", KeywardenFrame('F'), Hex("7E 7E 46 46")},
        {"G", KeywardenFrame('G'), Hex("7E 7E 47 47")},
        {"H", KeywardenFrame('H'), Hex("7E 7E 48 48")},
        {"I", KeywardenFrame('I'), Hex("7E 7E 49 49")},
        {"x", KeywardenFrame('x'), Hex("7E 7E 78 78")},
        {"y", KeywardenFrame('y'), Hex("7E 7E 79 79")},
        {"record 1", KeywardenBlock(KeywardenAccountRecord(1)), "005837160000012300000001\x0F"},
        {"record 2", KeywardenBlock(KeywardenAccountRecord(2)), "004162950000098700000010\x0A"},
        {"record 3", KeywardenBlock(KeywardenAccountRecord(3)), std::string("007391480000021200000100\0", 25)},
        {"record 4", KeywardenBlock(KeywardenAccountRecord(4)), "009625730000000000000011\x0C"},
        {"record 5", KeywardenBlock(KeywardenAccountRecord(5)), "007391480000023200000101\x03"},
        {"record 6", KeywardenBlock(KeywardenAccountRecord(6)), "002184590000033300000111\x01"},
        {"record 7", KeywardenBlock(KeywardenAccountRecord(7)), "007391480000022200000000\x02"},
        {"end of accounts", KeywardenEndBlock(), std::string(25, '\0')},
        {"panel block 1", KeywardenBlock(KeywardenPanelBlock(1)), std::string(20, ' ') + "ENTR\x0D"},
        {"panel block 2", KeywardenBlock(KeywardenPanelBlock(2)), "Y PANEL 1" + std::string(15, ' ') + "\x1E"},
        {"panel block 4", KeywardenBlock(KeywardenPanelBlock(4)), std::string(24, ' ') + '\0'},
        {"panel block 9", KeywardenBlock(KeywardenPanelBlock(9)), "3" + std::string(23, ' ') + "\x13"},
        {"settings 12", KeywardenBlock(KeywardenSettingsText("12")), "1200000000\x03"},
        {"settings empty", KeywardenSettingsText(""), "0000000000"},
        {"settings as typed", KeywardenSettingsText("ABCDEFGHIJ"), "ABCDEFGHIJ"},
        {"main ~~", KeywardenTildesScript().Sends().at(0), "~~"},
        {"main ~~J: register 1", KeywardenTildesJScript().Sends().at(0), Hex("1F 02")},
        {"main ~~J", KeywardenTildesJScript().Sends().at(1), Hex("7E 7E 4A")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.built, r.wire) << r.name;
    // Ten blocks of 24 characters, before any check byte is added.
    EXPECT_EQ(KeywardenPanelStream().size(), 240u);
}

TEST(KeywardenFrames, FaultTestsSendTheirMalformedExchange)
{
    // The XOR of these 24 digits is 03. Without the last digit, "8", it is 3B, so test 6 sends a
    // check byte that is right for its 23 digits, and only the length is wrong.
    const std::string record = "005837160041629500739148";
    const std::string nul24(24, '\0');
    // Tests 1 to 5 break a single command frame: one tilde, an unlisted command, a wrong, zero or
    // absent last byte. Tests 6 to 9 break data blocks and therefore need two sends, a record and
    // the block of NULs that ends the accounts. In test 9 the record is sound and the ending block
    // is one byte short.
    const std::vector<std::string> expected[] = {
        {Hex("7E 41 3F")},
        {Hex("7E 7E 37 37")},
        {Hex("7E 7E 41 6E")},
        {Hex("7E 7E 00")},
        {Hex("7E 7E 41")},
        {record.substr(0, 23) + "\x3B", nul24 + '\0'},
        {record + "X", nul24 + "X"},
        {record, nul24},
        {record + "\x03", std::string(24, '\0')},
    };
    for (int t = 1; t <= 9; ++t) {
        const KeywardenFault f = KeywardenFaultTest(t);
        EXPECT_EQ(f.sends, expected[t - 1]) << "test " << t;
        // Data blocks are expected only after command B, so the tests that send them must request
        // the account transfer first.
        EXPECT_EQ(f.afterAccountRequest, t >= 6) << "test " << t;
    }
    EXPECT_EQ(KeywardenFaultTest(9).logLine, "<< TEST10: too few data terminator bytes >>");
}

TEST(KeywardenReplies, StatusLinesAndFields)
{
    // The status is the third character, after the two tildes. The last character stands in the
    // place of the check byte and does not affect these texts.
    EXPECT_EQ(KeywardenStatusLine("~~1x"), "KEYWARDEN RESPONDED WITH OK");
    EXPECT_EQ(KeywardenStatusLine("~~0x"), "KEYWARDEN RESPONDED WITH ERROR!");
    EXPECT_EQ(KeywardenStatusLine("~~2x"), "KEYWARDEN RESPONDED WITH 2!");
    EXPECT_EQ(KeywardenStatusLine("~~Qx"), "UNKNOWN KEYWARDEN RESPONSE CHAR: Q");
    // The field readers know no third status.
    EXPECT_EQ(KeywardenReaderStatusLine("~~2x"), "UNKNOWN KEYWARDEN RESPONSE CHAR: 2");
    EXPECT_EQ(KeywardenStatusCode("~~2x"), 2);
    EXPECT_EQ(KeywardenStatusCode("~~Qx"), -1);
    // The fields have fixed places after the status: six characters of version, then four of
    // serial number. The "9z" behind them is left out.
    EXPECT_EQ(KeywardenVersionLines("~~1V01.23S0429z"),
              (std::vector<std::string>{" VERSION = V01.23", " SERIAL# = S042"}));
    EXPECT_EQ(KeywardenSettingsLines("~~1ABCDEFGHIJz"), (std::vector<std::string>{" SETTINGS = ABCDEFGHIJ"}));
    // A short reply gives what it holds.
    EXPECT_EQ(KeywardenVersionLines("~~1V0"), (std::vector<std::string>{" VERSION = V0", " SERIAL# = "}));
}

// A lock that answers each frame with the next status of its list, then stays silent.
std::function<std::vector<std::string>(const std::string&)> Lock(std::vector<std::string> answers)
{
    // std::function copies its callable, so the position is shared through a pointer: every copy
    // goes on from the same place in the list. The pointer also lets the non-mutable lambda
    // advance it.
    auto it = std::make_shared<size_t>(0);
    return [answers, it](const std::string&) -> std::vector<std::string> {
        if (*it >= answers.size())
            return {};
        // The "c" fills the place of the check byte. Without it the reply would have three bytes
        // and count as too short.
        return {"~~" + answers[(*it)++] + "c"};
    };
}

std::function<std::vector<std::string>(const std::string&)> AlwaysOk()
{
    // This lock never refuses and never falls silent, so a loop that runs until a refusal needs
    // another way to end.
    return [](const std::string&) { return std::vector<std::string>{"~~1c"}; };
}

TEST(KeywardenExchange, AllOkAccountSendIsTenFramesEachAnswered)
{
    ScriptedLine line;
    line.peer = AlwaysOk();
    SendKeywardenAccountRecords(line);

    // Attention, command B, seven records and the end block make ten. Stopping here on a mismatch
    // keeps the indexes below inside the list.
    ASSERT_EQ(line.sends.size(), 10u);
    EXPECT_EQ(line.sends[0], Hex("7E 7E 3F 3F"));
    EXPECT_EQ(line.sends[1], Hex("7E 7E 42 42"));
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(line.sends[size_t(r) + 1], KeywardenBlock(KeywardenAccountRecord(r)));
    EXPECT_EQ(line.sends[9], std::string(25, '\0'));
    EXPECT_EQ(line.CountLogged("RESPONSE:"), 10);
    EXPECT_EQ(line.CountLogged("KEYWARDEN RESPONDED WITH OK"), 10);
    // Seven records and the end block.
    EXPECT_EQ(line.CountLogged("<< SEND KEYWARDEN DATA 24 bytes + checksum >>"), 8);
    // Each frame: SENDING:, its dump, the send; each reply: RESPONSE:, its dump, the status.
    const std::vector<std::string> head = {
        "LOG << SEND ~~?(cksum) >>", "LOG SENDING:", "DUMP " + line.sends[0], "TX " + line.sends[0],
        "LOG RESPONSE:", "DUMP ~~1c", "LOG KEYWARDEN RESPONDED WITH OK",
        "LOG << BEGIN SEND KEYWARDEN ACCT DATA (COMMAND B: n ACCOUNTS) >>"};
    EXPECT_EQ(std::vector<std::string>(line.trace.begin(), line.trace.begin() + 8), head);
}

TEST(KeywardenExchange, RefusalPartWayStopsTheBlocks)
{
    ScriptedLine line;
    line.peer = Lock({"1", "1", "1", "1", "0"});   // attention, B, record 1, record 2, refuses record 3
    SendKeywardenAccountRecords(line);
    // After the refusal neither records 4 to 7 nor the end block may go out.
    ASSERT_EQ(line.sends.size(), 5u);
    EXPECT_EQ(line.sends[4], KeywardenBlock(KeywardenAccountRecord(3)));
    EXPECT_EQ(line.trace.back(), "LOG KEYWARDEN RESPONDED WITH ERROR!");
}

TEST(KeywardenExchange, NoReplyAtTheOpeningSendsNothingMalformed)
{
    for (int t = 1; t <= 9; ++t) {
        ScriptedLine line;
        RunKeywardenFaultTest(line, t);
        // The malformed frame is held back until the lock has answered the attention frame, so a
        // silent lock sees just that one.
        EXPECT_EQ(line.sends, std::vector<std::string>{Hex("7E 7E 3F 3F")}) << "test " << t;
        EXPECT_EQ(line.trace.back(), "LOG INVALID RESPONSE DETECTED: 0 BYTES");
        EXPECT_LE(line.ms, 2100);   // about two seconds of polls
    }
}

TEST(KeywardenExchange, FaultTestsAfterAnOkOpening)
{
    ScriptedLine quick;
    quick.peer = AlwaysOk();
    RunKeywardenFaultTest(quick, 3);
    EXPECT_EQ(quick.sends, (std::vector<std::string>{Hex("7E 7E 3F 3F"), Hex("7E 7E 41 6E")}));
    EXPECT_TRUE(quick.Logged("<< TEST3: INVALID CHECKSUM (COMMAND A) >>"));

    ScriptedLine blocks;
    blocks.peer = AlwaysOk();
    RunKeywardenFaultTest(blocks, 8);
    ASSERT_EQ(blocks.sends.size(), 4u);
    EXPECT_EQ(blocks.sends[1], Hex("7E 7E 42 42"));
    // Test 8 leaves out the check byte, so the ending block has 24 NULs instead of 25.
    EXPECT_EQ(blocks.sends[3], std::string(24, '\0'));
    EXPECT_EQ(blocks.CountLogged("<< TEST8: no data checksum >>"), 2);
}

TEST(KeywardenExchange, ShortReplyTimesOutAndStaysForTheReceivePoll)
{
    ScriptedLine line;
    line.peer = [](const std::string&) { return std::vector<std::string>{"~~1"}; };
    SendKeywardenAttention(line);
    const KeywardenResult r = WaitForKeywardenResponse(line);
    EXPECT_FALSE(r.ok);
    // The third byte is already a "1", but a reply below four bytes is not interpreted: the status
    // stays -1 and the bytes are left unread.
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(line.trace.back(), "LOG INVALID RESPONSE DETECTED: 3 BYTES");
    EXPECT_EQ(line.Unread(), "~~1");
}

TEST(KeywardenExchange, LongerReplyIsAlsoShownAsReceivedData)
{
    struct Row {
        std::string reply;
        bool ok;
        int status;
        bool shown;
    } rows[] = {
        {"~~1c", true, 1, false},
        {"~~1c!", true, 1, true},
        {"~~2c", false, 2, false},
        {"~~0c", false, 0, false},
    };
    for (const auto& row : rows) {
        ScriptedLine line;
        line.peer = [&](const std::string&) { return std::vector<std::string>{row.reply}; };
        // The content does not matter; a send is what makes the peer answer.
        line.Send("x");
        const KeywardenResult r = WaitForKeywardenResponse(line);
        EXPECT_EQ(r.ok, row.ok) << row.reply;
        EXPECT_EQ(r.status, row.status) << row.reply;
        // Four bytes are a complete reply. With a fifth the status is still taken, and the whole
        // reply, not just the surplus, goes to the receive display.
        EXPECT_EQ(line.trace.back() == "RX " + row.reply, row.shown) << row.reply;
    }
}

TEST(KeywardenExchange, ResponseTextIsTheWholeReplyOrEmpty)
{
    ScriptedLine line;
    line.peer = [](const std::string&) { return std::vector<std::string>{"0123456789"}; };
    line.Send("T");
    EXPECT_EQ(WaitForResponseText(line), "0123456789");
    EXPECT_EQ(line.trace.back(), "DUMP 0123456789");
    // The first call consumed the reply, so a second one finds nothing and times out.
    EXPECT_EQ(WaitForResponseText(line), "");
    EXPECT_EQ(line.trace.back(), "LOG INVALID RESPONSE DETECTED: 0 BYTES");
}

TEST(KeywardenExchange, FieldReaderOkErrorAndUnknown)
{
    auto run = [](const std::string& answer) {
        ScriptedLine line;
        line.peer = [answer](const std::string& sent) {
            // Only command A gets the answer under test; the attention frame before it needs an
            // OK, or the version request would not be sent. The answer is captured by value
            // because the returned line still carries this callback.
            return std::vector<std::string>{sent == KeywardenFrame('A') ? answer : "~~1c"};
        };
        GetKeywardenVersion(line);
        return line;
    };
    ScriptedLine ok = run("~~1V01.23S042z");
    EXPECT_EQ(std::vector<std::string>(ok.trace.end() - 3, ok.trace.end()),
              (std::vector<std::string>{"LOG KEYWARDEN RESPONDED WITH OK", "LOG  VERSION = V01.23",
                                        "LOG  SERIAL# = S042"}));
    ScriptedLine error = run("~~0V01.23S042z");
    EXPECT_EQ(error.trace.back(), "LOG KEYWARDEN RESPONDED WITH ERROR!");
    ScriptedLine two = run("~~2V01.23S042z");
    EXPECT_EQ(two.trace.back(), "LOG UNKNOWN KEYWARDEN RESPONSE CHAR: 2");
    // The field reader hands nothing to the receive display.
    for (const auto& t : ok.trace)
        EXPECT_NE(t.rfind("RX ", 0), 0u) << t;
}

TEST(KeywardenExchange, TransactionRunEndsAtTheFirstRefusal)
{
    ScriptedLine line;
    line.peer = Lock({"1", "1", "1", "1", "0"});
    GetKeywardenTransactions(line, 'C');
    // The first "1" goes to the attention frame, the next three to requests, and the "0" refuses
    // the fourth request. The log announces the run once, not per request.
    EXPECT_EQ(std::count(line.sends.begin(), line.sends.end(), Hex("7E 7E 43 43")), 4);
    EXPECT_EQ(line.CountLogged("<< SEND ~~C(cksum) (Request Transactions) >>"), 1);
}

TEST(KeywardenExchange, AlwaysOkLockNoLongerHangsTheConsole)
{
    ScriptedLine limited;
    limited.peer = AlwaysOk();
    // With no refusal to end the run, the third argument does: five requests, then a log line
    // naming the limit.
    GetKeywardenTransactions(limited, 'G', 5);
    EXPECT_EQ(std::count(limited.sends.begin(), limited.sends.end(), Hex("7E 7E 47 47")), 5);
    EXPECT_EQ(limited.trace.back(), "LOG << TRANSACTION REQUESTS STOPPED AT THE LIMIT OF 5 >>");

    ScriptedLine stopped;
    stopped.peer = AlwaysOk();
    // Three sends are the attention frame and two requests, which is why the log says 2.
    stopped.stop = [&] { return stopped.sends.size() >= 3; };
    GetKeywardenTransactions(stopped, 'C');
    EXPECT_EQ(stopped.sends.size(), 3u);
    EXPECT_EQ(stopped.trace.back(), "LOG << TRANSACTION REQUESTS STOPPED BY THE OPERATOR AFTER 2 >>");
}

TEST(KeywardenExchange, RefusedPanelBlockStopsTheRest)
{
    ScriptedLine line;
    line.peer = Lock({"1", "1", "1", "1", "0"});   // attention, E, blocks 1 and 2, refuses block 3
    SendKeywardenPanelText(line);
    ASSERT_EQ(line.sends.size(), 5u);
    EXPECT_EQ(line.sends[4], KeywardenBlock(KeywardenPanelBlock(3)));
    // Chunk numbers count from 1, like the block numbers.
    EXPECT_TRUE(line.Logged("<< SEND PANEL DATA .. 24 bytes + chksum (chunk 3) >>"));
    EXPECT_FALSE(line.Logged("<< SEND PANEL DATA .. 24 bytes + chksum (chunk 4) >>"));
}

TEST(KeywardenExchange, SettingsExchange)
{
    ScriptedLine line;
    line.peer = AlwaysOk();
    SendKeywardenSettings(line, "12");
    // The text is filled up to ten characters before the check byte is computed, and the log shows
    // the filled text as well.
    EXPECT_EQ(line.sends, (std::vector<std::string>{Hex("7E 7E 3F 3F"), Hex("7E 7E 48 48"), "1200000000\x03"}));
    EXPECT_TRUE(line.Logged("<< SEND {Settings=1200000000}(cksum) >>"));
}

} // namespace
