#include "core/TempFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether name still leads to the file open as fd, and not to one made under that name since.
bool NameLeadsTo(const char* name, int fd)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name, &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A clean-up racing its creation takes a new file at most a few times in a row; a name that keeps
// being taken means something else is wrong, and the write fails rather than loop.
constexpr int kAttempts = 16;

} // namespace

int CreateLockedFile(std::string& name)
{
    const std::string pattern = name;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name = pattern;
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            return fd;   // a file system without locks: no clean-up can lock it either
        // A clean-up that found the file before this lock took hold has removed it, or is about
        // to: its name leads nowhere, or to a file made since.
        if (NameLeadsTo(name.c_str(), fd))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool RemoveUnlessLocked(const Path& file)
{
    // Open for writing where it may be: where the file system makes flock a lock on a range, as
    // on NFS, an exclusive one needs it.
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | kFlags);
    if (fd < 0 && errno == EACCES)
        fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0)
        return false;
    // Only the file that was locked goes: its name may lead to a new file by now.
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(file.c_str(), fd) &&
                         ::unlink(file.c_str()) == 0;
    ::close(fd);
    return removed;
}
