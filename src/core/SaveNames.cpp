#include "core/SaveNames.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "core/PathFs.h"
#include "core/SafeFile.h"
#include "core/Utf8.h"

namespace {

namespace fs = std::filesystem;

// mkstemp's six characters that make a temporary file's name unique.
constexpr std::size_t kUnique = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The target's name, or as much of it as leaves room for the dot, the mark and the six characters
// within the folder's name limit.
Path TempFileStem(const Path& folder, const Path& name)
{
    const std::size_t room = 1 + std::string(kTempFileMark).size() + kUnique;
    const std::size_t limit = NameLimit(folder);
    return limit > room ? NameWithin(name, "", limit - room) : name;
}

// Removes, in folder, the regular files of the temporary files' shape whose stem isOurs accepts.
void RemoveTempFiles(const Path& folder, const std::function<bool(const Path&)>& isOurs)
{
    const std::string mark = kTempFileMark;
    std::error_code ec;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder.Fs(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().native();
        if (name.size() <= 1 + mark.size() + kUnique || name.front() != '.')
            continue;
        const std::size_t at = name.size() - kUnique - mark.size();
        if (name.compare(at, mark.size(), mark) != 0 ||
            !std::all_of(name.end() - kUnique, name.end(), IsLetterOrDigit))
            continue;
        // mkstemp makes a regular file, never a link to one.
        std::error_code typeEc;
        if (fs::is_regular_file(it->symlink_status(typeEc)) && isOurs(Path(name.substr(1, at - 1))))
            leftovers.push_back(it->path());
    }
    for (const auto& p : leftovers)
        fs::remove(p, ec);
}

Path DatedBackupName(const Path& file, const DatedBackupPart& dated)
{
    const Path folder = file.Folder();
    const std::string name = file.Name().Bytes();
    // Four bytes off, as the names already on disks have it, but never half a letter; a short
    // name loses only its extension.
    std::size_t keep = name.size();
    if (name.size() >= 4)
        keep = CutBetweenLetters(name, name.size() - 4);
    else if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        keep = dot;
    return folder + NameWithin(Path(name.substr(0, keep)), dated, NameLimit(folder));
}

// Whether stem is the temporary files' stem of one of sFileName's dated backups: the stem of the
// name with any date and time, digits where the place holder has its NULs.
bool IsDatedBackupStem(const Path& stem, const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    for (int format : {1, 2}) {
        const std::string any =
            TempFileStem(folder, DatedBackupName(sFileName, DatedBackupPart::AnyTime(format)).Name()).Bytes();
        const std::string& candidate = stem.Bytes();
        if (candidate.size() == any.size() &&
            std::equal(candidate.begin(), candidate.end(), any.begin(),
                       [](char c, char a) { return a == '\0' ? IsDigit(c) : c == a; }))
            return true;
    }
    return false;
}

} // namespace

Path TempFileTemplate(const Path& target)
{
    const Path folder = target.Folder();
    return folder + "." + TempFileStem(folder, target.Name()) + kTempFileMark + "XXXXXX";
}

void RemoveLeftoverTempFilesOf(const Path& path)
{
    const Path target = WriteTarget(path);
    const Path stem = TempFileStem(target.Folder(), target.Name());
    RemoveTempFiles(target.Folder(), [&stem](const Path& s) { return s == stem; });
}

Path BackupFileName(const Path& sFileName)
{
    const Path name = sFileName.Name();
    const Path folder = sFileName.Folder();
    Path backup = NameWithin(name, ".bak", NameLimit(folder));
    // A name that ends in ".bak" and fills the limit would be its own backup.
    if (backup == name)
        backup = NameWithin(name, ".bak", name.size() - 1);
    return folder + backup;
}

DatedBackupPart::DatedBackupPart(const std::string& stamp, int format)
    : text_("-" + stamp + "-oldformat-" + std::to_string(format) + ".vrb")
{
}

DatedBackupPart DatedBackupPart::At(const LocalDateTime& t, int format)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute,
                  t.second);
    return DatedBackupPart(stamp, format);
}

DatedBackupPart DatedBackupPart::AnyTime(int format)
{
    return DatedBackupPart(std::string("\0\0\0\0\0\0-\0\0\0\0\0\0", 13), format);
}

Path OldFormatBackupName(const Path& sFileName, const LocalDateTime& now, int format)
{
    return DatedBackupName(sFileName, DatedBackupPart::At(now, format));
}

void RemoveDataFileLeftovers(const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    const Path fileStem = TempFileStem(folder, sFileName.Name());
    const Path backupStem = TempFileStem(folder, BackupFileName(sFileName).Name());
    RemoveTempFiles(folder, [&](const Path& stem) {
        return stem == fileStem || stem == backupStem || IsDatedBackupStem(stem, sFileName);
    });
    RemoveLeftoverTempFilesOf(sFileName);
    RemoveLeftoverTempFilesOf(BackupFileName(sFileName));
}
