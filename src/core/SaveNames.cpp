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
// name with any date and time, digits where the place holder has its NULs. A cut stem's digest is
// of a date and time the stem may no longer show: any digest stands there.
bool IsDatedBackupStem(const Path& stem, const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    for (int format : {1, 2}) {
        const Path anyName = DatedBackupName(sFileName, DatedBackupPart::AnyTime(format)).Name();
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

namespace {

Path CutWithin(const Path& file, std::string_view suffix, std::size_t limit)
{
    const std::string& name = file.Bytes();
    if (name.size() + suffix.size() <= limit)
        return Path(name + std::string(suffix));
    const std::size_t keep = CutBetweenLetters(name, limit > suffix.size() ? limit - suffix.size() : 0);
    return Path(name.substr(0, keep) + std::string(suffix));
}

} // namespace

Path NameWithin(const Path& name, PathSuffix suffix, std::size_t limit) { return CutWithin(name, suffix.text, limit); }

Path NameWithin(const Path& name, const DatedBackupPart& suffix, std::size_t limit)
{
    return CutWithin(name, suffix.Text(), limit);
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

void RemoveBackupLeftovers(const Path& sFileName)
{
    const Path folder = sFileName.Folder();
    const Path backupStem = TempFileStem(folder, BackupFileName(sFileName).Name());
    RemoveLeftoverTempFiles(folder, [&](const Path& stem) {
        return stem == backupStem || IsDatedBackupStem(stem, sFileName);
    });
    RemoveLeftoverTempFilesOf(BackupFileName(sFileName));
}
