#pragma once
// The "Totalizer" tab: txtTotalizerNet and "Send Totalizer to Dravin" (cmdSendTotalizers), whose
// handler is SendTotalizer with the box's text. The button is not wired yet.
#include "workspace/TabUnit.h"

class TotalizerTab : public TabUnit {
public:
    explicit TotalizerTab(const TabEnv& env) : TabUnit(env) {}
};
