#pragma once
// A DravinLink wired to the register simulator on the in-memory port, with fakes for the window
// and the platform, and the log file read back as lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PathFs.h"
#include "core/VarnelData.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "link/DravinLink.h"
#include "link/FakeLinkHost.h"
#include "link/RegisterReplies.h"
#include "sim/MemoryPort.h"
#include "sim/SimRegister.h"
#include "support/Fakes.h"

// The application context as a fresh run has it, the log file in a folder of the test's own.
class FreshAppContext {
public:
    // services: the context to reset, and the computer and program names the log file is named after.
    explicit FreshAppContext(const Services& services) : services_(services)
    {
        namespace fs = std::filesystem;
        // A parameterised test's name holds a "/": the folder is named without it.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        folder_ = fs::temp_directory_path() / ("varnel-link-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        AppContext& app = services_.app;
        savedFolder_ = app.folder;
        savedIni_ = app.iniFileName;
        app.folder = PathOf(folder_) + "/";
        app.iniFileName = app.folder + "link.ini";
        app.developer = false;
    }
    ~FreshAppContext()
    {
        services_.app.folder = savedFolder_;
        services_.app.iniFileName = savedIni_;
        services_.app.developer = false;
        std::filesystem::remove_all(folder_);
    }

    // The texts of the log file's records, time stamps removed.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> out;
        std::ifstream in(GetLogFileName(services_).Fs(), std::ios::binary);
        std::string record(120, '\0');
        while (in.read(record.data(), 120)) {
            std::string text = record.substr(18, 100);
            text.erase(text.find_last_not_of(' ') + 1);
            out.push_back(text);
        }
        return out;
    }
    bool Logged(const std::string& line) const
    {
        for (const auto& l : LogLines())
            if (l == line)
                return true;
        return false;
    }
    int CountLogged(const std::string& line) const
    {
        int n = 0;
        for (const auto& l : LogLines())
            n += l == line;
        return n;
    }

private:
    const Services services_;
    std::filesystem::path folder_;
    Path savedFolder_, savedIni_;
};

// A fault rule with every member given.
inline SimFaultRule Fault(SimFault kind, char letter = 0, int times = -1, int count = 0)
{
    SimFaultRule rule{kind, letter, times, count, 0, {}};
    return rule;
}

// DoSendCommand's call as most callers make it: no after-wait, the no-reply box on.
inline CommandCall TestCall(const std::string& command, bool checkVersion = true, int tenths = 40, bool warn = true)
{
    CommandCall call{.checkVersion = checkVersion, .progress = "Testing"};
    call.SetCommand("TestCaller", command, tenths, false, warn);
    return call;
}

class LinkTest : public ::testing::Test {
protected:
    FakePlatform fakes;
    FreshAppContext globals{fakes.services};
    SimRegister sim;
    MemoryPort port{sim, fakes.clock};
    FakeLinkHost host;
    LinkContext ctx{fakes.services};
    DravinLink link{ctx, port, host, host.data};

    int Send(const std::string& command, std::string& reply, bool checkVersion = true, int tenths = 40,
             bool warn = true)
    {
        return link.DoSendCommand(TestCall(command, checkVersion, tenths, warn), reply);
    }
    int Send(const std::string& command, bool checkVersion = true)
    {
        std::string reply;
        return Send(command, reply, checkVersion);
    }

    bool Logged(const std::string& line) const { return globals.Logged(line); }
    std::vector<std::string> Frames() const { return sim.frames(); }
    std::vector<PromptCall> Boxes() const { return fakes.prompts.calls; }
};
