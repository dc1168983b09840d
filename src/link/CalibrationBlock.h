#pragma once
// The 600 data bytes of the calibration block "S", built from the three calibration lists.
#include <string>

class OutputSink;
class VarnelData;

// Per product 1 to 99: calibration factors (3 bytes each) and "000", dwell factors (2 bytes
// each, or 0 for every product when bZeroDwell) and "00", table numbers (1 byte each) and "0".
// A table number outside 0..9 goes as 0 with its line in the traffic log `out`.
std::string BuildCalibrationBlock(const VarnelData& data, bool bZeroDwell, OutputSink& out);
