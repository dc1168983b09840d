#pragma once
// What the register command methods need of the main window beyond the link's own needs: the
// modified flag. The set they fill is handed over as a VarnelData, whose notices close the panes
// it replaces.
#include "link/LinkHost.h"

class CommandHost : public LinkHost {
public:
    // mbModified.
    virtual void SetModified(bool bModified) = 0;
};
