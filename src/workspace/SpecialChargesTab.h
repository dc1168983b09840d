#pragma once
// The "Special Charges" tab: lstFeeLabels and lstFeeAmounts with their panes, their defaults
// buttons and the send button.
#include "workspace/TabUnit.h"

class SpecialChargesTab : public TabUnit {
public:
    explicit SpecialChargesTab(const TabEnv& env);

    // Closing the panes (each marks the set modified).
    void ClearFeeLabelEdit();
    void ClearFeeAmountEdit();
};
