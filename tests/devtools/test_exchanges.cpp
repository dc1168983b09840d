/*
 * Runs the console's small port exchanges against a scripted line that keeps its own millisecond
 * clock. Each test gives the line a peer, which sees what the exchange sends and schedules answers
 * some milliseconds later, or stays silent. The exchange then runs to its end, and the test reads
 * back what was written, logged or shown, picked by kind. Time passes on the scripted clock, so
 * timeouts and measured delays can be compared as exact numbers.
 */
#include <gtest/gtest.h>

#include "devtools/RegisterExchanges.h"
#include "devtools/ScriptedPortLine.h"

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// The seven characters between "m" and the bar go unchanged into the preset: 0201505 becomes "E",
// 0201505 and the fixed tail 101. The \x1F\x02 pair between the two commands is written but gets
// no TX line in the log.
TEST(MThenE, SendsThePresetTheRegisterReported)
{
    ScriptedPortLine line;
    line.peer = [&](const std::string& b) {
        if (b == "m")
            line.Answer("m0201505|", 40);
        else if (b[0] == 'E')
            line.Answer("E|", 30);
    };
    MThenE(line);
    EXPECT_EQ(line.Of({"write"}), (Lines{"m", "\x1F\x02", "E0201505101"}));
    EXPECT_EQ(line.Logs(), (Lines{"", "", "TX 1 byte: m", "RX 9 bytes: m0201505|", "", "TX 11 bytes: E0201505101",
                                  "RX 2 bytes: E|", "", "'m E' TEST COMPLETE"}));
}

TEST(MThenE, FallsBackToTheFixedPreset)
{
    // No "|" within 4 seconds, or fewer than seven characters before it.
    for (const std::string answer : {"m01", "m12|"}) {
        ScriptedPortLine line;
        // Stays at -1 unless the "E" command is seen, so a preset that was not sent cannot pass
        // for one sent at time 0.
        std::int64_t eSentAt = -1;
        line.peer = [&](const std::string& b) {
            if (b == "m")
                line.Answer(answer, 10);
            else if (b[0] == 'E')
                eSentAt = line.ms;
        };
        MThenE(line);
        EXPECT_EQ(line.Of({"write"}).back(), "E0101000101") << answer;
        // Entry 3 is the reply to "m" and entry 6 the reply to "E", the same places as in the full
        // log above.
        EXPECT_EQ(line.Logs()[3], "RX " + std::to_string(answer.size()) + " bytes: " + answer);
        EXPECT_EQ(line.Logs()[6], "RX 0 bytes: ");
        // Without a bar the whole 4 seconds pass before the preset is sent. "m12|" ends the wait
        // at its bar, so no time is claimed for it.
        if (answer == "m01") {
            EXPECT_EQ(eSentAt, 4000);
        }
    }
}

TEST(MThenE, SecondReplyEndsAtABarAfterTheFirst)
{
    ScriptedPortLine line;
    line.peer = [&](const std::string& b) {
        if (b == "m") {
            // The reply comes in two pieces, and the exchange has to join them until the bar
            // arrives.
            line.Answer("m0201", 10);
            line.Answer("505|", 20);
        } else if (b[0] == 'E') {
            line.Answer("E0", 10);
            line.Answer("2|", 20);
            // Comes after the bar at 20 ms, so it must not appear in the logged reply.
            line.Answer("late", 30);
        }
    };
    MThenE(line);
    EXPECT_EQ(line.Logs()[3], "RX 9 bytes: m0201505|");
    EXPECT_EQ(line.Logs()[6], "RX 4 bytes: E02|");
}

TEST(TildeS, Replies)
{
    struct Case {
        std::string reply;
        Lines logs;
        Lines sent;
    };
    // The clock digits are sent just when the reply is exactly "s". "s!" contains it but has more,
    // which is logged as a miss; a capital "S" gets neither message; silence has its own.
    const Case cases[] = {
        {"s", {"SENDING: ~s", "RECIEVED: s", "Continue! s was found!", "SENDING: 261207090503"}, {"~s", "261207090503"}},
        {"s!", {"SENDING: ~s", "RECIEVED: s!", "Cannot continue, s was missed"}, {"~s"}},
        {"S", {"SENDING: ~s", "RECIEVED: S"}, {"~s"}},
        {"", {"SENDING: ~s", "No response ... :("}, {"~s"}},
    };
    for (const auto& c : cases) {
        ScriptedPortLine line;
        line.peer = [&](const std::string& b) {
            // The check for an empty reply is needed: substr(1) on an empty string throws.
            if (b == "~s" && !c.reply.empty()) {
                line.Answer(c.reply.substr(0, 1), 150);
                line.Answer(c.reply.substr(1), 160);   // within the 20 ms the rest is given
            }
        };
        TildeSExchange(line);
        EXPECT_EQ(line.Logs(), c.logs) << c.reply;
        EXPECT_EQ(line.Of({"send"}), c.sent) << c.reply;
    }
}

namespace {

// A register for the set-clock timing test: echoes "w" after `echoMs`, answers the digits
// after `answerMs`; a negative time never comes.
void TimedRegister(ScriptedPortLine& line, int echoMs, int answerMs)
{
    // The times are captured by value because this function has returned by the time the peer
    // runs. The line is captured by reference, which holds since the line itself owns the peer.
    line.peer = [&line, echoMs, answerMs](const std::string& b) {
        if (b == "w" && echoMs >= 0)
            line.Answer("w", echoMs);
        else if (b != "w" && answerMs >= 0)
            line.Answer("ok", answerMs);
    };
}

} // namespace

TEST(SetClockTiming, EchoesButNeverAnswers)
{
    ScriptedPortLine line;
    TimedRegister(line, 3, -1);
    TestSetClockTiming(line);
    const Lines logs = line.Logs();
    // Twenty trials with two texts each, the "w" and then the digits.
    EXPECT_EQ(line.Of({"text"}).size(), 40u);
    EXPECT_EQ(line.Of({"text"})[1], "2612070905");
    EXPECT_EQ(logs[0], "ECHO: w");
    EXPECT_EQ(logs[1], "TRIAL #1, ECHO IN 3");
    // 999 and 0 are the starting values of the minimum and maximum, and they stay as they are as
    // long as no answer is measured.
    EXPECT_EQ(logs[2], "TRIAL #1, NO RESPONSE #1, MIN-RESPONSE:999, MAX-RESPONSE:0");
    EXPECT_EQ(logs[logs.size() - 3], "TRIAL #20, NO RESPONSE #20, MIN-RESPONSE:999, MAX-RESPONSE:0");
    EXPECT_EQ(logs[logs.size() - 2], "w TRIALS: 20, NO ECHOS: 0, MIN-ECHO:3, MAX-ECHO:3");
    EXPECT_EQ(logs.back(), "w TRIALS: 20, NO RESPONSES: 20, MIN-RESPONSE:999, MAX-RESPONSE:0");
}

TEST(SetClockTiming, SilentPort)
{
    ScriptedPortLine line;
    TestSetClockTiming(line);
    Lines expected;
    for (int n = 1; n <= 20; ++n)
        expected.push_back("TRIAL #" + std::to_string(n) + ", NO ECHO #" + std::to_string(n) +
                           ", MIN-ECHO:999, MAX-ECHO:0");
    expected.push_back("w TRIALS: 20, NO ECHOS: 20, MIN-ECHO:999, MAX-ECHO:0");
    // Without an echo the digits are not sent, so no response was awaited and none counts as
    // missing. That is why this total is 0 and not 20.
    expected.push_back("w TRIALS: 20, NO RESPONSES: 0, MIN-RESPONSE:999, MAX-RESPONSE:0");
    EXPECT_EQ(line.Logs(), expected);
    EXPECT_EQ(line.Of({"text"}), Lines(20, "w"));
}

TEST(SetClockTiming, EchoesAndAnswersEveryTime)
{
    ScriptedPortLine line;
    int trial = 0;
    // Echo at once (one poll) or after 7 ms; answers after 12 ms, or 2 ms on odd trials.
    line.peer = [&](const std::string& b) {
        // The trial number advances on "w" alone, so the digits that follow are answered under the
        // same number.
        if (b == "w")
            line.Answer("w", ++trial % 2 ? 0 : 7);
        else
            line.Answer("ok", trial % 2 ? 2 : 12);
    };
    TestSetClockTiming(line);
    const Lines logs = line.Logs();
    // The run goes on to 100 trials when all succeed, against 20 when all fail. Trial 100 is even,
    // hence the 12 ms.
    EXPECT_EQ(logs[logs.size() - 3], "TRIAL #100, RESPONSE IN 12");
    // An echo that is there at once still costs one poll, so the smallest time is 1 and not 0.
    EXPECT_EQ(logs[logs.size() - 2], "w TRIALS: 100, NO ECHOS: 0, MIN-ECHO:1, MAX-ECHO:7");
    EXPECT_EQ(logs.back(), "w TRIALS: 100, NO RESPONSES: 0, MIN-RESPONSE:2, MAX-RESPONSE:12");
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "RESPONSE: ok"), 100);
}

TEST(InfiniteJ, AlternatesRegistersUntilStopJ)
{
    ScriptedPortLine line;
    InfiniteJ loop;
    int passes = 0;
    line.peer = [&](const std::string& b) {
        if (b == "J") {
            // The s suffix keeps the zero byte; a plain literal would end after the first
            // character.
            line.Answer("\x21\x00\x01\x23\x45"s, 8);
            if (++passes == 3)
                loop.Stop();   // pressed while the third pass waits
        }
    };
    loop.Run(line);
    EXPECT_FALSE(loop.Running());
    // Each pass releases the line, selects a register and sends "J". The third pass is completed
    // although Stop came during it, and its reply is still shown.
    EXPECT_EQ(line.Of({"send"}),
              (Lines{"\xFF", "\x1F\x02", "J", "\xFF", "\x1F\x03", "J", "\xFF", "\x1F\x02", "J"}));
    EXPECT_EQ(line.Of({"shown"}), Lines(3, "\x21\x00\x01\x23\x45"s));
    // The next run goes on alternating where this one stopped.
    passes = 2;
    loop.Run(line);
    // The line keeps what the first run sent, entries 0 to 8. Entry 9 is the release byte of the
    // new run and entry 10 its select, now register 3 because the first run ended on 2.
    EXPECT_EQ(line.Of({"send"})[10], "\x1F\x03");
}

TEST(InfiniteJ, ReplyBeginningWithHEndsTheLoop)
{
    ScriptedPortLine line;
    InfiniteJ loop;
    int passes = 0;
    bool runningDuringPass = false;
    // Samples the state while the window runs, the only time the test can look inside the loop.
    line.onWindow = [&] { runningDuringPass = runningDuringPass || loop.Running(); };
    line.peer = [&](const std::string& b) {
        // The first pass gets an ordinary reply and goes on; the second gets "H" and must be the
        // last.
        if (b == "J")
            line.Answer(++passes == 2 ? "H" : "x", 4);
    };
    loop.Run(line);
    EXPECT_TRUE(runningDuringPass);
    EXPECT_EQ(passes, 2);
    // Nothing runs any more, so the console may close.
    EXPECT_FALSE(loop.Running());
}

TEST(InfiniteJ, PressWhileRunningDoesNothing)
{
    ScriptedPortLine line;
    InfiniteJ loop;
    int nested = 0;
    // The window callback plays a user who presses the button again during the run. The counter
    // limits this to the first callback, and Stop then ends the outer loop.
    line.onWindow = [&] {
        if (nested++ == 0)
            loop.Run(line);   // returns at once
        loop.Stop();
    };
    loop.Run(line);
    const Lines sent = line.Of({"send"});
    // One "J" shows that the nested press started no exchange of its own.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "J"), 1);
}
