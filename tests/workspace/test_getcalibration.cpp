// The calibration query loaded into the set: the three lists refilled with the calibration tab
// in front, or left alone with the modified flag when the reply is bad.
#include "TransferFixture.h"
#include "link/QueryFixture.h"
#include "sim/SimQueryRows.h"

namespace {

using GetCalibration = QueryTestOf<TransferRig>;

// Covers the order of a good load: version request, query, tab switch, refill, then the closing of
// the edit panes.
TEST_F(GetCalibration, CalibrationInfoRefillsTheListsAfterSwitchingToTheCalibrationTab)
{
    KeepOldLists();
    sim.store['S'] = CalibrationData();
    // Puts a marker among the host's calls when the first factor is added. Without it the recorded
    // calls could not show that tab 5 came to the front before the lists were refilled.
    data().lstCalibrationFactors.onChanged = [&](ListChange c, int index) {
        if (c == ListChange::Added && index == 0)
            host.calls.push_back("first factor");
    };

    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "Getting Calibration", .step = 2, .steps = 3}), 0);

    EXPECT_EQ(Frames(), (Strings{"V", "G"}));
    ASSERT_EQ(data().lstCalibrationFactors.count(), 99);
    ASSERT_EQ(data().lstDwellFactors.count(), 99);
    ASSERT_EQ(data().lstCompensationTables.count(), 99);
    EXPECT_EQ(data().lstCalibrationFactors.entry(0), "01: 01.0875");
    EXPECT_EQ(data().lstDwellFactors.entry(0), "01: 205.6");
    EXPECT_EQ(data().lstCompensationTables.entry(0), "01: 3");
    EXPECT_EQ(data().lstCalibrationFactors.entry(98), "99: 00.0000");
    EXPECT_EQ(host.calls, (Strings{"ShowTab 5", "first factor", "ClearCompensationTableEdit",
                                   "ClearCalibrationFactorEdit", "ClearDwellFactorEdit"}));
    EXPECT_TRUE(host.modified);
    ExpectFrameClosed();
}

// Starting on tab 5 must produce no switch at all, so just the three clears are recorded.
TEST_F(GetCalibration, CalibrationInfoStaysOnTheCalibrationTab)
{
    host.currentTab = 5;
    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "x"}), 0);
    EXPECT_EQ(host.calls, (Strings{"ClearCompensationTableEdit", "ClearCalibrationFactorEdit", "ClearDwellFactorEdit"}));
}

TEST_F(GetCalibration, CalibrationInfoIn3400SystemSendsLowerCaseCWithoutVersionRequest)
{
    // Both ends have to be put in this mode, the context that picks the command and the simulator
    // that answers it. The lone c sent proves that no version request went ahead of it.
    ctx.b3400Mode = true;
    sim.mode3400 = true;
    Use3400CalibrationRow(sim);
    sim.store['S'] = CalibrationData();

    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "x"}), 0);

    EXPECT_EQ(sim.Written(), "c");
    EXPECT_EQ(data().lstCalibrationFactors.entry(0), "01: 01.0875");
}

// Three junk characters in front make the length 605 instead of 602, and the whole reply is
// refused. The call still returns 0, so a caller learns of the refusal from the message and the
// unchanged lists, not from the result.
TEST_F(GetCalibration, ALongCalibrationReplyLeavesListsAndModifiedAndSaysSo)
{
    KeepOldLists();
    sim.AddFault({SimFault::JunkBeforeReply, 'G', 1, 0, 0, "###"});

    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "x"}), 0);

    ExpectOldListsAndUnmodified();
    EXPECT_TRUE(HasMessage("GetCalibrationInfo: Invalid response length: 605"));
    ExpectFrameClosed();
}

TEST_F(GetCalibration, AShortCalibrationReplyLeavesListsAndModified)
{
    KeepOldLists();
    // The reply stops after 300 bytes. Unlike an overlong one, this raises a box and returns
    // kNoCompleteReply.
    sim.AddFault({SimFault::PartialReply, 'G', 1, 300});
    fakes.prompts.AnswerOk();   // the no-reply box

    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "x"}), kNoCompleteReply);

    ExpectOldListsAndUnmodified();
    EXPECT_TRUE(HasMessage(" Received 300 bytes:"));
    ExpectFrameClosed();
}

TEST_F(GetCalibration, CalibrationInfoRefusedWhileBusyLeavesListsAndTabs)
{
    KeepOldLists();
    host.link.working = true;
    EXPECT_EQ(loads.GetCalibrationInfo({.progress = "x"}), 0);
    EXPECT_TRUE(Logged("System busy in GetCalibrationInfo()"));
    // The busy check comes before any traffic, so not even the version request is sent.
    EXPECT_EQ(sim.Written(), "");
    ExpectOldListsAndUnmodified();
}

} // namespace
