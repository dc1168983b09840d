#pragma once
// The "Totalizer" tab: txtTotalizerNet and "Send Totalizer to Dravin" (cmdSendTotalizers), which
// sends the box's text and shows it back as sent (without commas).
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class TotalizerTab;
}

class TotalizerTab : public TabUnit {
public:
    explicit TotalizerTab(const TabEnv& env);
    ~TotalizerTab() override;

private:
    void cmdSendTotalizers_Click();

    std::unique_ptr<Ui::TotalizerTab> ui_;
};
