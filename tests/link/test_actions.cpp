/*
 * Checks the register commands from the call down to the bytes on the line, and back up to the
 * return code, message boxes, progress label and traffic log. Commands run against a simulated
 * register that records the frames it took in, so a test can show both what was sent and that
 * nothing was. Tables build a fresh rig for each row, while the fixture tests share one rig among
 * their steps and clear the recorded boxes in between. Faults and versions have to be set on the
 * simulator before the call, and box answers queued before the box appears.
 */
#include <functional>

#include "CommandFixture.h"
#include "link/RegisterActions.h"

namespace {

const std::string CRLF = "\r\n";
// Multipoint values as the window starts: all zero.
const std::vector<int> kZeroMpc(41, 0);
// Built by count because a plain literal with zero bytes would end at the first of them when it
// becomes a string.
std::string Nuls(int n) { return std::string(std::size_t(n), '\0'); }

using Actions = CommandTest;

// ---------------------------------------------------------------------------------------------
// The bytes each command puts on the line

struct Sent {
    // Shown as the trace of a failing row.
    const char* what;
    std::function<void(CommandRig&)> call;
    // A leading "V" is the version request. Rows with checkVersion off leave it out, apart from
    // print control, which sends it regardless.
    std::vector<std::string> frames;   // what the register took in, in order
};

// Frames are compared as whole lists, so an extra, missing or reordered frame fails a row just as
// a wrong byte does.
TEST(ActionTable, EachCommandGoesOutByteExactWithOrWithoutItsVersionRequest)
{
    // The last byte is the check byte: 4F ('O') ^ 05 ^ 01 = 4B, and 4B ^ A5 = EE. With time-out 0
    // and no valves only 'O' counts, and 4F ^ A5 gives the EA of the later row.
    const std::string fleet = std::string("O\x05\x01", 3) + Nuls(4) + "\xEE";
    std::vector<int> mpc(41);
    // Each point gets a value of its own, so swapped or shifted points would show. Point 40 takes
    // 255, the largest value one byte can hold.
    for (int k = 1; k <= 40; ++k)
        mpc[k] = k == 40 ? 255 : k;
    std::string mpcBytes;
    // Starts at 1 because element 0 of the 41 is not sent: the frame is "^" and the 40 bytes of
    // points 1 to 40.
    for (int k = 1; k <= 40; ++k)
        mpcBytes += static_cast<char>(mpc[k]);

    const std::vector<Sent> table = {
        {"MPC all zero", [](CommandRig& r) { r.commands.SendMultiPointCalibration({.progress = "p"}, std::vector<int>(41, 0)); }, {"V", "^" + Nuls(40)}},
        {"MPC values", [&](CommandRig& r) {
             r.commands.SendMultiPointCalibration({.checkVersion = false, .progress = "p"}, mpc);
         },
         {"^" + mpcBytes}},
        {"clock", [](CommandRig& r) { r.commands.SetDravinDateTime(); }, {"V", "w2612170930"}},
        {"duplicate", [](CommandRig& r) { r.commands.PrintDuplicate(); }, {"V", "Y"}},
        {"cal ticket", [](CommandRig& r) { r.commands.PrintCalTkt({.checkVersion = false}); }, {"d"}},
        {"shift ticket", [](CommandRig& r) { r.commands.PrintShiftTkt(); }, {"V", "e"}},
        {"fleet", [](CommandRig& r) { r.commands.SendFleetTimeout({}, 5, true); }, {"V", fleet}},
        {"fleet 0 no valves", [](CommandRig& r) { r.commands.SendFleetTimeout({.checkVersion = false}, 0, false); },
         {"O" + Nuls(6) + "\xEA"}},
        {"override on", [](CommandRig& r) { r.commands.SendTimerOverride({}, true); }, {"V", "C1"}},
        {"override off", [](CommandRig& r) { r.commands.SendTimerOverride({.checkVersion = false}, false); }, {"C0"}},
        {"preset", [](CommandRig& r) { r.commands.SendPreset({}, "E0101000111"); }, {"V", "E0101000111"}},
        {"finalize 0", [](CommandRig& r) { r.commands.SendFinalizeDeliveryTicket({}, 0); }, {"V", "X0"}},
        {"finalize 2", [](CommandRig& r) { r.commands.SendFinalizeDeliveryTicket({.checkVersion = false}, 2); }, {"X2"}},
        // Print control bytes always ask for the version; "A" and "K" never do.
        {"print control", [](CommandRig& r) { r.commands.SendPrintControlBytes({.checkVersion = false}, "1010101010"); },
         {"V", "i1010101010"}},
        // From version 177 the simulated register reads "A" as the start of a wide preset.
        {"open valves", [](CommandRig& r) {
             // Takes the place of the R-180 set in the loop, as the row's call runs after that.
             r.sim.softwareVersion = "R-176 ";
             r.commands.SendACommand();
         },
         {"A"}},
        {"emergency stop", [](CommandRig& r) { r.commands.SendEmergencyStop(); }, {"K"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // Built inside the loop, so its log folder is removed before the next row makes one of the
        // same name.
        CommandRig t;
        // Multipoint values need this version; a later test has R-179 turned away by the version
        // gate.
        t.sim.softwareVersion = "R-180 ";
        t.sim.store['S'] = "\x01" + Nuls(599);   // product 01 calibrated: its preset is taken
        row.call(t);
        EXPECT_EQ(t.sim.frames(), row.frames);
        EXPECT_TRUE(t.BoxTexts().empty());
        // A finished command must leave the line free for the next one: busy flag down and port
        // closed.
        EXPECT_FALSE(t.host.GetWorking());
        EXPECT_FALSE(t.port.IsOpen());
    }
}

TEST_F(Actions, FleetTimeoutCheckByteIsXorChecksumA5OfTheSevenBytesBefore)
{
    const std::string cmd = FleetTimeoutCommand(5, true);
    ASSERT_EQ(cmd.size(), 8u);
    EXPECT_EQ(cmd.substr(7), XorChecksumA5(cmd.substr(0, 7)));
    // The length is given because the literal holds zero bytes; without it the string would stop
    // after three characters.
    EXPECT_EQ(cmd, std::string("O\x05\x01\0\0\0\0\xEE", 8));
}

TEST_F(Actions, SetClockCommandIsTwoDigitYearMonthDayHourMinute)
{
    // Single digits are padded to two, only the last two digits of the year go out, and the 59
    // seconds are dropped, not rounded up to minute 06.
    EXPECT_EQ(SetClockCommand({2009, 1, 2, 23, 5, 59}), "w0901022305");
    EXPECT_EQ(SetClockCommand({2026, 12, 17, 0, 0, 0}), "w2612170000");
}

// ---------------------------------------------------------------------------------------------
// Results and what each reply leaves in the traffic log

TEST_F(Actions, ClockLineOnlyAfterACompleteExchange)
{
    // The fake clock stands at 17 December 2026, 09:30, the same moment that gives the
    // "w2612170930" frame in the table above.
    EXPECT_EQ(commands.SetDravinDateTime(), 0);
    EXPECT_TRUE(HasMessage("Dravin Date/Time Set to 12/17/2026 09:30 AM"));
    // Entry 0 is the empty text that clears the label, so the command's own text comes second.
    EXPECT_EQ(host.link.progress.at(1), "SetDravinDateTime");
}

TEST_F(Actions, NoClockLineWithoutAReply)
{
    CommandRig& t = *this;
    // The fault is tied to 'w', so the version request before it is still answered and the failure
    // falls on the clock command itself.
    t.sim.AddFault(Fault(SimFault::NoReply, 'w'));
    t.fakes.prompts.AnswerOk();   // the no-reply box
    EXPECT_EQ(t.commands.SetDravinDateTime(), kNoCompleteReply);
    // Looks for the start of the line only, so a line with some other time in it would be caught
    // as well.
    for (const auto& m : t.Messages())
        EXPECT_EQ(m.find("Dravin Date/Time Set to"), std::string::npos) << m;
}

TEST_F(Actions, TicketPrintsListTheirReplyUnderTheirName)
{
    EXPECT_EQ(commands.PrintDuplicate(), 0);
    EXPECT_EQ(commands.PrintCalTkt(), 0);
    EXPECT_EQ(commands.PrintShiftTkt(), 0);
    // The reply is listed after "::" with its command letter in front, so "Y|" is the whole answer
    // to "Y".
    EXPECT_TRUE(HasMessage("PrintDuplicate::Y|"));
    EXPECT_TRUE(HasMessage("PrintCalTkt::d|"));
    EXPECT_TRUE(HasMessage("PrintShiftTkt::e|"));
}

TEST_F(Actions, ResultValuesAsEachCommandGivesThem)
{
    // No reply at all: the frame methods pass the code on; the others answer 0.
    sim.AddFault(Fault(SimFault::NoReply, 0));
    // Five answers for the first five calls that follow, one box each. The last three calls show
    // none, as the next test confirms.
    fakes.prompts.AnswerOk(5);   // the no-reply boxes of the commands that show one
    EXPECT_EQ(commands.PrintDuplicate({.checkVersion = false}), kNoCompleteReply);
    EXPECT_EQ(commands.SendPreset({.checkVersion = false}, "E0101000111"), kNoCompleteReply);
    // From here on a 0 does not mean the register answered; a caller cannot learn of the silence
    // from the code.
    EXPECT_EQ(commands.SendFleetTimeout({.checkVersion = false}, 5, true), 0);
    EXPECT_EQ(commands.SendFinalizeDeliveryTicket({.checkVersion = false}, 1), 0);
    EXPECT_EQ(commands.SendPrintControlBytes({.checkVersion = false}, "0000000000"), 0);
    EXPECT_EQ(commands.SendACommand({.checkVersion = false}), 0);
    EXPECT_EQ(commands.SendEmergencyStop({.checkVersion = false}), 0);
    EXPECT_EQ(commands.SendEndDelivery({.checkVersion = false}), 0);
    // The fleet time-out lists the reply also when none came.
    EXPECT_TRUE(HasMessage("SendFleetTime::"));
}

TEST_F(Actions, NoReplyBoxOnlyWhereTheCommandAsksForIt)
{
    // Letter 0 ties the fault to no single command, so version requests go unanswered too.
    sim.AddFault(Fault(SimFault::NoReply, 0));
    // One answer for each of the two boxes expected here: the print-control one and, further down,
    // the timer override one.
    fakes.prompts.AnswerOk(2);
    commands.SendACommand({.checkVersion = false});
    commands.SendEmergencyStop({.checkVersion = false});
    commands.SendPrintControlBytes({.checkVersion = false}, "0000000000");   // its version request is unanswered
    commands.SendEndDelivery({.checkVersion = false});
    // Only the version request of the print-control command shows its box.
    ASSERT_EQ(BoxTexts().size(), 1u);
    // The fake window's port "1" appears in the message as /dev/ttyS0.
    EXPECT_EQ(BoxTexts()[0], LogText(NoReplyMessage("SendPrintControlBytes", 1, Path("/dev/ttyS0"))));

    fakes.prompts.calls.clear();
    commands.SendTimerOverride({.checkVersion = false}, true);
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, LogText(NoReplyMessage("SendTimerOverride", 1, Path("/dev/ttyS0"))));
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Critical);
}

TEST_F(Actions, TimerOverrideShowsItsProgressText)
{
    commands.SendTimerOverride({}, true);
    // Searched for rather than taken by position, since the label also receives other texts during
    // the exchange.
    EXPECT_NE(std::find(host.link.progress.begin(), host.link.progress.end(), "Sending Tiemr Override: True"),
              host.link.progress.end());
    EXPECT_EQ(host.link.progress.front(), "");
    EXPECT_EQ(host.link.progress.back(), "");
}

TEST_F(Actions, FleetTimeoutOutsideAByteIsRefusedBeforeTheLine)
{
    fakes.prompts.AnswerOk(2);
    // 256 and -1 lie just outside the two ends of 0 to 255, the range that fits the single
    // time-out byte of the frame.
    EXPECT_EQ(commands.SendFleetTimeout({}, 256, false), 0);
    EXPECT_EQ(commands.SendFleetTimeout({}, -1, false), 0);
    // Not even the version request went out, though both calls ask for one: the range is checked
    // first.
    EXPECT_TRUE(sim.Written().empty());
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], "SendFleetTime Error:" + CRLF + CRLF + "Invalid Fleet Timeout: 256 (0 to 255)");
}

TEST_F(Actions, MultipointRefusalShowsTheCalibrationBoltBoxAndStillAnswersZero)
{
    sim.softwareVersion = "R-180 ";
    // Refuses one time only, so the same call further down is accepted without taking the fault
    // away.
    sim.AddFault(Fault(SimFault::Refusal, '^', 1));
    fakes.prompts.AnswerOk();
    // The refusal reaches the user through the box alone; the code is the same 0 as after success.
    EXPECT_EQ(commands.SendMultiPointCalibration({.progress = "Sending MPC", .step = 2, .steps = 5}, kZeroMpc), 0);
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "Transmit failed:" + CRLF + CRLF +
                                               "You must first loosen and then tighten the 'Calibration Bolt'" +
                                               CRLF + "on the Dravin in order to send the MPC Data.");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(fakes.prompts.calls[0].title, fakes.app.title);

    // Accepted values and a register too old for them give no such box.
    fakes.prompts.calls.clear();
    EXPECT_EQ(commands.SendMultiPointCalibration({.progress = "p"}, kZeroMpc), 0);
    EXPECT_TRUE(fakes.prompts.calls.empty());
    sim.softwareVersion = "R-179 ";
    fakes.prompts.AnswerOk();   // the version gate's box
    // The version gate does have a code of its own, unlike a refusal by the register.
    EXPECT_EQ(commands.SendMultiPointCalibration({.progress = "p"}, kZeroMpc), kPortOrGateRefused);
}

// ---------------------------------------------------------------------------------------------
// Presets

TEST_F(Actions, PresetOfAnyOtherLengthIsRefusedUnsent)
{
    // A valid preset here has 11 characters. These have 10, 14 and none, so one too short, one too
    // long and the empty text are covered.
    for (const std::string s : {"E010100011", "A0110000000000", ""}) {
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk();
        EXPECT_EQ(commands.SendPreset({}, s), 0);
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], "SendPreset Error:" + CRLF + CRLF + "Invalid Preset Command String: " + s);
    }
    // Checked after the loop, so it holds for the three texts together; the version request was
    // held back as well.
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_FALSE(host.GetWorking());
}

TEST_F(Actions, PresetForAnUnconfiguredProductNamesItTwice)
{
    fakes.prompts.AnswerOk();
    // The two digits after "E" are the product code, here 07, which the simulator's store has no
    // calibration for.
    EXPECT_EQ(commands.SendPreset({}, "E0701000111"), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "SendPreset Error:" + CRLF + CRLF + "Product Code 07 is invalid." + CRLF + CRLF +
                                 "Select another product code or configure product 07 correctly.");
    // Logged compares whole records, so the first line of the box text stands in the log file as a
    // record by itself.
    EXPECT_TRUE(Logged("SendPreset Error:"));

    // Once product 7 is calibrated the register takes the preset silently.
    fakes.prompts.calls.clear();
    // Calibration factors take three bytes per product, so product 7 begins at 3 * (7 - 1) = 18.
    // The total stays 18 + 1 + 581 = 600 bytes.
    sim.store['S'] = Nuls(18) + "\x01" + Nuls(581);   // product 7 calibrated
    EXPECT_EQ(commands.SendPreset({}, "E0701000111"), 0);
    EXPECT_TRUE(BoxTexts().empty());
    // The simulator sets this status bit when it takes a preset, which proves acceptance beyond
    // the missing box.
    EXPECT_TRUE(sim.statusByte & 0x04);
}

TEST_F(Actions, PresetReplyOfAnotherLengthIsReported)
{
    // The answer is given without its command letter; the reply arrives as "E10|", as the box text
    // shows.
    sim.commands['E'].answer = [](SimRegister&, const std::string&) { return std::string("10|"); };
    fakes.prompts.AnswerOk();
    EXPECT_EQ(commands.SendPreset({.checkVersion = false}, "E0101000111"), 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "SendPreset Error:" + CRLF + CRLF + "Invalid Preset Command Return String: E10|");
}

// ---------------------------------------------------------------------------------------------
// Finalize

TEST_F(Actions, FinalizeReplyCodesAsLines)
{
    // An "X" without a digit has a line of its own, while an unknown digit, a reply without the
    // letter and an empty reply give no line.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"X0|", "Printer Error: Check Paper, Power, and Cables - then Try Again"},
        {"X1|", "Delivery Printed"},
        {"X2|", "X Command Invalid in Pump & Print Mode"},
        {"X3|", "X Command Invalid without Parameter"},
        {"X4|", "X Command Invalid - No Ticket Pending"},
        {"X|", "Version 141 or earlier ==> X doesn't return a value"},
        {"X7|", ""},
        {"|", ""},
        {"", ""},
    };
    for (const auto& [reply, line] : table)
        EXPECT_EQ(FinalizeReplyLine(reply), line) << reply;
}

// The code is read only if both the software version and the data block version are new enough;
// the status decides which code the simulator answers.
struct FinalizeCase {
    const char* version;
    const char* dataBlock;
    // Bit 0x40 means a ticket is pending. With it the delivery prints, without it the register
    // answers that there is none.
    unsigned char status;
    const char* line;   // "" for none
};

TEST(ActionTable, FinalizeDecodesTheCodeOnlyForNewerRegisters)
{
    // R-141 with block 05 is the oldest pair here that still gives a line. Lowering either part,
    // to block 04 on R-177 or to R-140, gives none.
    const FinalizeCase table[] = {
        {"R-177 ", "05", 0x40, "Delivery Printed"},
        {"R-177 ", "05", 0x00, "X Command Invalid - No Ticket Pending"},
        {"R-141 ", "05", 0x40, "Version 141 or earlier ==> X doesn't return a value"},
        {"R-177 ", "04", 0x40, ""},
        {"R-140 ", "05", 0x40, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(std::string(c.version) + c.dataBlock);
        CommandRig t;
        t.sim.softwareVersion = c.version;
        t.sim.dataBlockVersion = c.dataBlock;
        t.sim.statusByte = c.status;
        EXPECT_EQ(t.commands.SendFinalizeDeliveryTicket({}, 1), 0);
        // Each text is tested for presence and absence alike: the row's own line must be there and
        // the others must not. An empty line equals none of them, so all three must be missing.
        for (const char* code : {"Delivery Printed", "X Command Invalid - No Ticket Pending",
                                 "Version 141 or earlier ==> X doesn't return a value"})
            EXPECT_EQ(t.HasMessage(code), std::string(c.line) == code) << code;
    }
}

// ---------------------------------------------------------------------------------------------
// End delivery

struct EndCase {
    // Bits that matter here: 0x10 product flowing, 0x20 delivery active, 0x40 ticket pending.
    unsigned char status;
    // With -1 the status reply is complete; 0 leaves its check character off.
    int checkChar;          // the simulator's statusCheckChar
    // A "-" marks the third outcome: no "N" is sent and no line is written either.
    std::string line;       // the traffic-log line; empty when "N" goes out
};

TEST(ActionTable, EndDeliveryOnlyWhenActiveWithoutFlowOrPendingTicket)
{
    // The rows also fix the order of the checks: 0x10 has flow but no active delivery and is
    // reported as flowing, so flow is tested before activity. In 0x28 the additional bit 0x08 does
    // not stop the command.
    const std::vector<EndCase> table = {
        {0x30, -1, "SendEndDelivery: Product Flowing - Cannot End Delivery"},
        {0x10, -1, "SendEndDelivery: Product Flowing - Cannot End Delivery"},
        {0x00, -1, "SendEndDelivery: Delivery Active = FALSE - Cannot End Delivery"},
        {0x60, -1, "SendEndDelivery: Ticket Pending = TRUE - Cannot End Delivery"},
        // A status reply short of its check character is no complete reply: nothing further.
        {0x20, 0, "-"},
        {0x20, -1, ""},
        {0x28, -1, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(int(c.status));
        CommandRig t;
        t.sim.statusByte = c.status;
        t.sim.statusCheckChar = c.checkChar;
        EXPECT_EQ(t.commands.SendEndDelivery(), 0);
        if (c.line == "-") {
            EXPECT_EQ(t.sim.frames(), (std::vector<std::string>{"V", "J"}));
            for (const auto& m : t.Messages())
                EXPECT_EQ(m.find("SendEndDelivery"), std::string::npos) << m;
        } else if (c.line.empty()) {
            // The status is always asked for before "N", as the decision to end the delivery rests
            // on its reply.
            EXPECT_EQ(t.sim.frames(), (std::vector<std::string>{"V", "J", "N"}));
            EXPECT_EQ(t.sim.statusByte & 0x60, 0x40);   // the delivery ended, its ticket pends
        } else {
            EXPECT_EQ(t.sim.frames(), (std::vector<std::string>{"V", "J"}));
            EXPECT_TRUE(t.HasMessage(c.line));
        }
        EXPECT_FALSE(t.host.GetWorking());
    }
}

TEST_F(Actions, EndDeliveryStepsShowTheirProgress)
{
    sim.statusByte = 0x20;
    commands.SendEndDelivery({.checkVersion = false});
    const auto& p = host.link.progress;
    // The two steps show different texts, the status request first and the end command after it.
    EXPECT_NE(std::find(p.begin(), p.end(), "Sending J = Get_Status"), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), "Sending End Delivery"), p.end());
}

TEST_F(Actions, EndDeliveryWithoutStatusStopsWithoutBoxes)
{
    CommandRig& t = *this;
    t.sim.AddFault(Fault(SimFault::NoReply, 'J'));
    EXPECT_EQ(t.commands.SendEndDelivery({.checkVersion = false}), 0);
    EXPECT_TRUE(t.BoxTexts().empty());
    // An unanswered status request goes out six times in all before the command gives up, and "N"
    // never follows.
    EXPECT_EQ(t.sim.frames(), std::vector<std::string>(6, "J"));
}

// ---------------------------------------------------------------------------------------------
// Totalizer

struct TotalizerCase {
    std::string typed;
    std::string refusal;    // empty: accepted
    // For a refused text this is the typed text unchanged, commas included.
    std::string text;       // the box afterwards
    // Tenths in packed decimal, lowest pair first: 56,789.5 is 567895 tenths, pairs 56 78 95, sent
    // as 95 78 56 and three zero bytes.
    std::string bcd;        // the six bytes sent
};

TEST(ActionTable, TotalizerInputTable)
{
    // Both limits are tried from either side. Commas are accepted only as thousands separators
    // before the point, and exponents too big or too small for a double are still reported as too
    // large or too small, not as invalid.
    const std::vector<TotalizerCase> table = {
        {"", "Net Totalizer Required.", "", ""},
        {"0.09", "0.09 is not a valid number; it is too small.  Minimum = 0.1", "0.09", ""},
        {"0", "0 is not a valid number; it is too small.  Minimum = 0.1", "0", ""},
        {"0.1", "", "0.1", std::string("\x01\0\0\0\0\0", 6)},
        {"56,789.5", "", "56789.5", std::string("\x95\x78\x56\0\0\0", 6)},
        {"1,234,567", "", "1234567", std::string("\x70\x56\x34\x12\0\0", 6)},
        {"99999999999.9", "", "99999999999.9", std::string(6, '\x99')},
        {"100000000000", "100000000000 is not a valid number; it is too large.  Maximum = 99999999999.9",
         "100000000000", ""},
        {"99,999,999,999.95", "99,999,999,999.95 is not a valid number; it is too large.  Maximum = 99999999999.9",
         "99,999,999,999.95", ""},
        {"1e400", "1e400 is not a valid number; it is too large.  Maximum = 99999999999.9", "1e400", ""},
        {"1e-400", "1e-400 is not a valid number; it is too small.  Minimum = 0.1", "1e-400", ""},
        {"12,34", "12,34 is not a valid number.", "12,34", ""},
        {"1.5,0", "1.5,0 is not a valid number.", "1.5,0", ""},
        {"abc", "abc is not a valid number.", "abc", ""},
        {"   ", "    is not a valid number.", "   ", ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.typed);
        CommandRig t;
        // An accepted row queues no answer, because it must not show a box.
        t.fakes.prompts.AnswerOk(c.refusal.empty() ? 0 : 1);
        const auto sent = t.commands.SendTotalizer({.progress = "Sending Totalizer", .step = 2, .steps = 3}, c.typed);
        EXPECT_EQ(sent.code, 0);
        // Only a text that passed the checks comes back, as it went.
        EXPECT_EQ(sent.record.has_value(), c.refusal.empty());
        // Without a record the box keeps what was typed, so the typed text stands in for it.
        EXPECT_EQ(sent.record.value_or(c.typed), c.text);
        if (c.refusal.empty()) {
            EXPECT_EQ(t.sim.frames(), (std::vector<std::string>{"V", "t" + c.bcd}));
            EXPECT_TRUE(t.BoxTexts().empty());
        } else {
            // The text is checked before the line is used, so a bad one costs no version request.
            EXPECT_TRUE(t.sim.Written().empty());
            ASSERT_EQ(t.fakes.prompts.calls.size(), 1u);
            EXPECT_EQ(t.fakes.prompts.calls[0].text, "Transmit failed:" + CRLF + CRLF + c.refusal);
            EXPECT_EQ(t.fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(t.fakes.prompts.calls[0].title, t.fakes.app.title);
        }
    }
}

TEST_F(Actions, TotalizerRefusedByTheRegisterOrItsVersion)
{
    // One refusal only; the second send below fails for its version, not for this fault.
    sim.AddFault(Fault(SimFault::Refusal, 't', 1));
    fakes.prompts.AnswerOk();
    // The rig's default R-177 passes the version gate, so the frame reaches the register and the
    // refusal comes from there.
    const auto refused = commands.SendTotalizer({.progress = "Sending Totalizer"}, "56,789.5");
    EXPECT_EQ(refused.code, 0);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Transmit failed:" + CRLF + CRLF +
                                 "You must first loosen and then tighten the 'Calibration Bolt'" + CRLF +
                                 "on the Dravin in order to send the Totalizer.");
    // The commas stay removed whatever the exchange gave.
    EXPECT_EQ(refused.record, "56789.5");

    fakes.prompts.calls.clear();
    sim.softwareVersion = "R-175 ";
    fakes.prompts.AnswerOk();
    // Sends the cleaned text from the first try, as a user pressing the button again would.
    EXPECT_EQ(commands.SendTotalizer({.progress = "Sending Totalizer"}, *refused.record).code, kPortOrGateRefused);
    // With "V" as the last frame, no "t" followed it: the gate stopped the command once the
    // version was known.
    EXPECT_EQ(sim.frames().back(), "V");
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].find("does not support the 'SendTotalizer' command."), std::string::npos);
}

TEST_F(Actions, TotalizerUsesTheCallersProgressAndNoBusyFlag)
{
    EXPECT_EQ(commands.SendTotalizer({.progress = "Sending Totalizer", .step = 3, .steps = 8}, "0.1").code, 0);
    const auto& p = host.link.progress;
    EXPECT_EQ(p.front(), "");
    EXPECT_EQ(p.back(), "");
    EXPECT_NE(std::find(p.begin(), p.end(), "Sending Totalizer"), p.end());

    // The busy flag of another command does not stop it.
    host.link.working = true;
    // SendTotalizer takes no notice of the busy flag; what keeps it off is a port already claimed,
    // as tested further down.
    EXPECT_EQ(commands.SendTotalizer({.progress = "Sending Totalizer"}, "0.1").code, 0);
    // Two sends of "V" and "t" each.
    EXPECT_EQ(sim.frames().size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// One command at a time

struct BusyCase {
    // The name as the log line spells it, which can differ from the method's:
    // SendMultipointCalibration has a small p here.
    const char* name;
    std::function<void(RegisterCommands&)> call;
};

TEST(ActionTable, BusyRefusalsLogTheirLineAndSendNothing)
{
    // The preset "short" would be refused with a box for its length. No box may appear, so the
    // busy check has to come before the length check.
    const std::vector<BusyCase> table = {
        {"SendMultipointCalibration", [](auto& c) { EXPECT_EQ(c.SendMultiPointCalibration({.progress = "p"}, kZeroMpc), 0); }},
        {"SetDravinDateTime", [](auto& c) { EXPECT_EQ(c.SetDravinDateTime(), 0); }},
        {"PrintDuplicate", [](auto& c) { EXPECT_EQ(c.PrintDuplicate(), 0); }},
        {"PrintCalTkt", [](auto& c) { EXPECT_EQ(c.PrintCalTkt(), 0); }},
        {"PrintShiftTkt", [](auto& c) { EXPECT_EQ(c.PrintShiftTkt(), 0); }},
        {"SendTimerOverride", [](auto& c) { c.SendTimerOverride({}, true); }},
        {"SendPreset", [](auto& c) { EXPECT_EQ(c.SendPreset({}, "E0101000111"), 0); }},
        {"SendPreset", [](auto& c) { EXPECT_EQ(c.SendPreset({}, "short"), 0); }},
        {"SendFinalizeDeliveryTicket", [](auto& c) { EXPECT_EQ(c.SendFinalizeDeliveryTicket({}, 1), 0); }},
        {"SendPrintControlBytes", [](auto& c) { EXPECT_EQ(c.SendPrintControlBytes({}, "0000000000"), 0); }},
        {"SendACommand", [](auto& c) { EXPECT_EQ(c.SendACommand(), 0); }},
        {"SendEmergencyStop", [](auto& c) { EXPECT_EQ(c.SendEmergencyStop(), 0); }},
        {"SendEndDelivery", [](auto& c) { EXPECT_EQ(c.SendEndDelivery(), 0); }},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        CommandRig t;
        t.host.link.working = true;
        row.call(t.commands);
        // The log line is the one trace of a busy refusal, since the commands that return a value
        // answer 0 as they do on success.
        EXPECT_TRUE(t.Logged(std::string("System busy in ") + row.name + "()"));
        EXPECT_TRUE(t.sim.Written().empty());
        EXPECT_TRUE(t.port.opens.empty());
        // Even the clearing of the label is left out, so the running command's progress text is
        // not wiped.
        EXPECT_TRUE(t.host.link.progress.empty());
        EXPECT_TRUE(t.BoxTexts().empty());
        EXPECT_TRUE(t.host.GetWorking());   // the other command's flag stays
    }
}

TEST_F(Actions, TotalizerAndFleetTimeoutKeepOffAPortAnotherExchangeHolds)
{
    // Claims the port directly and leaves the window's busy flag down, so the claim alone must
    // hold the two commands off.
    ASSERT_TRUE(link.ClaimPort("GetAllFromDravin"));
    const auto kept = commands.SendTotalizer({.progress = "Sending Totalizer"}, "56,789.5");
    EXPECT_EQ(kept.code, kPortOrGateRefused);
    // The same refusal that gives SendTotalizer a code of its own ends here in a plain 0.
    EXPECT_EQ(commands.SendFleetTimeout({}, 5, true), 0);
    link.ReleasePort();

    EXPECT_TRUE(Logged("System busy in SendTotalizer()"));
    EXPECT_TRUE(Logged("System busy in SendFleetTime()"));
    EXPECT_TRUE(sim.Written().empty());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(host.link.progress.empty());
    EXPECT_FALSE(kept.record);   // the box keeps what was typed
    // A fleet time-out that was sent but got no reply still lists "SendFleetTime::"; one kept off
    // the port lists nothing.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Actions, ASecondCommandDuringAnExchangeIsKeptOff)
{
    // A button pressed while the fleet time-out waits for its reply.
    bool pressed = false;
    // Runs while the link waits for a reply, which is when a real window would handle a button
    // press.
    fakes.clock.onDoEvents = [&] {
        // Two frames mean "V" and the fleet command are both out, so the press falls in the wait
        // for the second reply. The flag is set before the call, so the press happens once even if
        // events are handled again.
        if (!pressed && sim.frames().size() == 2) {
            pressed = true;
            EXPECT_EQ(commands.SendTotalizer({.progress = "Sending Totalizer"}, "1").code, kPortOrGateRefused);
        }
    };
    commands.SendFleetTimeout({}, 5, false);
    // Without this the checks below could pass although the second command was never tried.
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(Logged("System busy in SendTotalizer()"));
    // Still the first command's two frames: the second one put nothing on the line, and the first
    // goes on to receive its reply.
    EXPECT_EQ(sim.frames().size(), 2u);
    EXPECT_TRUE(HasMessage("SendFleetTime::O|"));
}

} // namespace
