/*
 * Runs the main window: its tabs, frame buttons, menus, busy flag, settings and closing. BuildTabs
 * gives the tab units one shared environment, and the numeric order of Tab ties together TabAt,
 * the loops over tabs and the stored tab number. A menu command such as Options returns when
 * GetWorking is true and otherwise holds a BusyGuard while it works. The first show runs
 * Form_Load, which reads the settings, applies the register layout and reopens the last file; a
 * close goes through closeEvent, Form_QueryUnload and, when allowed, Form_Unload.
 */
#include "workspace/frmTabs.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <cerrno>
#include <array>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

#include "core/DataFile.h"
#include "core/Defaults.h"
#include "core/PathText.h"
#include "core/ReportSection.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/modSystem.h"
#include "exchange/DataReport.h"
#include "exchange/PricingCsv.h"
#include "exchange/frmPrint.h"
#include "platform/FixedPitchFont.h"
#include "platform/NextTurn.h"
#include "platform/QtPrinter.h"
#include "platform/QtSerialPort.h"
#include "platform/QtText.h"
#include "workspace/CalibrationTab.h"
#include "workspace/DebugTab.h"
#include "workspace/DevTools.h"
#include "workspace/FieldNames.h"
#include "workspace/FileCommands.h"
#include "workspace/HeaderFooterTab.h"
#include "workspace/KivoTab.h"
#include "workspace/OstrelTab.h"
#include "workspace/PricesTab.h"
#include "workspace/ProductLabelsTab.h"
#include "workspace/SpecialChargesTab.h"
#include "workspace/TabsLayout.h"
#include "workspace/TabsSettings.h"
#include "workspace/TaxesTab.h"
#include "workspace/TicketPrintTab.h"
#include "workspace/TotalizerTab.h"
#include "workspace/frmAbout.h"
#include "workspace/frmOptions.h"
#include "workspace/ui_frmTabs.h"

namespace {

const char* const kSaveQuestion = "Current settings have not been saved, do you want to save changes?";

// Returns the form already set up, so ui_ is usable as soon as the initializer list has filled it.
std::unique_ptr<Ui::frmTabs> MakeUi(QMainWindow* window)
{
    auto ui = std::make_unique<Ui::frmTabs>();
    ui->setupUi(window);
    return ui;
}

enum class PathSearch { Found, NotFound, Failed };

// The reopen step tells a missing file from a path that cannot be searched at all.
PathSearch SearchPath(const Path& path)
{
    // stat follows links, so a link whose target is gone counts as not found. So does a folder,
    // and a path that runs through a plain file (ENOTDIR). Other errors, such as a folder that may
    // not be searched, give Failed.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? PathSearch::NotFound : PathSearch::Found;
    return errno == ENOENT || errno == ENOTDIR ? PathSearch::NotFound : PathSearch::Failed;
}

// The report's view of the window: the set and the sample ticket as its tab shows it.
class WindowReport : public ReportWindow {
public:
    // Keeps references only: the data and the preview must outlive the report, which the print
    // commands build on the stack.
    WindowReport(const VarnelData& data, const TicketPreview& preview) : data_(data), preview_(preview) {}
    const VarnelData& Data() override { return data_; }
    std::vector<std::string> SampleTicketItems() override { return preview_.SampleTicket(); }

private:
    const VarnelData& data_;
    const TicketPreview& preview_;
};

} // namespace

// Uses the real serial port; the other constructor takes whatever port its caller supplies.
frmTabs::frmTabs(const Services& platform, QWidget* parent)
    : frmTabs(platform, std::make_unique<QtSerialPort>(), parent)
{
}

frmTabs::frmTabs(const Services& platform, std::unique_ptr<SerialPort> port, QWidget* parent)
    : QMainWindow(parent),
      ui_(MakeUi(this)),
      ctx_(platform.WithOutput(*this)),
      port_(std::move(port))
{
    // Made before BuildTabs, because the debug and Ostrel tabs are given *dev_ when they are
    // built.
    dev_ = std::make_unique<DevTools>(ctx_, link_, *this, commands_, *port_, *this);
    BuildTabs();
    files_ = std::make_unique<FileCommands>(ctx_, *this, *this, data_, trafficLog_.Debug());

    // Taken after the pages are added and before the signal is connected, so filling the bar runs
    // no ssTabs_Click and the first real change knows which tab it came from.
    m_iCurrentTab = CurrentTab();
    connect(ui_->ssTabs, &QTabWidget::currentChanged, this, [this](int) {
        // A tab shown or hidden before the one in front moves it without changing it.
        const int previous = m_iCurrentTab;
        m_iCurrentTab = CurrentTab();
        if (m_iCurrentTab != previous)
            ssTabs_Click(previous);
    });
    connect(ui_->ssTabs, &QTabWidget::tabBarDoubleClicked, this, [this](int) { ssTabs_DblClick(); });

    WireFrameButtons();
    for (const std::string& control : NameFields(*this))
        qWarning("No control named %s to name for screen readers", control.c_str());

    printer_ = std::make_unique<QtPrinter>();
    timStatus.setObjectName("timStatus");
    timStatus.setInterval(500);
    connect(&timStatus, &QTimer::timeout, this, [this] { timStatus_Timer(); });

    // Fixed size: as large as the fullest tab's layout asks for under the running font, every
    // control shown, so nothing is clipped in either register layout. The window manager is offered
    // neither maximize nor resize.
    setFixedSize(sizeHint());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

frmTabs::~frmTabs()
{
    // The tab widget outlives the tab units while the window's children are deleted: it must not
    // reach them through a tab change then.
    disconnect(ui_->ssTabs, nullptr, this, nullptr);
}

void frmTabs::BuildTabs()
{
    // Every tab gets the same environment, so a change that one makes to the data or the state is
    // what the others see.
    const TabEnv env{data_, ctx_, *this, commands_, state_, sendButtons_};
    productLabels_ = std::make_unique<ProductLabelsTab>(env);
    prices_ = std::make_unique<PricesTab>(env);
    headerFooter_ = std::make_unique<HeaderFooterTab>(env);
    ticketPrint_ = std::make_unique<TicketPrintTab>(env);
    specialCharges_ = std::make_unique<SpecialChargesTab>(env);
    calibration_ = std::make_unique<CalibrationTab>(env);
    debug_ = std::make_unique<DebugTab>(env, *dev_, trafficLog_.Debug());
    ostrel_ = std::make_unique<OstrelTab>(env, *dev_, trafficLog_.Ostrel());
    taxes_ = std::make_unique<TaxesTab>(env);
    totalizer_ = std::make_unique<TotalizerTab>(env);
    kivo_ = std::make_unique<KivoTab>(env);
    // Each tab's page carries its caption as its title.
    for (int t = 0; t < kTabCount; ++t) {
        TabUnit& unit = TabAt(Tab(t));
        for (QListWidget* list : unit.findChildren<QListWidget*>())
            list->setFont(FixedPitchFont());
        ui_->ssTabs->addTab(&unit, unit.windowTitle());
    }
}

TabUnit& frmTabs::TabAt(Tab tab)
{
    // The enum value is the index here, so the order must match Tab exactly. A new tab needs its
    // place in both, and kTabCount must grow with them.
    const std::array<TabUnit*, kTabCount> tabs{productLabels_.get(), prices_.get(),  headerFooter_.get(),
                                               ticketPrint_.get(),   specialCharges_.get(), calibration_.get(),
                                               debug_.get(),         ostrel_.get(),  taxes_.get(),
                                               totalizer_.get(),     kivo_.get()};
    return *tabs[std::size_t(tab)];
}

int frmTabs::CurrentTab()
{
    // Compares pages rather than bar positions, which shift when a tab is hidden: with tab 1
    // hidden, position 1 holds tab 2. With no page in front the result is -1, which callers must
    // expect.
    for (int t = 0; t < kTabCount; ++t)
        if (ui_->ssTabs->currentWidget() == &TabAt(Tab(t)))
            return t;
    return -1;
}

bool frmTabs::IsTabShown(Tab tab) { return ui_->ssTabs->indexOf(&TabAt(tab)) >= 0; }

void frmTabs::SetTabShown(Tab tab, bool bShown)
{
    // A hidden tab leaves the bar, so no click, key or screen reader reaches it; shown again, it
    // takes its place among the tabs shown.
    QTabWidget& tabs = *ui_->ssTabs;
    TabUnit& unit = TabAt(tab);
    // Without this test a tab already shown would be inserted again, and a hidden one removed at
    // index -1.
    if (bShown == IsTabShown(tab))
        return;
    if (!bShown) {
        // removeTab only takes the page off the bar. The unit lives on with its contents, so
        // hidden tabs still receive layouts and notices.
        tabs.removeTab(tabs.indexOf(&unit));
        return;
    }
    // The place is the number of shown tabs with a lower number. With tabs 0, 2 and 3 shown, tab 1
    // goes in at position 1 and tab 4 at position 3.
    int place = 0;
    for (int t = 0; t < int(tab); ++t)
        place += IsTabShown(Tab(t)) ? 1 : 0;
    tabs.insertTab(place, &unit, unit.windowTitle());
}

void frmTabs::WireFrameButtons()
{
    OnPress(ui_->cmdDefaults, this,
            [this] { RunDefaultsCommand(DefaultsSection::All, "cmdDefaults_Click", DefaultsAction::LoadDefaults); });
    OnPress(ui_->cmdGetDravin, this,
            [this] { RunDefaultsCommand(DefaultsSection::All, "cmdGetDravin_Click", DefaultsAction::GetAll); });
    OnPress(ui_->cmdSendDravin, this, [this] { sendButtons_.cmdSendDravin_Click(); });
    OnPress(ui_->cmdExit, this, [this] { cmdExit_Click(); });
    connect(ui_->cmdSaveVarnelFile, &QPushButton::clicked, this, [this] { cmdSaveVarnelFile_Click(); });
    connect(ui_->cmdLoadVarnelFile, &QPushButton::clicked, this, [this] { cmdLoadVarnelFile_Click(); });
    connect(ui_->cmdExportCSVPricing, &QPushButton::clicked, this, [this] { cmdExportCSVPricing_Click(); });
    connect(ui_->cmdImportCSVPricing, &QPushButton::clicked, this, [this] { cmdImportCSVPricing_Click(); });
    connect(ui_->mnuPrintVRNData, &QAction::triggered, this, [this] { mnuPrintVRNData_Click(); });
    connect(ui_->mnuPrintVRNTab, &QAction::triggered, this, [this] { mnuPrintVRNTab_Click(); });
    connect(ui_->mnuToolsLogView, &QAction::triggered, this, [this] { mnuToolsLogView_Click(); });
    connect(ui_->mnuToolsOptions, &QAction::triggered, this, [this] { mnuToolsOptions_Click(); });
    connect(ui_->mnuHelpHelp, &QAction::triggered, this, [this] { mnuHelpHelp_Click(); });
    connect(ui_->mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

// Takes ownership and drops the earlier printer; previews opened from now on use the new one.
void frmTabs::SetPrinter(std::unique_ptr<Printer> printer) { printer_ = std::move(printer); }

const Path& frmTabs::DataFilePath() const { return files_->m_sDataFilePath; }
void frmTabs::SetDataFilePath(const Path& path) { files_->m_sDataFilePath = path; }
void frmTabs::OpenVarnelFile(const Path& file) { files_->OpenVarnelFile(file); }
const Path& frmTabs::ExportCSVFile() const { return files_->m_sExportCSVFile; }
const Path& frmTabs::ImportCSVFile() const { return files_->m_sImportCSVFile; }

void frmTabs::timStatus_Timer()
{
    // A QTimer repeats, so it is stopped before the click, which may run the event loop and would
    // otherwise meet the next tick. The second stop cancels a start made during the click: one
    // tick gives one press.
    timStatus.stop();
    if (auto* status = findChild<QPushButton*>("cmdStatus"))
        status->click();
    timStatus.stop();
}

void frmTabs::RunDefaultsCommand(DefaultsSection iSection, const std::string& sCaller, DefaultsAction iAction)
{
    // The register actions run under the command's busy flag, asking for the version first.
    const DefaultsActions actions{
        .getAllFromDravin = [this] { loads_.GetAllFromDravin({.checkAndClearWorking = false}); },
        .getCalibrationInfo =
            [this] {
                loads_.GetCalibrationInfo(
                    {.checkAndClearWorking = false, .progress = "Getting Product Calibration Data"});
            },
        .cloneACalibratedProduct = [this] { calibration_->CloneACalibratedProduct(); },
    };
    ::RunDefaultsCommand(ctx_, *this, data_, iSection, sCaller, true, iAction, actions);
}

void frmTabs::mnuToolsOptions_Click()
{
    Log_Error(ctx_, "mnuToolsOptions_Click");
    if (GetWorking())
        return;
    // The guard holds the flag for the whole command, while the dialog lifts it for as long as it
    // is open.
    BusyGuard busy(*this);
    // LoadINIValues below reads the file paths, register and tab back from the settings file.
    // Saving them first keeps the session's current values from being replaced by those stored
    // earlier.
    SaveINIValues();
    {
        frmOptions options(this, settings_, this);
        options.exec();
    }
    // A bad stored index is reported but does not stop the command: the register type may have
    // changed, so the layout must still be applied.
    try {
        LoadINIValues();
    } catch (const BadIndex& bad) {
        ShowErrorInfo(ctx_, "mnuToolsOptions_Click()", bad.error);
    }
    CheckFor3400Mode();
}

void frmTabs::mnuHelpAbout_Click()
{
    Log_Error(ctx_, "mnuHelpAbout_Click");
    if (GetWorking())
        return;
    BusyGuard busy(*this);
    {
        frmAbout about(ctx_.system, this, this);
        about.exec();
    }
}

// ---- traffic log, busy flag, progress, modified ----

void frmTabs::Output(const std::string& text, int iType) { trafficLog_.Output(text, iType); }

// During the load step the answer is false even when the flag is up, so commands run by the load
// are not turned away as busy.
bool frmTabs::GetWorking() { return m_bLoading ? false : m_bWorking; }

void frmTabs::SetWorking()
{
    m_bWorking = true;
    // One command never splits across two registers.
    ui_->cboRegister->setEnabled(false);
    SetBusyPointer(ctx_.pump);
}

void frmTabs::ClearWorking()
{
    // The flag is a plain bool, not a count: one call puts it down however often it was set. Work
    // done inside another command must therefore not clear it on its own account.
    m_bWorking = false;
    ui_->cboRegister->setEnabled(true);
    RestorePointer(ctx_.pump);
}

void frmTabs::UpdateProgress(const std::string& sText)
{
    // "Getting Product Calibration Data" shows as "Getting Product Calibration Data, please wait
    // ...", and an empty text clears the label.
    const QString caption = sText.empty() ? QString() : ToQt(sText + ", please wait ...");
    if (ui_->lblProgress->text() != caption)
        ui_->lblProgress->setText(caption);
    // Lets the label repaint in the middle of a long command. Clicks waiting in the queue can be
    // handled here too, and the busy flag is what makes the commands refuse them.
    ctx_.pump.DoEvents();
}

// The number is ignored, as the window shows progress as text alone.
void frmTabs::UpdateProgress(const std::string& sText, double) { UpdateProgress(sText); }

// For finished results: no "please wait" is added and no events are run.
void frmTabs::ShowStatus(const std::string& sText) { ui_->lblProgress->setText(ToQt(sText)); }

int frmTabs::IsModified(int iMessage)
{
    // 0 means that nothing was asked, and differs from each of the three answers, so callers can
    // treat it like No.
    if (!mbModified)
        return 0;
    // A nonzero iMessage only keeps the question out of the log; it is still asked, and the answer
    // is logged either way.
    if (iMessage == 0)
        Log_Error(ctx_, kSaveQuestion);
    const int answer = ctx_.prompts.MsgBox(kSaveQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, ctx_.app.title);
    Log_Error(ctx_, answer == vbYes ? "<Yes>" : answer == vbNo ? "<No>" : "<Cancel>");
    return answer;
}

// ---- settings and layout ----

void frmTabs::LoadINIValues()
{
    // The port, speed and paths are assigned before the stored indexes are used, so a BadIndex
    // raised over one of those indexes, which both callers catch, leaves them in place.
    const TabsSettings s = ReadTabsSettings(ctx_.app.iniFileName);
    m_sComPort = s.comPort;
    m_sComSpeed = s.comSpeed;
    files_->m_sDataFilePath = s.lastFile;
    files_->m_sExportCSVFile = s.exportCSVFile;
    files_->m_sImportCSVFile = s.importCSVFile;

    ui_->cboRegister->setCurrentIndex(StoredIndex(s.lastXRMPort, ui_->cboRegister->count(), true));

    // Set before the stored tab is looked at, because the test below depends on which tabs are
    // shown.
    SetTabShown(Tab::Ostrel, ctx_.app.developer);
    debug_->ShowDeveloperButton(ctx_.app.developer);

    // The stored tab may be one that is now hidden; Product Labels is then brought forward
    // instead.
    const Tab tab = Tab(StoredIndex(s.lastTab, kTabCount, false));
    ShowTab(IsTabShown(tab) ? tab : Tab::ProductLabels);
}

void frmTabs::SaveINIValues()
{
    // The serial port and speed are not written here: the options dialog stores those itself.
    WriteTabsSettings(settings_, files_->m_sDataFilePath, CurrentTab(), ui_->cboRegister->currentIndex(),
                      files_->m_sExportCSVFile, files_->m_sImportCSVFile);
}

void frmTabs::CheckFor3400Mode()
{
    // Read from the settings file each time, so a type just chosen in the options dialog takes
    // effect. ctx_ carries the mode to whatever is given the context afterwards.
    ctx_.b3400Mode = Is3400Type(ReadDravinType(ctx_.app.iniFileName));
    const TabsLayout l = LayoutFor(ctx_.b3400Mode, ctx_.app.developer);
    for (int t = 0; t < int(l.tabVisible.size()); ++t)
        SetTabShown(Tab(t), l.tabVisible[t]);

    for (QWidget* w : std::initializer_list<QWidget*>{ui_->lblRegister, ui_->cboRegister})
        w->setVisible(l.registerChoice);
    ui_->cmdGetDravin->setVisible(l.getAndSendAll);
    ui_->cmdSendDravin->setVisible(l.getAndSendAll);
    // Hidden tabs get the layout too, so they are right whenever they are shown later.
    for (int t = 0; t < kTabCount; ++t)
        TabAt(Tab(t)).ApplyLayout(l);

    ShowTab(Tab::ProductLabels);
    // Handling one event can queue others, as when a hidden control makes its parent lay itself
    // out again, so several rounds run before the caller goes on.
    for (int i = 0; i < 3; ++i)
        ctx_.pump.DoEvents();
}

// ---- window events ----

void frmTabs::setVisible(bool visible)
{
    // The load step runs inside the first show, before the window appears, so the work it
    // hands to the event loop never repaints a half-filled window.
    if (visible && !m_bLoaded) {
        // Set before Form_Load, which runs the event loop: a second show arriving meanwhile must
        // not start another load. Later shows neither load again nor move the window.
        m_bLoaded = true;
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        Form_Load();
    }
    QMainWindow::setVisible(visible);
}

void frmTabs::Form_Load()
{
    std::srand(unsigned(ctx_.clock.TickMs()));
    UpdateProgress("", -1);
    // From here until the guard below ends the load, GetWorking answers false.
    m_bLoading = true;
    // The load step ends with the window loaded and the busy flag down (the pointer restored),
    // whatever way it ends.
    const auto loadEnds = qScopeGuard([this] {
        m_bLoading = false;
        ClearWorking();
    });
    try {
        LoadINIValues();
    } catch (const BadIndex& bad) {
        ShowErrorInfo(ctx_, "frmTabs:Form_Load()", bad.error);
    }
    // Comes before the data is loaded, because the file and the defaults are both loaded with
    // ctx_, which must already carry the register mode.
    CheckFor3400Mode();

    std::fill(calibration_->m_aMPC.begin(), calibration_->m_aMPC.end(), 0);
    std::fill(calibration_->m_aMPCEdit.begin(), calibration_->m_aMPCEdit.end(), 0);
    calibration_->ClearMPCList();

    ReopenLastDataFile();

    // Last, so that filling in the file or the defaults does not count as an edit and raise the
    // save question on exit.
    mbModified = false;
}

void frmTabs::ReopenLastDataFile()
{
    if (files_->m_sDataFilePath.empty()) {
        Output("No previous data file");
    } else {
        switch (SearchPath(files_->m_sDataFilePath)) {
        case PathSearch::Found:
            // Once the file is found, the defaults below are not loaded, whatever the load's
            // result. The caption changes only when the load succeeds.
            if (const LoadResult loaded = LoadSettings(ctx_, *this, data_, files_->m_sDataFilePath))
                SetFilenameCaption(loaded.Caption(files_->m_sDataFilePath));
            return;
        case PathSearch::NotFound:
            // The remembered path is kept, so unless another file takes its place it is stored
            // again on closing and tried at the next start.
            Output("Previous data file '" + PathText(files_->m_sDataFilePath) + "' not found");
            break;
        case PathSearch::Failed:
            // Forgotten both in memory and in the settings file, so the next start does not try a
            // path that cannot be searched.
            files_->m_sDataFilePath = Path();
            settings_.WritePath("TabsLastFile", Path());
            Output("No previous data file found");
            break;
        }
    }
    ::RunDefaultsCommand(ctx_, *this, data_, DefaultsSection::All, "cmdDefaults_Click", true,
                         DefaultsAction::LoadDefaults);
}

bool frmTabs::SaveQuestionAllowsClose()
{
    // Yes allows the close only when the export returns true, so a save that did not happen keeps
    // the window open. No, and the 0 for unmodified data, both reach the default branch.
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
    // cmdExit_Click has already asked the question and still holds the busy flag, so the test
    // below would refuse its own close.
    if (!bByOperator)
        return true;
    if (GetWorking()) {
        Log_Error(ctx_, "Unload form = denied, system is busy");
        return false;
    }
    // The close box asks the same save question as "E&xit": unsaved edits are never lost silently.
    BusyGuard busy(*this);
    return SaveQuestionAllowsClose();
}

void frmTabs::Form_Unload()
{
    // Runs only once the close is settled, since it gives up the port.
    link_.SetPort(false);
    SaveINIValues();
}

void frmTabs::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open, with port and settings untouched.
    if (!Form_QueryUnload(!m_bClosingFromCode)) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmTabs::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog a push button leaves Enter to its window: here, as in the dialogs, Enter
    // (the main key or the keypad's) presses the button that has the focus; held down, only once.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!event->isAutoRepeat())
            button->click();
        // Repeats of a held key are accepted as well, so they stop here and do not reach the base
        // class.
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmTabs::cmdExit_Click()
{
    Log_Error(ctx_, "cmdExit_Click");
    if (GetWorking())
        return;
    BusyGuard busy(*this);
    if (SaveQuestionAllowsClose()) {
        // close() delivers the close event before it returns, so the flag has to be up only around
        // this call. It is lowered again so that a later click on the close box asks as usual.
        m_bClosingFromCode = true;
        close();
        m_bClosingFromCode = false;
    }
}

void frmTabs::ssTabs_Click(int iPreviousTab)
{
    Log_Error(ctx_, "ssTabs_Click(Previous:" + std::to_string(iPreviousTab) + ")");
    // Only the tab coming to the front is told; the one left behind appears just in the log.
    TabAt(Tab(m_iCurrentTab)).Shown();
}

void frmTabs::ssTabs_DblClick()
{
    Log_Error(ctx_, "ssTabs_DblClick");
    if (GetWorking())
        return;
    bool refresh = false;
    {
        BusyGuard busy(*this);
        // Nothing is rebuilt when the sample already has all its answers or another tab is in
        // front. The guard's scope ends before the click, which would otherwise find the window
        // busy.
        refresh = CurrentTab() == int(Tab::TicketPrint) && !state_.preview.AllKnown();
    }
    // The click takes the flag itself.
    if (refresh)
        ticketPrint_->lstTicketLines_Click();
}

// ---- files ----

void frmTabs::cmdSaveVarnelFile_Click() { files_->cmdSaveVarnelFile_Click(); }

void frmTabs::cmdLoadVarnelFile_Click() { files_->cmdLoadVarnelFile_Click(); }

void frmTabs::cmdExportCSVPricing_Click()
{
    files_->cmdExportCSVPricing_Click();
    // update() only schedules a repaint; running the events carries it out before the command
    // returns.
    update();
    ctx_.pump.DoEvents();
}

void frmTabs::cmdImportCSVPricing_Click()
{
    files_->cmdImportCSVPricing_Click();
    update();
    ctx_.pump.DoEvents();
}

bool frmTabs::ExportVRNFile() { return files_->ExportVRNFile(); }

void frmTabs::SetFilenameCaption(const ScreenText& sCaption) { ui_->lblFilename->setText(ScreenToQt(sCaption)); }

// ---- menus ----

void frmTabs::ShowPrintPreview(BusyGuard& busy) { ::ShowPrintPreview(busy, *printer_, ctx_, this); }

void frmTabs::mnuPrintVRNData_Click()
{
    Log_Error(ctx_, "mnuPrintVRNData_Click");
    if (GetWorking())
        return;
    BusyGuard busy(*this);
    // The report reads the live data and preview, not a copy; the busy flag held here keeps other
    // commands from starting meanwhile.
    WindowReport report(data_, state_.preview);
    if (PrintVRNData(report, "", ctx_))
        ShowPrintPreview(busy);
}

void frmTabs::mnuPrintVRNTab_Click()
{
    Log_Error(ctx_, "mnuPrintTab_Click");
    if (GetWorking())
        return;
    BusyGuard busy(*this);
    const int t = CurrentTab();
    // Tested before Tab(t) is used, because CurrentTab gives -1 when no page is in front.
    if (t < 0 || t >= kTabCount) {
        ctx_.prompts.MsgBox("Error: Current Tab is Invalid: " + std::to_string(t), MsgButtons::OkOnly, MsgIcon::None,
                            "");
    } else if (const auto section = ReportSectionOfTab(Tab(t)); !section) {
        ctx_.prompts.MsgBox("Error: Current Tab has no data to print: " + std::to_string(t), MsgButtons::OkOnly,
                            MsgIcon::None, "");
    } else {
        WindowReport report(data_, state_.preview);
        if (PrintVRNTab(report, int(*section), ctx_))
            ShowPrintPreview(busy);
    }
}

void frmTabs::mnuToolsLogView_Click()
{
    Log_Error(ctx_, "mnuToolsLogView_Click");
    if (GetWorking())
        return;
    BusyGuard busy(*this);
    ViewLogFile(ctx_);
}

void frmTabs::mnuHelpHelp_Click()
{
    // Unlike the other menu commands, this one neither tests nor takes the busy flag, so help can
    // be opened while a command runs.
    if (!DisplayHelp(ctx_))
        ctx_.prompts.MsgBox("No Varnel User's Guide found.\r\n\r\nLooked for '*varnel users guide*.pdf' in " +
                                ctx_.app.folder,
                            MsgButtons::OkOnly, MsgIcon::Exclamation, ctx_.app.title);
}

// ---- register link ----

int frmTabs::RegisterIndex() { return ui_->cboRegister->currentIndex(); }

void frmTabs::SetVersionCaption(const std::string& sCaption) { debug_->SetVersionCaption(sCaption); }

void frmTabs::ShowTab(Tab tab)
{
    // Asking for a hidden tab does nothing. A real change fires currentChanged, so the tab's Shown
    // runs just as after a click on the bar.
    if (CurrentTab() != int(tab) && IsTabShown(tab))
        ui_->ssTabs->setCurrentWidget(&TabAt(tab));
}
