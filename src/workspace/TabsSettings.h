#pragma once
// The main window's keys in section "Main" of the settings file.
#include <string>

#include "core/Error.h"

class SettingsWriter;

struct TabsSettings {
    std::string comPort = "1";
    std::string comSpeed = "9600";
    std::string lastFile;
    std::string exportCSVFile;
    std::string importCSVFile;
    std::string lastXRMPort = "-1";
    std::string lastTab = "0";
};

TabsSettings ReadTabsSettings(const std::string& iniFile);
std::string ReadDravinType(const std::string& iniFile);

// Written in this order, numbers in plain decimal ("-1" for no register).
void WriteTabsSettings(SettingsWriter& settings, const std::string& lastFile, int lastTab, int xrmPort, const std::string& exportCSVFile,
                       const std::string& importCSVFile);

// A stored index for a list of `count` entries (-1 allowed when allowNone). Anything else is the
// error an invalid property index has always raised; the load step reports it.
struct BadIndex {
    Error error;
};
int StoredIndex(const std::string& value, int count, bool allowNone);
