#pragma once
// Per-computer settings in an INI file, with the profile semantics the program has always had:
// default on a missing key, empty text for an empty value, values cut at 2047 characters,
// blanks and one pair of enclosing quotes removed on reading, section and key names matched
// without regard to case, file/section/key created on writing.
#include <string>

extern std::string gsIniFileName;

class SystemInfo;
void MakeINIFileName(const SystemInfo& system);
std::string GetINIString(const std::string& section, const std::string& key, const std::string& defaultValue,
                         const std::string& file);
void WriteINIString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file);
