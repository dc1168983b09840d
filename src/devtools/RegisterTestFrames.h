#pragma once
// Register commands filled with made-up data, far-memory commands and fixed preset frames that
// the test console writes straight to a register. The fleet time-out frame is the register
// command's own (FleetTimeoutCommand); calibration and dwell factors use CalFactorToBCD and
// DwellToBCD.
#include <string>
#include <vector>

#include "core/Platform.h"

// "b 198": per product i = 1..99 the start byte i + 32 and the count byte 32 + its number of
// extra lines (3, fewer at the end: products i, i+1 and i+2 of the 100 lines).
std::string ExtraLineStartsTestFrame();
// "c 100": 100 lines "Line_#nnn...............!".
std::string ExtraLinesTestFrame();
// "fakeU": "U", thirteen made-up before-buffer fields of 25 characters, NUL.
std::string FakeBeforeBufferFrame();
// "fakeW": "W", the price and total lines of 25 characters, NUL.
std::string FakeAfterBufferFrame();

// One button that sends a fixed frame.
struct FixedFrame {
    const char* control;
    const char* caption;
    std::string frame;
};
// The Misc tab's host-mode presets "E0101000101", "E0202000101", "E1010000101".
const std::vector<FixedFrame>& MiscPresetFrames();
// The single-tilde presets "~E0101000111" to "~E0701000111".
const std::vector<FixedFrame>& TildePresetFrames();

// "SLS  P + 25 chars": the seven bytes and the lines written before and after them.
std::string SlsPrintFrame();
inline const std::string kSlsPrintLineBefore = "SLS PRINT LINE - P, WAIT FOR ECHO";
inline const std::string kSlsPrintLineAfter = "SLS PRINT LINE - send 25 chars, 1 char at a time";

// A far-memory command: control-H and the letter, then the instruction line.
struct FarMemoryCommand {
    const char* control;
    const char* caption;
    char letter;
    const char* instruction;
};
const std::vector<FarMemoryCommand>& FarMemoryCommands();
std::string FarMemoryFrame(char letter);

// The clock as the register's set-clock command carries it: "yymmddhhnn", with seconds
// "yymmddhhnnss".
std::string ClockDigits(const LocalDateTime& t, bool bWithSeconds);
