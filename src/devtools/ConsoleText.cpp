/*
 * Turns bytes into the console's display lines and typed text into bytes to send, keeping no state
 * between calls. A text is first cut into chunks; each chunk then becomes a DEC, a HEX and a TXT
 * line whose cells are all four columns wide, so the three readings of a byte stand under each
 * other. The running receive total belongs to the caller, who passes it in and stores the result.
 */
#include "devtools/ConsoleText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Bcd.h"
#include "core/PathText.h"
#include "core/modStrings.h"

// 60 bytes give chunks of 25, 25 and 10, as substr stops at the end of the text by itself. An
// empty text gives no chunks, so callers may look at the first byte of each one.
std::vector<std::string> ConsoleChunks(const std::string& text)
{
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < text.size(); at += kConsoleChunk)
        chunks.push_back(text.substr(at, kConsoleChunk));
    return chunks;
}

namespace {

std::string EachByte(const char* prefix, const std::string& chunk, const char* format)
{
    std::string line = prefix;
    char buf[8];
    // Taken as unsigned char, byte E9 prints as 233; a signed char would widen to a ten-digit
    // number that buf cuts off.
    for (unsigned char c : chunk) {
        std::snprintf(buf, sizeof buf, format, unsigned(c));
        line += buf;
    }
    return line;
}

} // namespace

std::string DecLine(const std::string& chunk) { return EachByte("DEC: ", chunk, "%03u "); }

std::string HexLine(const std::string& chunk) { return EachByte("HEX: ", chunk, "%3X "); }

std::string TxtLine(const std::string& chunk)
{
    std::string line = "TXT: ";
    for (unsigned char c : chunk) {
        if (c >= 32 && c <= 126) {
            line += "  ";
            line += char(c);
            line += ' ';
        } else {
            line += " ** ";
        }
    }
    return line;
}

std::array<std::string, 4> DumpLines(const std::string& chunk)
{
    return {DecLine(chunk), HexLine(chunk), TxtLine(chunk), std::string()};
}

std::string TxLine(std::size_t length, bool sent)
{
    return "TX: " + std::to_string(length) + " bytes" + (sent ? " sent" : "");
}

std::string RxLine(std::size_t length, long total)
{
    return "RX: " + std::to_string(length) + " bytes;   " + std::to_string(total) + " total";
}

long AddToRxTotal(long total, std::size_t length)
{
    // 29990 plus 25 is 30015, which gives 0 and not the 15 left over; exactly 30000 still stands.
    total += static_cast<long>(length);
    return total > kRxTotalLimit ? 0 : total;
}

std::vector<std::string> JReplyLines(const Services& s, const std::string& chunk)
{
    if (chunk.empty() || chunk.size() > 5)
        return {};
    const auto status = static_cast<unsigned char>(chunk[0]);
    std::string bits;
    // Highest bit first: 85 hex reads 10000101.
    for (int bit = 7; bit >= 0; --bit)
        bits += (status >> bit) & 1 ? '1' : '0';
    std::vector<std::string> lines{bits};
    if (chunk.size() == 5)
        lines.push_back(CurrentVolumeFromHexBytesToDecimalString(s, chunk.substr(1)));
    return lines;
}

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

std::vector<std::string> BlankSeparated(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string rest = text;
    while (!rest.empty()) {
        // The loop ends only because GetToken takes each token off rest. Blanks in a row give
        // empty tokens, which are dropped.
        std::string token = GetToken(rest, ' ');
        if (!token.empty())
            tokens.push_back(token);
    }
    return tokens;
}

} // namespace

HexTextBytes HexTextToBytes(const std::string& hexText)
{
    const std::vector<std::string> tokens = BlankSeparated(UpperCase1252(hexText));
    HexTextBytes result;
    // The whole text is checked before anything is converted: a bad token sends nothing.
    for (const std::string& token : tokens)
        if (token.size() > 2 || !std::all_of(token.begin(), token.end(), IsHexDigit)) {
            result.invalidToken = token;
            return result;
        }
    // Every token has at most two digits by now, so its value is at most FF and fits one byte.
    for (const std::string& token : tokens)
        result.bytes += static_cast<char>(HexToLong(token));
    return result;
}

std::string InvalidHexByteMessage(const std::string& token) { return "Error: Invalid Hex Byte in string: " + token; }

std::string PadWith0s(const std::string& vToPad, long lFixedLength, bool bPrePad)
{
    if (lFixedLength <= 0)
        return {};
    const auto width = static_cast<std::size_t>(lFixedLength);
    // A longer text keeps its front: 12345 at width 3 gives 123. Returning here also keeps the
    // subtraction below from wrapping around.
    if (vToPad.size() >= width)
        return vToPad.substr(0, width);
    const std::string fill(width - vToPad.size(), '0');
    return bPrePad ? fill + vToPad : vToPad + fill;
}

std::string PadWith0s(long long vToPad, long lFixedLength, bool bPrePad)
{
    return PadWith0s(std::to_string(vToPad), lFixedLength, bPrePad);
}

std::string ReturnASCIIFirstCharOnly(const std::string& charin) { return charin.substr(0, 1); }

std::string SendCharsBytes(const std::string& typed, bool controlChar, bool prependEsc)
{
    if (typed.size() != 1)
        return typed;
    const auto c = static_cast<unsigned char>(typed[0]);
    // The control form wins when both options are set: J (74) becomes 10, a line feed.
    if (controlChar)
        return c >= 64 ? std::string(1, static_cast<char>(c - 64)) : typed;
    if (prependEsc)
        return "\x1B" + typed;
    return typed;
}

std::string LoopbackTestText(const std::function<double()>& random01)
{
    std::string text;
    for (int i = 0; i < 10; ++i) {
        // Rounding lets both end codes come up: 0.5 gives 79, an O, and 0.999 gives 125.9, so 126.
        // The clamp acts only when random01 leaves its range.
        const double code = std::nearbyint(random01() * 94 + 32);
        text += static_cast<char>(std::clamp(static_cast<int>(code), 32, 126));
    }
    return text + CRLF;
}

PortListText ListPorts(const std::vector<Path>& devices, const std::function<Path(int)>& deviceOfPortNumber)
{
    PortListText list;
    if (devices.empty())
        return list;
    std::vector<bool> numbered(devices.size(), false);
    // The port number leads the search, so a device reached by several numbers is listed once for
    // each; the break gives a number to the first matching device only.
    for (int n = kHighestScannedPort; n >= 1; --n) {
        const Path device = deviceOfPortNumber(n);
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (devices[i] == device) {
                list.names.push_back("COM" + std::to_string(n));
                numbered[i] = true;
                break;
            }
    }
    std::vector<std::string> unnumbered;
    for (std::size_t i = 0; i < devices.size(); ++i)
        if (!numbered[i])
            unnumbered.push_back(PathText(devices[i].Name()));
    // Sorted as plain text, so ttyUSB10 comes before ttyUSB2.
    std::sort(unnumbered.begin(), unnumbered.end());
    list.names.insert(list.names.end(), unnumbered.begin(), unnumbered.end());
    for (const std::string& name : list.names)
        list.text += name + " ";
    return list;
}
