#pragma once
// Which commands a register accepts at its software version number, and the rewrites that
// fit a command to an older register. All work on the exchange's copy of the command.
#include <string>

#include "core/VarnelData.h"   // Yield

bool VersionGatePasses(const std::string& sCommand, long v);

// "c" and 2500 characters of extra description lines cut to the first nine lines.
bool IsExtraLinesCommand(const std::string& sCommand);
std::string TrimExtraLinesToNine(const std::string& sCommand);

// "b" and the 99 pairs of extra-line flags as one start line per product (0 when out of 0..9).
bool IsExtraLineFlagsCommand(const std::string& sCommand);
std::string ExtraLineFlagsToSingleLines(const std::string& sCommand, const Yield& yield = {});

// "S" and the 600-byte calibration block.
bool IsCalibrationBlockCommand(const std::string& sCommand);
