/*
 * Checks the lowest layer of the link: how frames are written, how the switch module is routed,
 * and how the port is opened and closed. The tests run DravinLink on an in-memory port joined to a
 * simulated register, then compare the bytes that arrived, the log, the traffic lines and the
 * boxes. Port opens the port before its tests, whereas SetPortTest and RawButtons start without
 * that, since opening is part of what they check. Echoes are placed by hand through the clock's
 * sleep hook, at the moment the link waits for them.
 */
#include "LinkFixture.h"

#include "core/modINI.h"
#include "link/PortDevice.h"

namespace {

class Port : public LinkTest {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test writes to a port
    // that failed to open.
    void SetUp() override { ASSERT_TRUE(link.SetPort(true)); }
    // The fake clock counts milliseconds while Inject takes microseconds.
    std::int64_t NowUs() const { return fakes.clock.ms * 1000; }
    bool TrafficHas(const std::string& text, int type) const
    {
        for (const auto& l : fakes.output.lines)
            if (l.text == text && l.type == type)
                return true;
        return false;
    }
};

// Nobody routes the switch module here, so the register stays silent and the test plays it.
TEST_F(Port, CalibrationBlockHeadWaitsForExactlyOneEchoedCharacter)
{
    // Two bytes of head and 600 of data, 602 in all, the size at which the head goes out alone
    // first.
    const std::string frame = "~S" + std::string(600, '\x33');
    for (int waiting : {0, 1, 2, 3}) {
        SCOPED_TRACE(waiting);
        // Empties what the previous round left waiting; otherwise the counts of 0 to 3 would add
        // up.
        port.Input();
        const std::size_t before = sim.Written().size();
        fakes.output.lines.clear();
        // Injects once, at the first sleep of the round. A new hook per round brings its flag back
        // to false.
        fakes.clock.onSleep = [&, injected = false](int) mutable {
            if (!injected) {
                injected = true;
                sim.Inject(std::string(waiting, 'S'), NowUs());
            }
        };
        link.ExecuteSend(frame);
        const std::string written = sim.Written().substr(before);
        // With 0, 2 or 3 characters waiting, the 600 data bytes are held back and just ~S reaches
        // the register.
        EXPECT_EQ(written, waiting == 1 ? frame : "~S");
        // The traffic line shows the full frame in all four rounds, so it is no proof that the
        // data went out; the Sent line is.
        EXPECT_TRUE(TrafficHas(frame, 1));
        EXPECT_EQ(TrafficHas("Sent 602 bytes", 1), waiting == 1);
        // Two characters also stop the block, but this line is expected for three alone.
        EXPECT_EQ(TrafficHas("Bailing, Rx too many chars to valid SendCal command ...", 0), waiting == 3);
        // What waits stays for the reply wait.
        EXPECT_EQ(port.InBufferCount(), waiting);
    }
}

TEST_F(Port, NearCalibrationBlocksGoOutWhole)
{
    // One has the right head with a byte too few, 601 in total, the other the right length with
    // another head. No echo is injected, so both must go out without waiting for one.
    for (const std::string& text : {"~S" + std::string(599, 'a'), "~T" + std::string(600, 'a')}) {
        const std::size_t before = sim.Written().size();
        link.ExecuteSend(text);
        EXPECT_EQ(sim.Written().substr(before), text);
        EXPECT_TRUE(Logged("Sent " + std::to_string(text.size()) + " bytes"));
    }
}

TEST_F(Port, FrameWithoutDataDoesNotWaitForTheEcho)
{
    link.ExecuteAndWaitSend("~V");
    EXPECT_EQ(sim.Written(), "~V");
    EXPECT_TRUE(Logged("Sent---- 0 bytes"));
    // The clock moves when the link sleeps, so a reading of 0 means there was no wait.
    EXPECT_EQ(fakes.clock.ms, 0);
}

TEST_F(Port, DataFollowOnlyOnceACharacterWaits)
{
    // The echo arrives at one exact reading, which gives the 5ms in the log and leaves a single
    // character waiting.
    fakes.clock.onSleep = [&](int) {
        if (fakes.clock.ms == 5)
            sim.Inject("e", NowUs());
    };
    link.ExecuteAndWaitSend("e12345");
    EXPECT_EQ(sim.Written(), "e12345");
    EXPECT_TRUE(Logged("Got echo byte(s) after 5ms"));
    EXPECT_TRUE(Logged("Sent---- 6 bytes"));
    // The echo is noticed but not read, so it is still there for whoever reads the reply.
    EXPECT_EQ(port.InBufferCount(), 1);
}

TEST_F(Port, NoEchoWithin2000PollsSendsOnlyTheHead)
{
    link.ExecuteAndWaitSend("~u123");
    // Nothing is injected, so 123 stays unsent after the head.
    EXPECT_EQ(sim.Written(), "~u");
    EXPECT_TRUE(Logged("No command char echoed"));
}

TEST_F(Port, SwitchModuleRoutesTheChosenRegisterAndReleases)
{
    // The index counts from 0, so 1 chooses the second register and select sends 1F 03.
    host.registerIndex = 1;
    EXPECT_TRUE(link.SelectXRM());
    EXPECT_EQ(sim.route(), SimRoute::Register2);
    link.DisconnectXRM();
    EXPECT_EQ(sim.route(), SimRoute::None);
    EXPECT_EQ(sim.Written(), std::string("\x1F\x03\xFF", 3));
}

TEST_F(Port, NoRegisterChosenSelectShowsAndReleaseOnlyLogs)
{
    host.registerIndex = -1;
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(link.SelectXRM());
    link.DisconnectXRM();
    EXPECT_EQ(sim.Written(), "");
    // One box for two calls: select shows its message, release writes to the log.
    EXPECT_EQ(fakes.prompts.boxTexts().size(), 1u);
    EXPECT_TRUE(Logged("DisconnectXRM(): No register selected, select Register 1 or Register 2 to continue."));
}

TEST_F(Port, WritingToAClosedPortIsLoggedAndNeverAsSent)
{
    link.SetPort(false);
    link.ExecuteSend("abc");
    link.ExecuteSend("~S" + std::string(600, 'a'));
    link.ExecuteAndWaitSend("~t123456");
    EXPECT_TRUE(port.writesWhileClosed.empty());
    // Two, because the plain text and the 602-byte block both go through ExecuteSend; the third
    // call reports under its own name.
    EXPECT_EQ(globals.CountLogged("ExecuteSend() Error #8012: The device is not open"), 2);
    EXPECT_TRUE(Logged("ExecuteAndWaitSend() Error #8012: The device is not open"));
    for (const auto& line : globals.LogLines())
        EXPECT_NE(line.rfind("Sen", 0), 0u) << line;   // no "Sent ...", "Send ..." line
    EXPECT_TRUE(fakes.output.lines.empty());
}

class SetPortTest : public LinkTest {};

TEST_F(SetPortTest, PortThatIsNoNumberIsReportedAndAnswersFalse)
{
    // The setting must be a bare number; with the COM prefix it fails before the port is asked to
    // open, as the empty opens list shows.
    host.comPort = "COM1";
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(link.SetPort(true));
    EXPECT_TRUE(port.opens.empty());
    EXPECT_EQ(fakes.prompts.boxTexts(),
              std::vector<std::string>{"frmTabs::SetPort() Error Initializing COM Port\r\nPort=COM1, Speed=9600\r\n"
                                       "\r\nError #8002: Invalid port number"});
}

TEST_F(SetPortTest, DeveloperModeOnlyLogsTheFailure)
{
    fakes.app.developer = true;
    sim.AddFault(Fault(SimFault::PortInUse));
    EXPECT_FALSE(link.SetPort(true));
    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_TRUE(Logged("frmTabs::SetPort() Error Initializing COM Port"));
}

TEST_F(SetPortTest, PortNumberMapsThroughThePortsSection)
{
    WriteINIString("Ports", "COM3", "/dev/ttyUSB0", fakes.app.iniFileName);
    EXPECT_EQ(ComPortDevice(3, fakes.app.iniFileName), "/dev/ttyUSB0");
    // COM4 has no entry in the section, so the number less one is used: 4 gives ttyS3.
    EXPECT_EQ(ComPortDevice(4, fakes.app.iniFileName), "/dev/ttyS3");
    host.comPort = "3";
    host.comSpeed = "19200";
    EXPECT_TRUE(link.SetPort(true));
    ASSERT_EQ(port.opens.size(), 1u);
    EXPECT_EQ(port.opens[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(port.opens[0].baud, 19200);
    EXPECT_TRUE(link.SetPort(false));
    EXPECT_FALSE(port.IsOpen());
}

// A second application context in the same process (the test console's beside the main window's)
// has its own settings file and developer mode: neither link sees the other's.
TEST_F(SetPortTest, TwoContextsInOneProcessKeepTheirOwnSettingsFileAndDeveloperMode)
{
    FakePlatform consoleFakes;
    consoleFakes.app.folder = fakes.app.folder;
    // Same folder but another file name, so the two COM3 entries written below do not overwrite
    // each other.
    consoleFakes.app.iniFileName = fakes.app.folder + "console.ini";
    consoleFakes.app.developer = true;
    SimRegister consoleSim;
    MemoryPort consolePort{consoleSim, consoleFakes.clock};
    FakeLinkHost consoleHost;
    LinkContext consoleCtx{consoleFakes.services};
    DravinLink consoleLink{consoleCtx, consolePort, consoleHost, consoleHost.data};

    WriteINIString("Ports", "COM3", "/dev/ttyUSB0", fakes.app.iniFileName);
    WriteINIString("Ports", "COM3", "/dev/ttyACM1", consoleFakes.app.iniFileName);
    host.comPort = consoleHost.comPort = "3";
    EXPECT_TRUE(link.SetPort(true));
    EXPECT_TRUE(consoleLink.SetPort(true));
    ASSERT_EQ(port.opens.size(), 1u);
    ASSERT_EQ(consolePort.opens.size(), 1u);
    EXPECT_EQ(port.opens[0].device, "/dev/ttyUSB0");
    EXPECT_EQ(consolePort.opens[0].device, "/dev/ttyACM1");

    // A port that will not open: the console's developer mode only logs, the window's asks.
    sim.AddFault(Fault(SimFault::PortInUse));
    // Each simulator gets its own fault, as one fault would make just one of the two links fail.
    consoleSim.AddFault(Fault(SimFault::PortInUse));
    EXPECT_FALSE(consoleLink.SetPort(true));
    EXPECT_TRUE(consoleFakes.prompts.calls.empty());
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(link.SetPort(true));
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.app.iniFileName, fakes.app.folder + "link.ini");
    EXPECT_FALSE(fakes.app.developer);
}

// The developer tab's raw switch-module buttons.
struct RawButton {
    // A pointer to member lets one test body run all four buttons.
    void (DravinLink::*handler)();
    const char* name;
    char portByte;
};

class RawButtons : public LinkTest, public ::testing::WithParamInterface<RawButton> {};

TEST_P(RawButtons, WriteTheirTwoBytesAndLeaveTheRoute)
{
    const RawButton& b = GetParam();
    (link.*b.handler)();
    // No FF follows the two bytes, so the chosen route stays in place after the port is closed.
    EXPECT_EQ(sim.Written(), std::string("\x1F") + b.portByte);
    EXPECT_TRUE(Logged(b.name));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(host.working);
}

TEST_P(RawButtons, DoNothingWhileBusy)
{
    const RawButton& b = GetParam();
    host.working = true;
    (link.*b.handler)();
    // While busy, the press is still logged but the port is not even opened.
    EXPECT_TRUE(port.opens.empty());
    EXPECT_TRUE(Logged(b.name));
}

TEST_P(RawButtons, LogWhenThePortWillNotOpen)
{
    const RawButton& b = GetParam();
    sim.AddFault(Fault(SimFault::PortInUse));
    fakes.prompts.AnswerOk();   // the port's error box
    (link.*b.handler)();
    EXPECT_EQ(fakes.prompts.boxTexts().size(), 1u);
    EXPECT_EQ(sim.Written(), "");
    EXPECT_TRUE(Logged(std::string("Unable to Set COM port, exiting ") + b.name + "()"));
    // The busy flag must be down after a failed open too, or later commands would be refused.
    EXPECT_FALSE(host.working);
}

INSTANTIATE_TEST_SUITE_P(All, RawButtons,
                         ::testing::Values(RawButton{&DravinLink::cmdPort1_Click, "cmdPort1_Click", '\x02'},
                                           RawButton{&DravinLink::cmdPort2_Click, "cmdPort2_Click", '\x03'},
                                           RawButton{&DravinLink::cmdPrinter_Click, "cmdPrinter_Click", '\x01'},
                                           RawButton{&DravinLink::cmdPrinterFixed_Click, "cmdPrinterFixed_Click",
                                                     '\x04'}),
                         [](const ::testing::TestParamInfo<RawButton>& info) { return std::string(info.param.name); });

} // namespace
