/*
 * Moves the window's remembered ports, paths and tab between the settings file and a plain struct.
 * Numbers stay text on reading, so a damaged value does not fail there; StoredIndex is the strict
 * step that turns such text into an index or throws. The port, speed and type keys are read here
 * but not written back.
 */
#include "workspace/TabsSettings.h"

#include <charconv>

#include "core/modINI.h"

namespace {
const char* const kMain = "Main";

std::string Read(const Path& iniFile, const char* key, const std::string& def)
{
    return GetINIString(kMain, key, def, iniFile);
}
} // namespace

TabsSettings ReadTabsSettings(const Path& iniFile)
{
    TabsSettings s;
    s.comPort = Read(iniFile, "TabsCOMPort", "1");
    s.comSpeed = Read(iniFile, "TabsCOMSpeed", "9600");
    s.lastFile = GetINIPath(kMain, "TabsLastFile", iniFile);
    s.exportCSVFile = GetINIPath(kMain, "TabsExportCSVFile", iniFile);
    s.importCSVFile = GetINIPath(kMain, "TabsImportCSVFile", iniFile);
    s.lastXRMPort = Read(iniFile, "TabsLastXRMPort", "-1");
    s.lastTab = Read(iniFile, "TabsLastTab", "0");
    return s;
}

std::string ReadDravinType(const Path& iniFile) { return Read(iniFile, "TabsDravinType", "0"); }

void WriteTabsSettings(SettingsWriter& settings, const Path& lastFile, int lastTab, int xrmPort,
                       const Path& exportCSVFile, const Path& importCSVFile)
{
    settings.WritePath("TabsLastFile", lastFile);
    settings.Write("TabsLastTab", std::to_string(lastTab));
    settings.Write("TabsLastXRMPort", std::to_string(xrmPort));
    settings.WritePath("TabsExportCSVFile", exportCSVFile);
    settings.WritePath("TabsImportCSVFile", importCSVFile);
}

int StoredIndex(const std::string& value, int count, bool allowNone)
{
    int n = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, n);
    // The whole text must be one decimal number: "3x", " 3", "+3", an empty value and one too
    // large for int all end here.
    if (ec != std::errc() || ptr != end)
        throw BadIndex{{13, "Type mismatch"}};
    // With count 10, 0 to 9 pass; -1 passes only with allowNone, even when count is 0.
    if (n >= count || n < (allowNone ? -1 : 0))
        throw BadIndex{{380, "Invalid property value"}};
    return n;
}
