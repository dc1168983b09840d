#pragma once
// The main window as the register link sees it, with what the link told it kept for tests, and
// the set the link reads.
#include <string>
#include <vector>

#include "core/VarnelData.h"
#include "link/LinkHost.h"

class FakeLinkHost : public LinkHost {
public:
    bool working = false;
    int registerIndex = 0;
    std::string comPort = "1", comSpeed = "9600";
    std::string versionCaption;
    std::vector<std::string> progress;
    VarnelData data;

    bool GetWorking() override { return working; }
    void SetWorking() override { working = true; }
    void ClearWorking() override { working = false; }
    void UpdateProgress(const std::string& sText) override { progress.push_back(sText); }
    int RegisterIndex() override { return registerIndex; }
    std::string ComPort() override { return comPort; }
    std::string ComSpeed() override { return comSpeed; }
    void SetVersionCaption(const std::string& s) override { versionCaption = s; }
};
