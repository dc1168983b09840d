#pragma once
// The "Debug" tab: the register version label, the traffic log list lstDebug (showing the
// window's traffic log), its clear button, and the register query, action and developer buttons.
#include <memory>
#include <string>

#include "workspace/LogListWidget.h"
#include "workspace/TabUnit.h"

namespace Ui {
class DebugTab;
}

class DevTools;

class DebugTab : public TabUnit {
public:
    // lstDebug shows `traffic`, the traffic log's list of this tab.
    DebugTab(const TabEnv& env, DevTools& dev, LogLines& traffic);
    ~DebugTab() override;

    // lblVersion.
    void SetVersionCaption(const std::string& sCaption);
    void ApplyLayout(const TabsLayout& layout) override;
    // The developer's button of this tab (cmdVarnelV1b) shows in developer mode only.
    void ShowDeveloperButton(bool bShown);

private:
    void cmdClearDebug_Click();

    DevTools& dev_;
    LogLines& traffic_;
    std::unique_ptr<Ui::DebugTab> ui_;
    std::unique_ptr<LogListWidget> log_;
};
