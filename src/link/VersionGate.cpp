/*
 * Recognises a finished command by its letter and, for most, its exact length, then compares the
 * register's version with the lowest that accepts it. Commands that match no rule pass. The
 * rewrites expect a command that already passed the matching Is... test.
 */
#include "link/VersionGate.h"


namespace {

bool Is(const std::string& s, char letter, std::size_t length)
{
    return s.size() == length && s[0] == letter;
}

} // namespace

bool VersionGatePasses(const std::string& s, long v)
{
    if (s.empty())
        return true;
    // Versions 300 to 414 fall between the two ranges, so 350 refuses both multipoint commands.
    const bool multipointWindow = (v >= 180 && v <= 299) || v >= 415;
    if (Is(s, 't', 7))
        return v >= 176;
    if (Is(s, 'h', 34))
        return v >= 157;
    if (s == "o" || s == "r" || Is(s, 'q', 26))
        return v >= 175;
    if (Is(s, 'O', 8))
        return v >= 174;
    if (s == "u")
        return v >= 167;
    if (s == "e")
        return v >= 134;
    if (Is(s, 'C', 2))
        return v >= 162;
    if (Is(s, 'i', 11))
        return v >= 160;
    if (s == "g" || s == "f")
        return v >= 139;
    if (Is(s, 'w', 11) || s == "v")
        return v >= 164;
    if (s.size() == 2 && s[0] == 27 && (s[1] == 'A' || s[1] == 'B'))
        return v >= 168;
    if (Is(s, '^', 41) || s == "%")
        return multipointWindow;
    return true;
}

bool IsExtraLinesCommand(const std::string& s) { return Is(s, 'c', 2501); }

// The letter and 9 x 25 characters make 226.
std::string TrimExtraLinesToNine(const std::string& s) { return s.substr(0, 226); }

bool IsExtraLineFlagsCommand(const std::string& s) { return Is(s, 'b', 199); }

std::string ExtraLineFlagsToSingleLines(const std::string& s, const Yield& yield)
{
    std::string out = "b";
    for (int p = 1; p <= 99; ++p) {
        // Byte 37 becomes start 5, written without the offset of 32; the count byte is dropped.
        int start = static_cast<unsigned char>(s[2 * p - 1]) - 32;
        out += static_cast<char>(start >= 0 && start <= 9 ? start : 0);
        if (yield)
            yield();
    }
    return out;
}

bool IsCalibrationBlockCommand(const std::string& s) { return Is(s, 'S', 601); }
