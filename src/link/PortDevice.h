#pragma once
#include <array>
#include <string>

#include "core/Path.h"

// The port numbers and speeds every port list offers, in this order; settings keep list indexes.
inline constexpr int kComPortCount = 100;
inline constexpr std::array<const char*, 13> kComSpeeds = {"1200",  "2400",  "4800",   "9600",   "14400",
                                                           "19200", "28800", "38400",  "56000",  "57600",
                                                           "115200", "128000", "256000"};

// The device behind serial port number n (1 to 100, as the dialogs number them): key "COMn" in
// section "Ports" of the settings file when it is set, otherwise /dev/ttyS<n-1>.
Path ComPortDevice(int n, const Path& iniFile);
