#pragma once
// The "Kivo Only" tab: the two stage labels (txtKivoStage1Label, txtKivoStage2Label) and "Send
// Hose Selection Labels to Kivo" (cmdSendKivoStageLabels), which sends them and shows them back
// as sent.
#include "workspace/TabUnit.h"

class KivoTab : public TabUnit {
public:
    explicit KivoTab(const TabEnv& env);

private:
    void cmdSendKivoStageLabels_Click();
};
