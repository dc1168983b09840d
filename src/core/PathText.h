#pragma once
// A path is the file system's own bytes (UTF-8 here, whatever the user named it) from where it
// enters to the system call; text is Windows-1252. They meet only where a path joins text in a
// box, a caption or the log, and only through PathText.
#include <string>

// The path as Windows-1252 text: each letter as itself where Windows-1252 has it, else "?"
// (also for each byte that is not UTF-8).
std::string PathText(const std::string& path);
