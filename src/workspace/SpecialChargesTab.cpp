#include "workspace/SpecialChargesTab.h"

#include "link/RegisterCommands.h"
#include "ui_frmTabs.h"
#include "workspace/TabsFrame.h"

SpecialChargesTab::SpecialChargesTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    ShowList(env_.data.lstFeeLabels, ui.lstFeeLabels);
    ShowList(env_.data.lstFeeAmounts, ui.lstFeeAmounts);
    OnListReplaced(ListId::FeeLabels, [this] { ClearFeeLabelEdit(); });
    OnListReplaced(ListId::FeeAmounts, [this] { ClearFeeAmountEdit(); });
    WirePane(PaneId::FeeLabel, [this] { ClearFeeLabelEdit(); });
    WirePane(PaneId::FeeAmount, [this] { ClearFeeAmountEdit(); });
    OnDefaultsButton(ui.cmdDefaultFeeLabels, DefaultsSection::FeeLabels, "cmdDefaultFeeLabels_Click");
    OnDefaultsButton(ui.cmdDefaultFeeAmounts, DefaultsSection::FeeAmounts, "cmdDefaultFeeAmounts_Click");
    connect(ui.cmdSendFees, &QPushButton::clicked, this, [this] { env_.commands.cmdSendFees_Click(); });
}

void SpecialChargesTab::ClearFeeLabelEdit()
{
    ResetPane({env_.ui.txtFeeLabel, env_.ui.lbl_ThisFeeLabel, env_.ui.cmdSaveFeeLabel});
    env_.frame.SetModified(true);
}

void SpecialChargesTab::ClearFeeAmountEdit()
{
    ResetPane({env_.ui.txtFeeAmount, env_.ui.lbl_ThisFeeAmount, env_.ui.cmdSaveFeeAmount});
    env_.frame.SetModified(true);
}
