#pragma once
// The query tests' rig: the calibration block the register keeps, the lists the queries refill
// and the frame every query runs in, over a rig with the fake main window (CommandRig or one
// built on it).
#include <string>
#include <vector>

#include "CommandFixture.h"

using Strings = std::vector<std::string>;

// 600 calibration bytes: product 1 at 01.0875, 205.6, table 3; everything else zero.
inline std::string CalibrationData()
{
    std::string data(600, '\0');
    data.replace(0, 3, "\x01\x75\x08");
    data.replace(300, 2, "\x56\x20");
    data[500] = 3;
    return data;
}

template <class Rig>
class QueryTestOf : public ::testing::Test, public Rig {
protected:
    using Rig::host;
    using Rig::sim;

    VarnelData& data() { return host.link.data; }
    Strings Frames() const { return sim.frames(); }

    // One entry in each list the queries refill, so a refill and a no-touch are both visible.
    void KeepOldLists()
    {
        for (VarnelList* l : {&data().lstCalibrationFactors, &data().lstDwellFactors, &data().lstCompensationTables,
                              &data().lstProductLabels})
            l->add("old");
    }
    void ExpectOldListsAndUnmodified()
    {
        for (VarnelList* l : {&data().lstCalibrationFactors, &data().lstDwellFactors, &data().lstCompensationTables,
                              &data().lstProductLabels}) {
            ASSERT_EQ(l->count(), 1);
            EXPECT_EQ(l->entry(0), "old");
        }
        EXPECT_FALSE(host.modified);
        EXPECT_TRUE(host.calls.empty());
    }
    // The frame's contract: busy flag released, progress label cleared first and last.
    void ExpectFrameClosed()
    {
        EXPECT_FALSE(host.link.working);
        ASSERT_FALSE(host.link.progress.empty());
        EXPECT_EQ(host.link.progress.front(), "");
        EXPECT_EQ(host.link.progress.back(), "");
    }
};

