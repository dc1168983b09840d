/*
 * Checks the dialogue that loads two hose labels into a Kivo, first through the functions that
 * build the block and judge the replies, then end to end against a simulated register on a virtual
 * clock. An exchange asks for version and status, writes ~s, waits for the s to come back, writes
 * the twelve-character block and waits for that block followed by |. KivoRig holds one complete
 * setup, and its Send() runs one exchange and keeps the returned labels. Tests shape the outcome
 * beforehand with simulator faults, replaced answers or clock hooks, then compare the bytes
 * written, the messages and the boxes.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "CommandFixture.h"
#include "link/HoseLabels.h"
#include "sim/SimActionRows.h"

namespace {

const std::string CRLF = "\r\n";
// The version and status queries go out between these two bytes and kRelease, while ~s goes out
// bare, so the written bytes show which way a command took.
const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);
// What the typed ab and tank become: AB with four blanks, then TANK with two, twelve characters in
// all.
const std::string kBlock = "AB    TANK  ";

std::string TransmitFailed(const std::string& reason) { return "Transmit failed:" + CRLF + CRLF + reason; }

// A Kivo on the PC's line itself, version 413, idle, with the labels typed as ab and tank.
struct KivoRig : CommandRig {
    KivoRig()
    {
        // The label command is written with no select in front, so the simulated Kivo has to
        // answer without being routed.
        sim.behindSwitchModule = false;
        // The version text ends in a blank; with K-412 that blank is why the refusal below reads
        // with two blanks before Detected.
        sim.softwareVersion = "K-413 ";
    }
    // The two labels as typed, and the labels as sent once the checks passed.
    StageLabels typed{"ab", "tank"};
    std::optional<StageLabels> sent;
    // The code is 0 for refusals as well, so tests tell the outcomes apart by messages, boxes and
    // sent, which stays empty when the exchange stops before ~s is written.
    int Send()
    {
        const auto result = commands.SendHoseSelectionLabels({.progress = "ignored"}, typed.stage1, typed.stage2);
        sent = result.record;
        return result.code;
    }
};

// For tests that run a single exchange. The table tests build a KivoRig per row instead, so faults
// and replaced answers of one row cannot reach the next.
class HoseLabels : public ::testing::Test, public KivoRig {};

TEST(HoseLabelBlock, EachLabelCutOrFilledToSixThenUpperCased)
{
    EXPECT_EQ(HoseLabelsBlock("ab", "tank"), kBlock);
    // Cutting and filling work per label: abcdefgh loses gh, and x gets five blanks, so the second
    // label still starts at the seventh character.
    EXPECT_EQ(HoseLabelsBlock("abcdefgh", "x"), "ABCDEFX     ");
    // A leading blank is kept and counts towards the six, and the single byte E9 becomes C9, so
    // upper-casing must reach beyond ASCII.
    EXPECT_EQ(HoseLabelsBlock(" ab", "\xE9t\xE9"), " AB   \xC9T\xC9   ");
}

TEST(HoseLabelReplies, LabelCommandReply)
{
    struct Case {
        std::string reply;
        std::vector<std::string> lines;
        std::string refusal;
    };
    // An s at the end of the reply is accepted, even behind a NUL; an s with something after it
    // counts as missed, and a capital S as invalid. The strings holding a NUL are built with
    // explicit lengths, 2 and 10 + 2 = 12, since a plain literal would stop at the NUL.
    const std::vector<Case> table = {
        {"", {"No response ... :("}, "There was No Response by Kivo to Label Command!"},
        {"s", {"RECEIVED: s", "Continue ... 's' was found in response"}, ""},
        {std::string("\0s", 2), {std::string("RECEIVED: \0s", 12), "Continue ... 's' was found in response"}, ""},
        {"s!", {"RECEIVED: s!", "Cannot continue, s was missed"}, "Command Was Not Recieved by Kivo!"},
        {"S", {"RECEIVED: S"}, "Invalid Response by Kivo to Label Command!"},
    };
    for (const auto& c : table) {
        const KivoReplyCheck check = CheckLabelCommandReply(c.reply);
        EXPECT_EQ(check.lines, c.lines) << c.reply;
        EXPECT_EQ(check.refusal, c.refusal) << c.reply;
    }
}

TEST(HoseLabelReplies, LabelsReply)
{
    struct Case {
        std::string reply;
        std::string refusal;   // "" accepted
    };
    // The rows pin the order of the checks. A lone | has the right end but is refused for its
    // length, and the bare block of 12 is too short rather than incomplete. XY    ZZ    | has all
    // 13 bytes and the end mark, so it gets as far as the comparison with what was sent. A line
    // end after the mark does no harm.
    const std::vector<Case> table = {
        {kBlock + "|", ""},
        {kBlock + "|\r\n", ""},
        {kBlock + "#", "Incomplete Kivo Label Command Response: '" + kBlock + "#'"},
        {kBlock, "Too Few Bytes in Kivo Label Command Response (12)"},
        {"|", "Too Few Bytes in Kivo Label Command Response (1)"},
        {"XY    ZZ    |", "Verify Kivo Label Failed!! TX:'" + kBlock + "', RX:'XY    ZZ    |'"},
        {"", "No Kivo Label Command Response!"},
    };
    for (const auto& c : table) {
        const KivoReplyCheck check = CheckLabelsReply(kBlock, c.reply);
        EXPECT_EQ(check.refusal, c.refusal) << c.reply;
        // An empty reply leaves no lines at all, so the checks on the first and last line below
        // would have nothing to read.
        if (c.reply.empty()) {
            EXPECT_TRUE(check.lines.empty());
            continue;
        }
        ASSERT_FALSE(check.lines.empty());
        EXPECT_EQ(check.lines[0], "RECEIVED: '" + c.reply + "' ==> " + std::to_string(c.reply.size()) + " bytes");
        // Compares two truths: the closing line must be there when the reply is accepted and must
        // not be there when it is refused.
        EXPECT_EQ(check.lines.back() == "Kivo Label Command Response Valid, Command Complete.", c.refusal.empty());
    }
}

TEST_F(HoseLabels, WaitsForTheKivoInSlicesThatLetTheWindowRun)
{
    int longest = 0;
    // The hook sees the length of each sleep, so a single long one would show up in the maximum
    // even if the total wait were unchanged.
    fakes.clock.onSleep = [&](int ms) { longest = std::max(longest, ms); };
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(sim.store['s'], kBlock);
    EXPECT_LE(longest, 50);
}

TEST_F(HoseLabels, SendsTheBlockAfterSWithoutTheSwitchModule)
{
    EXPECT_EQ(Send(), 0);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(sim.Written(), kSelect1 + "~V" + kRelease + kSelect1 + "~J" + kRelease + "~s" + kBlock);
    EXPECT_EQ(sim.store['s'], kBlock);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->stage1, "AB    ");
    EXPECT_EQ(sent->stage2, "TANK  ");

    const std::vector<std::string> tail = {"Opening Port",
                                           "SENDING: ~s",
                                           "RECEIVED: s",
                                           "Continue ... 's' was found in response",
                                           "SENDING LABELS: " + kBlock,
                                           "RECEIVED: '" + kBlock + "|' ==> 13 bytes",
                                           "Kivo Label Command Response Valid, Command Complete.",
                                           "Closing Port"};
    const auto m = Messages();
    ASSERT_GE(m.size(), tail.size());
    // Compares just the last eight messages, because the queries log their own lines first. The
    // size check before it keeps the iterator from stepping back past the beginning.
    EXPECT_EQ(std::vector<std::string>(m.end() - std::ptrdiff_t(tail.size()), m.end()), tail);

    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.PortClaimed());
    EXPECT_FALSE(host.GetWorking());
    EXPECT_EQ(host.link.progress.front(), "");
    EXPECT_EQ(host.link.progress.back(), "");
    // The status query ran and parsed before the labels went out.
    EXPECT_NE(std::find_if(m.begin(), m.end(),
                           [](const std::string& line) { return line.starts_with("Dravin State: 100 = "); }),
              m.end());
}

// One way an exchange can be turned down. Besides the two forms named at its field, written may
// start with kSelect1; it then stands for the complete traffic, for rows that stop during the
// queries.
struct Refusal {
    const char* what;
    std::function<void(KivoRig&)> setup;
    std::string reason;
    std::string written;   // after the two queries; "-" when nothing at all was written
};

TEST(HoseLabelRefusals, EveryRefusalShowsItsReasonAndStillClosesThePort)
{
    const std::string queries = kSelect1 + "~V" + kRelease + kSelect1 + "~J" + kRelease;
    // Builds a setup that replaces what the simulator answers to s. The echo is left on, so the
    // exchange gets past ~s and fails on the labels reply.
    auto answer = [](std::string text) {
        return [text](KivoRig& r) {
            r.sim.commands['s'].answer = [text](SimRegister&, const std::string&) { return text; };
        };
    };
    // Rows follow the order of the exchange: typed labels, version, status, echo, labels reply.
    // Status 0x60 contains the 0x40 that alone means a pending ticket, yet delivery active is
    // reported, so that check must win. Without a status reply, ~J goes out six times inside one
    // select and release.
    const std::vector<Refusal> table = {
        {"stage 1 blanks", [](KivoRig& r) { r.typed.stage1 = "   "; }, "Stage 1 Label Required.", "-"},
        {"stage 2 empty", [](KivoRig& r) { r.typed.stage2 = ""; }, "Stage 2 Label Required.", "-"},
        {"busy", [](KivoRig& r) { r.host.link.working = true; }, "Unable to Determine Kivo Version.", "-"},
        {"version 412", [](KivoRig& r) { r.sim.softwareVersion = "K-412 "; },
         "Kivo Version 413+ required: K-412  Detected.", kSelect1 + "~V" + kRelease},
        {"no status", [](KivoRig& r) { r.sim.AddFault(Fault(SimFault::NoReply, 'J')); }, "Unable to Determine Kivo Status.",
         kSelect1 + "~V" + kRelease + kSelect1 + "~J~J~J~J~J~J" + kRelease},
        {"delivery active", [](KivoRig& r) { r.sim.statusByte = 0x60; },
         "Kivo Status = Delivery Active, Cannot Continue!", ""},
        {"ticket pending", [](KivoRig& r) { r.sim.statusByte = 0x40; },
         "Kivo Status = Ticket Pending, Cannot Continue!", ""},
        {"product flowing", [](KivoRig& r) { r.sim.statusByte = 0x10; },
         "Kivo Status = Product Flowing, Cannot Continue!", ""},
        {"no answer to s", [](KivoRig& r) { r.sim.AddFault(Fault(SimFault::NoReply, 's')); },
         "There was No Response by Kivo to Label Command!", "~s"},
        {"s missed", [](KivoRig& r) { KivoMissesLabelCommand(r.sim); }, "Command Was Not Recieved by Kivo!", "~s"},
        {"no s",
         [](KivoRig& r) {
             // With the echo on, an s would arrive along with the junk; switching it off leaves ?
             // as the whole answer.
             r.sim.commands['s'].echo = false;
             r.sim.AddFault({SimFault::JunkBeforeReply, 's', 1, 0, 0, "?"});
         },
         "Invalid Response by Kivo to Label Command!", "~s"},
        {"no labels reply", answer(""), "No Kivo Label Command Response!", "~s" + kBlock},
        {"labels without end mark", answer(kBlock), "Too Few Bytes in Kivo Label Command Response (12)",
         "~s" + kBlock},
        {"labels, other end", answer(kBlock + "#"), "Incomplete Kivo Label Command Response: '" + kBlock + "#'",
         "~s" + kBlock},
        {"other labels", answer("XY    ZZ    |"),
         "Verify Kivo Label Failed!! TX:'" + kBlock + "', RX:'XY    ZZ    |'", "~s" + kBlock},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        KivoRig t;
        row.setup(t);
        t.fakes.prompts.AnswerOk();
        EXPECT_EQ(t.Send(), 0);

        ASSERT_FALSE(t.fakes.prompts.calls.empty());
        const PromptCall& box = t.fakes.prompts.calls.back();
        EXPECT_EQ(box.text, TransmitFailed(row.reason));
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(LogText(box.title), t.fakes.app.title);

        // Three cases: nothing written, the complete traffic given by the row, or both queries
        // followed by the row's text. An empty text therefore means the exchange stopped right
        // after the status reply.
        if (row.written == "-") {
            EXPECT_TRUE(t.sim.Written().empty());
        } else if (row.written.rfind(kSelect1, 0) == 0) {
            EXPECT_EQ(t.sim.Written(), row.written);
        } else {
            EXPECT_EQ(t.sim.Written(), queries + row.written);
        }
        // Labels are rewritten only once the checks before the port have passed.
        const bool rewritten = row.written.rfind("~s", 0) == 0;
        EXPECT_EQ(t.sent.has_value(), rewritten);
        if (rewritten) {
            EXPECT_EQ(t.sent->stage2, "TANK  ");
        }

        // Holds for the rows that wrote nothing too, so the closing steps must run on each way
        // out.
        EXPECT_EQ(t.Messages().back(), "Closing Port");
        EXPECT_FALSE(t.port.IsOpen());
        EXPECT_FALSE(t.link.PortClaimed());
        EXPECT_EQ(t.host.link.progress.back(), "");
    }
}

// Both waits for the Kivo are 2 s, the first after a 5 ms settle once "~s" went out: an answer
// 1 ms before the end is taken, one 1 ms after it is no answer, on the virtual clock.
TEST(HoseLabelWaits, AnswerJustInTimeIsTakenJustTooLateIsNone)
{
    const struct {
        const char* what;
        SimFault late;
        int timeoutMs;   // from the write the wait waits on
        std::string refusal;
    } waits[] = {
        {"echo of s", SimFault::LateEcho, 5 + 2000, "There was No Response by Kivo to Label Command!"},
        {"labels reply", SimFault::LateReply, 2000, "No Kivo Label Command Response!"},
    };
    for (const auto& w : waits) {
        for (const bool inTime : {true, false}) {
            SCOPED_TRACE(std::string(w.what) + (inTime ? ", 1 ms before" : ", 1 ms after"));
            KivoRig t;
            // The delay is the limit in ms, one less or one more, times 1000: for the echo 2004 *
            // 1000 or 2006 * 1000, for the labels reply 1999 * 1000 or 2001 * 1000.
            t.sim.AddFault({w.late, 's', 1, 0, (w.timeoutMs + (inTime ? -1 : 1)) * SimTime(1000)});
            // A box appears just in the late case, so an answer is queued for that case alone.
            if (!inTime)
                t.fakes.prompts.AnswerOk();
            EXPECT_EQ(t.Send(), 0);
            EXPECT_EQ(t.HasMessage("Kivo Label Command Response Valid, Command Complete."), inTime);
            EXPECT_EQ(t.BoxTexts(), inTime ? std::vector<std::string>{}
                                           : std::vector<std::string>{TransmitFailed(w.refusal)});
        }
    }
}

TEST_F(HoseLabels, NoCommandCanUseThePortWhileTheKivoIsAnswering)
{
    bool pressed = false;
    // Plays a user pressing two other buttons at the moment ~s is the last thing written, that is,
    // between the command and its labels. The flag is set before the calls, so events run from
    // inside them cannot start the presses again.
    fakes.clock.onDoEvents = [&] {
        const std::string w = sim.Written();
        if (!pressed && w.size() >= 2 && w.compare(w.size() - 2, 2, "~s") == 0) {
            pressed = true;
            commands.PrintDuplicate({.checkVersion = false});
            commands.SendTotalizer({.progress = "Sending Totalizer"}, "1");
        }
    };
    EXPECT_EQ(Send(), 0);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(Logged("System busy in PrintDuplicate()"));
    EXPECT_TRUE(Logged("System busy in SendTotalizer()"));
    // The last 14 bytes are ~s and the block of 12; a byte from either pressed command would have
    // split them.
    EXPECT_EQ(sim.Written().substr(sim.Written().size() - 14), "~s" + kBlock);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(HoseLabels, RefusedWhileAnotherExchangeHoldsThePortWithoutClosingIt)
{
    // Reached from inside another exchange's wait: its queries are refused and its port stays open.
    ASSERT_TRUE(link.SetPort(true));
    // The claim, not the open port, is what makes the queries answer that the system is busy.
    ASSERT_TRUE(link.ClaimPort("GetAllFromDravin"));
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send(), 0);
    EXPECT_TRUE(Logged("System busy in GetDravinVersion()"));
    EXPECT_EQ(BoxTexts().back(), TransmitFailed("Unable to Determine Kivo Version."));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(sim.Written().empty());
    link.ReleasePort();
    link.SetPort(false);
}

TEST_F(HoseLabels, DeviceGoneDuringTheWaitEndsItAtOnceAndSaysSo)
{
    // The Kivo's line goes away half way through its answer to the labels.
    sim.AddFault(Fault(SimFault::DeviceRemoved, 's', 1));
    fakes.prompts.AnswerOk();
    const std::int64_t before = fakes.clock.ms;
    EXPECT_EQ(Send(), 0);
    // Staying below the 2000 ms reply limit shows that the wait ended because of the lost device
    // and not by running out.
    EXPECT_LT(fakes.clock.ms - before, 2000);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].rfind("SendHoseSelectionLabels() Error: THE SERIAL DEVICE /dev/ttyS0 IS GONE", 0), 0u);
    // No verdict on a reply that was cut off, and the port is free for the next command.
    EXPECT_EQ(sim.Written().substr(sim.Written().size() - 14), "~s" + kBlock);
    const auto m = Messages();
    // Half of the block had no chance to be verified, so the closing line of a good exchange must
    // not appear.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Kivo Label Command Response Valid, Command Complete."), 0);
    EXPECT_EQ(Messages().back(), "Closing Port");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.PortClaimed());
}

} // namespace
