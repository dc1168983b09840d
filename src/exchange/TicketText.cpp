/*
 * Turns a register's raw ticket reply into the bytes of a text file, and builds and recognises the
 * names of such files. TicketTextFileBytes writes the header block, then passes each piece from
 * TicketReplyLines through CleanTicketLine, which may drop it. Nothing here touches the disk or
 * keeps state; the ticket kind selects the title, the name and the cleaning rules.
 */
#include "exchange/TicketText.h"

#include <algorithm>
#include <cstdio>

#include "core/modStrings.h"

namespace {

bool IsCal(TicketText which) { return which == TicketText::Calibration; }

// "1,234": the byte count with its thousands separators.
std::string Thousands(std::size_t n)
{
    std::string digits = std::to_string(n);
    // Working from the right keeps the positions still to come valid: "1234567" gets a comma at 4,
    // then at 1, giving "1,234,567". The index is signed because it starts at or below 0 for three
    // digits or fewer.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

Path TicketTextFileName(TicketText which, const LocalDateTime& now)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return Path(std::string(IsCal(which) ? "Varnel CalData " : "Varnel ShiftData ") + stamp + ".txt");
}

bool IsTicketTextFileName(const Path& name)
{
    const std::string& candidate = name.Bytes();
    for (TicketText which : {TicketText::Calibration, TicketText::Shift}) {
        // The names' own letters hold no "0": each "0" of the zero date stands for any digit.
        const std::string shape = TicketTextFileName(which, LocalDateTime{0, 0, 0, 0, 0, 0}).Bytes();
        // The sizes are compared first, since std::equal would otherwise read past the end of a
        // shorter shape.
        if (candidate.size() == shape.size() &&
            std::equal(candidate.begin(), candidate.end(), shape.begin(),
                       [](char c, char s) { return s == '0' ? c >= '0' && c <= '9' : c == s; }))
            return true;
    }
    return false;
}

std::vector<std::string> TicketReplyLines(const std::string& sReply)
{
    std::vector<std::string> lines;
    std::string rest = sReply;
    while (!rest.empty())
        lines.push_back(GetToken(rest, '\n'));
    return lines;
}

std::optional<std::string> CleanTicketLine(const std::string& line, TicketText which)
{
    if (line.find_first_not_of(" \r") == std::string::npos)
        return std::nullopt;
    std::string text = line;
    if (UpperCase1252(Trim(text)).starts_with(IsCal(which) ? "JCAL" : "K***"))
        text.erase(0, 1);
    // The limit of 2 lets the end mark match with its CR still behind it. Clearing the text,
    // unlike returning nullopt, keeps an empty line in the file.
    if (Trim(text).size() <= 2 && !text.empty() && text[0] == '|')
        text.clear();

    std::string out;
    for (char ch : text) {
        // Where plain char is signed, code 248 would be negative and be dropped like a control
        // code.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c <= 126) {
            out += ch;
        } else if (c == 248 && IsCal(which)) {
            out += ' ';
        } else if (c > 126) {
            char braced[8];
            std::snprintf(braced, sizeof braced, " {%03u}", unsigned(c));
            out += braced;
        }
    }
    return out;
}

std::string TicketTextFileBytes(TicketText which, const TicketFileFacts& facts, const std::string& sReply)
{
    // The index counts from 0 and the header from 1: index 0 prints as register 1, and -1, no
    // choice, as 0.
    const int registerDigit = facts.registerIndex >= 0 ? facts.registerIndex + 1 : 0;
    std::string file;
    auto line = [&file](const std::string& text) { file += text + CRLF; };
    line(IsCal(which) ? "--== Ostrel Varnel - Dravin Calibration Ticket ==--"
                      : "--== Ostrel Varnel - Dravin Shift Ticket ==--");
    line("Varnel Version .............. : " + facts.programVersion);
    line("Computer Name ............... : " + facts.computerName);
    line("IP Address .................. : " + facts.ipAddress);
    line("Created ..................... : " + GeneralDateTime(facts.created));
    line("Dravin ..................... : Register # " + std::to_string(registerDigit));
    // This counts the reply as received, so it can differ from the size of the cleaned text below.
    line("Bytes ....................... : " + Thousands(sReply.size()));
    line("");
    for (const std::string& raw : TicketReplyLines(sReply))
        if (auto cleaned = CleanTicketLine(raw, which))
            line(*cleaned);
    return file;
}

