/*
 * Fills in an AppContext's folder, title and settings-file name from the environment and
 * SystemInfo. InitAppPaths settles the folder first, because MakeINIFileName puts the file's name
 * straight after it. MakeProgramFolder works on the folder so chosen, so it has to run after
 * InitAppPaths.
 */
#include "core/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/Error.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/Platform.h"
#include "core/Version.h"
#include "core/modStrings.h"

void InitAppPaths(AppContext& app, const SystemInfo& system)
{
    const Path exe = system.ExecutablePath();
    const char* env = std::getenv("VARNEL_APP_FOLDER");
    // A VARNEL_APP_FOLDER that is set but empty counts as not set.
    app.folder = env && *env                ? Path(env)
                 : IsInstalledProgram(exe) ? system.DataHomeFolder() + "/varnel"
                                           : exe.Folder();
    // Names are appended to the folder without a separator, so "/data/v" has to become "/data/v/"
    // here.
    if (app.folder.empty() || app.folder.Bytes().back() != '/')
        app.folder += "/";
    app.title = ScreenText(Path(AsciiLower(exe.Bytes()))) + ("  - Version " + GetAppVersionString());
    MakeINIFileName(app, system);
}

bool IsInstalledProgram(const Path& executable)
{
    // No folder (an executable the system could not name): a relative name would be sought
    // from the working folder.
    if (executable.Folder().empty())
        return false;
    // Its desktop entry beside it, as an install lays the tree out (followed through a link).
    std::error_code ec;
    // With ec given, a path that cannot be examined answers false instead of throwing.
    return std::filesystem::is_regular_file(
        (executable.Folder() + "../share/applications/" VARNEL_APP_ID ".desktop").Fs(), ec);
}

std::optional<ScreenText> MakeProgramFolder(const AppContext& app)
{
    std::error_code ec;
    std::filesystem::create_directories(app.folder.Fs(), ec);
    // Tested by ec, since create_directories also returns false when the folder already exists.
    if (!ec)
        return std::nullopt;
    return "The program folder cannot be made; the settings and the log cannot be kept.\r\n\r\n" +
           FileFaultLines(ErrorFromErrno(ec.value()), app.folder);
}

void MakeINIFileName(AppContext& app, const SystemInfo& system)
{
    const Path name = ComputerNameInPath(system) + "-" + GetExeName(system) + ".ini";
    app.iniFileName = app.folder + Path(AsciiLower(name.Bytes()));
}

std::string GetThisComputerName(const SystemInfo& system) { return SystemBytesText(system.ComputerName().bytes); }

Path ComputerNameInPath(const SystemInfo& system) { return Path(system.ComputerName().bytes); }

Path GetExeName(const SystemInfo& system) { return system.ExecutablePath().Name(); }
