#pragma once
// The "Get HHHH Temp" query: a register answers "A" with four hexadecimal digits, 32 counts to
// the degree from -256.
#include <optional>
#include <string>
#include <vector>

class PortLine;

// The temperature of a reply that begins with four hexadecimal digits (either case), to one
// decimal; nullopt for any other reply.
std::optional<double> TemperatureFromReply(const std::string& sReply);

// The console lines for a reply: "long = ", "double = " and "HEX of ... is a temp of ...", or
// "Not enough data to parse.." (fewer than four characters) or "Reply is not a hex number.." alone.
std::vector<std::string> TemperatureLines(const std::string& sReply);

// Sends "A", reads the reply as the console's generic reader does (up to 2 seconds for four
// characters, "RESPONSE:" and its dump) and writes the reply's lines. The caller refuses a
// second query while one waits.
void QueryTemperature(PortLine& line);
