#pragma once
// The "Special Charges" tab: lstFeeLabels and lstFeeAmounts with their panes, their defaults
// buttons and the send button.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class SpecialChargesTab;
}

class SpecialChargesTab : public TabUnit {
public:
    explicit SpecialChargesTab(const TabEnv& env);
    ~SpecialChargesTab() override;

    // Closing the panes (each marks the set modified).
    void ClearFeeLabelEdit();
    void ClearFeeAmountEdit();

private:
    std::unique_ptr<Ui::SpecialChargesTab> ui_;
};
