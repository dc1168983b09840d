#pragma once
// An error as the program's messages show it: "Error #53: File not found".
#include <string>

#include "core/Path.h"
#include "core/ScreenText.h"

struct Error {
    int number = 0;
    ScreenText description;   // may name a file or a device
    // The operating system's own words for the fault ("No space left on device"), when it gave any.
    std::string systemText = {};
};

// The numbers the messages show for the common file faults.
namespace Errors {
inline const Error FileNotFound{53, "File not found"};
inline const Error PermissionDenied{70, "Permission denied"};
inline const Error PathNotFound{76, "Path not found"};
inline const Error DiskFull{61, "Disk full"};
inline const Error BadFileNameOrNumber{52, "Bad file name or number"};
inline const Error PathFileAccess{75, "Path/File access error"};
inline const Error DeviceIO{57, "Device I/O error"};
inline const Error InputPastEnd{62, "Input past end of file"};
} // namespace Errors

// Maps an errno value onto the numbers above, keeping the system's words.
Error ErrorFromErrno(int err);

// "Error #61: Disk full" and, when the system gave its words, a second line with the file it
// refused: "'/d/depot.vrn': No space left on device".
ScreenText ErrorLines(const Error& err, const Path& path);

// "File not found:" and, on the next line, the file: "'/d/depot.vrn'". The reason comes first
// because a log record keeps 100 characters and a deep folder must not cut it off.
ScreenText FileFaultLines(const std::string& reason, const Path& path);

// The same with the system's words for the fault as the reason (the error's own when the system
// gave none): "No such file or directory:" and, on the next line, the file.
ScreenText FileFaultLines(const Error& err, const Path& path);
