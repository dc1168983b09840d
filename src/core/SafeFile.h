#pragma once
// Replacing a file so that a crash, a full disk or a pulled plug leaves either the old file or
// the new one under its name, never a torn one.
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/Path.h"
#include "core/SaveNames.h"   // the names a write derives, and the file it replaces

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
// the temporary file is removed and path is untouched. First it removes what killed writes of the
// same file left (RemoveLeftoverTempFilesOf); its own temporary file it holds locked from its
// creation to its rename (core/TempFileLock.h), so that no other program's clean-up takes it.
// A path that names a symbolic link is written through to the link's target (see WriteTarget in
// core/SaveNames.h), so the link stays a link and the file it points to holds the new bytes.
SafeWriteResult WriteFileSafely(const Path& path, const std::string& bytes);

// The whole file; nullopt with err when it cannot be opened or read (a folder, for one).
std::optional<std::string> ReadWholeFile(const Path& path, Error& err);
