/*
 * Runs the link-module functions against two scripted lines, one for the console's port and one
 * for the module's. A Bench plays the module: its peer callback sees each write, schedules the
 * answer after a delay and counts the position within the printed line. The tests then compare the
 * writes, the log lines and the state of both ports. Where the hand-back is checked, the console's
 * port has to close first and open again at the end.
 */
#include <gtest/gtest.h>

#include "devtools/LinkModule.h"
#include "devtools/ScriptedPortLine.h"

using Lines = std::vector<std::string>;

namespace {

// The console's own port and the link module on the second port. The module answers "P" with
// three bytes, echoes each character and answers the 25th with three more; `silentAt` names the
// wait it leaves unanswered (0 "P", n the n-th character's echo, 26 the bytes after the line).
struct Bench {
    ScriptedPortLine console, module;
    int silentAt = -1;
    int characters = 0;   // the number of the next character of the line, 0 before its "P"
    int prints = 0;       // "P" commands

    Bench()
    {
        module.open = false;
        module.peer = [this](const std::string& b) {
            if (characters == 0 && b == "P") {
                ++prints;
                if (silentAt != 0)
                    module.Answer("p!>", 20);
                characters = 1;
                return;
            }
            if (characters != silentAt)
                module.Answer(b, 5);
            // The 25th character gets two answers, its echo after 5 ms and the closing bytes after
            // 400; with silentAt 26 the echo still comes and just the closing bytes are withheld.
            if (characters == 25 && silentAt != 26)
                module.Answer("I|>", 400);
            // Back to 0 after the 25th character, so that the next P starts a new line and one
            // Bench can serve several prints.
            characters = characters == 25 ? 0 : characters + 1;
        };
    }
    // The console's port was closed and is open again, the module's closed.
    void ExpectHandedBack() const
    {
        EXPECT_EQ(console.Of({"close", "open"}).size(), 2u);
        EXPECT_EQ(console.events.front().kind, "close");
        EXPECT_TRUE(console.open);
        EXPECT_FALSE(module.open);
    }
};

} // namespace

TEST(LinkModule, PrintsTheLineOneEchoedCharacterAtATime)
{
    Bench bench;
    std::string text = "slowprint line 1";
    EXPECT_TRUE(NoDeliveryPrintLine(bench.console, bench.module, text));
    // The caller's string is padded in place: 16 characters plus 9 blanks make 25. The upper case
    // appears on the wire, while the string and the log keep the lower case.
    EXPECT_EQ(text, "slowprint line 1         ");
    Lines expected{"P"};
    for (char c : std::string("SLOWPRINT LINE 1         "))
        expected.push_back(std::string(1, c));
    EXPECT_EQ(bench.module.Of({"write"}), expected);
    EXPECT_EQ(bench.module.Logs(), (Lines{"Quorbit.Output = P", "P detected", "Sending 'slowprint line 1         '",
                                          "25 characters echo detected", "I echo detected"}));
    EXPECT_TRUE(bench.console.Logs().empty());
    bench.ExpectHandedBack();
}

TEST(LinkModule, LongLineIsCutBeforeAnythingIsWritten)
{
    Bench bench;
    std::string text = "abcdefghijklmnopqrstuvwxyz1234";
    EXPECT_TRUE(NoDeliveryPrintLine(bench.console, bench.module, text));
    EXPECT_EQ(text, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(bench.module.Wired(), "PABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(LinkModule, BytesWaitingBeforePAreDropped)
{
    Bench bench;
    bench.silentAt = 0;
    // As long as the real answer to P: if these three bytes were not dropped first, they could
    // pass for it and the time-out would not be reported.
    bench.module.Answer("old");
    std::string text = "x";
    EXPECT_FALSE(NoDeliveryPrintLine(bench.console, bench.module, text));
    EXPECT_EQ(bench.module.Logs().back(), "Quorbit time-out: no answer to P");
}

TEST(LinkModule, EveryWaitTimesOutAndHandsThePortBack)
{
    struct Case {
        int silentAt;
        std::string log;
        std::size_t written;   // "P" and the characters written before the time-out
    };
    // Silence at character n comes after P and n characters were written, hence n + 1 bytes; 26 is
    // the wait after the full line, when P and 25 characters are already out.
    const Case cases[] = {
        {0, "Quorbit time-out: no answer to P", 1},
        {1, "Quorbit time-out: no echo of character 1", 2},
        {5, "Quorbit time-out: no echo of character 5", 6},
        {26, "Quorbit time-out: no answer after the line", 26},
    };
    for (const auto& c : cases) {
        Bench bench;
        bench.silentAt = c.silentAt;
        std::string text = "slowprint line 2";
        EXPECT_FALSE(NoDeliveryPrintLine(bench.console, bench.module, text)) << c.log;
        EXPECT_EQ(bench.module.Logs().back(), c.log);
        EXPECT_EQ(bench.module.Wired().size(), c.written) << c.log;
        bench.ExpectHandedBack();
    }
}

TEST(LinkModule, ModulePortThatWillNotOpen)
{
    Bench bench;
    bench.module.opens = false;
    std::string text = "x";
    EXPECT_FALSE(NoDeliveryPrintLine(bench.console, bench.module, text));
    EXPECT_TRUE(bench.module.Wired().empty());
    EXPECT_EQ(bench.module.Logs(), Lines{"Quorbit port did not open"});
    EXPECT_TRUE(bench.console.open);
}

TEST(LinkModule, WaitDropsOtherMessagesUntilX)
{
    Bench bench;
    bench.module.Answer("stale");
    bool scripted = false;
    bench.module.onWindow = [&] {
        // The exchange lets this run once, at the first window pass; without it each pass would
        // queue both messages again.
        if (!std::exchange(scripted, true)) {
            bench.module.Answer("ABC", 100);
            bench.module.Answer("X1", 30000);
        }
    };
    EXPECT_TRUE(WaitForMemoPostTicketIn(bench.console, bench.module));
    // The wait ends as X1 arrives, so a message 30 seconds in is still in time.
    EXPECT_EQ(bench.module.ms, 30000);
    bench.ExpectHandedBack();
}

TEST(LinkModule, WaitTimesOut)
{
    Bench bench;
    bench.module.Answer("ABC", 100);
    EXPECT_FALSE(WaitForMemoPostTicketIn(bench.console, bench.module));
    EXPECT_EQ(bench.module.Logs(), Lines{"Quorbit time-out: no X message"});
    bench.ExpectHandedBack();
}

TEST(LinkModule, SlsPrintTestPrintsFourLinesAfterTheSignal)
{
    Bench bench;
    bench.module.Answer("X", 50);
    SlsPrintTest(bench.console, bench.module);
    EXPECT_EQ(bench.prints, 4);
    EXPECT_EQ(bench.module.Wired().substr(26, 26), "PSLOWPRINT LINE 2         ");
    EXPECT_EQ(bench.module.Wired().substr(52, 26), "P" + std::string(25, ' '));

    // It stops at the first line that fails.
    Bench failing;
    failing.silentAt = 3;
    failing.module.Answer("X", 50);
    SlsPrintTest(failing.console, failing.module);
    EXPECT_EQ(failing.prints, 1);
    EXPECT_EQ(failing.module.Logs().back(), "Quorbit time-out: no echo of character 3");

    Bench silent;
    SlsPrintTest(silent.console, silent.module);
    EXPECT_TRUE(silent.module.Wired().empty());
}
