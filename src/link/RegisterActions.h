#pragma once
// The pure parts of the register action commands: command texts built from their inputs, the
// net totalizer's input checks and the finalize reply's code.
#include <string>
#include <vector>

#include "core/Platform.h"

// The net totalizer as typed. Accepted: refusal is empty, value is the number and text the
// typed text without its thousands commas. Refused: refusal is the reason shown after
// "Transmit failed:".
struct TotalizerInput {
    std::string refusal;
    double value = 0;
    std::string text;
};
TotalizerInput CheckTotalizerText(const std::string& sText);

// "O", the time-out byte, the valve flag, four NULs and the XorChecksumA5 of those seven.
std::string FleetTimeoutCommand(unsigned char time, bool bAllowNoFlowValvesClose);
// "w" and the clock as yymmddhhnn.
std::string SetClockCommand(const LocalDateTime& t);
// "^" and the bytes aMPC(1) to aMPC(40); elements the vector lacks are sent as 0.
std::string MultiPointCalibrationCommand(const std::vector<int>& aMPC);
// The traffic-log line for the code in position 2 of a finalize reply; empty when it has none.
std::string FinalizeReplyLine(const std::string& sReply);

// The box of every refused transmission: "Transmit failed:", an empty line, the reason.
void ShowTransmitFailed(const Services& s, const std::string& sReason);
