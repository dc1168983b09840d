/*
 * Ties the calibration lists and buttons to the shared data, the register commands and the frame's
 * modified state. The multipoint values take a path of their own: m_aMPC holds them, a read or the
 * editor changes them, and the list is redrawn from them afterwards. A successful read, or an edit
 * for which the editor returns true, sets m_bMPCReadOrSaved; until then an idle Send shows a
 * message instead of sending.
 */
#include "workspace/CalibrationTab.h"

#include <QListWidget>

#include "core/CloneProduct.h"
#include "core/modLogging.h"
#include "link/LinkContext.h"
#include "link/RegisterCommands.h"
#include "platform/QtText.h"
#include "workspace/MpcData.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/frmMPC.h"
#include "workspace/ui_CalibrationTab.h"

CalibrationTab::CalibrationTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::CalibrationTab>())
{
    // This creates the widgets, so it has to come before every use of ui below.
    ui_->setupUi(this);
    Ui::CalibrationTab& ui = *ui_;
    VarnelData& d = env_.data;
    ShowList(d.lstCalibrationFactors, ui.lstCalibrationFactors);
    ShowList(d.lstDwellFactors, ui.lstDwellFactors);
    ShowList(d.lstCompensationTables, ui.lstCompensationTables);
    OnListReplaced(ListId::CalibrationFactors, [this] { ClearCalibrationFactorEdit(); });
    OnListReplaced(ListId::DwellFactors, [this] { ClearDwellFactorEdit(); });
    OnListReplaced(ListId::CompensationTables, [this] { ClearCompensationTableEdit(); });
    WirePane(PaneId::CalibrationFactor, [this] { ClearCalibrationFactorEdit(); });
    WirePane(PaneId::DwellFactor, [this] { ClearDwellFactorEdit(); });
    WirePane(PaneId::CompensationTable, [this] { ClearCompensationTableEdit(); });

    OnDefaultsButton(ui.cmdDefaultCalibrationFactors, DefaultsSection::CalibrationFactors,
                     "cmdDefaultCalibrationFactors_Click");
    OnDefaultsButton(ui.cmdDefaultDwellFactors, DefaultsSection::DwellFactors, "cmdDefaultDwellFactors_Click");
    OnDefaultsButton(ui.cmdDefaultCompensationTables, DefaultsSection::CompensationTables,
                     "cmdDefaultCompensationTables_Click");
    OnDefaultsButton(ui.cmdGetCal, DefaultsSection::All, "cmdGetCal_Click", DefaultsAction::GetCalibration);
    OnDefaultsButton(ui.cmdCloneProduct, DefaultsSection::All, "cmdCloneProduct_Click", DefaultsAction::CloneProduct);
    // Connected directly, so the modal editor opens inside the click; the read and sends below
    // wait for the loop's next turn.
    connect(ui.cmdEditMPC, &QPushButton::clicked, this, [this] { cmdEditMPC_Click(); });
    OnPress(ui.cmdGetMPC, this, [this] { cmdGetMPC_Click(); });
    OnPress(ui.cmdSendMPC, this, [this] { cmdSendMPC_Click(); });
    OnPress(ui.cmdSendCal, this, [this] { env_.sendButtons.cmdSendCal_Click(); });
}

// Defined here, where the Ui class is complete, because the unique_ptr must be able to delete it.
CalibrationTab::~CalibrationTab() = default;

void CalibrationTab::ClearCalibrationFactorEdit()
{
    ResetPane({ui_->txtCalibrationFactor, ui_->cmdSaveCalibrationFactor});
    // The frame is marked modified on every clear, including one that a replaced list sets off.
    env_.frame.SetModified(true);
}

void CalibrationTab::ClearDwellFactorEdit()
{
    ResetPane({ui_->txtDwellFactor, ui_->cmdSaveDwellFactor});
    env_.frame.SetModified(true);
}

void CalibrationTab::ClearCompensationTableEdit()
{
    ResetPane({ui_->txtCompensationTable, ui_->cmdSaveCompensationTable});
    env_.frame.SetModified(true);
}

void CalibrationTab::RefreshMPCList()
{
    QListWidget* list = ui_->lstMPC;
    list->clear();
    for (const std::string& line : MpcListLines(m_aMPC))
        list->addItem(ToQt(line));
    list->scrollToTop();
}

void CalibrationTab::ClearMPCList() { ui_->lstMPC->clear(); }

void CalibrationTab::cmdEditMPC_Click()
{
    Log_Error(env_.ctx, "cmdEditMPC_Click");
    // A read or send that is waiting would overwrite the edit when it ends. The editor is modal:
    // while it is open no other command can start, so it takes no flag (and no hourglass).
    if (env_.frame.GetWorking())
        return;
    // The editor works on a copy, so m_aMPC stays as it was while the window is open.
    m_aMPCEdit = m_aMPC;
    if (EditMultiPointCalibration(env_.ctx.prompts, m_aMPCEdit, window()))
        m_bMPCReadOrSaved = true;
    // Values sit at 1 to kMpcValues and the loop leaves slot 0 alone, hence the extra element.
    // Resizing first keeps the indexed writes in range whatever size the vector had.
    m_aMPC.resize(kMpcValues + 1, 0);
    for (int k = 1; k <= kMpcValues; ++k)
        m_aMPC[std::size_t(k)] = MpcValue(m_aMPCEdit, k);
    RefreshMPCList();
}

void CalibrationTab::cmdGetMPC_Click()
{
    auto result = env_.commands.GetMultiPointCalibration({.progress = "Get Multipoint Calibration Factors"});
    // Without a record the earlier values, the flag and the shown list all stay as they were.
    if (!result.record)
        return;
    m_aMPC = std::move(*result.record);
    m_bMPCReadOrSaved = true;
    RefreshMPCList();
}

void CalibrationTab::cmdSendMPC_Click()
{
    // The values of start-up are no calibration: sent, they would replace the register's. A
    // command that is running refuses the send itself, as always.
    if (!m_bMPCReadOrSaved && !env_.frame.GetWorking()) {
        ShowLoggedMessage(env_.ctx, kNoMPCToSendMessage);
        return;
    }
    env_.commands.SendMultiPointCalibration({.progress = "Sending Multipoint Calibration Factors"}, m_aMPC);
}

void CalibrationTab::CloneACalibratedProduct()
{
    // The cloning code reaches the output and the modified state only through these two callbacks,
    // and needs no knowledge of the tab. The leading :: on the call is required: inside this
    // method the plain name finds the member, which takes no arguments.
    const CloneWindow window{
        .Output = [this](const std::string& text, int iType) { env_.ctx.output.Output(text, iType); },
        .SetModified = [this] { env_.frame.SetModified(true); },
    };
    ::CloneACalibratedProduct(env_.data, env_.ctx, window);
}
