#include "core/AppPaths.h"

#include <cstdlib>

#include "core/PathText.h"
#include "core/Platform.h"
#include "core/Version.h"
#include "core/modStrings.h"

void InitAppPaths(AppContext& app, const SystemInfo& system)
{
    const Path exe = system.ExecutablePath();
    const char* env = std::getenv("VARNEL_APP_FOLDER");
    app.folder = env && *env ? Path(env) : exe.Folder();
    if (app.folder.empty() || app.folder.Bytes().back() != '/')
        app.folder += "/";
    app.title = ScreenText(Path(AsciiLower(exe.Bytes()))) + ("  - Version " + GetAppVersionString());
    MakeINIFileName(app, system);
}

void MakeINIFileName(AppContext& app, const SystemInfo& system)
{
    const Path name = ComputerNameInPath(system) + "-" + GetExeName(system) + ".ini";
    app.iniFileName = app.folder + Path(AsciiLower(name.Bytes()));
}

std::string GetThisComputerName(const SystemInfo& system) { return SystemBytesText(system.ComputerName().bytes); }

Path ComputerNameInPath(const SystemInfo& system) { return Path(system.ComputerName().bytes); }

Path GetExeName(const SystemInfo& system) { return system.ExecutablePath().Name(); }
