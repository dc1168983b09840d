#pragma once
// The commands of the main window's developer tabs, built from made-up data: the test senders,
// the dispatch-host senders, the money test and the host-mode presets. Pure functions over
// bytes; each command is the letter followed by its fixed-width data.
#include <optional>
#include <string>
#include <vector>

#include "core/Platform.h"

// ---- pass-through print test ----

// " Starting <name> " and twenty dashes.
std::string PassThroughProgress(const std::string& sName);
// Line n: n, " PT Line# " and the time as "mmddyy HHMMSS", cut or blank-filled to 25.
std::string PassThroughLine(int n, const LocalDateTime& now);
// The traffic-log line for a status character (the reply's second character, empty when the
// reply is shorter): sPrefix is "START", "FINISH" or "Line #n"; sSuccess the text of status 1.
std::string PassThroughMessage(const std::string& sPrefix, const std::string& sStatus, const std::string& sSuccess);

// ---- synthetic data senders ----

// The product number drawn from a uniform value in [0, 1): r x 101 to the nearest whole number
// (halves to the even one), then kept within 1 to 99.
int SingleProductNumber(double r);
// "p" and one byte of that number.
std::string SingleProductDescriptionCommand(int iProduct);
// "f" and 99 six-digit quantities, 010001 to 010099.
std::string QOBsCommand();
// "b" and per product p the start byte 32 + p and the count byte 33 (one line).
std::string SampleExtraLineFlagsCommand();
// "c" and 100 lines "Line_#_nnn:" and 14 dots.
std::string SampleExtraLinesCommand();
// "U" and 20 lines of 25, upper-cased, then NUL (502 bytes).
std::string BeforeBytesCommand();
// "W" and 40 lines of 25, upper-cased, then NUL (1002 bytes).
std::string AfterBytesCommand();
// The printer lines of the 40-line fake ticket, each ending in a line feed (the switch-module
// bytes around them are not included).
std::vector<std::string> FakeTicketLines();

// ---- dispatch-host senders ----

std::string WBHeaderLinesCommand();         // "H" + 250
std::string WBFooterLinesCommand();         // "B" + 100
std::string WBDeliveryValuesCommand();      // "D" + 42 test values + 119 NUL
std::string WBProductLabelsCommand();       // "L" + 2475
std::string WBAdditionalLabelsCommand();    // "c" + 2500
std::string WBLabelIndexCountCommand();     // "b" + 198

// ---- money test ----

std::string MoneyTestCalibrationCommand();  // "S" + 600
std::string MoneyTestPricingCommand();      // "M" + 3168
std::string MoneyTestSpecialChargesCommand();   // "F" + 189
std::string MoneyTestTaxLabelsCommand(bool bTaxOnTax);   // "h" + 33
// Delivery n (1 to 32): "E", n as two digits, "50000111".
std::string MoneyPresetCommand(int iDelivery);

// ---- host-mode presets ----

// The fixed preset for a register's software version text (empty when it did not answer):
// "E0101000111" below version number 177, else "A01100000000".
std::string FixedPresetCommand(const std::string& sSoftwareVersion);

// The re-preset of a preset kept in the "E" (11) or "A" (12) format: the old volume, the
// volume raised by 50.0 ("E") or 10000.0 ("A"), both as the box shows them, and the command.
// fits is false when the new volume needs more digits than the volume field holds.
struct RePreset {
    std::string oldText;
    std::string newText;
    std::string command;
    bool fits = true;
};
RePreset RePresetOf(const std::string& sLastPreset);

// The host-mode command for a typed product code ("E", the code rounded to two digits,
// "00000001"), or the message that refuses the answer.
struct HostModeCommand {
    std::string command;
    std::string refusal;
};
HostModeCommand HostModeCommandFor(const std::optional<std::string>& sTyped);
