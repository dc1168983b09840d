#pragma once
// The serial devices the system knows at this moment, for the console's port detection.
#include <string>
#include <vector>

#include "core/Path.h"

class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    // Device paths, for example /dev/ttyS0 and /dev/ttyUSB0.
    virtual std::vector<Path> Devices() const = 0;
};
