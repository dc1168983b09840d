#pragma once
// A path joins Windows-1252 text, the log's and the traffic log's, only through PathText.
#include <string>
#include <string_view>

#include "core/Path.h"

// The path as Windows-1252 text: each letter as itself where Windows-1252 has it, else "?"
// (also for each byte that is not UTF-8). A letter written as a base letter and one combining
// mark ("u" and U+0308) is its one Windows-1252 letter ("\xFC") where that code page has it.
std::string PathText(const Path& path);
// The same for other names the system gives as bytes (the computer's name), each code point on
// its own: a combining mark is "?".
std::string SystemBytesText(std::string_view bytes);
