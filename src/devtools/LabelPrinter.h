#pragma once
// Label-printer tests of the console's "Printers" tab: a Zebra line test, the stored logo, a
// form feed, a status request, block-character labels and the long font test ("Blast Test").
// Only sends; the receive poll shows what the printer answers. Standard C++ only.
#include <functional>
#include <vector>

#include "devtools/ConsoleLine.h"

// Draws the blanks in front of a random line of the font test: 1 to 10.
using RandomBlanks = std::function<int()>;
// Seeded from the clock, as each run of the font test is.
RandomBlanks ClockSeededBlanks();

// Command118, Command69, Command70, Command72, Command31 and Command28 (the font test draws its
// random lines from `blanks`).
std::vector<ConsoleButton> LabelPrinterButtons(const RandomBlanks& blanks);
