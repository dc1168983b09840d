/*
 * Turns errno values into the program's numbered errors and lays them out as message text.
 * ErrorFromErrno makes the Error; ErrorLines and FileFaultLines show it with its path, preferring
 * or adding the system's words when there are some.
 */
#include "core/Error.h"

#include <cerrno>
#include <system_error>
#include <utility>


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
    // A copy, since the shared constants in Errors must stay without system text. ENOSPC gives
    // number 61 plus the system's words; 0 gives number 75 with none, so ErrorLines then shows one
    // line.
    Error e = Mapped(err);
    if (err != 0)
        e.systemText = std::generic_category().message(err);
    return e;
}

ScreenText ErrorLines(const Error& err, const Path& path)
{
    ScreenText text = "Error #" + std::to_string(err.number) + ": " + err.description;
    if (!err.systemText.empty())
        text += "\r\n'" + path + "': " + err.systemText;
    return text;
}

namespace {

ScreenText ReasonAndFile(ScreenText reason, const Path& path) { return std::move(reason) + ":\r\n'" + path + "'"; }

} // namespace

ScreenText FileFaultLines(const std::string& reason, const Path& path) { return ReasonAndFile(reason, path); }

ScreenText FileFaultLines(const Error& err, const Path& path)
{
    // A description may name a device: it keeps every letter up to the screen.
    return ReasonAndFile(err.systemText.empty() ? err.description : ScreenText(err.systemText), path);
}
