#pragma once
// What the data file and the defaults command need of the main window: the busy flag, the
// modified flag and the save question. frmTabs implements it; tests use a fake. The set itself
// is handed over as a VarnelData, and the panes and views follow its notifications.
#include "core/BusyFlag.h"

class WorkspaceHost : public virtual BusyFlag {
public:
    // mbModified.
    virtual void SetModified(bool bModified) = 0;
    // The save question: 0 when nothing is to be saved, else 6 Yes, 7 No, 2 Cancel.
    virtual int IsModified(int iMessage = 0) = 0;
    // Save-as; true only when the set was written.
    virtual bool ExportVRNFile() = 0;
};
