#pragma once
// The serial devices as Qt finds them on this system (built-in ports, USB adapters).
#include "link/SerialPortList.h"

class QtSerialPortList : public SerialPortList {
public:
    std::vector<Path> Devices() const override;
};
