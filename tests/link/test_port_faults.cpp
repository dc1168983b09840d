// A port whose device goes away mid-reply, and ports that will not open: what the operator is
// told and what the next command finds.
#include "LinkFixture.h"

#include <tuple>

namespace {

class DeviceRemoved : public LinkTest {
protected:
    void SetUp() override { sim.softwareVersion = "R-177 "; }
};

TEST_F(DeviceRemoved, MidReplyEndsTheExchangeAtOnceAndTheNextCommandOpensAfresh)
{
    sim.AddFault(Fault(SimFault::DeviceRemoved, 'Z', 1));
    std::string reply;
    CommandCall call{.progress = "Getting"};
    call.SetCommand("GetAllFromDravin", "Z", 600);
    fakes.prompts.AnswerOk();
    EXPECT_EQ(link.DoSendCommand(call, reply), 3);
    // Half the reply came; the wait ended with the device instead of running out its minute.
    EXPECT_EQ(reply, "");
    EXPECT_LT(fakes.clock.ms, 10'000);
    EXPECT_EQ(fakes.output.texts()[fakes.output.texts().size() - 2], " Received 4464 bytes:");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "GetAllFromDravin() Error: THE SERIAL DEVICE /dev/ttyS0 IS GONE\r\n\r\n"
                               "It was unplugged or switched off during the exchange.\r\n"
                               "Connect it again, then repeat the command.");
    EXPECT_EQ(Boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(Logged(" Device /dev/ttyS0 gone, exiting DoSendCommand(), return = 3"));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.PortClaimed());

    // Still gone: the next command is not refused as busy but finds no device.
    fakes.prompts.calls.clear();
    fakes.prompts.AnswerOk();
    EXPECT_EQ(Send("u"), 5);
    EXPECT_EQ(fakes.prompts.boxTexts(),
              std::vector<std::string>{"frmTabs::SetPort() Error Initializing COM Port\r\nPort=1, Speed=9600\r\n\r\n"
                                       "Error #8002: Unable to open /dev/ttyS0: no such device (is the cable or USB "
                                       "adapter plugged in?)"});

    // Back again: the next command opens it afresh and works.
    sim.Reconnect();
    fakes.prompts.calls.clear();
    EXPECT_EQ(Send("u", reply), 0);
    EXPECT_EQ(reply, "u1|");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DeviceRemoved, DuringTheVersionRequestOrTheEchoWaitEndsTheSameWay)
{
    for (const char letter : {'V', 't'}) {
        SCOPED_TRACE(letter);
        sim.Reconnect();
        sim.ClearFaults();
        fakes.prompts.calls.clear();
        // Gone right after the echo: a "t" frame's data never go out.
        sim.AddFault(Fault(SimFault::DeviceRemoved, letter, 1, 1));
        const std::size_t before = sim.frames().size();
        fakes.prompts.AnswerOk();
        EXPECT_EQ(Send("t123456"), 3);
        ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
        EXPECT_EQ(fakes.prompts.boxTexts()[0].rfind("TestCaller() Error: THE SERIAL DEVICE /dev/ttyS0 IS GONE", 0), 0u);
        EXPECT_EQ(sim.frames().size(), before + 1);   // the version request only
        EXPECT_EQ(sim.store.count('t'), 0u);
        EXPECT_FALSE(port.IsOpen());
    }
}

// A port that will not open, and what each reason reads as.
class FailingPort : public SerialPort {
public:
    PortFault fault = PortFault::Other;
    std::string reason;
    bool Open(const Path&, int) override { return false; }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void Write(const std::string&) override {}
    int InBufferCount() override { return 0; }
    std::string Input() override { return {}; }
    PortFault Fault() const override { return fault; }
    std::string OpenFaultReason() const override { return reason; }
};

class OpenFailure : public LinkTest {};

TEST_F(OpenFailure, SaysWhyInWordsTheOperatorCanActOn)
{
    // Any other reason is named in the system's words, when the port has them.
    const std::tuple<PortFault, std::string, std::string> cases[] = {
        {PortFault::NotFound, "", "Error #8002: Unable to open /dev/ttyS0: no such device (is the cable or USB adapter "
                                  "plugged in?)"},
        {PortFault::PermissionDenied, "", "Error #8002: Unable to open /dev/ttyS0: permission denied (add your user "
                                          "to the dialout group, then log out and in again)"},
        {PortFault::Busy, "", "Error #8005: Unable to open /dev/ttyS0: the port is in use by another program"},
        {PortFault::Other, "Inappropriate ioctl for device",
         "Error #8002: Unable to open /dev/ttyS0: Inappropriate ioctl for device"},
        {PortFault::Other, "", "Error #8002: Unable to open /dev/ttyS0"},
    };
    for (const auto& [fault, reason, text] : cases) {
        FailingPort failing;
        failing.fault = fault;
        failing.reason = reason;
        DravinLink other(ctx, failing, host, host.data);
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk();
        EXPECT_FALSE(other.SetPort(true));
        EXPECT_EQ(fakes.prompts.boxTexts(),
                  std::vector<std::string>{"frmTabs::SetPort() Error Initializing COM Port\r\nPort=1, Speed=9600\r\n\r\n" +
                                           text});
    }
}

} // namespace
