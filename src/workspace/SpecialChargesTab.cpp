/*
 * Builds a tab of two lists, each with an edit pane, and connects them to the set, the defaults
 * command and the send button. Saving a pane and replacing its list from code both end in the same
 * Clear operation, which resets the pane and marks the set modified.
 */
#include "workspace/SpecialChargesTab.h"

#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/ui_SpecialChargesTab.h"

SpecialChargesTab::SpecialChargesTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::SpecialChargesTab>())
{
    // Has to run first: the calls below take pointers to the controls it creates or find them by
    // name.
    ui_->setupUi(this);
    Ui::SpecialChargesTab& ui = *ui_;
    ShowList(env_.data.lstFeeLabels, ui.lstFeeLabels);
    ShowList(env_.data.lstFeeAmounts, ui.lstFeeAmounts);
    OnListReplaced(ListId::FeeLabels, [this] { ClearFeeLabelEdit(); });
    OnListReplaced(ListId::FeeAmounts, [this] { ClearFeeAmountEdit(); });
    WirePane(PaneId::FeeLabel, [this] { ClearFeeLabelEdit(); });
    WirePane(PaneId::FeeAmount, [this] { ClearFeeAmountEdit(); });
    OnDefaultsButton(ui.cmdDefaultFeeLabels, DefaultsSection::FeeLabels, "cmdDefaultFeeLabels_Click");
    OnDefaultsButton(ui.cmdDefaultFeeAmounts, DefaultsSection::FeeAmounts, "cmdDefaultFeeAmounts_Click");
    OnPress(ui.cmdSendFees, this, [this] { env_.sendButtons.cmdSendFees_Click(); });
}

// Defined where the Ui class is complete, as unique_ptr needs for deleting it.
SpecialChargesTab::~SpecialChargesTab() = default;

void SpecialChargesTab::ClearFeeLabelEdit()
{
    ResetPane({ui_->txtFeeLabel, ui_->lbl_ThisFeeLabel, ui_->cmdSaveFeeLabel});
    env_.frame.SetModified(true);
}

void SpecialChargesTab::ClearFeeAmountEdit()
{
    ResetPane({ui_->txtFeeAmount, ui_->lbl_ThisFeeAmount, ui_->cmdSaveFeeAmount});
    env_.frame.SetModified(true);
}
