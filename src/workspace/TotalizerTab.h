#pragma once
// The "Totalizer" tab: txtTotalizerNet and "Send Totalizer to Dravin" (cmdSendTotalizers), which
// sends the box's text and shows it back as sent (without commas).
#include "workspace/TabUnit.h"

class TotalizerTab : public TabUnit {
public:
    explicit TotalizerTab(const TabEnv& env);

private:
    void cmdSendTotalizers_Click();
};
