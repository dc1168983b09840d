#pragma once
// Two programs may save one file (two users, a shared folder): a writer holds flock(2) on its
// temporary file from the file's creation to its rename, and a clean-up removes only a file whose
// lock it gets at once. A process that died holds no lock, so what it left goes.
#include <string>

#include "core/Path.h"

// A new file from the mkstemp template `name` (its Xs replaced in place), locked: a descriptor
// whose lock holds until every descriptor of that open file is closed; -1 with errno when no file
// could be made. On a file system that takes no locks the file is made unlocked.
int CreateLockedFile(std::string& name);

// Removes file unless a live write holds its lock, holding the lock itself while it does: true
// when it was removed.
bool RemoveUnlessLocked(const Path& file);
