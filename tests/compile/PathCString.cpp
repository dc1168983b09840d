// Compiled by the suite in one form at a time (-D), never built: a path's C string goes to a system
// call and joins no text, where a plain string's C string still joins as it always did.
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/stat.h>

#include "core/Path.h"

#if defined(SYSTEM_CALL)
bool Exists(const Path& path)
{
    struct stat st {};
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0;
}
std::string Joined(const std::string& text)
{
    std::cerr << text.c_str();
    return "'" + std::string(text.c_str()) + "'";
}
#elif defined(JOINED)
std::string Joined(const Path& path) { return std::string("'") + path.c_str(); }
#elif defined(JOINED_TO_A_LITERAL)
void Joined(const Path& path) { (void)("'" + path.c_str()); }
#elif defined(APPENDED)
void Joined(std::string& text, const Path& path) { text += path.c_str(); }
#elif defined(STREAMED)
void Joined(const Path& path) { std::cerr << path.c_str(); }
#elif defined(HANDED_AS_TEXT)
void Log(const std::string& text);
void Joined(const Path& path) { Log(path.c_str()); }
#endif
