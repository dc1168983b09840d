#pragma once
// What the data file, the defaults and the presets need of the main window. frmTabs implements
// it; tests use a fake. Names and meanings are the window's own public operations.
#include <string>

class VarnelData;

class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;

    // The configuration being edited.
    virtual VarnelData& Data() = 0;

    // The busy flag (GetWorking answers False while the window is still loading).
    virtual bool GetWorking() = 0;
    virtual void SetWorking() = 0;
    virtual void ClearWorking() = 0;

    // mbModified, and the save question: 0 when nothing is to be saved, else 6 Yes, 7 No, 2 Cancel.
    virtual void SetModified(bool bModified) = 0;
    virtual int IsModified(int iMessage = 0) = 0;
    // Save-as; true only when the set was written.
    virtual bool ExportVRNFile() = 0;

    // The caption of lblFilename ("Loaded: ..." / "Saved: ...").
    virtual void SetFilenameCaption(const std::string& sCaption) = 0;

    // Closing the edit panes; each marks the set modified.
    virtual void ClearProductLabelEdit() = 0;
    virtual void ClearPricingEdit() = 0;
    virtual void ClearHeaderEdit() = 0;
    virtual void ClearFooterEdit() = 0;
    virtual void ClearFeeLabelEdit() = 0;
    virtual void ClearFeeAmountEdit() = 0;
    virtual void ClearCalibrationFactorEdit() = 0;
    virtual void ClearDwellFactorEdit() = 0;
    virtual void ClearCompensationTableEdit() = 0;
    virtual void ClearExtraLineEdit() = 0;
    virtual void ClearExtraProductLineEdit() = 0;

    // The ticket-line click handling and the sample header/footer refresh of the ticket preview.
    virtual void lstTicketLines_Click() = 0;
    virtual void UpdateSampleHeaderFooter() = 0;

    // Register and workspace actions of the defaults command; their result codes are not used.
    virtual int GetAllFromDravin(bool bCheckAndClearWorking, bool bCheckVersion) = 0;
    virtual int GetCalibrationInfo(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                   const std::string& sProgress) = 0;
    virtual void CloneACalibratedProduct() = 0;
};
