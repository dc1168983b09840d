#include "core/modMain.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/Platform.h"
#include "core/Version.h"
#include "core/modINI.h"
#include "core/modSystem.h"

std::string gsAppFolder;
std::string gsAppTitle;
bool gbOstrel = false;

namespace {

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void InitAppPaths(const SystemInfo& system)
{
    const std::string exe = system.ExecutablePath();
    const char* env = std::getenv("VARNEL_APP_FOLDER");
    if (env && *env)
        gsAppFolder = env;
    else
        gsAppFolder = exe.substr(0, exe.find_last_of('/') + 1);
    if (gsAppFolder.empty() || gsAppFolder.back() != '/')
        gsAppFolder += '/';
    gsAppTitle = Lower(exe) + "  - Version " + GetAppVersionString();
    MakeINIFileName(system);
}

std::string GetThisComputerName(const SystemInfo& system) { return system.ComputerName(); }

std::string GetExeName(const SystemInfo& system)
{
    const std::string exe = system.ExecutablePath();
    return exe.substr(exe.find_last_of('/') + 1);
}

StartupSwitches ParseCommandLine(const std::string& commandLine)
{
    const std::string line = Lower(commandLine);
    auto has = [&](const char* word) { return line.find(word) != std::string::npos; };
    StartupSwitches s;
    s.developer = has("/harpwind");
    s.testConsole = has("/vemp");
    s.quit = !s.testConsole && has("/usbserial");
    return s;
}

void WriteSystemInformation(const Services& s)
{
    OutputSink& out = s.output;
    out.Output("System Information ==================================");
    out.Output("Computer Name ................. : " + GetThisComputerName(s.system));
    out.Output("");

    std::string drive = gsAppFolder;
    std::string label, serial, typeText;
    int typeCode = 0;
    GetDriveInfo(s.system, drive, label, serial, typeText, typeCode);
    out.Output("Application Drive " + drive + " Info:");
    out.Output("Volume ...................... : " + label);
    out.Output("Serial# ..................... : " + serial);
    out.Output("Type ........................ : " + std::to_string(typeCode));
    out.Output("Description ................. : " + typeText);

    out.Output("IP Information: ");
    out.Output("");
    out.Output("IP HostName ................. : " + GetIPHostName(s));
    out.Output("IP Address .................. : " + GetIPAddress(s));
    out.Output("");
}
