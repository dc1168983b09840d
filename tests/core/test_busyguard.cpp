#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BusyFlag.h"

namespace {

struct RecordingFlag : BusyFlag {
    bool working = false;
    std::vector<std::string> calls;
    bool GetWorking() override { return working; }
    void SetWorking() override
    {
        working = true;
        calls.push_back("Set");
    }
    void ClearWorking() override
    {
        working = false;
        calls.push_back("Clear");
    }
};

// A command shaped as the window's handlers are: it returns early or throws midway.
int Command(RecordingFlag& flag, bool returnEarly, bool fail)
{
    BusyGuard busy(flag);
    EXPECT_TRUE(flag.working);
    if (returnEarly)
        return 1;
    if (fail)
        throw std::runtime_error("exchange failed");
    return 0;
}

} // namespace

TEST(BusyGuard, ReleasedOnEveryPathOut)
{
    struct Case {
        bool returnEarly, fail;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        RecordingFlag flag;
        try {
            Command(flag, c.returnEarly, c.fail);
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(c.fail);
        }
        EXPECT_FALSE(flag.working);
        EXPECT_EQ(flag.calls, (std::vector<std::string>{"Set", "Clear"}));
    }
}

TEST(BusyGuard, NotHoldingLeavesTheFlagAlone)
{
    RecordingFlag flag;
    flag.working = true;   // the caller's hold
    {
        BusyGuard busy(flag, /*hold=*/false);
        EXPECT_FALSE(busy.Holds());
    }
    EXPECT_TRUE(flag.working);
    EXPECT_TRUE(flag.calls.empty());
}

TEST(BusyGuard, LiftRaisesTheFlagAgainAfterAnException)
{
    RecordingFlag flag;
    try {
        BusyGuard busy(flag);
        BusyLift lift(flag);
        EXPECT_FALSE(flag.working);
        throw std::runtime_error("click failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag.working);
    EXPECT_EQ(flag.calls, (std::vector<std::string>{"Set", "Clear", "Set", "Clear"}));
}
