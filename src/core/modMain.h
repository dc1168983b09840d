#pragma once
// Start-up facts every later step needs.
#include <string>

extern std::string gsAppFolder;   // program folder, always ending in "/"
extern std::string gsAppTitle;    // title of the program's own message boxes
extern bool gbOstrel;             // developer mode ("/harpwind")

class SystemInfo;
struct Services;

// Sets gsAppFolder (VARNEL_APP_FOLDER or the executable's folder), gsAppTitle and gsIniFileName.
void InitAppPaths(const SystemInfo& system);
std::string GetThisComputerName(const SystemInfo& system);
// The executable's base name without folder ("varnel").
std::string GetExeName(const SystemInfo& system);

struct StartupSwitches {
    bool developer = false;     // "/harpwind"
    bool testConsole = false;   // "/vemp"
    bool quit = false;          // "/usbserial" (and not "/vemp")
};
StartupSwitches ParseCommandLine(const std::string& commandLine);

// The system-information block that start-up writes to the traffic log once the main window is up.
void WriteSystemInformation(const Services& s);
