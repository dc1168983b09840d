/*
 * Runs whole exchanges through DoSendCommand against a simulated register and checks the return
 * code, the bytes on the line, the boxes, the log and the state left behind. A test first sets the
 * simulator's version, faults or stored data and queues the box answers, then sends, since the
 * simulator and the prompts are consulted during the call. A stand-alone exchange opens the port,
 * selects the register, may ask for the version, gates or rewrites the command, sends it, polls
 * for the reply, then releases and closes. In 3400 mode the select, frame and release bytes are
 * absent. The last test runs two links side by side to show that they share no exchange state.
 */
#include "LinkFixture.h"

#include <cctype>

#include "link/VersionNumbers.h"
#include "core/modStrings.h"
#include "support/BoxBounds.h"

namespace {

// A stand-alone exchange with Register 1 starts with these two bytes and ends with kRelease; each
// command in between is led by a tilde, so a bare status request reads 1F 02 ~J FF.
const std::string kSwitchR1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// A software version whose digits stand in characters 3 to 5, as the registers report them.
std::string Ver(int n) { return "R-" + std::to_string(n) + " "; }

class Exchange : public LinkTest {
protected:
    // Version 177 is past the gates of t, u and v and past the rewrites for registers below 147,
    // so tests that set no version see those commands go out unchanged.
    void SetUp() override { sim.softwareVersion = Ver(177); }

    // Only the end steps may touch the port after the reply: released, closed, pointer back.
    void ExpectEndSteps(bool released)
    {
        EXPECT_FALSE(port.IsOpen());
        EXPECT_FALSE(fakes.clock.busyPointer);
        if (released) {
            // back() on an empty string is undefined, so the helper must stop here when nothing
            // was written. ASSERT leaves just this helper; the calling test runs on.
            ASSERT_FALSE(sim.Written().empty());
            EXPECT_EQ(sim.Written().back(), '\xFF');
        }
        EXPECT_FALSE(link.PortClaimed());
    }
};

TEST_F(Exchange, StatusWithoutVersionCheckGoesOutFramedBetweenSelectAndRelease)
{
    std::string reply;
    EXPECT_EQ(Send("J", reply, false), 0);
    EXPECT_EQ(reply, sim.StatusReply());
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~J" + kRelease);
    EXPECT_EQ(port.opens.at(0).device, "/dev/ttyS0");
    EXPECT_EQ(port.opens.at(0).baud, 9600);
    // Pass true where the register was selected over the switch module, false where the exchange
    // ended before that or ran in 3400 mode.
    ExpectEndSteps(true);
}

TEST_F(Exchange, VersionCheckAsksFirstThenSendsTheCommandAndItsData)
{
    std::string reply;
    EXPECT_EQ(Send("t123456", reply), 0);
    EXPECT_EQ(reply, "t|");
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~V" + "~t123456" + kRelease);
    EXPECT_EQ(ctx.registerVersion.SoftwareVersion, Ver(177));
    EXPECT_EQ(host.versionCaption, "Dravin version: " + Ver(177) + "  Datablock version: 05");
    EXPECT_TRUE(Logged("Got echo byte(s) after 1ms"));
    // The count covers the data without the command letter: t123456 has seven characters, six of
    // them data.
    EXPECT_TRUE(Logged("Sent---- 6 bytes"));
    EXPECT_EQ(host.progress.front(), "Testing");
    ExpectEndSteps(true);
}

TEST_F(Exchange, VersionAsTheCommandIsAskedOnceAndReturned)
{
    std::string reply;
    EXPECT_EQ(Send("V", reply), 0);
    EXPECT_EQ(reply, sim.VersionReply());
    // The version check would itself send V, so a command that is already V must not be preceded
    // by another one.
    EXPECT_EQ(Frames(), std::vector<std::string>{"V"});
}

// The after-wait while the register resets: 1.5 s more after a complete reply, the window
// running at least every 50 ms of it; the status request has none.
TEST_F(Exchange, AfterWaitAddsOneAndAHalfSecondsThatLetTheWindowRun)
{
    // Returns the fake milliseconds and the event runs one exchange used. The clock is simulated,
    // so the two variants can be compared exactly rather than within a tolerance.
    const auto run = [&](const std::string& command, bool afterWait) {
        const std::int64_t start = fakes.clock.ms;
        const int runs = fakes.clock.doEventsCalls;
        int longest = 0;
        fakes.clock.onSleep = [&](int ms) { longest = std::max(longest, ms); };
        std::string reply;
        CommandCall call{.checkVersion = false, .progress = "Testing"};
        call.SetCommand("TestCaller", command, 40, afterWait);
        EXPECT_EQ(link.DoSendCommand(call, reply), 0) << command;
        // The hook writes to a local of this lambda by reference, so it must be removed before the
        // lambda returns; a later sleep would otherwise write to a dead variable.
        fakes.clock.onSleep = nullptr;
        EXPECT_LE(longest, 50) << command;
        return std::pair{fakes.clock.ms - start, fakes.clock.doEventsCalls - runs};
    };
    for (const std::string command : {"g", "J"}) {
        const auto [without, runsWithout] = run(command, false);
        const auto [with, runsWith] = run(command, true);
        // For g the difference must be exactly 1500 ms, and at one event run per 50 ms at least 30
        // more runs. For J both figures are 0, although the after-wait was asked for.
        const int added = command == "J" ? 0 : 1500;
        EXPECT_EQ(with - without, added) << command;
        EXPECT_GE(runsWith - runsWithout, added / 50) << command;
    }
}

TEST_F(Exchange, EndOfDeliveryKeyReturnsCompleteWithoutAReply)
{
    sim.AddFault(Fault(SimFault::NoReply, 'K'));
    // A leftover value shows that the reply is emptied by the exchange and not merely left alone
    // when nothing arrives.
    std::string reply = "old";
    EXPECT_EQ(Send("K", reply, false), 0);
    EXPECT_EQ(reply, "");
    ExpectEndSteps(true);
}

// The result-code table: what each failure returns, what it shows and what it leaves on the line.
TEST_F(Exchange, PortThatWillNotOpenReturns5AfterTheSetPortReport)
{
    sim.AddFault(Fault(SimFault::PortInUse));
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u"), 5);
    EXPECT_TRUE(Logged(" Unable to Set COM port, exiting DoSendCommand(), return = 5"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "frmTabs::SetPort() Error Initializing COM Port\r\nPort=1, Speed=9600\r\n\r\n"
                               "Error #8005: Unable to open /dev/ttyS0: the port is in use by another program");
    EXPECT_EQ(Boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(sim.Written(), "");
    // The port never opened, so no release byte is expected, but the pointer and the port claim
    // must still be given back.
    ExpectEndSteps(false);
}

TEST_F(Exchange, NoRegisterChosenReturns1AndWritesNothing)
{
    host.registerIndex = -1;
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u"), 1);
    EXPECT_EQ(fakes.prompts.boxTexts(),
              std::vector<std::string>{"SelectXRM(): No register selected, select Register 1 or Register 2 to continue."});
    EXPECT_TRUE(Logged(" Unable to Select XRM port, exiting DoSendCommand(), return = 1"));
    // The disconnect step meets the same missing choice as the select step, but it writes to the
    // log alone, so the operator sees one box and not two.
    EXPECT_TRUE(Logged("DisconnectXRM(): No register selected, select Register 1 or Register 2 to continue."));
    EXPECT_EQ(sim.Written(), "");
    ExpectEndSteps(false);
}

TEST_F(Exchange, NoVersionReplyReturns3WithTheNoReplyMessageWhateverTheCallerAsked)
{
    // The ninth check names the port and the device it is mapped to.
    WriteINIString("Ports", "COM3", "/dev/ttyUSB0", fakes.app.iniFileName);
    // With COM3 mapped in the INI file, the message has to name both the port number and the
    // device behind it.
    host.comPort = "3";
    sim.AddFault(Fault(SimFault::NoReply, 'V'));
    std::string reply;
    fakes.prompts.AnswerOk();
    // The warn setting governs the reply to the command itself. Silence to the version request is
    // reported even with it off, and the command is not sent afterwards.
    EXPECT_EQ(Send("u", reply, true, 40, /*warn=*/false), 3);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LogText(NoReplyMessage("TestCaller", 3, Path("/dev/ttyUSB0"))));
    EXPECT_EQ(Boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(Logged(" Unable to Get Dravin Version, exiting DoSendCommand(), return = 3"));
    EXPECT_TRUE(Logged("TestCaller() Error: NO RESPONSE FROM DRAVIN"));
    EXPECT_EQ(Frames(), std::vector<std::string>{"V"});
    ExpectEndSteps(true);
}

// The whole text, byte for byte: the Windows-1252 dashes, CR LF line ends and the Linux ninth check.
TEST(NoReplyMessageText, NamesTheCallerAndTheNineChecks)
{
    EXPECT_EQ(LogText(NoReplyMessage("GetPrinterType", 3, Path("/dev/ttyUSB0"))),
              "GetPrinterType() Error: NO RESPONSE FROM DRAVIN\r\n"
              "\r\n1. Verify the Dravin is NOT in a Menu"
              "\r\n2. Verify the Dravin is NOT in Calibration Mode"
              "\r\n3. Verify the Dravin is NOT in Calibration Menu Mode"
              "\r\n4. Verify the serial cable is a straight-through serial cable"
              "\r\n5. Verify the serial cable is connected securely AT BOTH ENDS"
              "\r\n6. Verify the Dravin 'Register #' in the Varnel is correct"
              "\r\n7. Verify the Varnel COM Port selected in TOOLS \x96 OPTIONS is correct"
              "\r\n8. Verify the Varnel COM Speed selected in TOOLS - OPTIONS is 9600"
              "\r\n9. Verify COM Port 3 (/dev/ttyUSB0) exists and you are allowed to open it, for example as a "
              "member of the dialout group");
}

TEST_F(Exchange, SixteenCharacterVersionReplyReturns4WithTheUpdateMessage)
{
    sim.AddFault(Fault(SimFault::WrongVersion, 'V'));
    std::string reply;
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u", reply), 4);
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    const std::string v = sim.VersionReply();
    // The faulty reply lacks one character before the end mark: two characters are taken off the
    // full reply and the pipe is put back.
    const std::string shortReply = v.substr(0, v.size() - 2) + "|";
    EXPECT_EQ(fakes.prompts.boxTexts()[0], "Unknown Dravin Version: '" + shortReply +
                                               "'\r\nYou need to update the Varnel software to communicate "
                                               "with this Dravin.\r\nExiting DoSendCommand(), return = 4");
    EXPECT_FALSE(ctx.registerVersion.Valid);
    EXPECT_EQ(Frames(), std::vector<std::string>{"V"});
    ExpectEndSteps(true);
}

TEST_F(Exchange, A3400VersionReplyInStandAloneModeShowsTheWrongModeBoxOnlyAndStaysSilentAfter)
{
    sim.commands['V'].answer = [](SimRegister& r, const std::string&) { return r.version3400Reply.substr(1); };
    fakes.prompts.AnswerOk(2);
    // Code 4 is shared with an unknown version; the box text is what distinguishes a register in
    // the wrong mode from one that needs newer software.
    EXPECT_EQ(Send("u"), 4);
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    EXPECT_EQ(fakes.prompts.boxTexts()[0],
              "Version V208001| is only valid in 3400 Dravin Mode - \r\nyou are currently in Stand-Alone Dravin "
              "mode.\r\n\r\nSelect 'Tools', then 'Options', then 'Ostrel 3400 Dravin Type'.");
    EXPECT_TRUE(ctx.bWrongModeReported);
    // The parser shows its box each time; the update-needed message never follows it.
    EXPECT_EQ(Send("u"), 4);
    EXPECT_EQ(fakes.prompts.boxTexts().size(), 2u);
}

TEST_F(Exchange, DataBlockVersion07Returns4EvenThoughTheReplyParsed)
{
    sim.AddFault(Fault(SimFault::DataBlock07, 'V'));
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u"), 4);
    // Valid says that the reply could be parsed, not that the version is accepted. Here it is true
    // while the exchange still ends with 4, so the two must be checked separately.
    EXPECT_TRUE(ctx.registerVersion.Valid);
    EXPECT_EQ(ctx.registerVersion.DataBlockVersion, "07");
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    EXPECT_EQ(fakes.prompts.boxTexts()[0].rfind("Unknown Dravin Version: 'V", 0), 0u);
    EXPECT_EQ(Frames(), std::vector<std::string>{"V"});
}

TEST_F(Exchange, ReplyWithoutEndMarkRunsAllPollsAndReturns3WithTheCriticalBox)
{
    sim.AddFault(Fault(SimFault::PartialReply, 'u'));
    std::string reply = "old";
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u", reply, false, 10), 3);
    // The two bytes that did arrive are logged but not handed to the caller, who gets an empty
    // reply along with code 3.
    EXPECT_EQ(reply, "");
    EXPECT_TRUE(Logged(" No pipe received, exiting DoSendCommand(), return = 3"));
    auto texts = fakes.output.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " Received 2 bytes:"), texts.end());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LogText(NoReplyMessage("TestCaller", 1, Path("/dev/ttyS0"))));
    // A command that stays unanswered raises the Critical icon, whereas a missing version reply
    // raises Exclamation with the same text.
    EXPECT_EQ(Boxes()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Boxes()[0].title, fakes.app.title);
    ExpectEndSteps(true);
}

TEST_F(Exchange, NoReplyWithoutWarningShowsNothingAndLogsZeroBytes)
{
    sim.AddFault(Fault(SimFault::NoReply, 'u'));
    std::string reply;
    // The last argument switches the warning off. No answer is queued for a box, and the failure
    // is left to the return code and the log.
    EXPECT_EQ(Send("u", reply, false, 10, false), 3);
    EXPECT_TRUE(Boxes().empty());
    auto texts = fakes.output.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " Received 0 bytes"), texts.end());
}

TEST_F(Exchange, RefusedCalibrationBlockStopsAfterTheHeadAndCompletesWithTheRefusal)
{
    sim.AddFault(Fault(SimFault::Refusal, 'S'));
    std::string reply;
    // The exchange counts as complete because a reply with its end mark came, so the code is 0. A
    // caller has to read SX| in the reply to learn that the block was refused.
    EXPECT_EQ(Send("S" + std::string(600, '\x11'), reply, false, 80), 0);
    EXPECT_EQ(reply, "SX|");
    // The letter goes out ahead of its data, and the 600 bytes are held back once the refusal is
    // seen.
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~S" + kRelease);
    auto texts = fakes.output.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Bailing, Rx too many chars to valid SendCal command ..."),
              texts.end());
}

TEST_F(Exchange, AcceptedCalibrationBlockGoesOutWhole)
{
    std::string reply;
    const std::string block(600, '\x42');
    EXPECT_EQ(Send("S" + block, reply, false, 80), 0);
    EXPECT_EQ(reply, "S|");
    // The simulator stores the data without the command letter, hence the comparison with the bare
    // block.
    EXPECT_EQ(sim.store['S'], block);
}

// --- the version gate ------------------------------------------------------------------------

struct GateCase {
    // One version of the register, one command and the code expected when they meet: 0 if the
    // command passes, 5 if the gate stops it.
    int version;
    std::string command;
    int expected;
};

// Derives from Exchange to keep its simulator and helpers; the version set in SetUp is replaced by
// that of the case.
class Gate : public Exchange, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gate, CommandPassesOnlyFromItsVersion)
{
    const GateCase& c = GetParam();
    sim.softwareVersion = Ver(c.version);
    // An answer is queued only where a refusal box is due, so a passing case has none waiting.
    fakes.prompts.AnswerOk(c.expected == 5 ? 1 : 0);
    std::string reply;
    EXPECT_EQ(link.DoSendCommand({.progress = "p", .name = "SendThing", .command = c.command, .tenths = 20}, reply),
              c.expected);
    if (c.expected == 5) {
        // The version has to be asked before the gate can decide, so V is on the line even when
        // the command is held back.
        EXPECT_EQ(Frames(), std::vector<std::string>{"V"});
        EXPECT_EQ(fakes.prompts.boxTexts(),
                  std::vector<std::string>{"Dravin Version " + Ver(c.version) +
                                           " does not support the 'SendThing' command.\r\n\r\n"
                                           "Contact the factory for an Dravin Software Update: return = 5"});
    } else {
        EXPECT_EQ(Frames().back(), c.command);
    }
}

// The cases sit on both sides of each limit: t passes from 176, u from 167 and v from 164. The
// caret command has a gap: it passes at 180 and 299, is refused at 300 and 414, and passes again
// at 415.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Gate,
    ::testing::Values(GateCase{175, "t123456", 5}, GateCase{176, "t123456", 0},
                      GateCase{179, "^" + std::string(40, '\x01'), 5}, GateCase{180, "^" + std::string(40, '\x01'), 0},
                      GateCase{299, "^" + std::string(40, '\x01'), 0}, GateCase{300, "^" + std::string(40, '\x01'), 5},
                      GateCase{414, "^" + std::string(40, '\x01'), 5}, GateCase{415, "^" + std::string(40, '\x01'), 0},
                      GateCase{166, "u", 5}, GateCase{167, "u", 0}, GateCase{163, "v", 5}, GateCase{164, "v", 0}),
    // "Letter_t_at_175": the command's letter and the version it meets.
    [](const ::testing::TestParamInfo<GateCase>& info) {
        const char letter = info.param.command[0];
        // GoogleTest accepts letters, digits and underscores in a parameter name, so the caret is
        // replaced by a word. The cast is needed because isalnum is undefined for negative
        // character values.
        const std::string name = std::isalnum(static_cast<unsigned char>(letter)) ? std::string(1, letter) : "MPC";
        return "Letter_" + name + "_at_" + std::to_string(info.param.version);
    });

// --- status retries and the status reply's length ---------------------------------------------

TEST_F(Exchange, SilentStatusRequestIsSentSixTimesInAll)
{
    sim.AddFault(Fault(SimFault::NoReply, 'J'));
    std::string reply;
    EXPECT_EQ(Send("J", reply, false, 10, false), 3);
    // One first request and five retries make six frames; the log numbers the retries, so it ends
    // at 5.
    EXPECT_EQ(Frames(), std::vector<std::string>(6, "J"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(Logged(" No response to Status request, retry # " + std::to_string(n))) << n;
    EXPECT_FALSE(Logged(" No response to Status request, retry # 6"));
}

TEST_F(Exchange, ShortStatusReplyIsNotRetried)
{
    // Retries answer complete silence. A single character already counts as a response, so the
    // exchange fails with 3 after one request, as it does with four characters.
    for (int count : {1, 4}) {
        sim.ClearFaults();
        sim.AddFault(Fault(SimFault::PartialReply, 'J', 1, count));
        // Frames() keeps those of the previous round, so the count is taken as a difference.
        const auto before = Frames().size();
        std::string reply;
        EXPECT_EQ(Send("J", reply, false, 10, false), 3) << count;
        EXPECT_EQ(Frames().size() - before, 1u) << count;
    }
}

TEST_F(Exchange, StatusOfDataBlock5SplitAcrossPollsIsWaitedForToItsSixthCharacter)
{
    // Without a version check nothing fills in the data block version, and the expected length of
    // the status reply depends on it: six characters for 05, five for 04.
    ctx.registerVersion.DataBlockVersion = "05";
    sim.byteUs = 40'000;   // the six bytes take longer than one poll
    std::string reply;
    EXPECT_EQ(Send("J", reply, false), 0);
    EXPECT_EQ(reply, sim.StatusReply());
    EXPECT_EQ(reply.size(), 6u);
}

TEST_F(Exchange, StatusOfOlderDataBlockIsCompleteAtFive)
{
    // This time the version check runs first, so the link learns 04 from the register itself and
    // stops at five characters instead of waiting for a sixth.
    sim.dataBlockVersion = "04";
    std::string reply;
    EXPECT_EQ(Send("J", reply), 0);
    EXPECT_EQ(reply.size(), 5u);
}

TEST_F(Exchange, FixedLengthReplyIsNotEndedByAPipeInItsData)
{
    // The simulator answers G from what is stored under S, so the block to be read back is placed
    // there.
    sim.store['S'] = std::string(600, '\x07');
    sim.AddFault(Fault(SimFault::PipeInData, 'G', 1, 10));
    sim.byteUs = 1'000;   // the reply spans many polls
    std::string reply;
    EXPECT_EQ(Send("G", reply, false, 80), 0);
    // The letter, 600 data bytes and the end mark make 602. If the pipe at index 9 ended the
    // reply, just ten characters would come back.
    ASSERT_EQ(reply.size(), 602u);
    EXPECT_EQ(reply[9], '|');
    EXPECT_EQ(reply.back(), '|');
}

// --- rewrites for older registers --------------------------------------------------------------

TEST_F(Exchange, ExtraLinesAreCutToNineLinesBelow147)
{
    sim.softwareVersion = Ver(146);
    // The simulator must expect the shortened data, nine lines of 25 bytes, or it would go on
    // waiting for the length it otherwise takes.
    sim.commands['c'].dataLength = 225;
    std::string lines;
    // The letter changes from line to line, so a cut at the wrong place would show in the
    // comparison.
    for (int i = 0; i < 100; ++i)
        lines += std::string(25, static_cast<char>('A' + i % 26));
    const std::string command = "c" + lines;
    std::string reply;
    EXPECT_EQ(Send(command, reply), 0);
    // 226 is the command letter and 9 times 25 bytes. The caller's own string keeps its 2501
    // characters, since the cut applies to what is sent.
    EXPECT_EQ(Frames().back(), command.substr(0, 226));
    EXPECT_EQ(command.size(), 2501u);
    EXPECT_TRUE(Logged("Dravin Version " + Ver(146) + "only supports 9 extra product lines, trimming ..."));
}

TEST_F(Exchange, ExtraLinesGoWholeFrom147)
{
    sim.softwareVersion = Ver(147);
    const std::string command = "c" + std::string(2500, 'x');
    EXPECT_EQ(Send(command), 0);
    EXPECT_EQ(Frames().back(), command);
}

TEST_F(Exchange, ExtraLineFlagsBecomeOneStartLinePerProductBelow147)
{
    sim.softwareVersion = Ver(146);
    // Older registers take one byte for each of the 99 products, where the caller supplies two.
    sim.commands['b'].dataLength = 99;
    // Product 1 starts at line 3, product 2 at line 12 (beyond 9: 0), the rest at none.
    std::string pairs = std::string{char(3 + 32), char(2 + 32), char(12 + 32), char(1 + 32)};
    // Four bytes for two products and 194 spaces make 99 pairs. Values are offset by 32, so a
    // space stands for 0, no extra line.
    pairs += std::string(194, ' ');
    EXPECT_EQ(Send("b" + pairs), 0);
    std::string expected = "b";
    expected += '\x03';
    expected += '\x00';
    expected += std::string(97, '\x00');
    EXPECT_EQ(Frames().back(), expected);
    EXPECT_TRUE(Logged("Dravin Version " + Ver(146) + "only supports 1 extra product line per product, trimming ..."));
}

TEST_F(Exchange, CalibrationBlockIsRebuiltWithoutDwellWhenTheVersionReplyNamesFRP)
{
    // The serial becomes part of the version reply, and finding FRP there is what triggers the
    // rebuild, so this works only with the version check on.
    sim.registerSerial = "FRP001";
    for (int p = 1; p <= 99; ++p) {
        char n[4];
        std::snprintf(n, sizeof n, "%02d", p);
        host.data.lstCalibrationFactors.add(std::string(n) + ": 01.0875");
        // The dwells are not read here: a damaged one does not stop the block.
        host.data.lstDwellFactors.add(std::string(n) + (p == 5 ? ": ??5.6" : ": 205.6"));
        host.data.lstCompensationTables.add(std::string(n) + ": 7");
    }
    // A filler that resembles none of the expected content: any 55 byte left in the stored block
    // would show that the caller's data got through.
    const std::string callers = "S" + std::string(600, '\x55');
    std::string reply;
    EXPECT_EQ(Send(callers, reply, true, 80), 0);
    std::string expected;
    for (int p = 0; p < 99; ++p)
        expected += std::string("\x01\x75\x08", 3);
    // The parts add up to 600 bytes: 297 for the factors and 3 fill characters, 198 zero bytes for
    // the dwells and 2 fill characters, 99 compensation tables and 1. A factor of 01.0875 is sent
    // as 01 75 08, with the last two decimals ahead of the first two. The fill is the character 0,
    // not a zero byte.
    expected += "000" + std::string(198, '\0') + "00" + std::string(99, '\x07') + "0";
    EXPECT_EQ(sim.store['S'], expected);
    // The rebuilt block replaces what goes on the line; the caller's string stays as it was.
    EXPECT_EQ(callers, "S" + std::string(600, '\x55'));
}

TEST_F(Exchange, CalibrationBlockRebuiltForFRPRefusesAFactorTheCodecCannotStore)
{
    sim.registerSerial = "FRP001";
    for (int p = 1; p <= 99; ++p) {
        char n[4];
        std::snprintf(n, sizeof n, "%02d", p);
        host.data.lstCalibrationFactors.add(std::string(n) + (p == 5 ? ": 02.0000" : ": 01.0875"));
        host.data.lstDwellFactors.add(std::string(n) + ": 205.6");
        host.data.lstCompensationTables.add(std::string(n) + ": 7");
    }
    fakes.prompts.AnswerOk();
    // The rebuild reads the factors from the host's lists, so a bad entry there stops the send
    // with 5 although the block passed in by the caller is not at fault.
    EXPECT_EQ(Send("S" + std::string(600, '\x55'), true), 5);
    EXPECT_EQ(fakes.prompts.boxTexts(),
              std::vector<std::string>{"Product 05: calibration factor 02.0000 is outside 00.0000 to 01.9999.\r\n\r\n"
                                       "Correct it on the Calibration tab; the calibration data were not sent."});
    // Uses count because indexing a standard map would create the very entry whose absence is
    // being checked.
    EXPECT_EQ(sim.store.count('S'), 0u);
}

TEST_F(Exchange, CalibrationBlockRebuiltForFRPNamesTheFirstTenRefusedAndLogsThemAll)
{
    sim.registerSerial = "FRP001";
    for (int p = 1; p <= 99; ++p) {
        host.data.lstCalibrationFactors.add(EntryPrefix(p) + "45.1234");
        host.data.lstDwellFactors.add(EntryPrefix(p) + "205.6");
        host.data.lstCompensationTables.add(EntryPrefix(p) + "7");
    }
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("S" + std::string(600, '\x55'), true), 5);
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    const std::string box = fakes.prompts.boxTexts()[0];
    EXPECT_TRUE(FitsOnScreen(box, 100)) << box;
    // The dwells are not judged on this path, so 99 products give 99 refusals: ten in the box and
    // 89 in the log alone.
    EXPECT_NE(box.find("Product 10: calibration factor 45.1234 is outside 00.0000 to 01.9999.\r\n"
                       "... and 89 more, listed in the log file."),
              std::string::npos);
    for (int p = 1; p <= 99; ++p)
        EXPECT_TRUE(Logged("Product " + PadWithZeros(p, 2) + ": calibration factor 45.1234 is outside 00.0000 to 01.9999."));
    EXPECT_EQ(sim.store.count('S'), 0u);
}

TEST_F(Exchange, CalibrationBlockGoesAsGivenWithoutFRP)
{
    const std::string block(600, '\x55');
    // The default serial does not bring FRP into the version reply, so the block reaches the
    // register byte for byte.
    EXPECT_EQ(Send("S" + block, true), 0);
    EXPECT_EQ(sim.store['S'], block);
}

// --- the 3400 path ------------------------------------------------------------------------------

TEST_F(Exchange, In3400ModeNothingGoesToTheSwitchModuleAndNoFrameCharacter)
{
    // Link and simulator each have their own mode switch, and both must be set for them to speak
    // the same form.
    ctx.b3400Mode = true;
    sim.mode3400 = true;
    std::string reply;
    // "%" is gated in a stand-alone system; behind the harness nothing is.
    sim.store['^'] = std::string(40, '\x01');
    EXPECT_EQ(Send("%", reply, true, 20), 0);
    EXPECT_EQ(sim.Written(), "V%");
    EXPECT_EQ(host.versionCaption, "Dravin 3400 version: " + sim.version3400Reply);
    // The simulator serves this request from the data stored under the caret: 40 bytes between the
    // letter and the end mark.
    EXPECT_EQ(reply, "%" + std::string(40, '\x01') + "|");
    ExpectEndSteps(false);
}

// --- one exchange at a time, developer-mode retries --------------------------------------------

TEST_F(Exchange, SecondExchangeDuringAWaitIsRefusedAsBusy)
{
    // Starts at -1, which DoSendCommand does not return in these tests, so a hook that was never
    // reached fails the check below.
    int nested = -1;
    bool fired = false;
    fakes.clock.onDoEvents = [&] {
        // The hook has to wait until the port is open, as that is when the outer exchange is under
        // way.
        if (fired || !port.IsOpen())
            return;
        // Set before the nested calls so that the hook cannot start them again if they let events
        // run.
        fired = true;
        std::string r;
        nested = link.DoSendCommand({.checkVersion = false, .name = "Other", .command = "u", .tenths = 10}, r);
        link.cmdPort2_Click();
    };
    std::string reply;
    EXPECT_EQ(Send("u", reply, false), 0);
    EXPECT_EQ(nested, 5);
    EXPECT_TRUE(Logged("System busy in Other()"));
    EXPECT_TRUE(Logged("System busy in cmdPort2_Click()"));
    // The refused calls leave no trace on the line: the bytes are those of the outer exchange
    // alone.
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~u" + kRelease);
}

TEST_F(Exchange, DeveloperModeTriesThePortThreeTimesThenReturns5Quietly)
{
    fakes.app.developer = true;
    sim.AddFault(Fault(SimFault::PortInUse));
    EXPECT_EQ(Send("u"), 5);
    EXPECT_EQ(port.opens.size(), 3u);
    EXPECT_TRUE(Boxes().empty());
    // Each failed try is logged in full, although no box is shown in developer mode and the caller
    // gets a single 5.
    EXPECT_EQ(globals.CountLogged(" Unable to Set COM port, exiting DoSendCommand(), return = 5"), 3);
}

TEST_F(Exchange, DeveloperModeGoesOnWhenALaterTryOpens)
{
    fakes.app.developer = true;
    // The first two openings fail and the third succeeds, which is the last try developer mode
    // allows.
    sim.AddFault(Fault(SimFault::PortInUse, 0, 2));
    EXPECT_EQ(Send("u"), 0);
    EXPECT_EQ(port.opens.size(), 3u);
}

TEST_F(Exchange, StaleBytesAreClearedBeforeTheExchange)
{
    // Noise that arrives while the switch module settles.
    bool injected = false;
    fakes.clock.onDoEvents = [&] {
        if (!injected && port.IsOpen()) {
            injected = true;
            // The simulator counts in microseconds and the fake clock in milliseconds, hence the
            // factor of 1000.
            sim.Inject("zz", fakes.clock.ms * 1000);
        }
    };
    std::string reply;
    EXPECT_EQ(Send("u", reply, false), 0);
    // Had the noise not been cleared, the reply would have started with zz.
    EXPECT_EQ(reply, "u1|");
    EXPECT_TRUE(Logged(" Clearing 2 bytes from Rx buffer:"));
}

// --- two links in one process ------------------------------------------------------------------

// The main window's link and the test console's, each with its own context and port: the mode,
// the register's version, the wrong-mode flag, the traffic log and the port claim of one never
// reach the other.
TEST(LinkContexts, TwoLinksOnTwoPortsKeepTheirOwnState)
{
    FakePlatform fakes;
    FreshAppContext globals{fakes.services};
    RecordingOutput consoleLog;
    SimRegister standAlone, harness;
    standAlone.softwareVersion = "R-177 ";
    harness.mode3400 = true;
    MemoryPort windowPort{standAlone, fakes.clock}, consolePort{harness, fakes.clock};
    FakeLinkHost windowHost, consoleHost;
    LinkContext window{fakes.services};
    // Both contexts use the same fake services except for the output, so a line in the wrong log
    // can be traced to the wrong context.
    LinkContext console{fakes.services.WithOutput(consoleLog)};
    console.b3400Mode = true;
    DravinLink windowLink{window, windowPort, windowHost, windowHost.data};
    DravinLink consoleLink{console, consolePort, consoleHost, consoleHost.data};

    // The window's link holds its port while the console's exchanges on the other.
    ASSERT_TRUE(windowLink.ClaimPort("GetAllFromDravin"));
    std::string consoleReply;
    // The window's claim is still held here. If claims were shared between links, this would be
    // turned away as busy instead of completing.
    EXPECT_EQ(consoleLink.DoSendCommand(TestCall("u"), consoleReply), kExchangeComplete);
    windowLink.ReleasePort();
    std::string windowReply;
    EXPECT_EQ(windowLink.DoSendCommand(TestCall("u"), windowReply), kExchangeComplete);

    EXPECT_EQ(standAlone.Written(), kSwitchR1 + "~V~u" + kRelease);
    EXPECT_EQ(harness.Written(), "Vu");
    EXPECT_TRUE(window.registerVersion.Valid);
    EXPECT_EQ(window.registerVersion.SoftwareVersion, "R-177 ");
    // The console did ask for a version, but a 3400 reply goes to the caption and the log and
    // leaves registerVersion unset.
    EXPECT_FALSE(console.registerVersion.Valid);
    EXPECT_FALSE(window.b3400Mode);
    EXPECT_EQ(consoleHost.versionCaption, "Dravin 3400 version: " + harness.version3400Reply);
    // Three spaces before Datablock: one belongs to the version text R-177 itself and two to the
    // caption.
    EXPECT_EQ(windowHost.versionCaption, "Dravin version: R-177   Datablock version: 05");

    auto has = [](const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const std::string harnessLine = "3400 Dravin Version = " + harness.version3400Reply;
    // Each log is checked for its own line and for the absence of the other's, since a shared
    // output would pass the first half alone.
    EXPECT_TRUE(has(consoleLog.texts(), harnessLine));
    EXPECT_FALSE(has(fakes.output.texts(), harnessLine));
    EXPECT_TRUE(has(fakes.output.texts(), "Software Version   :R-177 "));
    EXPECT_FALSE(has(consoleLog.texts(), "Software Version   :R-177 "));

    // A 3400 reply to the stand-alone window marks only the window's context.
    standAlone.commands['V'].answer = [](SimRegister& r, const std::string&) { return r.version3400Reply.substr(1); };
    fakes.prompts.AnswerOk();
    EXPECT_EQ(windowLink.DoSendCommand(TestCall("u"), windowReply), kVersionNotAccepted);
    EXPECT_TRUE(window.bWrongModeReported);
    EXPECT_FALSE(console.bWrongModeReported);
}

} // namespace
