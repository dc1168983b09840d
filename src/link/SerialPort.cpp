/*
 * Turns a port fault into a numbered error for the operator. Failures to open carry 8002 or 8005
 * and name the device; faults on a port already open carry the device I/O number.
 */
#include "link/SerialPort.h"

Error PortFaultError(PortFault fault, const Path& device, const std::string& reason)
{
    const ScreenText head = "Unable to open " + device;
    switch (fault) {
    case PortFault::None:
        return {};
    case PortFault::NotFound:
        return {8002, head + ": no such device (is the cable or USB adapter plugged in?)"};
    case PortFault::PermissionDenied:
        return {8002, head + ": permission denied (add your user to the dialout group, then log out and in again)"};
    case PortFault::Busy:
        return {8005, head + ": the port is in use by another program"};
    case PortFault::Other:
        // Without a reason the head stands alone, so no colon is left dangling.
        return {8002, reason.empty() ? head : head + (": " + reason)};
    case PortFault::Removed:
        return {Errors::DeviceIO.number, "The serial device " + device + " is gone (unplugged or switched off)"};
    case PortFault::WriteStalled:
        return {Errors::DeviceIO.number, "The bytes did not go out within 5 seconds"};
    case PortFault::WriteFailed:
        return Errors::DeviceIO;
    }
    // Reached only by a value outside the enumeration.
    return Errors::DeviceIO;
}
