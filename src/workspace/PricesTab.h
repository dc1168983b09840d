#pragma once
// The "Prices" tab: lstPricing (each product's label and price, derived from lstProductLabels and
// lstMoneyAmounts and kept), the pricing pane over lstMoneyAmounts, its defaults and send buttons.
#include "workspace/PricingPane.h"
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class PricesTab;
}

class QLineEdit;

class PricesTab : public TabUnit {
public:
    explicit PricesTab(const TabEnv& env);
    ~PricesTab() override;

    // Closes the pricing pane: marks the set modified and the sample ticket's pricing answer unknown.
    void ClearPricingEdit();
    // A visit after a label was saved gives lstPricing the current product names.
    void Shown() override;

    // Checks the rate boxes (0: all four, 1..4: one) and formats them when all are valid; the
    // focus goes to an invalid one when asked.
    bool FormatEditingPriceFields(int iField, bool bSetFocus, bool bSetFormat);
    void lstPricing_Click();
    void cmdSaveMoney_Click();

protected:
    bool FormatPriceField(int iField) override { return FormatEditingPriceFields(iField, false, true); }
    void SaveMoney() override { cmdSaveMoney_Click(); }

private:
    void RefreshPricingLabels();
    QLineEdit* Box(PriceBox box) const;
    PriceBoxes BoxTexts() const;
    void ShowBoxTexts(const PriceBoxes& texts);

    std::unique_ptr<Ui::PricesTab> ui_;
};
