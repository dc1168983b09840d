#pragma once
// Saving and loading Varnel data files (".vrn"), with the upgrades of the two older layouts.
#include <optional>
#include <string>

#include "core/Path.h"
#include "core/Platform.h"

class BusyFlag;
class VarnelData;

// Writes the set to sFileName, after the previous file to BackupFileName, each through a
// temporary file in the folder renamed over its target. Temporary files an earlier, killed save
// left there are removed. A calibration factor the codec cannot store refuses the save. True
// when the new file is in place (the caller then sets lblFilename to "Saved: ..."); on failure
// one report was shown and the target is as it was.
bool SaveSettings(const Services& s, const VarnelData& data, const Path& sFileName);

// Whether the set's calibration and dwell factors let it be saved to sFileName; when not, the
// refusal has been shown. SaveSettings asks it first; a caller with questions of its own (such
// as overwriting the file) asks it before them.
bool FactorsAllowSave(const Services& s, const VarnelData& data, const Path& sFileName);

// What a load did. `damaged`: the file had none of the known lengths; the set was loaded as it
// stands (missing bytes as blanks) and the operator was told in a box.
struct LoadResult {
    bool loaded = false;
    bool damaged = false;
    explicit operator bool() const { return loaded; }
    // The caption of lblFilename after a load.
    ScreenText Caption(const Path& sFileName) const
    {
        return (damaged ? "Loaded from a damaged file: " : "Loaded: ") + sFileName;
    }
};

// Reads sFileName into the set, upgrading older layouts in place first (each after a dated
// backup, each written whole through a temporary file). Loaded: the caller then sets lblFilename
// to the result's Caption; factors the save would refuse are named in a box. Otherwise the set
// is as it was and the operator has seen a message. Every edit pane closes (the set's notice);
// the busy flag is down while the ticket-line click handling runs and set afterwards.
LoadResult LoadSettings(const Services& s, BusyFlag& busy, VarnelData& data, const Path& sFileName);

// The 423 records of the set, as SaveSettings writes them; nullopt with the failing step text
// when a calibration value is no number. Logs each group and lets the window run per record.
struct DataFileImage {
    std::optional<std::string> bytes;
    std::string failedStep;
};
DataFileImage BuildDataFileImage(const Services& s, const VarnelData& data);

// Upgrades of file images: 331 records -> 422, and 422 -> 423.
std::string UpgradeFormat1(const std::string& image);
std::string UpgradeFormat2(const std::string& image);
