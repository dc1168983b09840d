#pragma once
// The main window: the tabbed editor of the configuration set, home of the busy flag, the
// progress and file labels, the modified flag and the traffic log.
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "core/TrafficLog.h"
#include "core/VarnelData.h"
#include "core/WorkspaceHost.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"   // gb3400Mode
#include "link/SerialPort.h"
#include "workspace/LogListWidget.h"

namespace Ui {
class frmTabs;
}
class ModelListView;


class frmTabs : public QMainWindow, public OutputSink, public WorkspaceHost, public CommandHost {
    Q_OBJECT
public:
    // Talks to the register over the real serial line.
    explicit frmTabs(QWidget* parent = nullptr);
    // Talks over the given line (a simulated register in tests).
    explicit frmTabs(std::unique_ptr<SerialPort> port, QWidget* parent = nullptr);
    ~frmTabs() override;

    // The configuration changed since it was last loaded or saved.
    bool mbModified = false;

    // Traffic log.
    void Output(const std::string& text, int iType = 0) override;

    // Busy flag, progress, modified question.
    bool GetWorking() override;
    void SetWorking() override;
    void ClearWorking() override;
    void UpdateProgress(const std::string& sText) override;
    void UpdateProgress(const std::string& sText, double dAmount);
    int IsModified(int iMessage = 0) override;

    void LoadINIValues();
    void SaveINIValues();
    void CheckFor3400Mode();

    // WorkspaceHost
    VarnelData& Data() override { return data_; }
    void SetModified(bool bModified) override { mbModified = bModified; }
    bool ExportVRNFile() override;
    void SetFilenameCaption(const std::string& sCaption) override;
    void ClearProductLabelEdit() override;
    void ClearPricingEdit() override;
    void ClearHeaderEdit() override;
    void ClearFooterEdit() override;
    void ClearFeeLabelEdit() override;
    void ClearFeeAmountEdit() override;
    void ClearCalibrationFactorEdit() override;
    void ClearDwellFactorEdit() override;
    void ClearCompensationTableEdit() override;
    void ClearExtraLineEdit() override;
    void ClearExtraProductLineEdit() override;
    void lstTicketLines_Click() override;
    void UpdateSampleHeaderFooter() override;
    int GetAllFromDravin(bool bCheckAndClearWorking, bool bCheckVersion) override;
    int GetCalibrationInfo(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                           const std::string& sProgress) override;
    void CloneACalibratedProduct() override;

    // LinkHost
    int RegisterIndex() override;
    std::string ComPort() override { return m_sComPort; }
    std::string ComSpeed() override { return m_sComSpeed; }
    void SetVersionCaption(const std::string& sCaption) override;

    // CommandHost
    int CurrentTab() override;
    void ShowTab(int iTab) override;
    std::vector<int>& MPCValues() override { return m_aMPC; }
    void RefreshMPCList() override;
    RegisterStatusRecord& RegisterStatus() override { return m_RegisterStatus; }
    DeliveryDataRecord& DeliveryData() override { return m_DeliveryData; }
    std::string TotalizerNetText() override;
    void SetTotalizerNetText(const std::string& sText) override;
    std::string KivoStageLabel(int iStage) override;
    void SetKivoStageLabel(int iStage, const std::string& sLabel) override;
    void ClearSampleHeaderFooter() override;
    void RefreshTicketLinesHoldingBusy() override;

    // Read-only views for the other layers and tests.
    const std::string& DataFilePath() const { return m_sDataFilePath; }
    void SetDataFilePath(const std::string& path) { m_sDataFilePath = path; }
    bool PricingLabelsStale() const { return m_bPricingLabelsStale; }
    void MarkPricingLabelsStale() { m_bPricingLabelsStale = true; }
    // The ticket preview's kept answers are valid (header, footer, pricing).
    bool m_bHeaderStateKnown = false;
    bool m_bFooterStateKnown = false;
    bool m_bPricingStateKnown = false;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool Form_QueryUnload(bool bByOperator);
    void Form_Unload();
    void ssTabs_Click(int iPreviousTab);
    void ssTabs_DblClick();
    void RefreshPricingLabels();
    void cmdExit_Click();
    void mnuToolsOptions_Click();
    void mnuHelpAbout_Click();
    // 0: a file was chosen (sChosen); 1: none. Mode 0 saves, mode 1 opens.
    int PromptForFileName(const std::string& sDefault, int iMode, std::string& sChosen);
    // Asks to save unsaved changes; true when the caller may go on (saved, declined, or nothing to save).
    bool SaveQuestionAllowsClose();
    void ReopenLastDataFile();
    void WireButtons();
    void SetTabShown(int iTab, bool bShown);
    void ApplyFixedPitchFonts();

    std::unique_ptr<Ui::frmTabs> ui_;
    // The register link: the port, the exchange over it and the command methods over that.
    std::unique_ptr<SerialPort> port_;
    DravinLink link_{*port_, *this};
    RegisterCommands commands_{link_, *this};
    LogListWidget debugLog_;
    LogListWidget ostrelLog_;
    TrafficLog trafficLog_;
    VarnelData data_;
    std::vector<ModelListView*> views_;

    std::string m_sComSpeed, m_sComPort;
    std::string m_sDataFilePath;
    std::string m_sExportCSVFile, m_sImportCSVFile;
    bool m_bPricingLabelsStale = false;
    bool m_bWorking = false;
    bool m_bLoading = false;
    bool m_bLoaded = false;
    bool m_bClosingFromCode = false;
    int m_iCurrentTab = 0;
    std::vector<int> m_aMPC = std::vector<int>(41, 0);
    std::vector<int> m_aMPCEdit = std::vector<int>(41, 0);
    RegisterStatusRecord m_RegisterStatus;
    DeliveryDataRecord m_DeliveryData;
};
