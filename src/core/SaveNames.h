#pragma once
// Every name a save derives from the file it writes (its temporary file, its backup, the dated
// backups of an upgrade) and the clean-up that finds what a killed save left behind: one reading
// shows each file a save can make or remove. Each derived name fits the folder's name limit and
// stays in its file's folder.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/Path.h"
#include "core/Platform.h"

// ---- the file a write replaces, and the room its folder gives a name ----

// The end of the chain of symbolic links path names, and why it could not be followed further.
struct ResolvedTarget {
    Path path;
    int err = 0;   // ELOOP for a chain too long (a loop), or why a link could not be read
};
ResolvedTarget ResolveTarget(Path path);

// The file a write through path replaces: the end of the chain of symbolic links path names (a
// relative link counts from the link's folder; a dangling link's target is created, as an
// editor does), or path itself when it is no link.
Path WriteTarget(const Path& path);

// The longest file name, in bytes, that the file system holding folder takes (255 on most).
std::size_t NameLimit(const Path& folder);

// name + suffix, with name cut short at its end, between two letters (never inside a UTF-8
// sequence), as far as the two need to fit in limit bytes. The suffix is a constant of the
// program's own (".bak") or the dated part of an old file's backup (below): no other text joins
// a name.
Path NameWithin(const Path& name, PathSuffix suffix, std::size_t limit);
class DatedBackupPart;
Path NameWithin(const Path& name, const DatedBackupPart& suffix, std::size_t limit);

// ---- temporary files ----

// WriteFileSafely writes beside its target under "." + stem + kTempFileMark + six letters or
// digits (mkstemp's): hidden and marked with the program's name, a shape no operator gives a file
// of their own. The stem is the target's name; where the whole would pass the folder's name
// limit, the name cut between two letters and "~" with eight hexadecimal digits of a digest of
// the whole name.
inline constexpr char kTempFileMark[] = ".varnel-tmp-";

// The mkstemp template ("...XXXXXX") of a temporary file beside target, a path no link leads on from.
Path TempFileTemplate(const Path& target);

// Removes what WriteFileSafely(path) left when its process died before the rename: regular files
// of the temporary files' shape made for that one target, beside it (beside the end of the chain,
// for a path that names a symbolic link). Nothing else is touched, whatever its name, and no file
// a live write holds (core/TempFileLock.h). WriteFileSafely does this itself before it writes.
void RemoveLeftoverTempFilesOf(const Path& path);

// The same for the targets in folder whose temporary files' stem isOurs accepts (a name that is
// not cut is its own stem): files a command names anew each time, by their date say, so that the
// next write is of another file.
void RemoveLeftoverTempFiles(const Path& folder, const std::function<bool(const Path&)>& isOurs);

// ---- a data file's names ----

// sFileName + ".bak"; where that name is longer than the folder takes, sFileName's name is cut
// between two letters to make room for ".bak".
Path BackupFileName(const Path& sFileName);

// The dated part of an old file's backup name, "-YYMMDD-hhnnss-oldformat-<n>.vrb": letters of the
// program's own, made here only, so that no other text joins a backup's name.
class DatedBackupPart {
public:
    static DatedBackupPart At(const LocalDateTime& now, int format);
    // NUL, which no file name holds, in place of each digit of the date and time: the shape the
    // clean-up matches a dated backup of any day against.
    static DatedBackupPart AnyTime(int format);
    std::string_view Text() const { return text_; }

private:
    DatedBackupPart(const std::string& stamp, int format);
    std::string text_;
};

// In sFileName's folder: its name without the last four bytes (a name of three bytes or fewer
// without its extension, where it has one), then DatedBackupPart::At(now, format). Where the four
// bytes end inside a UTF-8 letter, that letter goes too; where the whole is longer than the folder
// takes, the part before the date is cut between two letters.
Path OldFormatBackupName(const Path& sFileName, const LocalDateTime& now, int format);

// Removes the temporary files that killed saves and upgrades of sFileName left of its backup and
// of its dated backups, in its folder, and beside the end of a symbolic link that the backup is;
// the file's own go with its write.
void RemoveBackupLeftovers(const Path& sFileName);
