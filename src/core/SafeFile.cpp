#include "core/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SafeWriteResult Failed(SafeWriteResult::Stage stage, int err)
{
    return {stage, ErrorFromErrno(err)};
}

// The rename itself is only durable once the folder's entry is on the disk too.
void SyncFolder(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path folder = parent.empty() ? std::filesystem::path(".") : parent;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SafeWriteResult WriteFileSafely(const std::string& path, const std::string& bytes)
{
    std::string temp = path + kSafeTempInfix + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Failed(SafeWriteResult::Stage::Create, errno);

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
        return Failed(SafeWriteResult::Stage::Write, err);
    }

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return Failed(SafeWriteResult::Stage::Replace, err);
    }
    SyncFolder(path);
    return {};
}
