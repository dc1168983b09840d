#pragma once
// The 50 printable lines of a delivery ticket, in print order, and which of them are fixed.
#include <string>
#include <string_view>

// "Y": always printed and kept selected in lstTicketLines; "N": optional, its flag is stored.
inline constexpr std::string_view FixedTicketLineMask =
    "YYYYYYYYYYNNYNYNYYNYYNYYNYNYYYYYYNYNYYYNYYNNNNYYYY";

// The fixed 25-character name of ticket line n (1..50); empty for any other n.
std::string_view TicketLineName(int n);

// Builds the settings-file name again and writes the start line to the log file.
struct Services;
void InitTicketLineNames(const Services& s);
