#pragma once
// The main window, as a frame: the tabs, the button rows below them, the busy flag, the progress
// and file labels, the modified flag and the traffic log. Each tab is a page with its own form and
// unit (workspace/<Tab>Tab); the frame builds the pages, inserts them into ssTabs and forwards to
// them. The file commands live in FileCommands.
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>

#include "core/Platform.h"
#include "core/modINI.h"
#include "core/TrafficLog.h"
#include "core/VarnelData.h"
#include "exchange/PricingCsv.h"
#include "link/DravinLink.h"
#include "link/LinkContext.h"
#include "link/RegisterCommands.h"
#include "link/SerialPort.h"
#include "workspace/RegisterLoads.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

namespace Ui {
class frmTabs;
}
class CalibrationTab;
class DebugTab;
class DevTools;
class FileCommands;
class HeaderFooterTab;
class KivoTab;
class Printer;
class OstrelTab;
class PricesTab;
class ProductLabelsTab;
class SpecialChargesTab;
class TabUnit;
class TaxesTab;
class TicketPrintTab;
class TotalizerTab;

class frmTabs : public QMainWindow, public OutputSink, public TabsFrame, public PricingImportWindow {
    Q_OBJECT
public:
    // platform: the run's services; the window is their traffic log from now on. Talks to the
    // register over the real serial line, or over the given one (a simulated register in tests).
    explicit frmTabs(const Services& platform, QWidget* parent = nullptr);
    frmTabs(const Services& platform, std::unique_ptr<SerialPort> port, QWidget* parent = nullptr);
    ~frmTabs() override;

    // The configuration changed since it was last loaded or saved.
    bool mbModified = false;

    // Traffic log.
    void Output(const std::string& text, int iType = 0) override;

    // Busy flag, progress, modified flag and question.
    bool GetWorking() override;
    void SetWorking() override;
    void ClearWorking() override;
    void UpdateProgress(const std::string& sText) override;
    void UpdateProgress(const std::string& sText, double dAmount);
    void ShowStatus(const std::string& sText) override;
    void SetModified(bool bModified) override { mbModified = bModified; }
    void SetFilenameCaption(const ScreenText& sCaption) override;
    int IsModified(int iMessage = 0) override;
    bool ExportVRNFile() override;

    void LoadINIValues();
    void SaveINIValues();
    void CheckFor3400Mode();

    // LinkHost, CommandHost and TabHost.
    int RegisterIndex() override;
    std::string ComPort() override { return m_sComPort; }
    std::string ComSpeed() override { return m_sComSpeed; }
    void SetVersionCaption(const std::string& sCaption) override;
    void ShowTab(Tab tab) override;

    // The defaults command of every tab's buttons, with the window's register actions.
    void RunDefaultsCommand(DefaultsSection iSection, const std::string& sCaller, DefaultsAction iAction) override;

    // What the window works with, for the other layers and tests.
    VarnelData& Data() { return data_; }
    LinkContext& Context() { return ctx_; }
    RegisterCommands& Commands() { return commands_; }
    TabsState& State() { return state_; }
    DevTools& Dev() { return *dev_; }
    // The tab's unit, whether or not the bar shows it.
    TabUnit& TabAt(Tab tab);
    CalibrationTab& Calibration() { return *calibration_; }
    OstrelTab& Ostrel() { return *ostrel_; }
    const Path& DataFilePath() const;
    void SetDataFilePath(const Path& path);
    // "Open Varnel File" of a file named on the command line.
    void OpenVarnelFile(const Path& file);
    const Path& ExportCSVFile() const;
    const Path& ImportCSVFile() const;
    // The printer the print preview prints on, one for the whole run (tests hand in their own).
    void SetPrinter(std::unique_ptr<Printer> printer);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    bool Form_QueryUnload(bool bByOperator);
    void Form_Unload();
    void ssTabs_Click(int iPreviousTab);
    void ssTabs_DblClick();
    void cmdExit_Click();
    void cmdSaveVarnelFile_Click();
    void cmdLoadVarnelFile_Click();
    void cmdExportCSVPricing_Click();
    void cmdImportCSVPricing_Click();
    void mnuPrintVRNData_Click();
    void mnuPrintVRNTab_Click();
    void mnuToolsLogView_Click();
    void mnuToolsOptions_Click();
    void mnuHelpHelp_Click();
    void mnuHelpAbout_Click();
    void timStatus_Timer();
    // The print menus' preview, their hold on the busy flag handed over.
    void ShowPrintPreview(BusyGuard& busy);
    // Asks to save unsaved changes; true when the caller may go on (saved, declined, or nothing to save).
    bool SaveQuestionAllowsClose();
    void ReopenLastDataFile();
    void WireFrameButtons();
    void SetTabShown(Tab tab, bool bShown);
    bool IsTabShown(Tab tab);
    // The tab in front, as its place in ssTabs with every tab shown (-1 for none).
    int CurrentTab();
    void BuildTabs();

    std::unique_ptr<Ui::frmTabs> ui_;
    // The window's link: its context (the platform services with this window as the traffic
    // log, and the link's state), the port, the exchange over it and the command methods.
    LinkContext ctx_;
    // The traffic log behind Output, with the lines the "Debug" and developer tabs show: made with
    // the context that hands this window out as the traffic log, so it is there before anything logs.
    TrafficLog trafficLog_{ctx_};
    // The window's writes to the settings file (a failure is told once per streak).
    SettingsWriter settings_{ctx_};
    std::unique_ptr<SerialPort> port_;
    VarnelData data_;
    DravinLink link_{ctx_, *port_, *this, data_};
    RegisterCommands commands_{link_, *this, data_};
    SendButtons sendButtons_{commands_, ctx_, *this, *this, data_};
    RegisterLoads loads_{commands_, ctx_, *this, *this, data_};
    TabsState state_{data_};

    // The developer tools the "Debug" and developer tabs share (before the tabs: they outlive them).
    std::unique_ptr<DevTools> dev_;
    // The tabs, in the order of ssTabs (after the model: they stop following it first).
    std::unique_ptr<ProductLabelsTab> productLabels_;
    std::unique_ptr<PricesTab> prices_;
    std::unique_ptr<HeaderFooterTab> headerFooter_;
    std::unique_ptr<TicketPrintTab> ticketPrint_;
    std::unique_ptr<SpecialChargesTab> specialCharges_;
    std::unique_ptr<CalibrationTab> calibration_;
    std::unique_ptr<DebugTab> debug_;
    std::unique_ptr<OstrelTab> ostrel_;
    std::unique_ptr<TaxesTab> taxes_;
    std::unique_ptr<TotalizerTab> totalizer_;
    std::unique_ptr<KivoTab> kivo_;
    // Save, open, and the pricing CSV export and import.
    std::unique_ptr<FileCommands> files_;

    std::unique_ptr<Printer> printer_;
    // A 500 ms timer that nothing starts.
    QTimer timStatus{this};

    std::string m_sComSpeed, m_sComPort;
    bool m_bWorking = false;
    bool m_bLoading = false;
    bool m_bLoaded = false;
    bool m_bClosingFromCode = false;
    int m_iCurrentTab = 0;
};
