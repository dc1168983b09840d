#include "core/Error.h"

#include <cerrno>
#include <system_error>

#include "core/PathText.h"

namespace {

Error Mapped(int err)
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

} // namespace

Error ErrorFromErrno(int err)
{
    Error e = Mapped(err);
    if (err != 0)
        e.systemText = std::generic_category().message(err);
    return e;
}

std::string ErrorLines(const Error& err, const std::string& path)
{
    std::string text = "Error #" + std::to_string(err.number) + ": " + err.description;
    if (!err.systemText.empty())
        text += "\r\n'" + PathText(path) + "': " + err.systemText;
    return text;
}

std::string FileFaultLines(const std::string& reason, const std::string& path)
{
    return reason + ":\r\n'" + PathText(path) + "'";
}

std::string FileFaultLines(const Error& err, const std::string& path)
{
    return FileFaultLines(err.systemText.empty() ? err.description : err.systemText, path);
}
