// Compiled by the suite in one form at a time (-D), never built: only a constant joins a path as
// a suffix, and that shows only where a call is compiled for real.
#include "core/Path.h"

#if defined(CONSTANT)
constexpr char kOwnSuffix[] = "-varnel.ini";
Path Joined(Path path)
{
    path += kOwnSuffix;
    return path + ".bak";
}
#elif defined(CHANGEABLE_ARRAY)
char changeable[] = "-varnel.ini";
Path Joined(const Path& path) { return path + changeable; }
#elif defined(ARRAY_ON_THE_STACK)
Path Joined(const Path& path)
{
    char name[] = ".bak";
    return path + name;
}
#elif defined(POINTER)
Path Joined(const Path& path, const char* typed) { return path + typed; }
#endif
