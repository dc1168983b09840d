#pragma once
// A bench's short form, "--short" among its arguments: one small run that shows the bench still
// works (scripts/test runs each so), not a measurement to compare.
#include <algorithm>
#include <cstring>

// Whether "--short" was given; it is taken out of the arguments, so the rest read as before.
inline bool TakeShortForm(int& argc, char** argv)
{
    char** end = argv + argc;
    char** found = std::find_if(argv + 1, end, [](const char* a) { return std::strcmp(a, "--short") == 0; });
    if (found == end)
        return false;
    std::rotate(found, found + 1, end);
    --argc;
    argv[argc] = nullptr;
    return true;
}

// What a figure is held to: its target in a full run; a short run is too small to judge.
inline const char* TargetNote(bool shortForm, const char* target)
{
    return shortForm ? "short run, not judged" : target;
}
