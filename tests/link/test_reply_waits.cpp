// Each wait of the exchange for the register's answer, on the virtual clock: an answer that comes
// 1 ms before the wait's time-out is taken, one that comes 1 ms after it sends the exchange down
// its time-out path. Every wait starts with the write it waits on.
#include "LinkFixture.h"

#include <ostream>
#include <tuple>

namespace {

const std::string kSwitchR1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);
const std::string kCalibrationBlock(600, '\x42');

struct WaitCase {
    const char* name;            // the test's name: letters, digits and _ only
    std::string command;         // as DoSendCommand is given it
    bool checkVersion;
    int tenths;                  // the command's own reply wait
    SimFault late;               // LateEcho or LateReply
    char letter;
    int timeoutMs;               // from the write the wait starts with
    std::string reply;           // what an answer in time returns
    std::string timedOutLog;     // the time-out path's log line
    std::string writtenTimedOut; // what went out when the answer came too late
    MsgIcon timedOutIcon;
};

const WaitCase kCases[] = {
    {"VersionReply", "V", true, 40, SimFault::LateReply, 'V', 2500, "VR-177 051123456|",
     " Unable to Get Dravin Version, exiting DoSendCommand(), return = 3", kSwitchR1 + "~V" + kRelease,
     MsgIcon::Exclamation},
    {"CommandReply1s", "t123456", false, 10, SimFault::LateReply, 't', 1000, "t|",
     " No pipe received, exiting DoSendCommand(), return = 3", kSwitchR1 + "~t123456" + kRelease, MsgIcon::Critical},
    {"CommandReply4s", "t123456", false, 40, SimFault::LateReply, 't', 4000, "t|",
     " No pipe received, exiting DoSendCommand(), return = 3", kSwitchR1 + "~t123456" + kRelease, MsgIcon::Critical},
    {"CommandReply20s", "t123456", false, 200, SimFault::LateReply, 't', 20000, "t|",
     " No pipe received, exiting DoSendCommand(), return = 3", kSwitchR1 + "~t123456" + kRelease, MsgIcon::Critical},
    // The data follow only the letter's echo: without it they never go out.
    {"LetterEcho", "t123456", false, 40, SimFault::LateEcho, 't', 2000, "t|", "No command char echoed",
     kSwitchR1 + "~t" + kRelease, MsgIcon::Critical},
    // The calibration block's 600 bytes follow only the echo of its head.
    {"CalibrationHeadEcho", "S" + kCalibrationBlock, false, 40, SimFault::LateEcho, 'S', 250, "S|",
     " No pipe received, exiting DoSendCommand(), return = 3", kSwitchR1 + "~S" + kRelease, MsgIcon::Critical},
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class ReplyWait : public LinkTest, public ::testing::WithParamInterface<std::tuple<WaitCase, bool>> {};

TEST_P(ReplyWait, AnswerJustInTimeIsTakenJustTooLateTimesOut)
{
    const auto& [c, inTime] = GetParam();
    const SimTime delayUs = (c.timeoutMs + (inTime ? -1 : 1)) * SimTime(1000);
    sim.AddFault({c.late, c.letter, 1, 0, delayUs});
    if (!inTime)
        fakes.prompts.AnswerOk();

    std::string reply;
    const int result = Send(c.command, reply, c.checkVersion, c.tenths);

    if (inTime) {
        EXPECT_EQ(result, kExchangeComplete);
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(sim.Written(), kSwitchR1 + "~" + c.command + kRelease);
        EXPECT_FALSE(Logged(c.timedOutLog));
        EXPECT_TRUE(Boxes().empty());
        return;
    }
    EXPECT_EQ(result, kNoCompleteReply);
    EXPECT_TRUE(Logged(c.timedOutLog)) << c.timedOutLog;
    EXPECT_EQ(sim.Written(), c.writtenTimedOut);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, LogText(NoReplyMessage("TestCaller", 1, Path("/dev/ttyS0"))));
    EXPECT_EQ(Boxes()[0].icon, c.timedOutIcon);
}

INSTANTIATE_TEST_SUITE_P(EachWait, ReplyWait, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<ReplyWait::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_1msBefore" : "_1msAfter");
                         });

} // namespace
