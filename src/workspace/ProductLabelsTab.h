#pragma once
// The "Product Labels" tab: lstProductLabels with its label pane, the extra description lines
// (lstExtraLines) and each product's run of them (lstProductExtraLineText), each with its pane;
// the defaults buttons of the three, the send button and the 3400 label query.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class ProductLabelsTab;
}

class ProductLabelsTab : public TabUnit {
public:
    explicit ProductLabelsTab(const TabEnv& env);
    ~ProductLabelsTab() override;

    // Closing the panes (each marks the set modified).
    void ClearProductLabelEdit();
    void ClearExtraLineEdit();
    void ClearExtraProductLineEdit();

    void ApplyLayout(const TabsLayout& layout) override;

private:
    std::unique_ptr<Ui::ProductLabelsTab> ui_;
};
