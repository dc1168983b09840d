#pragma once
// Receipt-printer command tests of the console's "Printers" tab and the two "Misc" buttons:
// status requests, cuts, margins, logos, test pages, direct or through the switch module.
// None of them reads a reply: the console's receive poll shows what the printer answers.
// Standard C++ only.
#include <optional>
#include <string>
#include <vector>

#include "core/Path.h"

#include "devtools/ConsoleLine.h"

struct Services;

// The fixed buttons of this group on one tab, by control name ("cmdDLEStatus(0)" to
// "cmdDLEStatus(4)", "Command42" ... "Command116" on "Printers", "Command1" and "Command4" on
// "Misc"): every one of them is on that tab's page, and only those. "DM M4TE Sample" (Command117)
// reads a file: M4teSampleScript.
enum class ReceiptPrinterTab { Printers, Misc };
const std::vector<ConsoleButton>& ReceiptPrinterButtons(ReceiptPrinterTab tab);

// "DM M4TE Sample": the lines of the sample ticket file, each with its blanks trimmed, through
// the switch module's printer port, a second apart. The module is left routed to the printer.
ConsoleScript M4teSampleScript(const std::string& fileText);

// The sample ticket file is the setting M4teSampleFile of section "Main".
constexpr const char* kM4teSampleFileKey = "M4teSampleFile";
// The configured file when it exists, else the one the operator picks in a dialog that opens in
// the configured file's folder, else in the documents; nullopt when cancelled.
std::optional<Path> ChooseM4teSampleFile(const Path& configuredPath, const Services& s);
