#pragma once
// The main window as the register command methods see it, with what they did to it kept for tests.
#include <string>
#include <vector>

#include "link/CommandHost.h"
#include "link/FakeLinkHost.h"

class FakeCommandHost : public CommandHost {
public:
    FakeLinkHost link;   // the LinkHost half: busy flag, progress, register, port, version label
    bool modified = false;
    std::vector<std::string> calls;   // the window operations called, in order
    int currentTab = 0;
    std::vector<int> mpc = std::vector<int>(41, 0);
    RegisterStatusRecord status;
    DeliveryDataRecord delivery;
    std::string totalizerNet;
    std::string kivoLabels[2];

    bool GetWorking() override { return link.GetWorking(); }
    void SetWorking() override { link.SetWorking(); }
    void ClearWorking() override { link.ClearWorking(); }
    void UpdateProgress(const std::string& s) override { link.UpdateProgress(s); }
    int RegisterIndex() override { return link.RegisterIndex(); }
    std::string ComPort() override { return link.ComPort(); }
    std::string ComSpeed() override { return link.ComSpeed(); }
    void SetVersionCaption(const std::string& s) override { link.SetVersionCaption(s); }
    VarnelData& Data() override { return link.Data(); }

    void SetModified(bool b) override { modified = b; }
    void ClearProductLabelEdit() override { Cleared("ClearProductLabelEdit"); }
    void ClearCalibrationFactorEdit() override { Cleared("ClearCalibrationFactorEdit"); }
    void ClearDwellFactorEdit() override { Cleared("ClearDwellFactorEdit"); }
    void ClearCompensationTableEdit() override { Cleared("ClearCompensationTableEdit"); }
    int CurrentTab() override { return currentTab; }
    void ShowTab(int iTab) override
    {
        currentTab = iTab;
        calls.push_back("ShowTab " + std::to_string(iTab));
    }
    std::vector<int>& MPCValues() override { return mpc; }
    void RefreshMPCList() override { calls.push_back("RefreshMPCList"); }
    RegisterStatusRecord& RegisterStatus() override { return status; }
    DeliveryDataRecord& DeliveryData() override { return delivery; }

    void ClearExtraProductLineEdit() override { Cleared("ClearExtraProductLineEdit"); }
    void ClearExtraLineEdit() override { Cleared("ClearExtraLineEdit"); }
    void ClearPricingEdit() override { Cleared("ClearPricingEdit"); }
    void ClearHeaderEdit() override { Cleared("ClearHeaderEdit"); }
    void ClearFooterEdit() override { Cleared("ClearFooterEdit"); }
    void ClearFeeLabelEdit() override { Cleared("ClearFeeLabelEdit"); }
    void ClearFeeAmountEdit() override { Cleared("ClearFeeAmountEdit"); }
    void ClearSampleHeaderFooter() override { calls.push_back("ClearSampleHeaderFooter"); }
    void UpdateSampleHeaderFooter() override { calls.push_back("UpdateSampleHeaderFooter"); }
    void RefreshTicketLinesHoldingBusy() override { calls.push_back("RefreshTicketLinesHoldingBusy"); }

    std::string TotalizerNetText() override { return totalizerNet; }
    void SetTotalizerNetText(const std::string& s) override { totalizerNet = s; }
    std::string KivoStageLabel(int iStage) override { return kivoLabels[iStage == 2 ? 1 : 0]; }
    void SetKivoStageLabel(int iStage, const std::string& s) override { kivoLabels[iStage == 2 ? 1 : 0] = s; }

private:
    // The window's clear operations also mark the set modified.
    void Cleared(const char* name)
    {
        calls.push_back(name);
        modified = true;
    }
};
