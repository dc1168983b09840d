/*
 * Asks a register for its temperature and turns the four hexadecimal digits of the answer into
 * console lines. A wait that fails hands on an empty reply, so its own message is followed by the
 * line for too little data.
 */
#include "devtools/Temperature.h"

#include <cmath>
#include <cstdio>

#include "devtools/PortLine.h"

namespace {

std::optional<long> FourHexDigits(const std::string& s)
{
    // Characters after the fourth are ignored, so "2908" and "2908xyz" give the same value.
    if (s.size() < 4)
        return std::nullopt;
    long v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        v = v * 16 + digit;
    }
    return v;
}

// Up to 2 seconds for at least 4 characters; fewer stay waiting for the receive poll.
std::string WaitForResponseText(PortLine& line)
{
    if (!line.WaitForBytes(4, 2000)) {
        line.Log("INVALID RESPONSE DETECTED: " + std::to_string(line.Waiting()) + " BYTES");
        return {};
    }
    // The wait ends as soon as four bytes are there; the pause lets later ones arrive before
    // everything waiting is read.
    line.Pause(10);
    line.Yield();
    const std::string reply = line.ReadWaiting();
    line.Log("RESPONSE:");
    line.Dump(reply);
    return reply;
}

} // namespace

std::optional<double> TemperatureFromReply(const std::string& sReply)
{
    const auto v = FourHexDigits(sReply);
    if (!v)
        return std::nullopt;
    // One operation at a time in double, halves to even, as the register's tools have always
    // rounded; adding 0.0 turns a rounded -0 into 0.
    double t = static_cast<double>(*v) / 32;
    // Reply "2908" is 10504: divided by 32 it is 328.25, then 72.25, 72.3 and 723, and the result
    // is 72.3.
    t -= 256;
    t += 0.05;
    t *= 10;
    return std::nearbyint(t) / 10 + 0.0;
}

std::vector<std::string> TemperatureLines(const std::string& sReply)
{
    if (sReply.size() < 4)
        return {"Not enough data to parse.."};
    const auto v = FourHexDigits(sReply);
    if (!v)
        return {"Reply is not a hex number.."};
    char temp[32];
    // The optional can be read unchecked, because the same reply has just passed FourHexDigits.
    std::snprintf(temp, sizeof temp, "%.1f", *TemperatureFromReply(sReply));
    return {"long = " + std::to_string(*v), "double = " + std::to_string(*v),
            "HEX of " + sReply + " is a temp of " + temp};
}

void QueryTemperature(PortLine& line)
{
    line.Send("A");
    for (const auto& text : TemperatureLines(WaitForResponseText(line)))
        line.Log(text);
}
