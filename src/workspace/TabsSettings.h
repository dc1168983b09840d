#pragma once
// The main window's keys in section "Main" of the settings file.
#include <string>

#include "core/Error.h"
#include "core/Path.h"

class SettingsWriter;

struct TabsSettings {
    std::string comPort = "1";
    std::string comSpeed = "9600";
    Path lastFile;
    Path exportCSVFile;
    Path importCSVFile;
    std::string lastXRMPort = "-1";
    std::string lastTab = "0";
};

TabsSettings ReadTabsSettings(const Path& iniFile);
std::string ReadDravinType(const Path& iniFile);

// Written in this order, numbers in plain decimal ("-1" for no register).
void WriteTabsSettings(SettingsWriter& settings, const Path& lastFile, int lastTab, int xrmPort, const Path& exportCSVFile,
                       const Path& importCSVFile);

// A stored index for a list of `count` entries (-1 allowed when allowNone). Anything else is the
// error an invalid property index has always raised; the load step reports it.
struct BadIndex {
    Error error;
};
int StoredIndex(const std::string& value, int count, bool allowNone);
