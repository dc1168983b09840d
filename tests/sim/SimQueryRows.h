#pragma once
// The register's answers to the query commands.
#include "sim/SimRegister.h"

void AddQueryRows(SimRegister& sim);
// Behind the 3400 harness "c" asks for the calibration block instead of sending description lines.
void Use3400CalibrationRow(SimRegister& sim);
// A delivery-data reply in the layout of the register's data block version: 98 characters with
// the three status bytes from version 4 on, 93 without them before.
std::string SimDeliveryReply(const std::string& dataBlockVersion);
