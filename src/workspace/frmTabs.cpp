#include "workspace/frmTabs.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/Defaults.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "core/modSystem.h"
#include "platform/QtSerialPort.h"
#include "platform/QtText.h"
#include "ui_frmTabs.h"
#include "workspace/ModelListView.h"
#include "workspace/frmAbout.h"
#include "workspace/frmOptions.h"
#include "workspace/TabsLayout.h"
#include "workspace/TabsSettings.h"

namespace {

constexpr int kPricesTab = 1;
constexpr int kTicketPrintTab = 3;
const char* const kSaveQuestion = "Current settings have not been saved, do you want to save changes?";

std::unique_ptr<Ui::frmTabs> MakeUi(QMainWindow* window)
{
    auto ui = std::make_unique<Ui::frmTabs>();
    ui->setupUi(window);
    return ui;
}

std::string Mid(const std::string& s, std::size_t col, std::size_t len)
{
    return col - 1 < s.size() ? s.substr(col - 1, len) : std::string();
}

enum class PathSearch { Found, NotFound, Failed };

// The reopen step tells a missing file from a path that cannot be searched at all.
PathSearch SearchPath(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? PathSearch::NotFound : PathSearch::Found;
    return errno == ENOENT || errno == ENOTDIR ? PathSearch::NotFound : PathSearch::Failed;
}

bool FileExists(const std::string& path) { return SearchPath(path) == PathSearch::Found; }

} // namespace

frmTabs::frmTabs(QWidget* parent) : frmTabs(std::make_unique<QtSerialPort>(), parent) {}

frmTabs::frmTabs(std::unique_ptr<SerialPort> port, QWidget* parent)
    : QMainWindow(parent),
      ui_(MakeUi(this)),
      port_(std::move(port)),
      debugLog_(ui_->lstDebug),
      ostrelLog_(ui_->lstOstrel),
      trafficLog_(debugLog_, ostrelLog_)
{
    ApplyFixedPitchFonts();

    for (int i = 0; i < kListCount; ++i) {
        VarnelList& list = data_.list(ListId(i));
        auto* widget = findChild<QListWidget*>(ListName(ListId(i)));
        const bool checkable =
            list.id() == ListId::Header || list.id() == ListId::Footer || list.id() == ListId::TicketLines;
        views_.push_back(new ModelListView(list, widget, checkable));
    }
    // Whatever rebuilds the pricing list whole gives it the current labels.
    views_[int(ListId::Pricing)]->afterClear = [this] { m_bPricingLabelsStale = false; };

    data_.onTaxChanged = [this] {
        if (FromQt(ui_->txtTax1->text()) != data_.tax1())
            ui_->txtTax1->setText(ToQt(data_.tax1()));
        if (FromQt(ui_->txtTax2->text()) != data_.tax2())
            ui_->txtTax2->setText(ToQt(data_.tax2()));
        QSignalBlocker block(ui_->chkTax1);
        ui_->chkTax1->setChecked(data_.taxOnTax() != 0);
    };
    connect(ui_->txtTax1, &QLineEdit::textChanged, this, [this](const QString& t) { data_.setTax1(FromQt(t)); });
    connect(ui_->txtTax2, &QLineEdit::textChanged, this, [this](const QString& t) { data_.setTax2(FromQt(t)); });
    connect(ui_->chkTax1, &QCheckBox::toggled, this, [this](bool on) { data_.setTaxOnTax(on ? 1 : 0); });

    m_iCurrentTab = ui_->ssTabs->currentIndex();
    connect(ui_->ssTabs, &QTabWidget::currentChanged, this, [this](int) {
        const int previous = m_iCurrentTab;
        m_iCurrentTab = ui_->ssTabs->currentIndex();
        ssTabs_Click(previous);
    });
    connect(ui_->ssTabs, &QTabWidget::tabBarDoubleClicked, this, [this](int) { ssTabs_DblClick(); });

    WireButtons();

    // Fixed size: as large as the fullest tab needs, so nothing is clipped in either layout. The
    // window manager is offered neither maximize nor resize.
    setFixedSize(sizeHint());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void frmTabs::SetTabShown(int iTab, bool bShown)
{
    // A hidden tab is disabled too: the tab bar's keys (Ctrl+Tab ...) and wheel skip only those.
    ui_->ssTabs->setTabVisible(iTab, bShown);
    ui_->ssTabs->setTabEnabled(iTab, bShown);
}

frmTabs::~frmTabs()
{
    data_.onTaxChanged = nullptr;
}

void frmTabs::ApplyFixedPitchFonts()
{
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(8.25);
    if (!QFontInfo(fixed).fixedPitch())
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QListWidget* list : findChildren<QListWidget*>())
        list->setFont(fixed);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->txtExtraLine, ui_->cboExtraProductLineStart,
                                                      ui_->cboExtraProductLineEnd, ui_->txtSampleHeaderFooter})
        w->setFont(fixed);
}

void frmTabs::WireButtons()
{
    struct DefaultsButton {
        QPushButton* button;
        int section;
        const char* caller;
        int action;
    };
    const DefaultsButton buttons[] = {
        {ui_->cmdDefaults, 0, "cmdDefaults_Click", 0},
        {ui_->cmdDefaultProductLabels, 1, "cmdDefaultProductLabels_Click", 0},
        {ui_->cmdDefaultMoneyAmount, 2, "cmdDefaultMoneyAmount_Click", 0},
        {ui_->cmdDefaultTicketHeader, 3, "cmdDefaultTicketHeader_Click", 0},
        {ui_->cmdDefaultTicketFooter, 4, "cmdDefaultTicketFooter_Click", 0},
        {ui_->cmdDefaultTicketLines, 5, "cmdDefaultTicketLines_Click", 0},
        {ui_->cmdDefaultFeeLabels, 6, "cmdDefaultFeeLabels_Click", 0},
        {ui_->cmdDefaultFeeAmounts, 7, "cmdDefaultFeeAmounts_Click", 0},
        {ui_->cmdDefaultCalibrationFactors, 8, "cmdDefaultCalibrationFactors_Click", 0},
        {ui_->cmdDefaultDwellFactors, 9, "cmdDefaultDwellFactors_Click", 0},
        {ui_->cmdDefaultCompensationTables, 10, "cmdDefaultCompensationTables_Click", 0},
        {ui_->cmdDefaultExtraLines, 11, "cmdDefaultExtraLines_Click", 0},
        {ui_->cmdDefaultExtraProductLines, 12, "cmdDefaultExtraProductLines_Click", 0},
        {ui_->cmdTaxDefaults, 13, "cmdTaxDefaults_Click", 0},
        {ui_->cmdLinesMinimize, -1, "cmdLinesMinimize_Click", 1},
        {ui_->cmdLinesNoBlanks, -1, "cmdLinesNoBlanks_Click", 4},
        {ui_->cmdGetDravin, -1, "cmdGetDravin_Click", 2},
        {ui_->cmdGetCal, -1, "cmdGetCal_Click", 3},
    };
    for (const auto& b : buttons)
        connect(b.button, &QPushButton::clicked, this,
                [this, b] { RunDefaultsCommand(*this, b.section, b.caller, true, b.action); });

    const std::pair<QPushButton*, void (RegisterCommands::*)()> registerButtons[] = {
        {ui_->cmdSendDravin, &RegisterCommands::cmdSendDravin_Click},
        {ui_->cmdSendProductLabels, &RegisterCommands::cmdSendProductLabels_Click},
        {ui_->cmdSendProductPricing, &RegisterCommands::cmdSendProductPricing_Click},
        {ui_->cmdSendHeader, &RegisterCommands::cmdSendHeader_Click},
        {ui_->cmdSendLines, &RegisterCommands::cmdSendLines_Click},
        {ui_->cmdSendFees, &RegisterCommands::cmdSendFees_Click},
        {ui_->cmdSendCal, &RegisterCommands::cmdSendCal_Click},
        {ui_->cmdSendTaxLabels, &RegisterCommands::cmdSendTaxLabels_Click},
    };
    for (const auto& [button, handler] : registerButtons)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (commands_.*handler)(); });
    connect(ui_->cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(ui_->cmdClearDebug, &QPushButton::clicked, ui_->lstDebug, &QListWidget::clear);
    connect(ui_->mnuToolsOptions, &QAction::triggered, this, [this] { mnuToolsOptions_Click(); });
    connect(ui_->mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

void frmTabs::mnuToolsOptions_Click()
{
    Log_Error("mnuToolsOptions_Click");
    if (GetWorking())
        return;
    SetWorking();
    SaveINIValues();
    {
        frmOptions options(this, this);
        options.exec();
    }
    try {
        LoadINIValues();
    } catch (const BadIndex& bad) {
        ShowErrorInfo("mnuToolsOptions_Click()", bad.error);
    }
    CheckFor3400Mode();
    ClearWorking();
}

void frmTabs::mnuHelpAbout_Click()
{
    Log_Error("mnuHelpAbout_Click");
    if (GetWorking())
        return;
    SetWorking();
    {
        frmAbout about(this, this);
        about.exec();
    }
    ClearWorking();
}

// ---- traffic log, busy flag, progress, modified ----

void frmTabs::Output(const std::string& text, int iType) { trafficLog_.Output(text, iType); }

bool frmTabs::GetWorking() { return m_bLoading ? false : m_bWorking; }

void frmTabs::SetWorking()
{
    m_bWorking = true;
    // One command never splits across two registers.
    ui_->cboRegister->setEnabled(false);
    SetBusyPointer();
}

void frmTabs::ClearWorking()
{
    m_bWorking = false;
    ui_->cboRegister->setEnabled(true);
    RestorePointer();
}

void frmTabs::UpdateProgress(const std::string& sText)
{
    const QString caption = sText.empty() ? QString() : ToQt(sText + ", please wait ...");
    if (ui_->lblProgress->text() != caption)
        ui_->lblProgress->setText(caption);
    thePump().DoEvents();
}

void frmTabs::UpdateProgress(const std::string& sText, double) { UpdateProgress(sText); }

int frmTabs::IsModified(int iMessage)
{
    if (!mbModified)
        return 0;
    if (iMessage == 0)
        Log_Error(kSaveQuestion);
    const int answer = thePrompts().MsgBox(kSaveQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, gsAppTitle);
    Log_Error(answer == vbYes ? "<Yes>" : answer == vbNo ? "<No>" : "<Cancel>");
    return answer;
}

// ---- settings and layout ----

void frmTabs::LoadINIValues()
{
    const TabsSettings s = ReadTabsSettings();
    m_sComPort = s.comPort;
    m_sComSpeed = s.comSpeed;
    m_sDataFilePath = s.lastFile;
    m_sExportCSVFile = s.exportCSVFile;
    m_sImportCSVFile = s.importCSVFile;

    ui_->cboRegister->setCurrentIndex(StoredIndex(s.lastXRMPort, ui_->cboRegister->count(), true));

    SetTabShown(7, gbOstrel);
    ui_->cmdVarnelV1b->setVisible(gbOstrel);

    const int tab = StoredIndex(s.lastTab, ui_->ssTabs->count(), false);
    ui_->ssTabs->setCurrentIndex(ui_->ssTabs->isTabVisible(tab) ? tab : 0);
}

void frmTabs::SaveINIValues()
{
    WriteTabsSettings(m_sDataFilePath, ui_->ssTabs->currentIndex(), ui_->cboRegister->currentIndex(),
                      m_sExportCSVFile, m_sImportCSVFile);
}

void frmTabs::CheckFor3400Mode()
{
    gb3400Mode = Is3400Type(ReadDravinType());
    const TabsLayout l = LayoutFor(gb3400Mode, gbOstrel);
    for (int t = 0; t < int(l.tabVisible.size()); ++t)
        SetTabShown(t, l.tabVisible[t]);

    for (QWidget* w : std::initializer_list<QWidget*>{ui_->lblRegister, ui_->cboRegister})
        w->setVisible(l.registerChoice);
    ui_->cmdGetDravin->setVisible(l.getAndSendAll);
    ui_->cmdSendDravin->setVisible(l.getAndSendAll);
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->lblExtraLinesHeading, ui_->lstExtraLines, ui_->txtExtraLine, ui_->lbl_ThisExtraLine,
             ui_->cmdSaveExtraLine, ui_->cmdDefaultExtraLines, ui_->lblProductExtraLineHeading,
             ui_->lstProductExtraLineText, ui_->cboExtraProductLineStart, ui_->cboExtraProductLineEnd,
             ui_->lbl_ThisProductExtraLineStart, ui_->lbl_ThisProductExtraLineEnd, ui_->cmdSaveExtraProductLine,
             ui_->cmdDefaultExtraProductLines})
        w->setVisible(l.extraLineEditors);
    ui_->cmdGetDateTime->setVisible(l.dateTimeButtons);
    ui_->cmdSetDateTime->setVisible(l.dateTimeButtons);
    ui_->cmdGetLabels_3400->setVisible(l.labels3400);
    ui_->lbl24Chars->setVisible(l.labels3400);
    ui_->cmdSendProductLabels->setText(ToQt(l.sendLabelsCaption));

    if (ui_->ssTabs->currentIndex() != 0)
        ui_->ssTabs->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i)
        thePump().DoEvents();
}

// ---- window events ----

void frmTabs::setVisible(bool visible)
{
    // The load step runs inside the first show, before the window appears, so the work it
    // hands to the event loop never repaints a half-filled window.
    if (visible && !m_bLoaded) {
        m_bLoaded = true;
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        Form_Load();
    }
    QMainWindow::setVisible(visible);
}

void frmTabs::Form_Load()
{
    std::srand(unsigned(theClock().TickMs()));
    UpdateProgress("", -1);
    m_bLoading = true;
    try {
        LoadINIValues();
    } catch (const BadIndex& bad) {
        ShowErrorInfo("frmTabs:Form_Load()", bad.error);
    }
    CheckFor3400Mode();

    std::fill(m_aMPC.begin(), m_aMPC.end(), 0);
    std::fill(m_aMPCEdit.begin(), m_aMPCEdit.end(), 0);
    ui_->lstMPC->clear();

    ReopenLastDataFile();

    mbModified = false;
    m_bLoading = false;
    m_bWorking = false;
    ClearWorking();
}

void frmTabs::ReopenLastDataFile()
{
    if (m_sDataFilePath.empty()) {
        Output("No previous data file");
    } else {
        switch (SearchPath(m_sDataFilePath)) {
        case PathSearch::Found:
            LoadSettings(*this, m_sDataFilePath);
            return;
        case PathSearch::NotFound:
            Output("Previous data file '" + m_sDataFilePath + "' not found");
            break;
        case PathSearch::Failed:
            m_sDataFilePath.clear();
            WriteINIString("Main", "TabsLastFile", "", gsIniFileName);
            Output("No previous data file found");
            break;
        }
    }
    RunDefaultsCommand(*this, 0, "cmdDefaults_Click", true, 0);
}

bool frmTabs::SaveQuestionAllowsClose()
{
    switch (IsModified(0)) {
    case vbYes:
        return ExportVRNFile();
    case vbCancel:
        return false;
    default:
        return true;
    }
}

bool frmTabs::Form_QueryUnload(bool bByOperator)
{
    if (!bByOperator)
        return true;
    if (GetWorking()) {
        Log_Error("Unload form = denied, system is busy");
        return false;
    }
    // The close box asks the same save question as "E&xit": unsaved edits are never lost silently.
    SetWorking();
    const bool allowed = SaveQuestionAllowsClose();
    ClearWorking();
    return allowed;
}

void frmTabs::Form_Unload()
{
    link_.SetPort(false);
    SaveINIValues();
}

void frmTabs::closeEvent(QCloseEvent* event)
{
    if (!Form_QueryUnload(!m_bClosingFromCode)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmTabs::cmdExit_Click()
{
    Log_Error("cmdExit_Click");
    if (GetWorking())
        return;
    SetWorking();
    if (SaveQuestionAllowsClose()) {
        m_bClosingFromCode = true;
        close();
        m_bClosingFromCode = false;
    }
    ClearWorking();
}

void frmTabs::ssTabs_Click(int iPreviousTab)
{
    Log_Error("ssTabs_Click(Previous:" + std::to_string(iPreviousTab) + ")");
    const int tab = ui_->ssTabs->currentIndex();
    if (tab == kPricesTab && m_bPricingLabelsStale) {
        RefreshPricingLabels();
        m_bPricingLabelsStale = false;
    } else if (tab == kTicketPrintTab && !(m_bHeaderStateKnown && m_bFooterStateKnown && m_bPricingStateKnown)) {
        // Never clear another command's busy flag: the sample ticket is rebuilt on the next visit.
        if (!GetWorking())
            lstTicketLines_Click();
    }
}

void frmTabs::ssTabs_DblClick()
{
    Log_Error("ssTabs_DblClick");
    if (GetWorking())
        return;
    SetWorking();
    if (ui_->ssTabs->currentIndex() == kTicketPrintTab &&
        !(m_bHeaderStateKnown && m_bFooterStateKnown && m_bPricingStateKnown)) {
        ClearWorking();
        lstTicketLines_Click();
    }
    ClearWorking();
}

void frmTabs::RefreshPricingLabels()
{
    VarnelList& pricing = data_.lstPricing;
    const VarnelList& labels = data_.lstProductLabels;
    // Only a complete list has a price part for every product.
    if (pricing.count() != 99)
        return;
    std::vector<std::string> old;
    for (const ListEntry& e : pricing.entries())
        old.push_back(e.text);
    pricing.clear();
    for (int i = 0; i < labels.count(); ++i) {
        const std::string tail = i < int(old.size()) ? Mid(old[i], 30, 18) : std::string();
        pricing.add(EntryPrefix(i + 1) + labels.mid(i, 5, 25) + tail);
        thePump().DoEvents();
    }
    ui_->lstPricing->repaint();
    thePump().DoEvents();
}

// ---- files ----

int frmTabs::PromptForFileName(const std::string& sDefault, int iMode, std::string& sChosen)
{
    sChosen.clear();
    const std::string filter = "Dravin Varnel Data (*.vrn)|*.vrn";
    std::string initialDir;
    if (FileExists(sDefault)) {
        const std::string folder = GetParentFolder(sDefault);
        if (SearchPath(folder) != PathSearch::Failed)
            initialDir = folder;
    }
    const auto chosen = iMode == 0 ? thePrompts().SaveFileDialog("", filter, initialDir, sDefault)
                                   : thePrompts().OpenFileDialog("", filter, initialDir, sDefault);
    if (!chosen || chosen->empty())
        return 1;
    if (iMode == 0) {
        if (chosen->back() == '/')
            return 1;
        sChosen = *chosen;
        return 0;
    }
    if (FileExists(*chosen)) {
        sChosen = *chosen;
        return 0;
    }
    ShowLoggedMessage("PromptForInputFilename() Error:\r\n\r\n'" + *chosen + "' does not exist.");
    return 1;
}

bool frmTabs::ExportVRNFile()
{
    std::string f;
    if (PromptForFileName(m_sDataFilePath, 0, f) != 0) {
        Log_Error("Export Dialog cancelled, no export, no import");
        return false;
    }
    if (FileExists(f)) {
        const std::string question = "File '" + f + "' already exists.\r\n\r\nDo you want to overwrite this file?";
        Log_Error(question);
        if (thePrompts().MsgBox(question, MsgButtons::YesNo, MsgIcon::Exclamation, gsAppTitle) != vbYes) {
            Log_Error("<No>");
            Log_Error("Export Dialog cancelled, export file already exists");
            return false;
        }
        Log_Error("<Yes>");
    }
    // A save that failed keeps the set marked unsaved, so closing still asks.
    if (!SaveSettings(*this, f))
        return false;
    mbModified = false;
    m_sDataFilePath = f;
    return true;
}

void frmTabs::SetFilenameCaption(const std::string& sCaption) { ui_->lblFilename->setText(ToQt(sCaption)); }

// ---- edit panes: closing them ----

namespace {
void ResetPane(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* w : widgets) {
        w->setEnabled(false);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->clear();
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(-1);
    }
}
} // namespace

void frmTabs::ClearProductLabelEdit()
{
    ResetPane({ui_->txtProductLabel, ui_->lbl_ThisProduct, ui_->cmdSaveLabel});
    mbModified = true;
}

void frmTabs::ClearExtraLineEdit()
{
    ResetPane({ui_->txtExtraLine, ui_->lbl_ThisExtraLine, ui_->cmdSaveExtraLine});
    mbModified = true;
}

void frmTabs::ClearExtraProductLineEdit()
{
    ResetPane({ui_->cboExtraProductLineStart, ui_->cboExtraProductLineEnd, ui_->lbl_ThisProductExtraLineStart,
               ui_->lbl_ThisProductExtraLineEnd, ui_->cmdSaveExtraProductLine});
    mbModified = true;
}

void frmTabs::ClearHeaderEdit()
{
    ResetPane({ui_->txtHeader, ui_->lbl_ThisHeader, ui_->cmdSaveHeader});
    mbModified = true;
    m_bHeaderStateKnown = false;
}

void frmTabs::ClearFooterEdit()
{
    ResetPane({ui_->txtFooter, ui_->lbl_ThisFooter, ui_->cmdSaveFooter});
    mbModified = true;
    m_bFooterStateKnown = false;
}

void frmTabs::ClearFeeLabelEdit()
{
    ResetPane({ui_->txtFeeLabel, ui_->lbl_ThisFeeLabel, ui_->cmdSaveFeeLabel});
    mbModified = true;
}

void frmTabs::ClearFeeAmountEdit()
{
    ResetPane({ui_->txtFeeAmount, ui_->lbl_ThisFeeAmount, ui_->cmdSaveFeeAmount});
    mbModified = true;
}

void frmTabs::ClearCalibrationFactorEdit()
{
    ResetPane({ui_->txtCalibrationFactor, ui_->cmdSaveCalibrationFactor});
    mbModified = true;
}

void frmTabs::ClearDwellFactorEdit()
{
    ResetPane({ui_->txtDwellFactor, ui_->cmdSaveDwellFactor});
    mbModified = true;
}

void frmTabs::ClearCompensationTableEdit()
{
    ResetPane({ui_->txtCompensationTable, ui_->cmdSaveCompensationTable});
    mbModified = true;
}

void frmTabs::ClearPricingEdit()
{
    ResetPane({ui_->lbl_ThisMoneyPrice, ui_->lbl_ThisMoneyTax1, ui_->lbl_ThisMoneyTax1Type, ui_->lbl_ThisMoneyTax2,
               ui_->lbl_ThisMoneyTax2Type, ui_->lbl_ThisMoneyDiscount, ui_->lbl_ThisMoneyDiscountType,
               ui_->lbl_ThisMoneyDiscountDays, ui_->lbl_ThisMoneyFee, ui_->lbl_ThisMoneyFeeTaxable,
               ui_->txtMoneyPrice, ui_->txtMoneyTax1, ui_->txtMoneyTax1Type, ui_->txtMoneyTax2,
               ui_->txtMoneyTax2Type, ui_->txtMoneyDiscount, ui_->txtMoneyDiscountType, ui_->txtMoneyDiscountDays,
               ui_->txtMoneyFeeNumber1, ui_->txtMoneyFeeNumber2, ui_->txtMoneyFeeTaxable, ui_->cmdSaveMoney});
    mbModified = true;
    m_bPricingStateKnown = false;
}

// ---- built by the ticket preview, the multipoint editor and the clone command ----

void frmTabs::lstTicketLines_Click() {}
void frmTabs::UpdateSampleHeaderFooter() {}
// The ticket preview that this rebuilds does not exist yet; the flags are already in the model.
void frmTabs::RefreshTicketLinesHoldingBusy() {}
// lstMPC's line layout belongs to the multipoint editor, not yet here; m_aMPC holds the values.
void frmTabs::RefreshMPCList() {}
void frmTabs::CloneACalibratedProduct() {}

// ---- register link ----

int frmTabs::GetAllFromDravin(bool bCheckAndClearWorking, bool bCheckVersion)
{
    return commands_.GetAllFromDravin(bCheckAndClearWorking, bCheckVersion);
}

int frmTabs::GetCalibrationInfo(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                const std::string& sProgress)
{
    return commands_.GetCalibrationInfo(bCheckAndClearWorking, bCheckVersion, iStep, iSteps, sProgress);
}

int frmTabs::RegisterIndex() { return ui_->cboRegister->currentIndex(); }

void frmTabs::SetVersionCaption(const std::string& sCaption) { ui_->lblVersion->setText(ToQt(sCaption)); }

int frmTabs::CurrentTab() { return ui_->ssTabs->currentIndex(); }

void frmTabs::ShowTab(int iTab) { ui_->ssTabs->setCurrentIndex(iTab); }

std::string frmTabs::TotalizerNetText() { return FromQt(ui_->txtTotalizerNet->text()); }

void frmTabs::SetTotalizerNetText(const std::string& sText) { ui_->txtTotalizerNet->setText(ToQt(sText)); }

namespace {
QLineEdit* KivoBox(Ui::frmTabs& ui, int iStage)
{
    return iStage == 2 ? ui.txtKivoStage2Label : ui.txtKivoStage1Label;
}
} // namespace

std::string frmTabs::KivoStageLabel(int iStage) { return FromQt(KivoBox(*ui_, iStage)->text()); }

void frmTabs::SetKivoStageLabel(int iStage, const std::string& sLabel)
{
    KivoBox(*ui_, iStage)->setText(ToQt(sLabel));
}

void frmTabs::ClearSampleHeaderFooter() { ui_->txtSampleHeaderFooter->clear(); }
