#pragma once
// How a failed expectation prints a path and a message that names paths.
#include <ostream>

#include "core/Path.h"
#include "core/ScreenText.h"

inline void PrintTo(const Path& path, std::ostream* os) { *os << "Path(\"" << path.Bytes() << "\")"; }
// Its text as the bytes it holds, each path apart as a Path, so a path that lost letters shows.
inline void PrintTo(const ScreenText& text, std::ostream* os)
{
    if (text.empty())
        *os << "\"\"";
    for (const ScreenText::Part& part : text.Parts()) {
        if (const auto* t = std::get_if<std::string>(&part))
            *os << '"' << *t << '"';
        else
            PrintTo(std::get<Path>(part), os);
    }
}

// A test compares a path with the bytes it expects.
inline bool operator==(const Path& path, const std::string& bytes) { return path.Bytes() == bytes; }
