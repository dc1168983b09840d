#pragma once
// The "Prices" tab: lstPricing (each product's label and price, derived from lstProductLabels and
// lstMoneyAmounts and kept), the pricing pane over lstMoneyAmounts, its defaults and send buttons.
#include "workspace/TabUnit.h"

class PricesTab : public TabUnit {
public:
    explicit PricesTab(const TabEnv& env);

    // Closes the pricing pane: marks the set modified and the sample ticket's pricing answer unknown.
    void ClearPricingEdit();
    // A visit after a label was saved gives lstPricing the current product names.
    void Shown() override;

private:
    void RefreshPricingLabels();
};
