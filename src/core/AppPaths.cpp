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
    const std::string exe = system.ExecutablePath();
    const char* env = std::getenv("VARNEL_APP_FOLDER");
    if (env && *env)
        app.folder = env;
    else
        app.folder = exe.substr(0, exe.find_last_of('/') + 1);
    if (app.folder.empty() || app.folder.back() != '/')
        app.folder += '/';
    app.title = Lower(PathText(exe)) + "  - Version " + GetAppVersionString();
    MakeINIFileName(app, system);
}

void MakeINIFileName(AppContext& app, const SystemInfo& system)
{
    app.iniFileName = app.folder + Lower(GetThisComputerName(system) + "-" + GetExeName(system) + ".ini");
}

std::string GetThisComputerName(const SystemInfo& system) { return system.ComputerName(); }

std::string GetExeName(const SystemInfo& system)
{
    const std::string exe = system.ExecutablePath();
    return exe.substr(exe.find_last_of('/') + 1);
}
