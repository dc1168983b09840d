#pragma once
// The program folder, title and settings-file name of a run, from the executable and the
// computer it runs on.
#include <string>

#include "core/AppContext.h"

class SystemInfo;

// Sets folder (VARNEL_APP_FOLDER or the executable's folder), title and iniFileName.
void InitAppPaths(AppContext& app, const SystemInfo& system);
// folder + "<computer>-<program>.ini", lower case.
void MakeINIFileName(AppContext& app, const SystemInfo& system);
std::string GetThisComputerName(const SystemInfo& system);
// The executable's base name without folder ("varnel").
std::string GetExeName(const SystemInfo& system);
