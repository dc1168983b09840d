#pragma once
// A file named through a descriptor this process holds open: a short name, whatever folder the
// file lies in. A serial port's lock file is named after its device, and a file name has at
// most 255 bytes.
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/Path.h"

class ShortFileName {
public:
    explicit ShortFileName(const Path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ShortFileName()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ShortFileName(const ShortFileName&) = delete;
    ShortFileName& operator=(const ShortFileName&) = delete;

    std::string name() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};
