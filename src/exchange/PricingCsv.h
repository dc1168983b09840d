#pragma once
// The pricing CSV: the export of a data file's pricing for a spreadsheet, and the import of such
// a file back into the configuration set. Both are plain calls over files and the model; the
// window's CSV buttons only ask their questions, choose the file and call these.
#include <string>

#include "core/BusyFlag.h"

class LogList;
class VarnelData;
struct Services;

// What the import needs of the main window. The panes and the sample header and footer follow
// the set's own notices as the import replaces its lists. The import holds the window's busy flag
// for its whole run, so no other command can change or send the set while it reads or replaces it.
class PricingImportWindow : public virtual BusyFlag {
public:
    // mbModified.
    virtual void SetModified(bool bModified) = 0;
    // The caption of lblFilename.
    virtual void SetFilenameCaption(const ScreenText& sCaption) = 0;
};

// Writes the pricing CSV of the data file sDataFile to sCsvFile (replacing it only once the new
// file is complete) and has the shell open it. Problems are shown in boxes; true when written.
bool ExportCSV(const Path& sDataFile, const Path& sCsvFile, const Services& s);

// Checks the pricing CSV sSourceFileName in passes and, only when all of it passes, replaces the
// descriptions, pricing, special-charge amounts 1-9, extra lines 1-99 and extra-line ranges of
// data. Record dumps go to lstDebug and the log. True when the set was replaced; false when the
// file was refused (with its message) or the window was busy.
bool ImportCSV(const Path& sSourceFileName, LogList& lstDebug, VarnelData& data, const Services& s,
               PricingImportWindow& window);
