#pragma once
// The program folder, title and settings-file name of a run, from the executable and the
// computer it runs on.
#include <string>

#include "core/AppContext.h"
#include "core/Path.h"

class SystemInfo;

// Sets folder (VARNEL_APP_FOLDER or the executable's folder), title and iniFileName.
void InitAppPaths(AppContext& app, const SystemInfo& system);
// folder + "<computer>-<program>.ini", the file name in lower case.
void MakeINIFileName(AppContext& app, const SystemInfo& system);
// The computer's name as text, to be shown (each letter Windows-1252 lacks as "?").
std::string GetThisComputerName(const SystemInfo& system);
// The computer's name as part of a file name: the bytes the system gives.
Path ComputerNameInPath(const SystemInfo& system);
// The executable's base name without folder ("varnel").
Path GetExeName(const SystemInfo& system);
