/*
 * Turns a port number into a device path; without a settings entry, 1 gives /dev/ttyS0.
 */
#include "link/PortDevice.h"

#include "core/modINI.h"

Path ComPortDevice(int n, const Path& iniFile)
{
    const std::string key = "COM" + std::to_string(n);
    Path device = GetINIPath("Ports", key, iniFile);
    if (!device.empty())
        return device;
    return Path("/dev/ttyS" + std::to_string(n - 1));
}
