#pragma once
// A path joins Windows-1252 text, the log's and the traffic log's, only through PathText.
#include <string>
#include <string_view>

#include "core/Path.h"

// The path as Windows-1252 text: each letter as itself where Windows-1252 has it, else "?"
// (also for each byte that is not UTF-8).
std::string PathText(const Path& path);
// The same for other names the system gives as bytes (the computer's name).
std::string SystemBytesText(std::string_view bytes);
