#pragma once
// The set-up every real-time test against the simulator shares: a program folder of its own,
// the given platform services and a fresh register link state.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/Platform.h"
#include "core/modMain.h"
#include "link/RegisterReplies.h"

inline std::filesystem::path BeginPtyRun(const std::string& name, const Services& services)
{
    const auto folder = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    gsAppFolder = folder.string() + "/";
    InstallServices(services);
    gRegisterVersion = RegisterVersionInfo{};
    gb3400Mode = false;
    return folder;
}

inline void EndPtyRun(const std::filesystem::path& folder)
{
    InstallServices({});
    std::filesystem::remove_all(folder);
}
