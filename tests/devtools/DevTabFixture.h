#pragma once
// The developer tabs' logic over the register command methods, the link and the simulator
// (with its host-mode rows) on the in-memory port and the virtual clock.
#include <memory>
#include <string>
#include <vector>

#include "devtools/DevContext.h"
#include "link/CommandFixture.h"
#include "sim/SimHostModeRows.h"

struct DevRig : CommandRig {
    std::shared_ptr<SimPulser> pulser = AddHostModeRows(sim);
    // The developer tabs' context (the link's own is CommandRig::ctx).
    DevContext ctx{fakes.services, link, host, commands};

    // The frames the register took in, without the version and status requests.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> out;
        for (const auto& f : sim.frames())
            if (f != "V" && f != "J")
                out.push_back(f);
        return out;
    }
    // Only the first character of each frame.
    std::string Letters(bool withQueries = false) const
    {
        std::string s;
        for (const auto& f : withQueries ? sim.frames() : Commands())
            s += f.empty() ? '?' : f[0];
        return s;
    }
};

class DevTabTest : public ::testing::Test, public DevRig {};
