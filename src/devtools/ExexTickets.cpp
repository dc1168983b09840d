/*
 * Produces test tickets for a printer that takes data as "*", a length byte and the bytes
 * themselves. RunExexTicket talks to the device live and waits for an answer after each send,
 * whereas the packet functions put the opening word and the data in one write and return a
 * ConsoleScript for later playing. The remaining functions make plain text, a fixed-length record
 * and a character page as test data.
 */
#include "devtools/ExexTickets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/modStrings.h"

std::string ExexLineFrame(const std::string& line)
{
    // The length must fit one byte, so keep a line within 255: 256 would be counted as 0. "Line #
    // 05" with its line feed has ten bytes and gets the length byte 0A.
    return "*" + std::string(1, static_cast<char>(line.size() & 0xFF)) + line;
}

std::string ExexTestLine(int number)
{
    const std::string digits = std::to_string(number);
    return "Line # " + (digits.size() < 2 ? "0" + digits : digits) + "\n";
}

// The length byte of ten line feeds is itself 0A, so the frame is "*" followed by eleven equal
// bytes.
std::string ExexClosingFrame() { return ExexLineFrame(std::string(10, '\n')); }

int ExexLineCount(const std::string& text)
{
    // Halves go to the even number: "2.5" gives 2 and "0.5" gives 0, no lines. The cap is applied
    // before the conversion, as a double too large for an int has no defined result.
    const double n = std::nearbyint(Val(text));
    return n < 1 ? 0 : static_cast<int>(std::min(n, 32767.0));
}

// Wraps to 1 and not 0, because the lines are numbered from 1.
int NextExexLineNumber(int counter) { return counter >= 32767 ? 1 : counter + 1; }

bool RunExexTicket(ConsoleLine& line, int lines, bool pauseFor295, int answerTimeoutMs)
{
    // The device answers every frame; one that stops answering ends the exchange rather
    // than leaving the console waiting for ever.
    const auto answered = [&] {
        // The time-out is passed on in tens of milliseconds, 2000 as 200; the max keeps at least
        // one for values under 10.
        const LineReply r = line.Wait({1, std::max(1, answerTimeoutMs / 10), 10, 0});
        if (r.arrived) {
            line.Log(r.bytes);
            return true;
        }
        line.Log("NO ANSWER FROM THE PRINTER WITHIN " + std::to_string(answerTimeoutMs) + " ms: EXEX TICKET STOPPED");
        return false;
    };
    line.Send("EXEX");
    line.Yield();
    if (!answered())
        return false;
    // With lines at 0 the loop is skipped and the closing frame follows the opening directly.
    for (int i = 1; i <= lines; ++i) {
        line.Send(ExexLineFrame(ExexTestLine(i)));
        if (!answered())
            return false;
        // The pause comes after the answer, so it is added to the device's own response time.
        if (pauseFor295)
            line.Pause(500);
    }
    line.Send(ExexClosingFrame());
    if (!answered())
        return false;
    line.Send("#");
    return answered();
}

std::string ExexPacket(const std::string& data)
{
    return "EXEX*" + std::string(1, static_cast<char>(data.size() & 0xFF)) + data;
}

std::vector<std::string> ExexPacketListing(const std::string& packet)
{
    std::vector<std::string> lines;
    std::string current;
    int inLine = 0;
    char buf[8];
    for (unsigned char c : packet) {
        // Takes three characters a byte, 0A as " A ", so a full row is 60 wide. The unsigned loop
        // variable keeps bytes from 80 up from being sign-extended into eight digits.
        std::snprintf(buf, sizeof buf, "%2X ", unsigned(c));
        current += buf;
        if (++inLine == 20) {
            lines.push_back(current);
            current.clear();
            inLine = 0;
        }
    }
    // The rest is added even when empty: 40 bytes give two full rows and an empty third.
    lines.push_back(current);
    return lines;
}

ConsoleScript SendEXEXPacket(const std::string& data)
{
    const std::string packet = ExexPacket(data);
    ConsoleScript s;
    // The listing is queued before the send, so the log shows the packet ahead of its effect.
    for (const auto& l : ExexPacketListing(packet))
        s.Log(l);
    return s.Send(packet).Pause(2000);
}

namespace {

const std::string kReset = "\x1B@";
const std::string LF = "\n";

// One ticket line of 35 characters and its line feed.
std::string T(const std::string& text) { return PadString(text, 35) + LF; }

std::string Centered(const std::string& text)
{
    // "*** NOTICE OF DELIVERY ***" has 26 characters: 9 / 2 gives 4 blanks on the left, and the
    // padding supplies 5 on the right. The size test keeps the unsigned subtraction from wrapping
    // on long text.
    const size_t left = text.size() < 35 ? (35 - text.size()) / 2 : 0;
    return T(std::string(left, ' ') + text);
}

// A label with its value right-aligned at the end of the line.
std::string Amount(const std::string& label, const std::string& value)
{
    // The label must be shorter than 35. "GALLONS DELIVERED:" takes 18 and leaves 17 for the
    // value.
    return T(label + PadString(value, int(35 - label.size()), true));
}

} // namespace

std::vector<std::string> SampleTicketBlocks()
{
    // Each block becomes one packet, so it must stay within the 255 bytes its length byte can
    // count. The first has 151: 2 for the reset, four lines of 36 and 5 single characters.
    return {
        kReset + LF + Centered("*** NOTICE OF DELIVERY ***") + LF + Centered("*** INVOICE TO FOLLOW ***") + LF +
            T("NORTHFIELD ENERGY SUPPLY") + T("1200 INDUSTRIAL PARKWAY") + LF + "\r",
        kReset + T("PO BOX 4410") + T("SPRINGDALE, ST 00000") + LF + T("ACCOUNT: 00412876") + T("JORDAN SAMPLE") + LF +
            "\r",
        kReset + T("REFERENCE NUMBER: 000123456") + LF + T("SITE: FARM TANK 2") + T("450 COUNTY ROAD 9") + LF +
            T("PRODUCT: PROPANE") + LF + "\r",
        kReset + Amount("GALLONS DELIVERED:", "14.40") + LF + T("CALL US AT 555-0100") + T("IF YOU HAVE ANY QUESTIONS") +
            LF + T("THANK YOU FOR YOUR PATRONAGE") + LF + LF + "\r",
        kReset + Amount("GALLONS READING START:", "1606.20") + Amount("GALLONS READING FINISH:", "1620.60") + LF +
            T("DRIVER: 17 T. EXAMPLE") + T("TRUCK: 43   METER: 2") + LF + "\r",
        kReset + T("2008/02/01 - 09:39") + LF + "\r",
        kReset + "\x1D\x56\x42\x05" + LF + "\r",
    };
}

ConsoleScript SampleTicketScript()
{
    ConsoleScript s;
    for (const auto& block : SampleTicketBlocks())
        s.Append(SendEXEXPacket(block));
    return s;
}

ConsoleScript SendFakeTicketLines(const std::string& lineEnd, int pauseMs)
{
    static const char* const lines[] = {
        "HEADER LINE 1", "HEADER LINE 2", "HEADER LINE 3", "HEADER LINE 4", " ", "OSTREL FAKE TICKET",
        "DATE: TODAY  TIME: NOW", "DRIVER: FUJITSU", "TRUCK: FP-460", "SAIL# FORECASTLE", "VOLUME START: -112.3 DB",
        "VOLUME FINISH: 275.5 DB", "PRODUCT LABEL LINE", "VOL CORR TO: QUIET", "FOOTER LINE 1", "FOOTER LINE 2",
        "FOOTER LINE 3",
    };
    ConsoleScript s;
    for (const char* l : lines) {
        s.Send(l + lineEnd);
        // At 0 no pause step is queued, so the lines follow one another directly.
        if (pauseMs > 0)
            s.Pause(pauseMs);
    }
    return s;
}

int FakeTicketPauseMs(int selectedOption)
{
    switch (selectedOption) {
    case 1: return 500;
    case 2: return 2000;
    }
    return 0;
}

std::string Record512()
{
    // The pieces must add up to 512: 8 + 59 + 8 + 80 + 23 + 104 + 140 + 66 + 24. A change to one
    // width has to be made good in another.
    std::string r = "11000002";
    r += PadString("JORDAN SAMPLE", 20) + PadString("450 COUNTY ROAD 9", 20) + PadString("SPRINGDALE 00000", 19);
    r += "00000004";
    for (int i = 1; i <= 4; ++i)
        r += "COMMENT LINE " + std::to_string(i) + "......";
    r += "019990C010000P05000030%";
    r += "05000000002" + std::string(93, '0');
    for (int i = 1; i <= 20; ++i)
        r += PadWithZeros(i, 7);
    std::string flags(66, '0');
    // The flags start at position 423, counted from 1, after 422 characters; this sets position
    // 446.
    flags[446 - 423] = '1';
    r += flags;
    r += "ABCDEFGHIJKLMNOPQRSTUVWX";
    return r;
}

ConsoleScript PrintableCharacterPage()
{
    ConsoleScript s;
    // Nine rows of ten cover the codes 33 to 122; the loop below adds 123 to 126, one to a line
    // with its number.
    for (int from = 33; from <= 113; from += 10) {
        std::string line;
        for (int c = from; c < from + 10; ++c)
            line += std::string(1, char(c)) + " ";
        s.Send(PadString(line, 25) + LF).Pause(1750);
    }
    for (int c = 123; c <= 126; ++c)
        s.Send(PadString(std::string(1, char(c)) + std::to_string(c), 25) + LF).Pause(1750);
    return s;
}
