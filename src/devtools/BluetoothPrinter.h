#pragma once
// The Bluetooth printer test of the console's "Printers" tab ("FT RT43-BT", Command67): wake,
// set-up, status with bounded polling and retries, then a short test print. Standard C++ only.
#include <functional>
#include <optional>
#include <string>

#include "devtools/ConsoleLine.h"

class Prompts;

// The requests as hex texts for the console's hex box: wake 1B 4B 01, set-up 1B 48 0A 00,
// status 1B 1B 02 1B 7B 53 54 3F 7D 1B 1B 01.
std::string BtPrinterWakeRequest();
std::string BtPrinterSetupRequest();
std::string BtPrinterStatusRequest();
// The ruler, "1. THIS IS A TEST", "2. " and four empty lines, each ending in CR alone.
ConsoleScript BtPrinterTestPrint();

// The printer's 38-character status text.
struct BtPrinterStatus {
    bool leverUp = false;   // character 15 is "U"
    bool noPaper = false;   // character 19 is "N"
};
// nullopt unless the text is exactly 38 characters.
std::optional<BtPrinterStatus> ParseBtPrinterStatus(const std::string& text);

enum class BtPrinterOutcome { Printed, NoAnswer, LeverUp, NoPaper };

constexpr const char* kBtCheckPrinter = "Check Printer + Connection .. turn on and wait 5 seconds after 2nd beep";
constexpr const char* kBtLeverUp = "Printer Paper Lever is Up, Close It to Continue!!";
constexpr const char* kBtNoPaper = "Printer Has No Paper, Add Paper to Continue!!";

// Sends a hex text through the console's hex box and its send button (the text stays in the box).
using HexSend = std::function<void(const std::string& hexText)>;

// The whole test: the requests go out through hexSend, the test print through the line; the
// boxes go to prompts. The caller holds the receive poll off around it.
BtPrinterOutcome RunBtPrinterTest(ConsoleLine& line, Prompts& prompts, const HexSend& hexSend);
