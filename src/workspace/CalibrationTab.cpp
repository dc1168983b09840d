#include "workspace/CalibrationTab.h"

#include "link/RegisterCommands.h"
#include "ui_frmTabs.h"
#include "workspace/TabsFrame.h"

CalibrationTab::CalibrationTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    VarnelData& d = env_.data;
    ShowList(d.lstCalibrationFactors, ui.lstCalibrationFactors);
    ShowList(d.lstDwellFactors, ui.lstDwellFactors);
    ShowList(d.lstCompensationTables, ui.lstCompensationTables);
    OnListReplaced(ListId::CalibrationFactors, [this] { ClearCalibrationFactorEdit(); });
    OnListReplaced(ListId::DwellFactors, [this] { ClearDwellFactorEdit(); });
    OnListReplaced(ListId::CompensationTables, [this] { ClearCompensationTableEdit(); });
    env_.commands.onMPCReceived = [this] { RefreshMPCList(); };

    OnDefaultsButton(ui.cmdDefaultCalibrationFactors, DefaultsSection::CalibrationFactors,
                     "cmdDefaultCalibrationFactors_Click");
    OnDefaultsButton(ui.cmdDefaultDwellFactors, DefaultsSection::DwellFactors, "cmdDefaultDwellFactors_Click");
    OnDefaultsButton(ui.cmdDefaultCompensationTables, DefaultsSection::CompensationTables,
                     "cmdDefaultCompensationTables_Click");
    OnDefaultsButton(ui.cmdGetCal, DefaultsSection::All, "cmdGetCal_Click", DefaultsAction::GetCalibration);
    connect(ui.cmdSendCal, &QPushButton::clicked, this, [this] { env_.commands.cmdSendCal_Click(); });
}

CalibrationTab::~CalibrationTab() { env_.commands.onMPCReceived = nullptr; }

void CalibrationTab::ClearCalibrationFactorEdit()
{
    ResetPane({env_.ui.txtCalibrationFactor, env_.ui.cmdSaveCalibrationFactor});
    env_.frame.SetModified(true);
}

void CalibrationTab::ClearDwellFactorEdit()
{
    ResetPane({env_.ui.txtDwellFactor, env_.ui.cmdSaveDwellFactor});
    env_.frame.SetModified(true);
}

void CalibrationTab::ClearCompensationTableEdit()
{
    ResetPane({env_.ui.txtCompensationTable, env_.ui.cmdSaveCompensationTable});
    env_.frame.SetModified(true);
}

// lstMPC's line layout belongs to the multipoint editor, not yet here; m_aMPC holds the values.
void CalibrationTab::RefreshMPCList() {}

void CalibrationTab::CloneACalibratedProduct() {}
