#pragma once
// The set-up every real-time test against the simulator shares: a program folder of its own.
// Each test builds its link's context from the services it chooses.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/AppContext.h"
#include "core/PathFs.h"

inline std::filesystem::path BeginPtyRun(const std::string& name, AppContext& app)
{
    const auto folder = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    app.folder = PathOf(folder) + "/";
    return folder;
}

inline void EndPtyRun(const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }
