#include "link/PortDevice.h"

#include "core/modINI.h"

std::string ComPortDevice(int n, const std::string& iniFile)
{
    const std::string key = "COM" + std::to_string(n);
    std::string device = GetINIString("Ports", key, "", iniFile);
    if (!device.empty())
        return device;
    return "/dev/ttyS" + std::to_string(n - 1);
}
