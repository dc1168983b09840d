#include "core/modMain.h"

#include "core/AppPaths.h"
#include "core/PathText.h"
#include "core/Platform.h"
#include "core/modStrings.h"
#include "core/modSystem.h"

StartupSwitches ParseCommandLine(const std::string& commandLine)
{
    const std::string line = AsciiLower(commandLine);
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

    Path drive = s.app.folder;
    std::string label, serial, typeText;
    int typeCode = 0;
    GetDriveInfo(s.system, drive, label, serial, typeText, typeCode);
    out.Output("Application Drive " + PathText(drive) + " Info:");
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
