#pragma once
// The "Kivo Only" tab: the two stage labels (txtKivoStage1Label, txtKivoStage2Label) and "Send
// Hose Selection Labels to Kivo" (cmdSendKivoStageLabels), which sends them and shows them back
// as sent.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class KivoTab;
}

class KivoTab : public TabUnit {
public:
    explicit KivoTab(const TabEnv& env);
    ~KivoTab() override;

private:
    void cmdSendKivoStageLabels_Click();

    std::unique_ptr<Ui::KivoTab> ui_;
};
