// The settings file: any file read, then one value written. Properties: a read value is never
// longer than 2047 characters; a write adds at most its own two lines (never lines of the
// value's or the names' making); every other setting reads as before; a value without a line
// break and within 2047 characters reads back exactly under plain names.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/modINI.h"
#include "core/PathFs.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"

namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Trim(const std::string& s)
{
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool SameName(const std::string& a, const std::string& b) { return Lower(Trim(a)) == Lower(Trim(b)); }

// A section or key name the file format can hold: something besides blanks, no brackets, no
// "=" and no line break.
bool PlainName(const std::string& s)
{
    return !Trim(s).empty() && s.find_first_of("[]=\r\n") == std::string::npos;
}

// A value that reads back as it is, blanks and quotes around it included: no line break, not too long.
bool PlainValue(const std::string& v)
{
    return v.size() <= 2047 && v.find_first_of("\r\n") == std::string::npos;
}

// Lines as the reader splits the file.
std::size_t LineCount(const std::string& text)
{
    const std::size_t breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return breaks + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace

int FuzzSettingsFile(const std::uint8_t* data, std::size_t size)
{
    FuzzEnvironment();
    FuzzInput in(data, size);
    const std::string section = in.Text(), key = in.Text(), value = in.Text();
    const std::string otherSection = in.Text(), otherKey = in.Text();
    const std::string file = in.Rest();

    const Path path(FuzzFolder() + "fuzz-settings.ini");
    std::ofstream(path.Fs(), std::ios::binary | std::ios::trunc) << file;
    const std::string kDefault = "\x01 default";

    const std::string before = GetINIString(otherSection, otherKey, kDefault, path);
    FUZZ_CHECK(before.size() <= 2047);
    FUZZ_CHECK(GetINIString(section, key, kDefault, path).size() <= 2047);

    WriteINIString(section, key, value, path);
    const std::string after = Read(path.Bytes());
    const std::size_t lines = LineCount(file);
    const std::size_t written = LineCount(after);
    FUZZ_CHECK(written >= lines && written <= lines + 2);

    if (!(SameName(section, otherSection) && SameName(key, otherKey)) && PlainName(section) && PlainName(key))
        FUZZ_CHECK(GetINIString(otherSection, otherKey, kDefault, path) == before);
    if (PlainName(section) && PlainName(key) && PlainValue(value))
        FUZZ_CHECK(GetINIString(section, key, kDefault, path) == value);
    return 0;
}
