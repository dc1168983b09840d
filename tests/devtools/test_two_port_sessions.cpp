// The main window's register link and the test console's port in one process, each with its
// own port session on its own fake port, sharing one window (pump and clock).
#include <optional>

#include "core/TempAppFolder.h"
#include "devtools/ConsolePort.h"
#include "devtools/ConsoleText.h"
#include "devtools/ConsoleTraffic.h"
#include "devtools/ScriptedPort.h"
#include "link/LinkFixture.h"

namespace {

const std::string kSwitchR1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);
const Path kConsoleDevice("/dev/ttyUSB0");

class TwoPortSessions : public LinkTest {
protected:
    MemoryList list;
    ConsoleTraffic traffic{list, fakes.services};
    ScriptedPort* line = new ScriptedPort(fakes.clock);
    ConsolePort console{std::unique_ptr<SerialPort>(line), traffic, fakes.services};

    // The console's receive poll runs whenever the window does, as its timer would.
    void ConsolePollsWhileTheWindowRuns()
    {
        fakes.clock.onDoEvents = [this] { console.PollTick(); };
    }
    std::vector<std::string> Rx(const std::string& bytes, long total)
    {
        std::vector<std::string> lines{"", RxLine(bytes.size(), total)};
        for (const std::string& l : DumpLines(bytes))
            lines.push_back(l);
        return lines;
    }
};

TEST_F(TwoPortSessions, TheConsoleHearsItsDeviceWhileTheLinkExchanges)
{
    ASSERT_TRUE(console.Use(kConsoleDevice, 9600));
    line->Arrive("ping", 30);
    // While the link holds its port, the console's port is free for a reader of its own.
    bool consoleClaimable = false;
    fakes.clock.onDoEvents = [this, &consoleClaimable] {
        if (link.PortClaimed())
            consoleClaimable = console.Claim().has_value();
        console.PollTick();
    };

    std::string reply;
    EXPECT_EQ(Send("J", reply, false), 0);
    EXPECT_EQ(reply, sim.StatusReply());
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~J" + kRelease);
    EXPECT_TRUE(consoleClaimable);
    EXPECT_EQ(list.items, Rx("ping", 4));
    EXPECT_TRUE(line->writes.empty());

    // The console sends on its own line only; the link's port stays closed and unclaimed.
    EXPECT_TRUE(console.Send("Q"));
    EXPECT_EQ(line->writes, std::vector<std::string>{"Q"});
    EXPECT_EQ(sim.Written(), kSwitchR1 + "~J" + kRelease);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.PortClaimed());
    EXPECT_TRUE(console.IsOpen());
}

TEST_F(TwoPortSessions, AConsoleReaderKeepsItsRepliesThroughALinkExchange)
{
    ASSERT_TRUE(console.Use(kConsoleDevice, 9600));
    std::optional<ConsolePort::Reader> reader = console.Claim();
    ASSERT_TRUE(reader);
    line->Arrive("ABC", 20);
    ConsolePollsWhileTheWindowRuns();

    std::string reply;
    EXPECT_EQ(Send("J", reply, false), 0);
    EXPECT_EQ(reply, sim.StatusReply());
    // The console's claim did not hold off the link, and the link's waits took nothing of the
    // console's: its reply waits for its reader, unshown by the poll.
    EXPECT_TRUE(console.Claimed());
    EXPECT_EQ(reader->Read(), "ABC");
    EXPECT_TRUE(list.items.empty());
}

TEST_F(TwoPortSessions, TheConsolesDeviceGoneLeavesTheLinkAlone)
{
    ASSERT_TRUE(console.Use(kConsoleDevice, 9600));
    line->Unplug();
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(console.Send("1"));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);

    ConsolePollsWhileTheWindowRuns();
    std::string reply;
    EXPECT_EQ(Send("J", reply, false), 0);
    EXPECT_EQ(reply, sim.StatusReply());
    EXPECT_FALSE(link.DeviceIsGone());
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);

    // Back at its path, the console's device is opened afresh; the link's port was never touched.
    line->PlugIn();
    EXPECT_TRUE(console.Send("2"));
    EXPECT_EQ(line->writes, std::vector<std::string>{"2"});
    EXPECT_EQ(line->opens.size(), 2u);
    EXPECT_EQ(port.opens.size(), 1u);
}

} // namespace
