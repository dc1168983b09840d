#pragma once
// The "Debug" tab: the register version label, the traffic log list lstDebug (filled by the
// window's traffic log), its clear button, and the date-time and developer buttons.
#include <string>

#include "workspace/TabUnit.h"

class DebugTab : public TabUnit {
public:
    explicit DebugTab(const TabEnv& env);

    // lblVersion.
    void SetVersionCaption(const std::string& sCaption);
    void ApplyLayout(const TabsLayout& layout) override;
};
