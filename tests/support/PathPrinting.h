#pragma once
// How a failed expectation prints a path and a message that names paths.
#include <ostream>

#include "core/Path.h"
#include "core/ScreenText.h"

inline void PrintTo(const Path& path, std::ostream* os) { *os << "Path(\"" << path.Bytes() << "\")"; }
inline void PrintTo(const ScreenText& text, std::ostream* os) { *os << '"' << LogText(text) << '"'; }

// A test compares a path with the bytes it expects.
inline bool operator==(const Path& path, const std::string& bytes) { return path.Bytes() == bytes; }
