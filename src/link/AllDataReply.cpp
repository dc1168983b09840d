/*
 * Cuts a fixed-position register reply into an AllDataReply, repairing bad prices, fee amounts and
 * line numbers on the way. DecodeAllDataReply() first has AllDataReplyWhole() check the echo and
 * the exact length, and the later reads by Text(), Byte() and TicketLine() rely on that check for
 * their bounds. The fields up to the ticket flags sit at the same positions for all versions; from
 * kExtraFlags on, version 147 and later have a wider layout.
 */
#include "link/AllDataReply.h"

#include "core/Defaults.h"
#include "core/modStrings.h"

namespace {

// Positions from 1, the echo at 1.
constexpr std::size_t kPricing = 2, kFeeAmounts = 3202, kFeeLabels = 3256, kProductLabels = 3391, kHeader = 5866,
                      kFooter = 6116, kTicketFlags = 6216, kExtraFlags = 6231, kExtraLines = 6429,
                      kOldExtraLines = 6330;

bool NewLayout(long version) { return version >= 147; }

// NULs in a received text become blanks.
std::string Text(const std::string& reply, std::size_t pos, std::size_t length)
{
    return ReplaceChar(reply.substr(pos - 1, length), '\0', " ");
}

// Without the cast a byte above 127 could come out negative.
int Byte(const std::string& reply, std::size_t pos) { return static_cast<unsigned char>(reply[pos - 1]); }

TicketTextLine TicketLine(const std::string& reply, std::size_t pos, long dataBlockVersion)
{
    const std::string raw = reply.substr(pos - 1, 25);
    if (dataBlockVersion >= 3) {
        // The first byte alone decides: a line of blanks without a leading NUL still counts as
        // printed.
        if (raw[0] == '\0')
            return {std::string(25, ' '), false};
        return {Text(reply, pos, 25), true};
    }
    std::string t = Text(reply, pos, 25);
    return {t, t.find_first_not_of(' ') != std::string::npos};
}

// Start and count of a product's description lines from version 147 on: out of range gives 0,
// a run past line 100 one line, and either at 0 both.
void NewExtraFlags(int start, int count, int& outStart, int& outCount)
{
    if (start > 100 || start < 0)
        start = 0;
    // A start of 98 with 5 lines would reach 102, so one line is kept; with 3 lines it ends at 100
    // and stays.
    if (count > 100 || count < 0)
        count = 0;
    else if (start + count - 1 > 100)
        count = 1;
    if (start == 0 || count == 0)
        start = count = 0;
    outStart = start;
    outCount = count;
}

} // namespace

// The ends follow from the layout: 100 lines of 25 from 6429 end at 8928, nine lines of 25 from
// 6330 at 6554.
std::size_t AllDataEnd(long version) { return NewLayout(version) ? 8928 : 6554; }

bool AllDataReplyWhole(const std::string& reply, long version)
{
    const std::size_t end = AllDataEnd(version);
    return !reply.empty() && reply[0] == 'Z' &&
           (reply.size() == end || (reply.size() == end + 1 && reply[end] == '|'));
}

std::optional<AllDataReply> DecodeAllDataReply(const std::string& reply, long version, long dataBlockVersion)
{
    if (!AllDataReplyWhole(reply, version))
        return std::nullopt;
    AllDataReply r;
    for (std::size_t n = 1; n <= 99; ++n) {
        r.productLabels[n - 1] = Text(reply, kProductLabels + 25 * (n - 1), 25);
        // The record goes in raw, NULs included, because the all-NUL test is made there.
        r.money[n - 1] = ValidifyPriceValues(reply.substr(kPricing - 1 + 32 * (n - 1), 32));
    }
    for (std::size_t n = 1; n <= 9; ++n) {
        std::string a = Text(reply, kFeeAmounts + 6 * (n - 1), 6);
        r.feeAmountText[n - 1] = a;
        if (!IsNumericText(a))
            a = "0000.00";
        // The text "001250" gives "0012.50"; the fallback keeps its value, its own point being
        // dropped and put back.
        r.feeAmounts[n - 1] = a.substr(0, 4) + "." + a.substr(a.size() - 2);
        r.feeLabels[n - 1] = Text(reply, kFeeLabels + 15 * (n - 1), 15);
    }
    for (std::size_t n = 1; n <= 10; ++n)
        r.header[n - 1] = TicketLine(reply, kHeader + 25 * (n - 1), dataBlockVersion);
    for (std::size_t n = 1; n <= 4; ++n)
        r.footer[n - 1] = TicketLine(reply, kFooter + 25 * (n - 1), dataBlockVersion);
    for (std::size_t k = 1; k <= 15; ++k)
        r.optionalLinePrinted[k - 1] = Byte(reply, kTicketFlags + k - 1) == 0;

    if (NewLayout(version)) {
        for (std::size_t n = 1; n <= 99; ++n)
            NewExtraFlags(Byte(reply, kExtraFlags + 2 * (n - 1)) - 32, Byte(reply, kExtraFlags + 2 * (n - 1) + 1) - 32,
                          r.extraLineStart[n - 1], r.extraLineCount[n - 1]);
        for (std::size_t n = 1; n <= 100; ++n)
            r.extraLines[n - 1] = Text(reply, kExtraLines + 25 * (n - 1), 25);
    } else {
        // One line per product, a line number 1 to 9.
        for (std::size_t n = 1; n <= 99; ++n) {
            const int line = Byte(reply, kExtraFlags + n - 1);
            const bool any = line >= 1 && line <= 9;
            r.extraLineStart[n - 1] = any ? line : 0;
            r.extraLineCount[n - 1] = any ? 1 : 0;
        }
        for (std::size_t n = 1; n <= 100; ++n)
            r.extraLines[n - 1] = n <= 9 ? Text(reply, kOldExtraLines + 25 * (n - 1), 25) : std::string(25, ' ');
    }
    return r;
}

std::string ValidifyPriceValues(const std::string& sToCheck)
{
    if (sToCheck.find_first_not_of(' ') == std::string::npos || sToCheck == std::string(32, '\0'))
        return kFactoryMoneyString;
    // Positions from 1: the three rate types and fees taxable.
    std::string s = PadString(sToCheck, 32);
    // These indexes need the padding above: positions 13, 20, 27 and 32 may lie past the end of a
    // shorter record.
    for (std::size_t type : {13, 20, 27})
        if (s[type - 1] != '%' && s[type - 1] != '$')
            s[type - 1] = '%';
    if (s[31] != 'Y' && s[31] != 'N')
        s[31] = 'N';
    return s;
}
