#pragma once
// One register link's context: the platform services it works with and the state it keeps from
// one exchange to the next. The main window's link and the test console's port each have their
// own, so both can be open in one process; tests build theirs.
#include <string>

#include "core/Platform.h"

// A register's version reply as the exchange last parsed it.
struct RegisterVersionInfo {
    std::string SoftwareVersion;    // 6 characters
    std::string DataBlockVersion;   // 2
    std::string RegisterNumber;     // 1
    std::string RegisterSerial;     // 6
    bool Valid = false;
};

struct LinkContext : Services {
    explicit LinkContext(const Services& services) : Services(services) {}

    // The register is reached through the 3400 programming harness, not the switch module
    // (the main window sets it from the settings).
    bool b3400Mode = false;
    // The register's last version reply; written only by ParseDravinVersion.
    RegisterVersionInfo registerVersion;
    // A 3400 system's version reply arrived in a stand-alone system; stays set for the link's life.
    bool bWrongModeReported = false;
};
