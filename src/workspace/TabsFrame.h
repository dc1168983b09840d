#pragma once
// What a tab unit may use of the window around it: the busy and modified flags, the save
// question, the progress label and the tab in front (what the lower layers see of the window
// too), the status line, and the defaults command run with the window's register actions.
// frmTabs implements it.
#include <string>

#include "core/DefaultsSection.h"
#include "core/Tab.h"
#include "core/WorkspaceHost.h"
#include "link/CommandHost.h"

class TabsFrame : public WorkspaceHost, public CommandHost, public TabHost {
public:
    // The one modified flag both hosts name.
    void SetModified(bool bModified) override = 0;

    // The defaults, preset and register action buttons of every tab (RunDefaultsCommand, with the
    // busy test, and the get-all, calibration and clone actions the window hands it).
    virtual void RunDefaultsCommand(DefaultsSection iSection, const std::string& sCaller, DefaultsAction iAction) = 0;

    // The window's status line (the progress label) shows sText as it is; empty clears it.
    virtual void ShowStatus(const std::string& sText) = 0;
};
