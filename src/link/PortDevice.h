#pragma once
#include <string>

// The device behind serial port number n (1 to 100, as the dialogs number them): key "COMn" in
// section "Ports" of the settings file when it is set, otherwise /dev/ttyS<n-1>.
std::string ComPortDevice(int n);
