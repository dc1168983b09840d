#pragma once
// The serial line as the exchange uses it: no receive events, only a count of waiting bytes
// and a read of everything waiting. Bytes are Windows-1252 text; NUL is a valid byte.
#include <string>

#include "core/Error.h"

// Why a port cannot be used: why the last Open failed, that the last Write failed, or that the
// open device went away.
enum class PortFault {
    None,
    NotFound,           // open: no such device (unplugged, or the wrong name)
    PermissionDenied,   // open: the user may not open it
    Busy,               // open: another program holds it
    Other,              // open: any other reason
    Removed,            // the open device reported a device or resource error: it is gone
    WriteStalled,       // the last write made no progress and was abandoned
    WriteFailed,        // the last write was refused for another reason
};

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // 8 data bits, no parity, one stop bit, no handshaking. False when the device will not open
    // (missing, or already in use).
    virtual bool Open(const Path& device, int baud) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes every byte before returning.
    virtual void Write(const std::string& bytes) = 0;
    // Bytes received and not yet read.
    virtual int InBufferCount() = 0;
    // Reads and returns every byte waiting (an empty text when none).
    virtual std::string Input() = 0;
    // The fault of the last Open when it failed, or of the last Write; Removed once the open
    // device has reported a device or resource error (counts, reads and writes go nowhere then,
    // until the port is closed); None otherwise.
    virtual PortFault Fault() const { return PortFault::None; }
    // The system's own words for why the last Open failed ("Inappropriate ioctl for device");
    // empty once the port is closed or opened, and from a port that has none to give.
    virtual std::string OpenFaultReason() const { return {}; }
    // Blocks until bytes arrive or `ms` milliseconds have passed, whichever comes first, so a
    // wait hears an answer the moment it comes. False when the port has nothing to block on (the
    // caller sleeps instead), as a port without a device does.
    virtual bool BlockForInput(int /*ms*/) { return false; }
};

// A fault as the messages number and word it, for the operator to act on; device names the port.
// reason: the system's words for an open that failed for another reason (OpenFaultReason).
Error PortFaultError(PortFault fault, const Path& device, const std::string& reason = {});
