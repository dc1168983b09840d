#pragma once
// The main window as the register command methods and the workspace's loads and send buttons see
// it, with what they did to it kept for tests: the window operations called (tabs shown among
// them) and the set's notices that reached its panes, in order.
#include <string>
#include <vector>

#include "core/Tab.h"
#include "link/CommandHost.h"
#include "link/FakeLinkHost.h"
#include "support/NoticeRecorder.h"

class FakeCommandHost : public CommandHost, public TabHost {
public:
    FakeLinkHost link;   // the LinkHost half: busy flag, progress, register, port, version label, the set
    bool modified = false;
    std::vector<std::string> calls;
    NoticeRecorder notices{link.data, calls, modified};
    int currentTab = 0;

    VarnelData& Data() { return link.data; }

    bool GetWorking() override { return link.GetWorking(); }
    void SetWorking() override { link.SetWorking(); }
    void ClearWorking() override { link.ClearWorking(); }
    void UpdateProgress(const std::string& s) override { link.UpdateProgress(s); }
    int RegisterIndex() override { return link.RegisterIndex(); }
    std::string ComPort() override { return link.ComPort(); }
    std::string ComSpeed() override { return link.ComSpeed(); }
    void SetVersionCaption(const std::string& s) override { link.SetVersionCaption(s); }

    void SetModified(bool b) override { modified = b; }
    void ShowTab(Tab tab) override
    {
        if (currentTab == int(tab))
            return;
        currentTab = int(tab);
        calls.push_back("ShowTab " + std::to_string(currentTab));
    }
};
