#include "core/modINI.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/PathFs.h"
#include "core/modLogging.h"
#include "core/modStrings.h"

namespace {

constexpr size_t kMaxValue = 2047;   // the profile service's 2048-character buffer less its NUL

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) { return AsciiLower(Trim(a)) == AsciiLower(Trim(b)); }

std::vector<std::string> ReadLines(const Path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file.Fs(), std::ios::binary);
    if (!in)
        return lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The section name of a "[name]" line.
std::optional<std::string> SectionOf(const std::string& line)
{
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[')
        return std::nullopt;
    size_t close = t.find(']');
    return t.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// The key name of a "key=value" line.
std::optional<std::string> KeyOf(const std::string& line)
{
    size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    return line.substr(0, eq);
}

struct Location {
    std::optional<size_t> section;   // index of the section's header line
    std::optional<size_t> key;       // index of the key's line
    size_t sectionEnd = 0;           // one past the section's last key line
};

Location Find(const std::vector<std::string>& lines, const std::string& section, const std::string& key)
{
    Location at;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (auto s = SectionOf(lines[i])) {
            if (at.section)
                break;
            if (SameName(*s, section)) {
                at.section = i;
                at.sectionEnd = i + 1;
            }
            continue;
        }
        if (!at.section)
            continue;
        auto k = KeyOf(lines[i]);
        if (!k)
            continue;
        at.sectionEnd = i + 1;
        if (!at.key && SameName(*k, key))
            at.key = i;
    }
    return at;
}

std::string WithoutLineBreaks(const std::string& s)
{
    std::string out;
    std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return c != '\r' && c != '\n'; });
    return out;
}

bool Quoted(const std::string& value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

// The reader takes away the blanks around a value and one pair of quotes around it: a value it
// would change so goes into quotes of its own, which the reader takes away instead.
std::string AsStored(const std::string& value)
{
    if (value.empty() || (Trim(value) == value && !Quoted(value)))
        return value;
    return '"' + value + '"';
}

// The value as the file holds it, before a read cuts it to kMaxValue.
std::string WholeValue(const std::string& section, const std::string& key, const std::string& defaultValue,
                       const Path& file)
{
    auto lines = ReadLines(file);
    Location at = Find(lines, section, key);
    std::string value = defaultValue;
    if (at.key) {
        const std::string& line = lines[*at.key];
        value = Trim(line.substr(line.find('=') + 1));
        if (Quoted(value))
            value = value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::string GetINIString(const std::string& section, const std::string& key, const std::string& defaultValue,
                         const Path& file)
{
    return WholeValue(section, key, defaultValue, file).substr(0, kMaxValue);
}

SafeWriteResult WriteINIString(const std::string& section, const std::string& key, const std::string& value,
                               const Path& file)
{
    // A value must never add lines of its own to the file.
    const std::string sec = WithoutLineBreaks(section);
    const std::string entry = WithoutLineBreaks(key) + "=" + AsStored(WithoutLineBreaks(value));

    auto lines = ReadLines(file);
    Location at = Find(lines, sec, WithoutLineBreaks(key));
    if (at.key)
        lines[*at.key] = entry;
    else if (at.section)
        lines.insert(lines.begin() + std::ptrdiff_t(at.sectionEnd), entry);
    else {
        lines.push_back("[" + sec + "]");
        lines.push_back(entry);
    }

    // Written beside the file and renamed over it, so a failed write (a full disk) or a crash
    // loses only the new value, never the settings already stored.
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    return WriteFileSafely(file, text);
}

Path GetINIPath(const std::string& section, const std::string& key, const Path& file)
{
    // A path longer than a read keeps (an older version stored it whole) would name another file
    // once cut: none is read instead.
    std::string path = WholeValue(section, key, "", file);
    return path.size() <= kMaxValue ? Path(std::move(path)) : Path();
}

void SettingsWriter::Write(const std::string& key, const std::string& value)
{
    const SafeWriteResult written = WriteINIString("Main", key, value, s_.app.iniFileName);
    if (written) {
        failing_ = false;
        return;
    }
    LogErrorInfo(s_, "WriteINIString " + key, written.error);
    if (failing_)
        return;
    failing_ = true;
    ShowLoggedMessage(s_, "The settings could not be saved.\r\n" + ErrorLines(written.error, written.named));
}

void SettingsWriter::WritePath(const std::string& key, const Path& file)
{
    const std::string& path = file.Bytes();
    // Stored only as it reads back: a path cut or joined to one line would name another file.
    if (path.size() > kMaxValue) {
        Log_Error(s_, "WriteINIString " + key + ": path not stored, its " + std::to_string(path.size()) +
                          " characters are more than " + std::to_string(kMaxValue));
        return;
    }
    if (path.find_first_of("\r\n") != std::string::npos) {
        Log_Error(s_, "WriteINIString " + key + ": path not stored, it holds a line end");
        return;
    }
    Write(key, path);
}
