#pragma once
// The 50 printable lines of a delivery ticket, in print order, and which of them are fixed.
#include <array>
#include <string>
#include <string_view>

// "Y": always printed and kept selected in lstTicketLines; "N": optional, its flag is stored.
inline constexpr std::string_view FixedTicketLineMask =
    "YYYYYYYYYYNNYNYNYYNYYNYYNYNYYYYYYNYNYYYNYYNNNNYYYY";

// Index 1..50 hold the 25-character names once InitTicketLineNames has run; index 0 stays empty.
extern std::array<std::string, 51> gsTicketLineNames;

// The fixed name of ticket line n (1..50), available before InitTicketLineNames.
std::string_view TicketLineName(int n);

// Fills gsTicketLineNames, builds the settings-file name again and writes the start line
// to the log file.
struct Services;
void InitTicketLineNames(const Services& s);
