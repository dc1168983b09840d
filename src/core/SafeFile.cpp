#include "core/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/PathFs.h"
#include "core/SaveNames.h"
#include "core/TempFileLock.h"

namespace {

namespace fs = std::filesystem;

SafeWriteResult Failed(SafeWriteResult::Stage stage, int err, const Path& path)
{
    return {stage, ErrorFromErrno(err), path};
}

// A new file in a folder that is not there: the error is the missing path's, and names the folder.
SafeWriteResult CreateFailed(int err, const Path& path, const Path& folder)
{
    if (err != ENOENT || folder.empty())
        return Failed(SafeWriteResult::Stage::Create, err, path);
    Error missing = Errors::PathNotFound;
    missing.systemText = ErrorFromErrno(err).systemText;
    return {SafeWriteResult::Stage::Create, missing, folder};
}

// The rename itself is only durable once the folder's entry is on the disk too.
void SyncFolder(const Path& path)
{
    const fs::path parent = path.Fs().parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SafeWriteResult WriteFileSafely(const Path& linkOrPath, const std::string& bytes)
{
    const ResolvedTarget target = ResolveTarget(linkOrPath);
    if (target.err)
        return Failed(SafeWriteResult::Stage::Create, target.err, linkOrPath);
    const Path& path = target.path;

    // Beside the target, its name cut where the whole would be too long: a name the file system
    // takes can always be saved back. A name it refuses is refused before anything is created.
    const Path name = path.Name();
    const Path folder = path.Folder();
    if (name.size() > NameLimit(folder))
        return Failed(SafeWriteResult::Stage::Create, ENAMETOOLONG, linkOrPath);
    // What writes of this file left when their process died goes first; a live write's file is
    // locked and stays.
    RemoveLeftoverTempFilesOf(path);
    std::string temp = TempFileTemplate(path).Bytes();
    const int fd = CreateLockedFile(temp);
    if (fd < 0)
        return CreateFailed(errno, linkOrPath, folder);
    // The lock is the open file's: this second descriptor keeps it through the rename, after the
    // first is closed and its error seen.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock < 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        return Failed(SafeWriteResult::Stage::Create, err, linkOrPath);
    }

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        done += std::size_t(n);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    if (err) {
        ::unlink(temp.c_str());
        ::close(lock);
        return Failed(SafeWriteResult::Stage::Write, err, linkOrPath);
    }

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        ::close(lock);
        return Failed(SafeWriteResult::Stage::Replace, err, linkOrPath);
    }
    ::close(lock);
    SyncFolder(path);
    return {};
}

std::optional<std::string> ReadWholeFile(const Path& path, Error& err)
{
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        err = ErrorFromErrno(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        bytes.append(buf, n);
        if (n < sizeof buf)
            break;
    }
    if (std::ferror(f.get())) {
        // Reading a folder, for one, fails here rather than at the open.
        err = ErrorFromErrno(errno ? errno : EIO);
        return std::nullopt;
    }
    return bytes;
}
