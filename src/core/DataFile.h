#pragma once
// Saving and loading Varnel data files (".vrn"), with the upgrades of the two older layouts.
#include <optional>
#include <string>

#include "core/Platform.h"

class VarnelData;
class WorkspaceHost;

// Writes the set to sFileName, after the previous file to sFileName + ".bak", each through a
// temporary file in the folder renamed over its target, and sets lblFilename to "Saved: ...".
// Temporary files an earlier, killed save left there are removed. A calibration factor the
// codec cannot store refuses the save. True when the new file is in place; on failure one
// report was shown and the target is as it was.
bool SaveSettings(WorkspaceHost& host, const std::string& sFileName);

// Reads sFileName into the set, upgrading older layouts in place first (each after a dated
// backup). True when loaded (lblFilename then reads "Loaded: ...", or "Loaded from a damaged
// file: ..." with a box for a file of unknown length; factors the save would refuse are named
// in a box); otherwise the set is as it was and the operator has seen a message. Leaves the
// busy flag set.
bool LoadSettings(WorkspaceHost& host, const std::string& sFileName);

// The 423 records of the set, as SaveSettings writes them; nullopt with the failing step text
// when a calibration value is no number. Logs each group and lets the window run per record.
struct DataFileImage {
    std::optional<std::string> bytes;
    std::string failedStep;
};
DataFileImage BuildDataFileImage(const VarnelData& data);

// Upgrades of file images: 331 records -> 422, and 422 -> 423.
std::string UpgradeFormat1(const std::string& image);
std::string UpgradeFormat2(const std::string& image);

// sFileName without its last four characters, "-YYMMDD-hhnnss-oldformat-<n>.vrb".
std::string OldFormatBackupName(const std::string& sFileName, const LocalDateTime& now, int format);
