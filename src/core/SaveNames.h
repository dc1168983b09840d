#pragma once
// Every name a save derives from the file it writes (its temporary file, its backup, the dated
// backups of an upgrade) and the clean-up that finds what a killed save left behind: one reading
// shows each file a save can make or remove. Each derived name fits the folder's name limit and
// stays in its file's folder.
#include <string>
#include <string_view>

#include "core/Path.h"
#include "core/Platform.h"

// ---- temporary files ----

// WriteFileSafely writes beside its target under "." + stem + kTempFileMark + six letters or
// digits (mkstemp's): hidden and marked with the program's name, a shape no operator gives a file
// of their own. The stem is the target's name, cut between two letters where the whole would
// pass the folder's name limit.
inline constexpr char kTempFileMark[] = ".varnel-tmp-";

// The mkstemp template ("...XXXXXX") of a temporary file beside target, a path no link leads on from.
Path TempFileTemplate(const Path& target);

// Removes what WriteFileSafely(path) left when its process died before the rename: regular files
// of the temporary files' shape made for that one target, beside it (beside the end of the chain,
// for a path that names a symbolic link). Nothing else is touched, whatever its name.
void RemoveLeftoverTempFilesOf(const Path& path);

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

// Removes the temporary files that killed saves and upgrades of sFileName left: those of the file,
// of its backup and of its dated backups, in its folder, and those beside the end of a symbolic
// link that the file or its backup is.
void RemoveDataFileLeftovers(const Path& sFileName);
