#pragma once
// Where a Path meets the standard library's path type: both hold the same bytes.
#include <filesystem>

#include "core/Path.h"

template <class>
auto Path::Fs() const
{
    return std::filesystem::path(bytes_);
}

// What comes back from the standard library becomes a Path only here.
inline Path PathOf(const std::filesystem::path& p) { return Path(p.native()); }
