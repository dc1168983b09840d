// The port session under the register link and the console: claim, open or reuse, device gone,
// and the sliced waits, on a scripted port and the virtual clock.
#include <gtest/gtest.h>

#include "devtools/ScriptedPort.h"
#include "link/PortSession.h"
#include "support/Fakes.h"

namespace {

const Path kDevice("/dev/ttyS0");

class PortSessionTest : public ::testing::Test {
protected:
    VirtualClock clock;
    ScriptedPort port{clock};
    PortSession session{port, clock, clock};
};

TEST_F(PortSessionTest, OneClaimAtATime)
{
    EXPECT_TRUE(session.Claim());
    EXPECT_FALSE(session.Claim());
    session.Release();
    EXPECT_TRUE(session.Claim());
}

TEST_F(PortSessionTest, ReusesTheOpenPortAndOpensAfreshAfterTheDeviceWasGone)
{
    EXPECT_FALSE(session.Open(kDevice, 9600));
    EXPECT_FALSE(session.Open(kDevice, 9600));
    EXPECT_EQ(port.opens.size(), 1u);
    EXPECT_FALSE(session.Open(kDevice, 19200));
    EXPECT_EQ(port.opens.size(), 2u);

    // Pulled and put back between two uses: the old device is found gone and the new one opened.
    port.Unplug();
    port.PlugIn();
    EXPECT_FALSE(session.Open(kDevice, 19200));
    EXPECT_EQ(port.opens.size(), 3u);
    EXPECT_FALSE(session.DeviceGone());
    EXPECT_TRUE(session.Write("A"));

    // Pulled and still out: nothing goes out, and opening again names the missing device.
    port.Unplug();
    EXPECT_FALSE(session.Write("B"));
    EXPECT_TRUE(session.DeviceGone());
    const auto err = session.Open(kDevice, 19200);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->number, PortFaultError(PortFault::NotFound, kDevice).number);
    EXPECT_EQ(port.writes, std::vector<std::string>{"A"});
}

TEST_F(PortSessionTest, WaitsInSlicesThatLetTheWindowRun)
{
    std::vector<int> sleeps;
    clock.onSleep = [&](int ms) { sleeps.push_back(ms); };
    ASSERT_FALSE(session.Open(kDevice, 9600));

    // Nothing comes: the whole time in slices of at most 50 ms, the window running after each.
    EXPECT_FALSE(session.Wait(120, [] { return false; }));
    EXPECT_EQ(sleeps, (std::vector<int>{50, 50, 20}));
    EXPECT_EQ(clock.doEventsCalls, 3);

    // An answer ends the wait at the first look after it came.
    sleeps.clear();
    port.Arrive("OK", clock.ms + 70);
    std::string got;
    EXPECT_TRUE(session.Wait(2000, [&] {
        got += session.Input();
        return !got.empty();
    }));
    EXPECT_EQ(got, "OK");
    EXPECT_EQ(sleeps, (std::vector<int>{50, 50}));

    // A stop seen before a slice ends the wait at once.
    sleeps.clear();
    bool stop = false;
    clock.onDoEvents = [&] { stop = true; };
    EXPECT_FALSE(session.Wait(2000, [] { return false; }, [&] { return stop; }));
    EXPECT_EQ(sleeps, std::vector<int>{50});
}

} // namespace
