/*
 * Converts the flat calibration vector into list lines and editor rows, and checks an edited row
 * before turning it back into four values. Point p uses elements 4p+1 to 4p+4, read through
 * MpcValue so that a short vector reads as zeros. An edit goes from MpcRowFromValues through
 * MpcColumnErrors and MpcRowError to MpcValuesFromRow, which expects a row without errors. The
 * factor check and the conversion share ParseFactor, so they agree on what counts as a number.
 */
#include "workspace/MpcData.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/modStrings.h"

namespace {

// Zero-filled on the left to at least width; a longer number keeps every digit.
std::string Digits(int value, int width)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

std::string Hex2(int value)
{
    char buf[16];
    // %X takes an unsigned, hence the cast; even eight hex digits and the terminator fit the 16
    // characters.
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value));
    return buf;
}

// A factor in plain decimal notation: optional sign, digits, optional point and digits, at least
// one digit, nothing else.
struct FactorText {
    bool negative = false;
    std::string whole;
    std::string decimals;
};

std::optional<FactorText> ParseFactor(const std::string& text)
{
    FactorText f;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        f.negative = text[i++] == '-';
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < text.size() && isDigit(text[i]))
        f.whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            f.decimals += text[i++];
    }
    // Stopping short of the end means a foreign character: 0.5x halts at x and is refused. Both 5.
    // and .5 pass, because one side has digits.
    if (i != text.size() || (f.whole.empty() && f.decimals.empty()))
        return std::nullopt;
    return f;
}

double ValueOf(const FactorText& f)
{
    // from_chars accepts no plus sign, so the number is rebuilt unsigned with 0 for a missing
    // side: .5 is read as 0.5. It also ignores the locale, which keeps the point as the decimal
    // mark.
    const std::string digits = (f.whole.empty() ? "0" : f.whole) + "." + (f.decimals.empty() ? "0" : f.decimals);
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return f.negative ? -v : v;
}

std::string FlowRateError(const std::string& s)
{
    if (s.empty())
        return "Blank Flow Rate";
    if (s.size() > 2)
        return "FlowRate >2Digits";
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return "Flow Rate Not Hex";
    return {};
}

std::string DirectionError(const std::string& s)
{
    if (s.size() != 1)
        return "Invalid Direction";
    if (s != "+" && s != "-")
        return "Unknown Direction";
    return {};
}

// Besides the range, a factor must be a whole number text with at most four decimals: a text that
// is no number, or has something after its number, must not pass as 0 or as that number.
std::string FactorError(const std::string& s)
{
    if (s.empty() || s.size() > 6)
        return "Invalid Factor";
    const std::optional<FactorText> f = ParseFactor(s);
    if (!f)
        return "Invalid Factor";
    const double v = ValueOf(*f);
    if (v < 0 || v > 0.9999)
        return "Factor out of Range";
    // Catches texts without a leading zero, such as .45071, which fits six characters but has five
    // decimals.
    if (f->decimals.size() > 4)
        return "Invalid Factor";
    return {};
}

} // namespace

int MpcValue(const std::vector<int>& aMPC, int k)
{
    return k >= 0 && k < static_cast<int>(aMPC.size()) ? aMPC[k] : 0;
}

std::string MpcListLine(const std::vector<int>& aMPC, int p)
{
    // For point 3, k is 12: elements 13 to 16 holding 26, 1, 7 and 45 give 03: 1A +0.4507, the
    // high pair coming from the last element.
    const int k = 4 * p;
    return PadWithZeros(p, 2) + ": " + Hex2(MpcValue(aMPC, k + 1)) + " " + (MpcValue(aMPC, k + 2) ? "+" : "-") +
           "0." + Digits(MpcValue(aMPC, k + 4), 2) + Digits(MpcValue(aMPC, k + 3), 2);
}

std::vector<std::string> MpcListLines(const std::vector<int>& aMPC)
{
    std::vector<std::string> lines;
    for (int p = 0; p < kMpcPoints; ++p)
        lines.push_back(MpcListLine(aMPC, p));
    return lines;
}

MpcRowText MpcRowFromValues(const std::vector<int>& aMPC, int p)
{
    const int k = 4 * p;
    return {Hex2(MpcValue(aMPC, k + 1)), MpcValue(aMPC, k + 2) ? "+" : "-",
            "0." + Digits(MpcValue(aMPC, k + 4) * 100 + MpcValue(aMPC, k + 3), 4)};
}

std::array<std::string, 3> MpcColumnErrors(const MpcRowText& row)
{
    return {FlowRateError(row.flowRate), DirectionError(row.direction), FactorError(row.factor)};
}

std::string MpcRowError(const std::array<std::string, 3>& columnErrors)
{
    std::string error;
    for (const std::string& e : columnErrors)
        if (!e.empty())
            error = e;
    return error;
}

std::array<int, 4> MpcValuesFromRow(const MpcRowText& row)
{
    int tenThousandths = 0;
    if (const std::optional<FactorText> f = ParseFactor(row.factor); f && FactorError(row.factor).empty()) {
        std::string decimals = f->decimals;
        // Zeros on the right keep the place value: 0.45 becomes 4500, stored as low pair 0 and
        // high pair 45. The whole part can be dropped, since FactorError passes nothing above
        // 0.9999.
        decimals.resize(4, '0');
        tenThousandths = std::stoi(decimals);
    }
    return {HexToLong(row.flowRate), row.direction == "+" ? 1 : 0, tenThousandths % 100, tenThousandths / 100};
}

