#pragma once
// The program folder, title and settings-file name of a run, from the executable and the
// computer it runs on.
#include <optional>
#include <string>

#include "core/AppContext.h"
#include "core/Path.h"
#include "core/ScreenText.h"

class SystemInfo;

// Sets folder, title and iniFileName. The folder is VARNEL_APP_FOLDER; else, for a program
// started from an installed tree, the user's data folder for it; else the executable's folder.
void InitAppPaths(AppContext& app, const SystemInfo& system);
// Whether the executable lies in an installed tree: the desktop entry installed with it lies in
// the tree's share folder beside the executable's. Where the tree lies does not matter.
bool IsInstalledProgram(const Path& executable);
// Makes the program folder where it is not there yet (a first start, a new VARNEL_APP_FOLDER).
// What a box says when it cannot be made: the folder and the system's reason.
std::optional<ScreenText> MakeProgramFolder(const AppContext& app);
// folder + "<computer>-<program>.ini", the file name in lower case.
void MakeINIFileName(AppContext& app, const SystemInfo& system);
// The computer's name as text, to be shown (each letter Windows-1252 lacks as "?").
std::string GetThisComputerName(const SystemInfo& system);
// The computer's name as part of a file name: the bytes the system gives.
Path ComputerNameInPath(const SystemInfo& system);
// The executable's base name without folder ("varnel").
Path GetExeName(const SystemInfo& system);
