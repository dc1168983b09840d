#pragma once
// The "Debug" tab: the register version label, the traffic log list lstDebug (filled by the
// window's traffic log), its clear button, and the register query, action and developer buttons.
#include <string>

#include "workspace/TabUnit.h"

class DevTools;

class DebugTab : public TabUnit {
public:
    DebugTab(const TabEnv& env, DevTools& dev);

    // lblVersion.
    void SetVersionCaption(const std::string& sCaption);
    void ApplyLayout(const TabsLayout& layout) override;

private:
    void cmdClearDebug_Click();

    DevTools& dev_;
};
