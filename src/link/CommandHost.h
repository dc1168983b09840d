#pragma once
// What the register command methods need of the main window beyond the link itself. frmTabs
// implements it; tests use a fake.
#include <string>
#include <vector>

#include "link/LinkHost.h"
#include "link/RegisterReplies.h"

class CommandHost : public LinkHost {
public:
    // mbModified.
    virtual void SetModified(bool bModified) = 0;

    // Closing the edit panes (each also marks the set modified).
    virtual void ClearProductLabelEdit() = 0;
    virtual void ClearCalibrationFactorEdit() = 0;
    virtual void ClearDwellFactorEdit() = 0;
    virtual void ClearCompensationTableEdit() = 0;

    // The tab ssTabs shows (5 is "Calibration") and switching to another.
    virtual int CurrentTab() = 0;
    virtual void ShowTab(int iTab) = 0;

    // m_aMPC: elements 1 to 40 (0 unused), each 0 to 255; RefreshMPCList shows them in lstMPC.
    virtual std::vector<int>& MPCValues() = 0;
    virtual void RefreshMPCList() = 0;

    // The kept records m_RegisterStatus and m_DeliveryData.
    virtual RegisterStatusRecord& RegisterStatus() = 0;
    virtual DeliveryDataRecord& DeliveryData() = 0;

    // txtTotalizerNet on the "Totalizer" tab, as typed.
    virtual std::string TotalizerNetText() = 0;
    virtual void SetTotalizerNetText(const std::string& sText) = 0;

    // txtKivoStage1Label and txtKivoStage2Label on the "Kivo Only" tab (iStage 1 or 2).
    virtual std::string KivoStageLabel(int iStage) = 0;
    virtual void SetKivoStageLabel(int iStage, const std::string& sLabel) = 0;

    // ---- get all ----
    // The other edit panes that get all closes (each also marks the set modified).
    virtual void ClearExtraProductLineEdit() = 0;
    virtual void ClearExtraLineEdit() = 0;
    virtual void ClearPricingEdit() = 0;
    virtual void ClearHeaderEdit() = 0;
    virtual void ClearFooterEdit() = 0;
    virtual void ClearFeeLabelEdit() = 0;
    virtual void ClearFeeAmountEdit() = 0;
    // txtSampleHeaderFooter: emptied before the lists are refilled, rebuilt after.
    virtual void ClearSampleHeaderFooter() = 0;
    virtual void UpdateSampleHeaderFooter() = 0;
    // The ticket-line click handling (lstTicketLines_Click) run in full for a command that holds
    // the busy flag: it skips its busy test and leaves the flag set.
    virtual void RefreshTicketLinesHoldingBusy() = 0;
};
