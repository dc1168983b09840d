/*
 * Runs the printer test against a scripted printer and checks the requests sent, the outcome and
 * the box shown. An exchange goes from wake to set-up to status, and the test print follows only
 * when the status reports neither fault. Peer plays the printer by comparing each send with the
 * three request constants. HexPath puts the hex requests on the same ScriptedLine as the print
 * lines, so its sends show both in order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/BluetoothPrinter.h"
#include "devtools/ConsoleText.h"
#include "devtools/ScriptedLine.h"
#include "support/Fakes.h"

namespace {

using Lines = std::vector<std::string>;

// Written out apart from the request functions, so that the first test can compare the two; Peer
// also matches sends against these exact bytes.
const std::string kWake = Hex("1B 4B 01");
const std::string kSetup = Hex("1B 48 0A 00");
const std::string kStatus = Hex("1B 1B 02 1B 7B 53 54 3F 7D 1B 1B 01");

std::string Status(char at15, char at19)
{
    // Positions are counted from 1, so at15 lands at index 14 and at19 at index 18. U in the first
    // means lever up, N in the second no paper, and 0 neither.
    std::string s(38, '0');
    s[14] = at15;
    s[18] = at19;
    return s;
}

// A printer: answers to the wake, to each set-up try and to each status try in turn (an empty
// list for a try: silent).
struct Printer {
    Lines wake;
    std::vector<Lines> setup;
    std::vector<Lines> status;
};

// The console's hex path on a scripted line: the text converted and sent.
HexSend HexPath(ScriptedLine& line)
{
    // The line is held by reference and must outlive the returned function.
    return [&line](const std::string& hexText) { line.Send(HexTextToBytes(hexText).bytes); };
}

std::function<Lines(const std::string&)> Peer(Printer p)
{
    // Shared so that copies of the returned function use up one list of tries instead of each
    // starting afresh.
    auto state = std::make_shared<Printer>(std::move(p));
    return [state](const std::string& sent) -> Lines {
        auto next = [](std::vector<Lines>& tries) {
            // A used-up list stays silent at every further try, while an empty entry is silent for
            // its own try only.
            if (tries.empty())
                return Lines{};
            Lines a = tries.front();
            tries.erase(tries.begin());
            return a;
        };
        if (sent == kWake)
            return state->wake;
        if (sent == kSetup)
            return next(state->setup);
        if (sent == kStatus)
            return next(state->status);
        return {};
    };
}

TEST(BtPrinter, RequestsAndStatusParser)
{
    EXPECT_EQ(BtPrinterWakeRequest(), "1B 4B 01");
    EXPECT_EQ(BtPrinterSetupRequest(), "1B 48 0A 00");
    EXPECT_EQ(BtPrinterStatusRequest(), "1B 1B 02   1B 7B 53 54 3F 7D  1B 1B 01");
    EXPECT_EQ(HexTextToBytes(BtPrinterWakeRequest()).bytes, kWake);
    EXPECT_EQ(HexTextToBytes(BtPrinterSetupRequest()).bytes, kSetup);
    // The double and triple spaces in the status text must vanish in the conversion for the bytes
    // to match.
    EXPECT_EQ(HexTextToBytes(BtPrinterStatusRequest()).bytes, kStatus);
    EXPECT_EQ(BtPrinterTestPrint().Sends(),
              (Lines{"1234567890123456789012345\r", "1. THIS IS A TEST\r", "2. \r", "\r", "\r", "\r", "\r"}));
    EXPECT_FALSE(ParseBtPrinterStatus(std::string(37, '0')));
    EXPECT_FALSE(ParseBtPrinterStatus(std::string(39, '0')));
    const auto both = ParseBtPrinterStatus(Status('U', 'N'));
    ASSERT_TRUE(both);
    EXPECT_TRUE(both->leverUp);
    EXPECT_TRUE(both->noPaper);
}

TEST(BtPrinter, Exchanges)
{
    const std::string ok = Status('0', '0');
    // The wake goes out once, set-up and status up to three times each. Chunks of 10, 20 and 8
    // characters make up the 38 of a full status, so one request is enough; 39 characters are
    // rejected and the status is asked for again. With both faults present the lever wins and one
    // box appears.
    const struct {
        const char* name;
        Printer printer;
        BtPrinterOutcome outcome;
        Lines requests;   // what went out before any test print
        const char* box;
    } rows[] = {
        {"silent printer", {}, BtPrinterOutcome::NoAnswer, {kWake}, kBtCheckPrinter},
        {"set-up on the second try", {{"\x04"}, {{}, {"\x04"}}, {{ok}}}, BtPrinterOutcome::Printed,
         {kWake, kSetup, kSetup, kStatus}, nullptr},
        {"set-up never", {{"\x04"}, {}, {}}, BtPrinterOutcome::NoAnswer, {kWake, kSetup, kSetup, kSetup},
         kBtCheckPrinter},
        {"04 with more is no ack", {{"\x04\x04"}, {}, {}}, BtPrinterOutcome::NoAnswer, {kWake}, kBtCheckPrinter},
        {"status in three chunks", {{"\x04"}, {{"\x04"}}, {{ok.substr(0, 10), ok.substr(10, 20), ok.substr(30)}}},
         BtPrinterOutcome::Printed, {kWake, kSetup, kStatus}, nullptr},
        {"status too long, then right", {{"\x04"}, {{"\x04"}}, {{ok + "X"}, {ok}}}, BtPrinterOutcome::Printed,
         {kWake, kSetup, kStatus, kStatus}, nullptr},
        {"lever up and no paper", {{"\x04"}, {{"\x04"}}, {{Status('U', 'N')}}}, BtPrinterOutcome::LeverUp,
         {kWake, kSetup, kStatus}, kBtLeverUp},
        {"no paper", {{"\x04"}, {{"\x04"}}, {{Status('0', 'N')}}}, BtPrinterOutcome::NoPaper,
         {kWake, kSetup, kStatus}, kBtNoPaper},
        {"status never", {{"\x04"}, {{"\x04"}}, {}}, BtPrinterOutcome::NoAnswer,
         {kWake, kSetup, kStatus, kStatus, kStatus}, kBtCheckPrinter},
    };
    for (const auto& r : rows) {
        ScriptedLine line;
        FakePrompts prompts;
        line.peer = Peer(r.printer);
        if (r.box)
            prompts.AnswerOk();
        EXPECT_EQ(RunBtPrinterTest(line, prompts, HexPath(line)), r.outcome) << r.name;
        Lines expected = r.requests;
        if (r.outcome == BtPrinterOutcome::Printed)
            for (const auto& s : BtPrinterTestPrint().Sends())
                expected.push_back(s);
        EXPECT_EQ(line.sends, expected) << r.name;
        EXPECT_EQ(prompts.boxTexts(), r.box ? Lines{r.box} : Lines{}) << r.name;
        // Bounded: the whole run stays within its tries (2 s, 3 x 2 s, 3 x 5 s and the pauses).
        EXPECT_LE(line.ms, 2000 + 6000 + 15000 + 100) << r.name;
    }
}

TEST(BtPrinter, ChunksAreLoggedWithTheirCycleAndShown)
{
    ScriptedLine line;
    FakePrompts prompts;
    line.peer = Peer({{"\x04"}, {{"\x04"}}, {{Status('U', '0')}}});
    prompts.AnswerOk();   // the lever is up
    RunBtPrinterTest(line, prompts, HexPath(line));
    EXPECT_EQ(Lines(line.trace.begin(), line.trace.begin() + 3), (Lines{"TX " + kWake, "LOG incount = 1", "RX \x04"}));

    // No peer is set, so the wake goes unanswered. The box does not enter the trace, so the log
    // line is its last entry.
    ScriptedLine silent;
    prompts.AnswerOk();   // no answer
    RunBtPrinterTest(silent, prompts, HexPath(silent));
    EXPECT_EQ(silent.trace.back(), "LOG NO ANSWER FROM THE PRINTER TO THE WAKE REQUEST");
}

} // namespace
