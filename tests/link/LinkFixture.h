#pragma once
// A DravinLink wired to the register simulator on the in-memory port, with fakes for the window
// and the platform, and the log file read back as lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/VarnelData.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "link/DravinLink.h"
#include "link/FakeLinkHost.h"
#include "link/RegisterReplies.h"
#include "sim/MemoryPort.h"
#include "sim/SimRegister.h"
#include "support/Fakes.h"

// The program's globals as a fresh run has them, the log file in a folder of the test's own.
class LinkGlobalsReset {
public:
    LinkGlobalsReset()
    {
        namespace fs = std::filesystem;
        folder_ = fs::temp_directory_path() /
                  ("varnel-link-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        savedFolder_ = gsAppFolder;
        savedIni_ = gsIniFileName;
        gsAppFolder = folder_.string() + "/";
        gsIniFileName = gsAppFolder + "link.ini";
        gRegisterVersion = RegisterVersionInfo{};
        gbWrongModeReported = false;
        gb3400Mode = false;
        gbOstrel = false;
    }
    ~LinkGlobalsReset()
    {
        gsAppFolder = savedFolder_;
        gsIniFileName = savedIni_;
        gb3400Mode = false;
        gbOstrel = false;
        std::filesystem::remove_all(folder_);
    }

    // The texts of the log file's records, time stamps removed.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> out;
        std::ifstream in(GetLogFileName(), std::ios::binary);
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
    std::filesystem::path folder_;
    std::string savedFolder_, savedIni_;
};

// A fault rule with every member given.
inline SimFaultRule Fault(SimFault kind, char letter = 0, int times = -1, int count = 0)
{
    SimFaultRule rule{kind, letter, times, count, 0, {}};
    return rule;
}

class LinkTest : public ::testing::Test {
protected:
    ScopedFakes fakes;
    LinkGlobalsReset globals;
    SimRegister sim;
    MemoryPort port{sim, fakes.clock};
    FakeLinkHost host;
    DravinLink link{port, host};

    // DoSendCommand as most callers use it: no after-wait, the no-reply box on.
    int Send(const std::string& command, std::string& reply, bool checkVersion = true, int tenths = 40,
             bool warn = true)
    {
        return link.DoSendCommand("TestCaller", command, tenths, false, reply, "Testing", 1, 1, checkVersion, warn);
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
