#pragma once
// Start-up facts every later step needs.
#include <string>

struct Services;

struct StartupSwitches {
    bool developer = false;     // "/harpwind"
    bool testConsole = false;   // "/vemp"
    bool quit = false;          // "/usbserial" (and not "/vemp")
};
StartupSwitches ParseCommandLine(const std::string& commandLine);

// The system-information block that start-up writes to the traffic log once the main window is up.
void WriteSystemInformation(const Services& s);
