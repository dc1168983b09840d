#include "core/Error.h"

#include <cerrno>

Error ErrorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return Errors::FileNotFound;
    case EACCES:
    case EPERM:
        return Errors::PermissionDenied;
    case ENOTDIR:
        return Errors::PathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Errors::DiskFull;
    case EBADF:
    case ENAMETOOLONG:
    case EINVAL:
        return Errors::BadFileNameOrNumber;
    case EIO:
        return Errors::DeviceIO;
    default:
        // Read-only file systems, directories in the way and the rest.
        return Errors::PathFileAccess;
    }
}
