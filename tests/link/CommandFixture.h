#pragma once
// The register command methods over a DravinLink wired to the simulator on the in-memory port,
// with a fake main window.
#include <algorithm>
#include <string>
#include <vector>

#include "LinkFixture.h"
#include "link/FakeCommandHost.h"
#include "link/RegisterCommands.h"

// One run's worth of everything; a table test makes one per row (never two at once).
struct CommandRig {
    FakePlatform fakes;
    FreshAppContext globals{fakes.services};
    SimRegister sim;
    MemoryPort port{sim, fakes.clock};
    FakeCommandHost host;
    LinkContext ctx{fakes.services};
    DravinLink link{ctx, port, host, host.Data()};
    RegisterCommands commands{link, host, host.Data()};

    CommandRig()
    {
        sim.softwareVersion = "R-177 ";
    }

    bool Logged(const std::string& line) const { return globals.Logged(line); }
    // The traffic log's message lines (type 0).
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& l : fakes.output.lines)
            if (l.type == 0)
                out.push_back(l.text);
        return out;
    }
    bool HasMessage(const std::string& line) const
    {
        const auto m = Messages();
        return std::find(m.begin(), m.end(), line) != m.end();
    }
    std::vector<std::string> BoxTexts() const { return fakes.prompts.boxTexts(); }
};

class CommandTest : public ::testing::Test, public CommandRig {};
