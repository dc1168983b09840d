#pragma once
// Where a Path meets the standard library's path type: both hold the same bytes.
#include <filesystem>

#include "core/Path.h"

template <class>
auto Path::Fs() const
{
    return std::filesystem::path(bytes_);
}

// A standard library path becomes a Path only here: one it gave back (a folder's entry, a link's
// target, the executable's place) or one joined with it from such paths and the program's own names.
inline Path PathOf(const std::filesystem::path& p) { return Path(p.native()); }
