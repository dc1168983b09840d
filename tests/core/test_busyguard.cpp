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
        busy.Release();
        EXPECT_TRUE(flag.working);
        busy.Take();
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

// A command that lets go of its hold early (a dialog the operator reads, a last step that must
// see the flag clear) and may take it back: the flag is down once it ends, by any path, and
// cleared once only.
TEST(BusyGuard, ReleasedEarlyOrTakenBackEndsDown)
{
    struct Case {
        const char* name;
        bool takeBack, fail;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"released", false, false, {"Set", "Clear"}},
        {"taken back", true, false, {"Set", "Clear", "Set", "Clear"}},
        {"released, then fails", false, true, {"Set", "Clear"}},
        {"taken back, then fails", true, true, {"Set", "Clear", "Set", "Clear"}},
    };
    for (const Case& c : cases) {
        RecordingFlag flag;
        try {
            BusyGuard busy(flag);
            busy.Release();
            busy.Release();
            EXPECT_FALSE(flag.working) << c.name;
            if (c.takeBack) {
                busy.Take();
                busy.Take();
                EXPECT_TRUE(flag.working) << c.name;
            }
            if (c.fail)
                throw std::runtime_error("print failed");
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(c.fail) << c.name;
        }
        EXPECT_FALSE(flag.working) << c.name;
        EXPECT_EQ(flag.calls, c.calls) << c.name;
    }
}
