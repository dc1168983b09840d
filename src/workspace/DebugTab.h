#pragma once
// The "Debug" tab: the register version label, the traffic log list lstDebug (filled by the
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
    DebugTab(const TabEnv& env, DevTools& dev);
    ~DebugTab() override;

    // lblVersion.
    void SetVersionCaption(const std::string& sCaption);
    void ApplyLayout(const TabsLayout& layout) override;
    // The developer's button of this tab (cmdVarnelV1b) shows in developer mode only.
    void ShowDeveloperButton(bool bShown);
    // lstDebug, as the traffic log fills it.
    LogList& TrafficList() { return *log_; }

private:
    void cmdClearDebug_Click();

    DevTools& dev_;
    std::unique_ptr<LogListWidget> log_;

    std::unique_ptr<Ui::DebugTab> ui_;
};
