// The console's port, its send path, receive display and the one-reader rule, on a scripted
// port and the virtual clock.
#include <gtest/gtest.h>

#include "core/TempAppFolder.h"
#include "devtools/ConsoleDeviceLine.h"
#include "devtools/ConsolePort.h"
#include "devtools/ConsoleText.h"
#include "devtools/ConsoleTraffic.h"
#include "devtools/ScriptedPort.h"

namespace {

const Path kDevice("/dev/ttyS0");

class ConsolePortTest : public ::testing::Test {
protected:
    FakePlatform fakes;
    TempAppFolder folder{fakes.app};
    MemoryList list;
    ConsoleTraffic traffic{list, fakes.services};
    ScriptedPort* line = new ScriptedPort(fakes.clock);
    ConsolePort port{std::unique_ptr<SerialPort>(line), traffic, fakes.services};

    std::vector<std::string> Lines(std::size_t from = 0) const
    {
        return {list.items.begin() + static_cast<long>(from), list.items.end()};
    }
};

std::vector<std::string> Dump(const std::string& chunk)
{
    const auto d = DumpLines(chunk);
    return {d.begin(), d.end()};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(ConsolePortTest, SixtyCharactersShowInThreeChunksAndGoOutWhole)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    const std::string text = std::string(25, 'a') + std::string(25, 'b') + std::string(10, 'c');
    EXPECT_TRUE(port.Send(text));
    EXPECT_EQ(Lines(), Join({{"", "TX: 60 bytes"},
                             Dump(std::string(25, 'a')),
                             Dump(std::string(25, 'b')),
                             Dump(std::string(10, 'c')),
                             {"TX: 60 bytes sent"}}));
    EXPECT_EQ(line->writes, std::vector<std::string>{text});
    EXPECT_EQ(list.selected, int(list.items.size()) - 1);
    // Every list line also goes to the log file after the date and time.
    const auto logged = folder.LoggedTexts();
    ASSERT_EQ(logged.size(), list.items.size());
    EXPECT_EQ(logged[1], "12/17/2026 9:30:00 AM TX: 60 bytes");
}

TEST_F(ConsolePortTest, EmptyTextShowsBothLinesAndWritesNothing)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    EXPECT_TRUE(port.Send(""));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "TX: 0 bytes", "TX: 0 bytes sent"}));
    EXPECT_TRUE(line->writes.empty());
}

TEST_F(ConsolePortTest, FailedWriteIsReportedInsteadOfSent)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    line->writeFault = PortFault::WriteFailed;
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(port.Send("J"));
    EXPECT_EQ(Lines(), Join({{"", "TX: 1 bytes"}, Dump("J")}));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "ExecuteSend() Step #11, Error #57: Device I/O error");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(folder.LoggedTexts().back(), "ExecuteSend() Step #11, Error #57: Device I/O error");
}

TEST_F(ConsolePortTest, PortThatWillNotOpenIsReportedOnceAtEachTry)
{
    line->refuseOpen = true;
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(port.Use(Path("/dev/ttyS9"), 9600));
    fakes.prompts.AnswerOk();   // the send's one box: its open
    EXPECT_FALSE(port.Send("J"));
    const auto boxes = fakes.prompts.boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "SetPort() Error:\r\nError # 8002: Unable to open /dev/ttyS9: no such device (is the cable or USB adapter plugged in?)");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::None);
    EXPECT_EQ(fakes.prompts.calls[0].title, "");
    EXPECT_EQ(boxes[1], "ExecuteSend() Step #1, Error #8002: Unable to open /dev/ttyS9: no such device (is the cable or USB adapter plugged in?)");
    EXPECT_EQ(fakes.prompts.calls[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Lines(), Join({{"", "TX: 1 bytes"}, Dump("J")}));
    EXPECT_TRUE(line->writes.empty());
}

// A device named in letters Windows-1252 lacks: the box names it with every letter, the log
// writes those letters as "?".
TEST_F(ConsolePortTest, PortFaultBoxNamesTheDeviceWithEveryLetter)
{
    const Path device("/dev/tty\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB1\xD0\xBE\xD1\x80");   // "Pribor" in Cyrillic
    line->refuseOpen = true;
    port.Choose(device, 9600);
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(port.Send("J"));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].screen, "ExecuteSend() Step #1, Error #8002: Unable to open " + device +
                                                 ": no such device (is the cable or USB adapter plugged in?)");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(folder.LoggedTexts().back(), LogKeeps("ExecuteSend() Step #1, Error #8002: Unable to open /dev/tty??????: "
                                                    "no such device (is the cable or USB adapter plugged in?)"));
}

TEST_F(ConsolePortTest, ADeviceThatWentAwayIsOpenedAfreshWhenItIsBack)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    // Pulled and still out: the send tries the device afresh and says it is not there.
    line->Unplug();
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(port.Send("1"));
    EXPECT_EQ(fakes.prompts.boxTexts(),
              std::vector<std::string>{"ExecuteSend() Step #1, Error #8002: Unable to open /dev/ttyS0: no such device "
                                       "(is the cable or USB adapter plugged in?)"});
    // Back at the same path: the next send goes out.
    line->PlugIn();
    EXPECT_TRUE(port.Send("2"));
    // Pulled and put back between two sends: the send finds the old device gone and opens the new.
    line->Unplug();
    line->PlugIn();
    EXPECT_TRUE(port.Send("3"));
    EXPECT_EQ(line->writes, (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(line->opens.size(), 3u);
    // Choosing the same device again opens it afresh only when it went away.
    line->Unplug();
    line->PlugIn();
    EXPECT_TRUE(port.Use(kDevice, 9600));
    EXPECT_TRUE(port.Use(kDevice, 9600));
    EXPECT_EQ(line->opens.size(), 4u);
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
}

TEST_F(ConsolePortTest, ReopensOnlyWhenDeviceOrSpeedChange)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    port.Send("1");
    ASSERT_TRUE(port.Use(kDevice, 9600));
    port.Send("2");
    EXPECT_EQ(line->opens.size(), 1u);
    // A reply that came before the speed changed is shown before the line is reopened.
    line->Arrive("late", fakes.clock.ms);
    ASSERT_TRUE(port.Use(kDevice, 19200));
    EXPECT_EQ(line->opens.size(), 2u);
    EXPECT_EQ(Lines(list.items.size() - 6), Join({{"", "RX: 4 bytes;   4 total"}, Dump("late")}));
}

TEST_F(ConsolePortTest, InputWaitingBeforeASendIsShownFirst)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    line->Arrive("OK", fakes.clock.ms);
    port.Send("J");
    EXPECT_EQ(Lines(), Join({{"", "RX: 2 bytes;   2 total"}, Dump("OK"), {"", "TX: 1 bytes"}, Dump("J"),
                             {"TX: 1 bytes sent"}}));
    // The earlier text was not read as a J reply: only what follows the J send is.
    EXPECT_TRUE(traffic.bJCommandPending);
    EXPECT_EQ(traffic.lRxTotalBytes, 0);
}

TEST_F(ConsolePortTest, JReplyIsDecodedByTheReceivePoll)
{
    line->script.push_back({"J", std::string("\x21\x00\x01\x23\x45", 5), 30});
    ASSERT_TRUE(port.Use(kDevice, 9600));
    port.Send("J");
    const std::size_t before = list.items.size();
    fakes.clock.Sleep(200);
    port.PollTick();
    EXPECT_EQ(Lines(before), Join({{"", "RX: 5 bytes;   5 total"}, Dump(std::string("\x21\x00\x01\x23\x45", 5)),
                                   {"00100001", "000123.45"}}));
    // A send that does not begin with "J" ends the reading.
    port.Send("j");
    line->Arrive(std::string("\x21\x00\x01\x23\x45", 5), fakes.clock.ms);
    port.PollTick();
    EXPECT_NE(list.items.back(), "000123.45");
}

TEST_F(ConsolePortTest, TwentySixBytesGiveTwoRxLinesCountingOn)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    line->Arrive(std::string(26, 'x'), 0);
    port.PollTick();
    EXPECT_EQ(Lines(), Join({{"", "RX: 25 bytes;   25 total"}, Dump(std::string(25, 'x')),
                             {"RX: 1 bytes;   26 total"}, Dump("x")}));
}

TEST_F(ConsolePortTest, TotalPast30000StartsAgain)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    traffic.lRxTotalBytes = 29990;
    line->Arrive(std::string(20, 'x'), 0);
    port.PollTick();
    EXPECT_EQ(list.items[1], "RX: 20 bytes;   0 total");
}

TEST_F(ConsolePortTest, The4002ndLineStandsAlone)
{
    for (int i = 1; i <= 4001; ++i)
        traffic.AddToList("line " + std::to_string(i));
    EXPECT_EQ(list.items.size(), 4001u);
    traffic.AddToList("line 4002");
    EXPECT_EQ(Lines(), std::vector<std::string>{"line 4002"});
}

TEST_F(ConsolePortTest, PlainTextDumpWhileLoggerFlagIsSet)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    traffic.bDumpViaLogger = true;
    port.Send(std::string("A\0B", 3));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "TX: 3 bytes", "AB", "TX: 3 bytes sent"}));
}

TEST_F(ConsolePortTest, WatchedReplySetsTheFlags)
{
    traffic.bWatchReply = true;
    std::string in = "Hello";
    traffic.ProcessInput(in);
    EXPECT_TRUE(in.empty());
    EXPECT_TRUE(traffic.bGotReply);
    EXPECT_TRUE(traffic.bGotHReply);
}

TEST_F(ConsolePortTest, AClaimedPortIsReadOnlyByItsReader)
{
    line->script.push_back({"~V", "VR-177 051123456|", 40});
    ASSERT_TRUE(port.Use(kDevice, 9600));
    {
        auto reader = port.Claim();
        ASSERT_TRUE(reader);
        EXPECT_FALSE(port.Claim());
        port.Send("~V");
        // The receive poll runs inside the wait and takes nothing.
        fakes.clock.onDoEvents = [&] { port.PollTick(); };
        const std::size_t before = list.items.size();
        const Reply reply = reader->ReadUntilText("|", {2000, 100, true});
        EXPECT_TRUE(reply.done());
        EXPECT_EQ(reply.text, "VR-177 051123456|");
        EXPECT_EQ(fakes.clock.ms, 100);
        EXPECT_EQ(list.items.size(), before);
        reader->Show(reply.text);
        EXPECT_EQ(list.items[before + 1], "RX: 17 bytes;   17 total");
        // Input that waits for the reader is not taken by a send either.
        line->Arrive("ab", fakes.clock.ms);
        port.Send("x");
        EXPECT_EQ(reader->Read(), "ab");
    }
    fakes.clock.onDoEvents = nullptr;
    EXPECT_TRUE(port.Claim());
    line->Arrive("cd", fakes.clock.ms);
    port.PollTick();
    EXPECT_EQ(list.items[list.items.size() - 4], "DEC: 099 100 ");
}

TEST_F(ConsolePortTest, WaitsAreBoundedOnTheVirtualClock)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    auto reader = port.Claim();
    ASSERT_TRUE(reader);
    // Nothing comes: twenty polls of 100 ms.
    EXPECT_EQ(reader->WaitForCount(4, {2000, 100, true}), WaitEnd::TimedOut);
    EXPECT_EQ(fakes.clock.ms, 2000);
    EXPECT_EQ(fakes.clock.doEventsCalls, 40);
    // Three bytes stay waiting; the fourth ends the wait without taking them.
    line->Arrive("abc", 2000);
    line->Arrive("d", 2450);
    EXPECT_EQ(reader->WaitForCount(4, {2000, 100, true}), WaitEnd::Done);
    EXPECT_EQ(fakes.clock.ms, 2500);
    EXPECT_EQ(reader->Waiting(), 4);
    // A count reply reads on until enough has come; a wait without yields lets no window run.
    line->Arrive("ef", 2600);
    const int calls = fakes.clock.doEventsCalls;
    const Reply r = reader->ReadCount(6, {1000, 1, false});
    EXPECT_TRUE(r.done());
    EXPECT_EQ(r.text, "abcdef");
    EXPECT_EQ(fakes.clock.doEventsCalls, calls);
}

TEST_F(ConsolePortTest, CloseEndsWaitsAndSends)
{
    ASSERT_TRUE(port.Use(kDevice, 9600));
    auto reader = port.Claim();
    ASSERT_TRUE(reader);
    fakes.clock.onDoEvents = [&] {
        if (fakes.clock.ms >= 300)
            port.BeginClose();
    };
    const Reply r = reader->ReadUntilText("|", {20000, 100, true});
    EXPECT_EQ(r.end, WaitEnd::Closing);
    EXPECT_LT(fakes.clock.ms, 500);
    const std::size_t shown = list.items.size();
    EXPECT_FALSE(port.Send("J"));
    EXPECT_FALSE(reader->WriteRaw("J"));
    EXPECT_EQ(list.items.size(), shown);
    EXPECT_TRUE(line->writes.empty());
}

} // namespace

// The device tests' line over the claimed reader: their polled wait, their byte wait that ends
// as soon as the bytes are there, and a stop request once the console closes.
TEST_F(ConsolePortTest, DeviceLineWaitsOnTheClaimedReader)
{
    line->script.push_back({"~~V", "~~1abc", 150});
    ASSERT_TRUE(port.Use(kDevice, 9600));
    auto reader = port.Claim();
    ASSERT_TRUE(reader);
    ConsoleDeviceLine dev(port, std::move(*reader), traffic, fakes.services, nullptr);
    EXPECT_FALSE(port.Claim());
    fakes.clock.onDoEvents = [&] { port.PollTick(); };

    dev.Send("~~V");
    const std::int64_t sentAt = fakes.clock.ms;
    const LineReply r = dev.Wait({4, 20, 100, 0});
    EXPECT_TRUE(r.arrived);
    EXPECT_EQ(r.bytes, "~~1abc");
    EXPECT_EQ(r.poll, 2);
    EXPECT_EQ(fakes.clock.ms - sentAt, 200);

    line->Arrive("!", fakes.clock.ms + 7);
    const std::int64_t before = fakes.clock.ms;
    EXPECT_TRUE(dev.WaitForBytes(1, 100));
    EXPECT_EQ(fakes.clock.ms - before, 7);
    EXPECT_EQ(dev.ReadWaiting(), "!");
    EXPECT_FALSE(dev.WaitForBytes(1, 50));

    const LineReply none = dev.Wait({1, 3, 100, 0});
    EXPECT_FALSE(none.arrived);
    EXPECT_EQ(none.poll, 3);
    EXPECT_FALSE(dev.StopRequested());
    port.BeginClose();
    EXPECT_TRUE(dev.StopRequested());
    const std::int64_t closedAt = fakes.clock.ms;
    EXPECT_FALSE(dev.Wait({1, 20, 100, 0}).arrived);
    EXPECT_EQ(fakes.clock.ms, closedAt);
}
