/*
 * Reads the stored port and speed back as checked list indexes and writes a chosen one under two
 * keys; reading uses only the index keys, so both keys of a pair must be written together.
 */
#include "workspace/OptionsKeys.h"

#include <cmath>

#include "core/modINI.h"
#include "core/modStrings.h"

std::optional<int> NearestIndex(const std::string& stored, int count)
{
    // Rounding comes before the range test: -0.4 counts as entry 0, while 3.6 with a count of 4 is
    // refused.
    const double n = std::nearbyint(Val(stored));
    if (n < 0 || n >= count)
        return std::nullopt;
    return int(n);
}

StoredOptions ReadStoredOptions(const Path& iniFile)
{
    StoredOptions o;
    o.portIndex = NearestIndex(GetINIString("Main", "COMPort", "0", iniFile), kPortCount);
    o.speedIndex = NearestIndex(GetINIString("Main", "COMSpeed", "3", iniFile), int(kSpeeds.size()));
    o.b3400 = Val(GetINIString("Main", "TabsDravinType", "0", iniFile)) != 0;
    return o;
}

void WriteOptions(SettingsWriter& settings, std::optional<int> portIndex, std::optional<int> speedIndex, bool b3400)
{
    if (portIndex) {
        settings.Write("TabsCOMPort", std::to_string(*portIndex + 1));
        settings.Write("COMPort", std::to_string(*portIndex));
    }
    if (speedIndex) {
        settings.Write("TabsCOMSpeed", kSpeeds.at(*speedIndex));
        settings.Write("COMSpeed", std::to_string(*speedIndex));
    }
    settings.Write("TabsDravinType", b3400 ? "1" : "0");
}
