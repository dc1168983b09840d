/*
 * Turns one text into log records and puts each in two lists and the log file. Output first scans
 * the text: printable text is split at CRLF or after 100 characters, while any other byte turns
 * the whole text into hexadecimal lines of 33 bytes. A non-zero type adds stamped header records,
 * which go to the log file only. The message pump runs during the scan and after each record, and
 * at the end both lists move to their last item.
 */
#include "core/TrafficLog.h"

#include <cstdio>

#include "core/modLogging.h"

namespace {

constexpr size_t kLineWidth = 100;   // what one log record keeps of a text
constexpr size_t kDumpBytes = 33;    // bytes per hexadecimal dump line
constexpr size_t kScanYield = 25;
constexpr int kListCap = 1000;

// The US general date-and-time form: 12/17/2026 9:30:05 AM.
std::string GeneralDateTime(const Clock& clock)
{
    LocalDateTime t = clock.Now();
    // Hours 0 and 12 both show as 12: 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, h12, t.minute, t.second,
                  t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::string DumpLine(const std::string& chunk)
{
    std::string line;
    char buf[8];
    for (unsigned char c : chunk) {
        std::snprintf(buf, sizeof buf, "0x%02X ", unsigned(c));
        line += buf;
    }
    return line;
}

} // namespace

std::string TrafficLog::Header(int iType) const
{
    return GeneralDateTime(s_.clock) + (iType == 1 ? " ***  TX: Bytes " : " *** RX: Bytes ");
}

// Text mode unless a byte outside 32..126 appears; CR and LF count as printable here.
bool TrafficLog::NeedsDump(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '\r' && c != '\n' && (c < 32 || c > 126))
            return true;
        if ((i + 1) % kScanYield == 0)
            s_.pump.DoEvents();
    }
    return false;
}

void TrafficLog::AddListItem(LogList& list, const std::string& text)
{
    std::string shown;
    for (unsigned char c : text)
        if (c >= 30 && c <= 126)
            shown.push_back(char(c));
    // A text left with nothing but blanks adds no item, so the " " that Output passes for an empty
    // line reaches the log file but neither list.
    if (shown.find_first_not_of(' ') != std::string::npos)
        list.AddItem(shown);
    list.WidenScroll();
}

void TrafficLog::Output(const std::string& sOutput, int iType)
{
    const bool data = iType != 0;
    auto show = [&](const std::string& line) {
        AddListItem(debug_, line);
        AddListItem(ostrel_, line);
        Log_Error(s_, line);
        s_.pump.DoEvents();
    };

    if (!NeedsDump(sOutput)) {
        const std::string total = std::to_string(sOutput.size());
        size_t pos = 0, counted = 0;
        while (pos < sOutput.size()) {
            std::string line;
            size_t crlf = sOutput.find("\r\n", pos);
            if (crlf != std::string::npos && crlf - pos < kLineWidth) {
                line = crlf == pos ? " " : sOutput.substr(pos, crlf - pos);
                pos = crlf + 2;
            } else {
                line = sOutput.substr(pos, kLineWidth);
                pos += line.size();
            }
            // The range counts characters shown, not line breaks: 250 characters without a break
            // give 1-100, 101-200 and 201-250, while "AB\r\nCD" gives 1-2 and 3-4 of 6.
            size_t first = counted + 1;
            counted += line.size();
            if (data)
                Log_Error(s_, Header(iType) + std::to_string(first) + "-" + std::to_string(counted) + " of " + total);
            show(line);
        }
    } else {
        if (data)
            Log_Error(s_, Header(iType) + std::to_string(sOutput.size()));
        for (size_t pos = 0; pos < sOutput.size(); pos += kDumpBytes)
            show(DumpLine(sOutput.substr(pos, kDumpBytes)));
    }

    // Tested once the whole text is in, so a long text can pass 1000 items first, and its own
    // lines then go too.
    if (debug_.ListCount() > kListCap) {
        debug_.Clear();
        ostrel_.Clear();
    }
    for (LogList* list : {&debug_, &ostrel_})
        if (list->ListCount() > 0)
            list->SelectLast();
}
