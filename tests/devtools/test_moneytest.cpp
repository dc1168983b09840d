#include <gtest/gtest.h>

#include "DevTabFixture.h"
#include "devtools/DevTabFrames.h"
#include "devtools/DispatchHostSenders.h"
#include "devtools/MoneyTest.h"

using Frames = std::vector<std::string>;

namespace {

struct FakeControls : MoneyTestControls {
    bool running = false;
    bool timer = false;
    void ShowRunning(bool b) override { running = b; }
    void SetTimerEnabled(bool b) override { timer = b; }
};

class MoneyTestRun : public DevTabTest {
protected:
    DispatchHostSenders wb{ctx};
    FakeControls controls;
    MoneyTest test{ctx, wb, controls};

    // Yes to the start question; okBoxes more boxes of the run answered OK ("Check this" before
    // the special charges, the calibration-bolt box).
    void Start(int okBoxes)
    {
        fakes.prompts.answers.push_back(vbYes);
        fakes.prompts.AnswerOk(okBoxes);
        test.cmdMoneyTestStart_Click();
    }
    // The window's timer: 100 ms after a step, the next one, while the timer is on.
    void Ticks(int n)
    {
        for (int i = 0; i < n && controls.timer; ++i) {
            fakes.clock.ms += 100;
            test.timMoneyTest_Timer();
        }
    }
    void TicksUntil(const std::function<bool()>& done, int max = 5000)
    {
        for (int i = 0; i < max && controls.timer && !done(); ++i)
            Ticks(1);
    }
    // The no-reply box of a sender.
    static bool NoReplyBoxOf(const std::string& text, const std::string& sender)
    {
        return text.rfind(sender + "() Error: NO RESPONSE FROM DRAVIN", 0) == 0;
    }
};

} // namespace

TEST_F(MoneyTestRun, ThirtyTwoDeliveries)
{
    sim.AddFault(Fault(SimFault::Refusal, 'S', 1));   // the calibration bolt is still tight once
    Start(2);
    EXPECT_EQ(test.State(), -1);   // the refused block is sent again at the next tick
    EXPECT_TRUE(controls.running);
    TicksUntil([&] { return test.State() == 0; }, 20000);

    Frames expected{"S", MoneyTestCalibrationCommand(), MoneyTestPricingCommand(), MoneyTestSpecialChargesCommand(),
                    WBProductLabelsCommand(), WBAdditionalLabelsCommand(), WBLabelIndexCountCommand()};
    for (int n = 1; n <= 32; ++n) {
        const Frames delivery{MoneyTestTaxLabelsCommand(n >= 17), MoneyPresetCommand(n), "R", "N", "X1"};
        expected.insert(expected.end(), delivery.begin(), delivery.end());
    }
    EXPECT_EQ(Commands(), expected);

    EXPECT_EQ(test.State(), 0);
    EXPECT_EQ(test.Delivery(), 0);
    EXPECT_FALSE(controls.running);
    EXPECT_FALSE(controls.timer);
    // The start question, the calibration-bolt box and "Check this"; no register went unanswered.
    const Frames boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].substr(0, 16), "Transmit failed:");
    EXPECT_EQ(boxes[2], "Check this");
    // Every delivery ended only once the operator had delivered 100 units and stopped the flow.
    EXPECT_EQ(Messages().back(), "Delivery Printed");
}

TEST_F(MoneyTestRun, ASecondRunStartsTheTaxFlagCountAgain)
{
    Start(1);
    TicksUntil([&] { return test.Delivery() == 17 && test.State() == 11; });
    EXPECT_EQ(Commands().back(), MoneyTestTaxLabelsCommand(true));
    test.cmdMoneyTestEnd_Click();
    Start(1);
    TicksUntil([&] { return test.State() == 11; });
    EXPECT_EQ(test.Delivery(), 1);
    EXPECT_EQ(Commands().back(), MoneyTestTaxLabelsCommand(false));
}

TEST_F(MoneyTestRun, AnsweringNoStartsNothing)
{
    fakes.prompts.answers.push_back(vbNo);
    test.cmdMoneyTestStart_Click();
    EXPECT_EQ(test.State(), 0);
    EXPECT_FALSE(controls.running);
    EXPECT_FALSE(controls.timer);
    EXPECT_TRUE(sim.frames().empty());
}

TEST_F(MoneyTestRun, ABusyTickRetriesTheSameStep)
{
    host.link.working = true;   // another command of the window holds the busy flag
    Start(1);
    EXPECT_EQ(test.State(), -1);
    EXPECT_TRUE(controls.timer);
    Ticks(3);
    EXPECT_TRUE(sim.frames().empty());
    EXPECT_EQ(test.State(), -1);

    host.link.working = false;
    Ticks(1);
    EXPECT_EQ(test.State(), 1);
    EXPECT_EQ(Commands(), Frames{MoneyTestCalibrationCommand()});

    // Also while the run waits for the delivery.
    TicksUntil([&] { return test.State() == 30; });
    const std::size_t frames = sim.frames().size();
    host.link.working = true;
    Ticks(5);
    EXPECT_EQ(sim.frames().size(), frames);
    EXPECT_EQ(test.State(), 30);
    EXPECT_FALSE(Logged("System busy in GetDravinStatus()"));
}

TEST_F(MoneyTestRun, ARegisterThatStopsAnsweringHoldsTheRunAtItsWait)
{
    Start(1);
    TicksUntil([&] { return test.Delivery() == 3 && test.State() == 10; });
    ASSERT_EQ(test.State(), 10);
    const std::size_t framesBefore = sim.frames().size();
    const std::size_t boxesBefore = BoxTexts().size();
    sim.AddFault(Fault(SimFault::NoReply));
    fakes.prompts.AnswerOk(2);   // the no-reply boxes of the tax labels and the preset

    Ticks(200);
    // Tax labels and preset warn and move on; the reset's status request does not warn. The
    // status kept from delivery 2 (active, 120 units, not flowing) must not end delivery 3.
    EXPECT_EQ(test.State(), 30);
    EXPECT_EQ(test.Delivery(), 3);
    const Frames after(sim.frames().begin() + static_cast<long>(framesBefore), sim.frames().end());
    for (const auto& f : after)
        EXPECT_TRUE(f == "V" || f == "J" || f[0] == 'h') << f;
    const Frames all = BoxTexts();
    const Frames boxes(all.begin() + static_cast<long>(boxesBefore), all.end());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(NoReplyBoxOf(boxes[0], "SendMoneyTestTax1SubjectToTax2"));
    EXPECT_TRUE(NoReplyBoxOf(boxes[1], "SendPreset"));

    test.cmdMoneyTestEnd_Click();
    EXPECT_EQ(test.State(), 0);
    EXPECT_FALSE(controls.timer);
    EXPECT_FALSE(controls.running);
}

TEST_F(MoneyTestRun, EndPressedDuringAStepLeavesTheRunStopped)
{
    Start(0);
    ASSERT_EQ(test.State(), 1);
    bool pressed = false;
    fakes.clock.onDoEvents = [&] {
        if (!pressed && host.link.working) {
            pressed = true;
            test.cmdMoneyTestEnd_Click();
        }
    };
    Ticks(1);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Commands().back(), MoneyTestPricingCommand());   // the exchange under way completed
    EXPECT_EQ(test.State(), 0);
    EXPECT_FALSE(controls.timer);
    EXPECT_FALSE(controls.running);
}

TEST_F(MoneyTestRun, FlowStoppedShortOf100UnitsDoesNotEndTheDelivery)
{
    pulser->turnedOffAt = 99.5;
    Start(1);
    TicksUntil([&] { return test.State() == 30; });
    Ticks(300);
    EXPECT_EQ(test.State(), 30);
    EXPECT_EQ(Letters().back(), 'R');

    pulser->turnedOffAt = 150;   // the operator delivers some more
    TicksUntil([&] { return test.State() == 40; });
    EXPECT_EQ(Letters().substr(Letters().size() - 3), "RNX");
}
