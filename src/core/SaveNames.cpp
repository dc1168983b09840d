#include "core/SaveNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/PathFs.h"
#include "core/TempFileLock.h"
#include "core/Utf8.h"

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

// mkstemp's six characters that make a temporary file's name unique.
constexpr std::size_t kUnique = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A cut stem's digest of the whole name: "~" and eight hexadecimal digits.
constexpr std::size_t kDigest = 9;

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// "~" and the 32-bit FNV-1a hash of name, in hexadecimal: the same in every process and version.
Path NameDigest(const Path& name)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name.Bytes())
        hash = (hash ^ c) * 16777619u;
    char digest[kDigest + 1];
    std::snprintf(digest, sizeof digest, "~%08x", unsigned(hash));
    return Path(digest);
}

// The target's name where the dot, the mark and the six characters leave room for the whole of
// it within the folder's name limit; else as much of it as leaves room for a digest of the whole
// too, so that two long names alike as far as the cut keep their temporary files apart.
Path TempFileStem(const Path& folder, const Path& name)
{
    const std::size_t room = 1 + std::string(kTempFileMark).size() + kUnique;
    const std::size_t limit = NameLimit(folder);
    if (name.size() + room <= limit || limit <= room + kDigest)
        return name;
    return NameWithin(name, "", limit - room - kDigest) + NameDigest(name);
}

} // namespace

void RemoveLeftoverTempFiles(const Path& folder, const std::function<bool(const Path&)>& isOurs)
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
        RemoveUnlessLocked(PathOf(p));
}

namespace {

// The date and time of a dated backup's name, "YYMMDD-hhnnss".
std::string Stamp(const LocalDateTime& t)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", t.year % 100, t.month, t.day, t.hour, t.minute,
                  t.second);
    return stamp;
}

// A stamp's place holder for any date and time: NUL, which no file name holds, for each digit.
const std::string kAnyStamp("\0\0\0\0\0\0-\0\0\0\0\0\0", 13);

Path DatedBackupName(const Path& file, const std::string& stamp, int format)
{
    const Path folder = file.Folder();
    const std::string name = file.Name().Bytes();
    // Four bytes off, as the names already on disks have it; a short name loses only its extension.
    std::string stem = name;
    if (name.size() >= 4)
        stem.resize(name.size() - 4);
    else if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    // The stamp and the format number are characters of the program's own.
    return folder + NameWithin(Path(stem), "-" + stamp + "-oldformat-" + std::to_string(format) + ".vrb",
                               NameLimit(folder));
}

// Whether stem is the temporary files' stem of one of sFileName's dated backups: the stem of the
// name with any date and time, digits where the place holder has its NULs. A cut stem's digest is
// of a date and time the stem may no longer show: any digest stands there.
bool IsDatedBackupStem(const Path& stem, const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    for (int format : {1, 2}) {
        const Path anyName = DatedBackupName(sFileName, kAnyStamp, format).Name();
        const std::string any = TempFileStem(folder, anyName).Bytes();
        const std::string& candidate = stem.Bytes();
        if (candidate.size() != any.size())
            continue;
        const std::size_t cut = any == anyName.Bytes() ? any.size() : any.size() - kDigest;
        if (std::equal(candidate.begin(), candidate.begin() + std::ptrdiff_t(cut), any.begin(),
                       [](char c, char a) { return a == '\0' ? IsDigit(c) : c == a; }) &&
            (cut == any.size() || (candidate[cut] == '~' && std::all_of(candidate.begin() + std::ptrdiff_t(cut) + 1,
                                                                        candidate.end(), IsHexDigit))))
            return true;
    }
    return false;
}

} // namespace

ResolvedTarget ResolveTarget(Path path)
{
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path.Fs(), ec)))
            return {path, 0};
        if (hops == kMaxLinks)
            return {path, ELOOP};
        const fs::path link = fs::read_symlink(path.Fs(), ec);
        if (ec)
            return {path, ec.value()};
        path = PathOf(link.is_absolute() ? link : path.Fs().parent_path() / link);
    }
}

Path WriteTarget(const Path& path) { return ResolveTarget(path).path; }

std::size_t NameLimit(const Path& folder)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : std::size_t(NAME_MAX);
}

Path NameWithin(const Path& file, const std::string& suffix, std::size_t limit)
{
    const std::string& name = file.Bytes();
    if (name.size() + suffix.size() <= limit)
        return Path(name + suffix);
    std::size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
    // A letter the cut would split goes whole; it starts at most three bytes back. Bytes that are
    // no UTF-8 (a Windows-1252 name, a broken sequence) are single letters, cut where they fall.
    for (std::size_t back = 1; back <= 3 && back <= keep; ++back)
        if (Utf8Sequence(name, keep - back).length > back) {
            keep -= back;
            break;
        }
    return Path(name.substr(0, keep) + suffix);
}

Path TempFileTemplate(const Path& target)
{
    const Path folder = target.Folder();
    return folder + "." + TempFileStem(folder, target.Name()) + kTempFileMark + "XXXXXX";
}

void RemoveLeftoverTempFilesOf(const Path& path)
{
    const Path target = WriteTarget(path);
    const Path stem = TempFileStem(target.Folder(), target.Name());
    RemoveLeftoverTempFiles(target.Folder(), [&stem](const Path& s) { return s == stem; });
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

Path OldFormatBackupName(const Path& sFileName, const LocalDateTime& now, int format)
{
    return DatedBackupName(sFileName, Stamp(now), format);
}

void RemoveBackupLeftovers(const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    const Path backupStem = TempFileStem(folder, BackupFileName(sFileName).Name());
    RemoveLeftoverTempFiles(folder, [&](const Path& stem) {
        return stem == backupStem || IsDatedBackupStem(stem, sFileName);
    });
    RemoveLeftoverTempFilesOf(BackupFileName(sFileName));
}
