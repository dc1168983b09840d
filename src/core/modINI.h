#pragma once
// Per-computer settings in an INI file, with the profile semantics the program has always had:
// default on a missing key, empty text for an empty value, values cut at 2047 characters,
// blanks and one pair of enclosing quotes removed on reading, section and key names matched
// without regard to case, file/section/key created on writing.
#include <string>

#include "core/AppPaths.h"
#include "core/Platform.h"
#include "core/SafeFile.h"

std::string GetINIString(const std::string& section, const std::string& key, const std::string& defaultValue,
                         const Path& file);
// A value that names a file: the settings file keeps the file system's own bytes. One longer than
// a read keeps is no path: empty, as for a missing key.
Path GetINIPath(const std::string& section, const std::string& key, const Path& file);

// A value the reader would change (blanks around it, or quotes) is written in quotes of its own.
// Stored when the result says so; a failed write (a full disk, a folder that may not be
// written) leaves the file as it was. The windows write through SettingsWriter, which tells the
// operator.
SafeWriteResult WriteINIString(const std::string& section, const std::string& key, const std::string& value,
                               const Path& file);

// One window's writes to section "Main" of the settings file. Every failed write is logged; the first
// of a failure streak is also shown in one box that names the file and the system's reason, so
// the operator hears once, not once per key. A write that succeeds ends the streak.
class SettingsWriter {
public:
    explicit SettingsWriter(const Services& s) : s_(s) {}
    void Write(const std::string& key, const std::string& value);
    // A path is stored only where it reads back exactly: one longer than a read keeps or holding a
    // line end is logged and left out, and the key keeps its earlier value.
    void WritePath(const std::string& key, const Path& path);
    // The settings file this writer writes.
    const Path& File() const { return s_.app.iniFileName; }

private:
    Services s_;
    bool failing_ = false;
};
