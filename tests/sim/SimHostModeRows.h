#pragma once
// The simulator's rows for the developer tabs: the pass-through print commands, the test and
// dispatch-host senders, and host-mode deliveries. A preset ("E") puts the register in host
// mode; the reset ("R") starts the delivery, and the operator's pulser then delivers at a steady
// rate until it is turned off (or the preset volume is reached), which stops the flow. The
// status reply carries the delivery's bits and its current volume; "N" ends the delivery and
// leaves its ticket pending, "X" prints it.
#include <memory>

#include "sim/SimRegister.h"

struct SimPulser {
    double unitsPerSecond = 50.0;
    double turnedOffAt = 120.0;   // units delivered when the operator turns the pulser off
};

// Adds the rows; the returned pulser may be changed between deliveries.
std::shared_ptr<SimPulser> AddHostModeRows(SimRegister& sim);

// The four status volume bytes of a volume: BCD "iiiiii.dd", most significant first.
std::string SimVolumeBytes(double volume);
