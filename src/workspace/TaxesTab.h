#pragma once
// The "Taxes" tab: the two tax labels (txtTax1, txtTax2) and the tax-on-tax box (chkTax1), kept
// in step with the set, their defaults button and the send button.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class TaxesTab;
}

class TaxesTab : public TabUnit {
public:
    explicit TaxesTab(const TabEnv& env);
    ~TaxesTab() override;

private:
    void ShowTaxes();

    std::unique_ptr<Ui::TaxesTab> ui_;
};
