#pragma once
// A main window stand-in for the data file and the defaults: owns a model, keeps the busy and
// modified flags, answers the save question from a script and records every call in order.
#include <string>
#include <vector>

#include "core/VarnelData.h"
#include "core/WorkspaceHost.h"

class FakeWorkspaceHost : public WorkspaceHost {
public:
    VarnelData data;
    bool working = false;
    bool modified = false;
    int isModifiedAnswer = 0;     // what IsModified answers
    bool exportResult = true;     // what ExportVRNFile answers
    std::string caption;          // lblFilename
    std::vector<std::string> calls;

    FakeWorkspaceHost()
    {
        data.lstTicketLines.onClick = [this] {
            calls.push_back(std::string("click lstTicketLines") + (working ? " busy" : "") +
                            (gbFillingLists ? " filling" : ""));
        };
    }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    VarnelData& Data() override { return data; }
    bool GetWorking() override { return working; }
    void SetWorking() override { working = true; }
    void ClearWorking() override { working = false; }
    void SetModified(bool b) override { modified = b; }
    int IsModified(int) override
    {
        calls.push_back("IsModified");
        return modified ? isModifiedAnswer : 0;
    }
    bool ExportVRNFile() override
    {
        calls.push_back("ExportVRNFile");
        if (exportResult)
            modified = false;
        return exportResult;
    }
    void SetFilenameCaption(const std::string& s) override { caption = s; }

    void ClearProductLabelEdit() override { clearEdit("ClearProductLabelEdit"); }
    void ClearPricingEdit() override { clearEdit("ClearPricingEdit"); }
    void ClearHeaderEdit() override { clearEdit("ClearHeaderEdit"); }
    void ClearFooterEdit() override { clearEdit("ClearFooterEdit"); }
    void ClearFeeLabelEdit() override { clearEdit("ClearFeeLabelEdit"); }
    void ClearFeeAmountEdit() override { clearEdit("ClearFeeAmountEdit"); }
    void ClearCalibrationFactorEdit() override { clearEdit("ClearCalibrationFactorEdit"); }
    void ClearDwellFactorEdit() override { clearEdit("ClearDwellFactorEdit"); }
    void ClearCompensationTableEdit() override { clearEdit("ClearCompensationTableEdit"); }
    void ClearExtraLineEdit() override { clearEdit("ClearExtraLineEdit"); }
    void ClearExtraProductLineEdit() override { clearEdit("ClearExtraProductLineEdit"); }

    void lstTicketLines_Click() override
    {
        calls.push_back(std::string("lstTicketLines_Click") + (working ? " busy" : ""));
    }
    void UpdateSampleHeaderFooter() override { calls.push_back("UpdateSampleHeaderFooter"); }

    int GetAllFromDravin(bool checkAndClear, bool checkVersion) override
    {
        calls.push_back("GetAllFromDravin " + flags(checkAndClear, checkVersion));
        return 3;
    }
    int GetCalibrationInfo(bool checkAndClear, bool checkVersion, int iStep, int iSteps,
                           const std::string& sProgress) override
    {
        calls.push_back("GetCalibrationInfo " + flags(checkAndClear, checkVersion) + " " + std::to_string(iStep) +
                        "/" + std::to_string(iSteps) + " " + sProgress);
        return 3;
    }
    void CloneACalibratedProduct() override { calls.push_back("CloneACalibratedProduct"); }

private:
    void clearEdit(const char* name)
    {
        calls.push_back(name);
        modified = true;
    }
    static std::string flags(bool a, bool b) { return std::string(a ? "T" : "F") + (b ? "T" : "F"); }
};
