#pragma once
// What the register link needs of the window it works for: the busy flag, the progress label,
// the register and port chosen, and the version label. frmTabs implements it; tests use a fake.
#include <string>

#include "core/BusyFlag.h"

class LinkHost : public virtual BusyFlag {
public:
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
};
