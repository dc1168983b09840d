#pragma once
// What the register command methods need of the main window beyond the link's own needs: the
// modified flag, and the tab that shows the section a long command is working on. The set they
// fill is handed over as a VarnelData, whose notices close the panes it replaces.
#include "core/Tab.h"
#include "link/LinkHost.h"

class CommandHost : public LinkHost {
public:
    // mbModified.
    virtual void SetModified(bool bModified) = 0;
    // Brings the tab to the front (a tab already in front stays as it is).
    virtual void ShowTab(Tab tab) = 0;
};
