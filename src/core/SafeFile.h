#pragma once
// Replacing a file so that a crash, a full disk or a pulled plug leaves either the old file or
// the new one under its name, never a torn one.
#include <cstddef>
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/Path.h"

struct SafeWriteResult {
    enum class Stage { None, Create, Write, Replace };
    Stage failedAt = Stage::None;  // None: the new file is in place
    Error error{};
    // What the error concerns: the path written, or its folder where the folder is not there.
    Path named{};
    explicit operator bool() const { return failedAt == Stage::None; }
};

// Writes bytes to a new file beside path (so the rename stays on one file system), named as
// TempFileTemplate (core/SaveNames.h) says, flushes it to the disk, gives it the permissions of
// the file it replaces (or the usual ones for a new file) and renames it over path. On failure
// the temporary file is removed and path is untouched.
// A path that names a symbolic link is written through to the link's target (see WriteTarget),
// so the link stays a link and the file it points to holds the new bytes.
SafeWriteResult WriteFileSafely(const Path& path, const std::string& bytes);

// The file a write through path replaces: the end of the chain of symbolic links path names (a
// relative link counts from the link's folder; a dangling link's target is created, as an
// editor does), or path itself when it is no link.
Path WriteTarget(const Path& path);

// The longest file name, in bytes, that the file system holding folder takes (255 on most).
std::size_t NameLimit(const Path& folder);

// name + suffix, with name cut short at its end, between two letters (never inside a UTF-8
// sequence), as far as the two need to fit in limit bytes. The suffix is a constant of the
// program's own (".bak") or the dated part of an old file's backup (core/SaveNames.h): no other
// text joins a name.
Path NameWithin(const Path& name, PathSuffix suffix, std::size_t limit);
class DatedBackupPart;
Path NameWithin(const Path& name, const DatedBackupPart& suffix, std::size_t limit);

// The whole file; nullopt with err when it cannot be opened or read (a folder, for one).
std::optional<std::string> ReadWholeFile(const Path& path, Error& err);
