#pragma once
// What the register link needs of the main window. frmTabs implements it; tests use a fake.
#include <string>

class VarnelData;

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // The busy flag (GetWorking answers False while the window is still loading).
    virtual bool GetWorking() = 0;
    virtual void SetWorking() = 0;
    virtual void ClearWorking() = 0;

    // Shows the text followed by ", please wait ..." (an empty text clears the label) and lets
    // the window process pending messages.
    virtual void UpdateProgress(const std::string& sText) = 0;

    // The selected index of cboRegister: 0 register 1, 1 register 2, -1 none chosen.
    virtual int RegisterIndex() = 0;

    // m_sComPort and m_sComSpeed as read from the settings.
    virtual std::string ComPort() = 0;
    virtual std::string ComSpeed() = 0;

    // The caption of lblVersion on the "Debug" tab.
    virtual void SetVersionCaption(const std::string& sCaption) = 0;

    // The configuration being edited (the calibration-block rewrite reads its lists).
    virtual VarnelData& Data() = 0;
};
