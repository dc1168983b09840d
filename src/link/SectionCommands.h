#pragma once
// The configuration sections as register commands: each is the command letter followed by the
// section's data at its fixed widths, built from the configuration being edited. The `yield`
// callback (may be empty) is called where the window is to process its messages meanwhile.
#include <array>
#include <functional>
#include <string>

#include "core/VarnelData.h"

class OutputSink;

// "S" and 600 bytes: calibration factors, "000", dwell factors, "00", table numbers, "0" (a table
// number outside 0..9 goes as 0 with its line in the traffic log `out`).
std::string CalibrationCommand(const VarnelData& d, OutputSink& out);
// "F" and 189 bytes: nine amounts of six digits without their point, then nine labels of 15.
std::string FeesAndLabelsCommand(const VarnelData& d, const Yield& yield = {});
// "H" and ten lines of 25, "B" and four lines of 25. With a data block version above 2 a line
// that is not printed goes as 0x00 and 24 blanks.
std::string TicketHeaderCommand(const VarnelData& d, long dataBlockVersion, const Yield& yield = {});
std::string TicketFooterCommand(const VarnelData& d, long dataBlockVersion, const Yield& yield = {});
// The 15 optional ticket lines ("N" in FixedTicketLineMask), in ticket order: 11, 12, 14 ... 46.
std::array<int, 15> OptionalTicketLines();
// "a" and one byte per optional ticket line: 0x00 printed, 0x01 not.
std::string TicketConfigurationCommand(const VarnelData& d);
// "L" and 99 labels of 25.
std::string ProductLabelsCommand(const VarnelData& d, const Yield& yield = {});
// Keeps every product's ExtraLineCount within 0..100, in the model itself.
void ClampExtraLineCounts(VarnelData& d);
// "b" and per product two bytes: ExtraLineStart + 32 and ExtraLineCount + 32.
std::string ExtraLineFlagsCommand(const VarnelData& d, const Yield& yield = {});
// "c" and 100 description lines of 25 (blank past the end of the list).
std::string ExtraLinesCommand(const VarnelData& d, const Yield& yield = {});
// "M" and 99 MoneyStrings of 32.
std::string PricingCommand(const VarnelData& d, const Yield& yield = {});
// "h", the two tax labels of 16 and "Y" (tax 1 is taxed by tax 2) or "N".
std::string TaxLabelsCommand(const VarnelData& d);
