#pragma once
// The "Kivo Only" tab: the two stage labels (txtKivoStage1Label, txtKivoStage2Label) and "Send
// Hose Selection Labels to Kivo" (cmdSendKivoStageLabels), whose handler is
// SendHoseSelectionLabels with the two boxes' texts. The button is not wired yet.
#include "workspace/TabUnit.h"

class KivoTab : public TabUnit {
public:
    explicit KivoTab(const TabEnv& env) : TabUnit(env) {}
};
