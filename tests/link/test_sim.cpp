// The register simulator is a fixture: these prove the parts of it the link tests lean on.
#include <gtest/gtest.h>

#include "sim/MemoryPort.h"
#include "sim/SimRegister.h"

namespace {

const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// Everything the far side has made readable by `atUs`.
std::string Answer(SimRegister& sim, SimTime atUs = 10'000'000)
{
    return sim.Take(atUs);
}

TEST(SimRegister, StandAloneVersionRequestEchoesThenReplies)
{
    SimRegister sim;
    sim.Receive(kSelect1 + "~V", 0);
    EXPECT_EQ(sim.route(), SimRoute::Register1);
    EXPECT_EQ(sim.Take(sim.echoDelayUs), "V");   // the echo first, the rest after the reply delay
    EXPECT_EQ(sim.Available(sim.replyDelayUs - 1), 0);
    EXPECT_EQ(sim.Take(sim.replyDelayUs), "R-177 051123456|");
    EXPECT_EQ(sim.VersionReply(), "VR-177 051123456|");
    EXPECT_EQ(sim.frames(), std::vector<std::string>{"V"});
}

TEST(SimRegister, DataFollowTheEchoAndAreStored)
{
    SimRegister sim;
    sim.Receive(kSelect1 + "~t", 0);
    EXPECT_EQ(Answer(sim), "t");
    sim.Receive("123456", 2'000);
    EXPECT_EQ(Answer(sim), "|");
    EXPECT_EQ(sim.store['t'], "123456");
    sim.Receive(kRelease, 3'000);
    EXPECT_EQ(sim.route(), SimRoute::None);
    EXPECT_EQ(sim.Written(), kSelect1 + "~t123456" + kRelease);
    EXPECT_EQ(sim.Answered(), "t|");
}

TEST(SimRegister, OnlyTheRoutedRegisterAnswers)
{
    SimRegister sim;   // on register port 1
    sim.Receive(std::string("\x1F\x03", 2) + "~V", 0);
    sim.Receive(std::string("\x1F\x01", 2) + "~V", 1'000);
    sim.Receive(std::string("\x1F\x04", 2) + "ab", 2'000);
    sim.Receive(kRelease + "~V", 3'000);
    EXPECT_EQ(Answer(sim), "");
    EXPECT_EQ(sim.printerBytes, "~V");
    EXPECT_EQ(sim.auxBytes, "ab");

    sim.registerAt = SimRoute::Register2;
    sim.Receive(std::string("\x1F\x03", 2) + "~V", 4'000);
    EXPECT_EQ(Answer(sim), "VR-177 052123456|");   // register number 2 at position 10
}

TEST(SimRegister, StatusCarriesItsCheckCharacterOnlyForDataBlock5)
{
    SimRegister sim;
    sim.statusByte = 0x60;
    // 0x60 ^ 0x00 ^ 0x01 ^ 0x23 ^ 0x45 = 0x07
    EXPECT_EQ(sim.StatusReply(), std::string("\x60\x00\x01\x23\x45\x07", 6));
    sim.dataBlockVersion = "04";
    EXPECT_EQ(sim.StatusReply(), std::string("\x60\x00\x01\x23\x45", 5));
    sim.statusCheckChar = 1;
    EXPECT_EQ(sim.StatusReply().size(), 6u);

    sim.Receive(kSelect1 + "~J", 0);
    EXPECT_EQ(Answer(sim), sim.StatusReply());   // no echo before the status bytes
}

TEST(SimRegister, CalibrationBlockInTwoPhasesAndReadBack)
{
    SimRegister sim;
    std::string block(600, '\0');
    for (int i = 0; i < 600; ++i)
        block[i] = static_cast<char>(i % 251);
    sim.Receive(kSelect1 + "~S", 0);
    EXPECT_EQ(Answer(sim), "S");   // one byte waiting: the PC may send the block
    sim.Receive(block, 250'000);
    EXPECT_EQ(Answer(sim, 20'000'000), "|");
    sim.Receive("~G", 21'000'000);
    EXPECT_EQ(Answer(sim, 30'000'000), "G" + block + "|");
}

TEST(SimRegister, RefusedCalibrationBlockAnswersBeforeItsData)
{
    SimRegister sim;
    sim.AddFault({SimFault::Refusal, 'S'});
    sim.Receive(kSelect1 + "~S", 0);
    EXPECT_EQ(Answer(sim), "SX|");   // three bytes waiting: the PC holds the block back
    sim.Receive("~t", 1'000'000);    // the register is ready for the next frame
    EXPECT_EQ(Answer(sim), "t");
}

struct FaultCase {
    const char* name;
    SimFaultRule rule;
    std::string expected;   // what "~V" brings back
};

// g++ 12 at -O2 and above takes the defaulted text of the braced rules for uninitialized when it
// destroys the table; every member is initialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST(SimRegister, NamedFaultsShapeTheAnswer)
{
    const std::vector<FaultCase> cases = {
        {"no reply", {SimFault::NoReply}, ""},
        {"no echo", {SimFault::NoEcho}, "R-177 051123456|"},
        {"partial", {SimFault::PartialReply}, "VR-177 051123456"},
        {"partial 5", {SimFault::PartialReply, 0, -1, 5}, "VR-17"},
        {"pipe in data", {SimFault::PipeInData, 0, -1, 3}, "VR|177 051123456|"},
        {"junk", {SimFault::JunkBeforeReply}, std::string("\x00\x7F#", 3) + "VR-177 051123456|"},
        {"junk text", {SimFault::JunkBeforeReply, 'V', -1, 0, 0, "??"}, "??VR-177 051123456|"},
        {"wrong version", {SimFault::WrongVersion}, "VR-177 05112345|"},
        {"data block 07", {SimFault::DataBlock07}, "VR-177 071123456|"},
        {"refusal", {SimFault::Refusal}, "VX|"},
        {"other letter", {SimFault::NoReply, 'J'}, "VR-177 051123456|"},
    };
    for (const auto& c : cases) {
        SimRegister sim;
        sim.AddFault(c.rule);
        sim.Receive(kSelect1 + "~V", 0);
        EXPECT_EQ(Answer(sim), c.expected) << c.name;
    }
}
#pragma GCC diagnostic pop

TEST(SimRegister, FaultCountsDownAndLateEchoIsLate)
{
    SimRegister sim;
    sim.AddFault({SimFault::NoReply, 'J', 2});
    for (int i = 0; i < 3; ++i)
        sim.Receive(kSelect1 + "~J", i * 1'000'000);
    EXPECT_EQ(Answer(sim), sim.StatusReply());   // the third request only

    SimRegister late;
    late.AddFault({SimFault::LateEcho, 't', 1, 0, 3'000'000});
    late.Receive(kSelect1 + "~t", 0);
    EXPECT_EQ(late.Available(2'999'999), 0);
    EXPECT_EQ(late.Take(3'000'000), "t");
}

TEST(SimRegister, LateReplyComesItsDelayAfterTheLastByteTheEchoOnTime)
{
    SimRegister sim;
    sim.AddFault({SimFault::LateReply, 't', 1, 0, 3'000'000});
    sim.Receive(kSelect1 + "~t12", 0);
    sim.Receive("3456", 1'000);
    EXPECT_EQ(sim.Take(1'000), "t");
    EXPECT_EQ(sim.Available(3'000'999), 0);
    EXPECT_EQ(sim.Take(3'001'000), "|");
    sim.Receive("~t123456", 4'000'000);   // used up: the next answer comes as usual
    EXPECT_EQ(sim.Take(4'000'000 + sim.replyDelayUs), "t|");
}

TEST(SimRegister, Harness3400TakesLetterAndDataWhole)
{
    SimRegister sim;
    sim.mode3400 = true;
    sim.Receive("V", 0);
    EXPECT_EQ(Answer(sim), "V208001|");
    sim.Receive(kSelect1 + "~t123456", 10'000'000);   // no switch module: only the frame counts
    EXPECT_EQ(Answer(sim, 20'000'000), "t|");
    EXPECT_EQ(sim.store['t'], "123456");
}

TEST(SimRegister, AbandonedFrameIsDroppedAfterSilence)
{
    SimRegister sim;
    sim.AddFault({SimFault::NoEcho, 't', 1});
    sim.Receive(kSelect1 + "~t", 0);   // no echo, so the PC never sends the data
    sim.Receive(kRelease + kSelect1 + "~V", sim.frameTimeoutUs + 1);
    EXPECT_EQ(Answer(sim, 2 * sim.frameTimeoutUs), sim.VersionReply());
}

TEST(SimRegister, BootLoaderAcknowledgesEachByteOneByteTimeLater)
{
    SimRegister sim;
    sim.bootLoader = true;
    sim.byteUs = 1041;
    sim.Receive(kSelect1 + "u", 0);
    EXPECT_EQ(sim.Available(1040), 0);
    EXPECT_EQ(sim.Take(1041), "!");
    sim.Receive(":0", 5'000);
    EXPECT_EQ(sim.Take(6'041), "!");
    EXPECT_EQ(sim.Take(7'082), "!");
    sim.Receive("|~V", 9'000);
    EXPECT_EQ(sim.firmwareLoaded, ":0");
    EXPECT_EQ(sim.frames(), std::vector<std::string>{"V"});   // a frame again after "|"
}

TEST(MemoryPort, AnswersBecomeReadableAsVirtualTimePasses)
{
    SimRegister sim;
    VirtualClock clock;
    MemoryPort port(sim, clock);
    sim.AddFault({SimFault::PortInUse, 0, 1});
    EXPECT_FALSE(port.Open(Path("/dev/ttyS0"), 9600));
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(port.Open(Path("/dev/ttyS0"), 9600));
    EXPECT_EQ(port.opens.size(), 2u);

    port.Write(kSelect1 + "~V");
    EXPECT_EQ(port.InBufferCount(), 0);
    clock.Sleep(1);
    EXPECT_EQ(port.InBufferCount(), 1);
    clock.Sleep(20'000);   // a long wait costs nothing
    EXPECT_EQ(port.InBufferCount(), 17);
    EXPECT_EQ(port.Input(), sim.VersionReply());
    EXPECT_EQ(port.Input(), "");

    // What reaches a closed port is lost.
    port.Write("~J");
    port.Close();
    port.Write("~J");
    clock.Sleep(100);
    ASSERT_TRUE(port.Open(Path("/dev/ttyS0"), 9600));
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_EQ(port.writesWhileClosed, std::vector<std::string>{"~J"});
}

}  // namespace
