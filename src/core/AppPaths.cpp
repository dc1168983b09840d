#include "core/AppPaths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/PathText.h"
#include "core/Platform.h"
#include "core/Version.h"

namespace {

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

void InitAppPaths(AppContext& app, const SystemInfo& system)
{
    const Path exe = system.ExecutablePath();
    const char* env = std::getenv("VARNEL_APP_FOLDER");
    app.folder = env && *env ? Path(env) : exe.Folder();
    if (app.folder.empty() || app.folder.Bytes().back() != '/')
        app.folder += "/";
    app.title = ScreenText(Path(Lower(exe.Bytes()))) + ("  - Version " + GetAppVersionString());
    MakeINIFileName(app, system);
}

void MakeINIFileName(AppContext& app, const SystemInfo& system)
{
    const Path name = ComputerNameInPath(system) + "-" + GetExeName(system) + ".ini";
    app.iniFileName = app.folder + Path(Lower(name.Bytes()));
}

std::string GetThisComputerName(const SystemInfo& system) { return SystemBytesText(system.ComputerName().bytes); }

Path ComputerNameInPath(const SystemInfo& system) { return Path(system.ComputerName().bytes); }

Path GetExeName(const SystemInfo& system) { return system.ExecutablePath().Name(); }
