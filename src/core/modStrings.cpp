/*
 * Pads, splits, cleans, tests and converts byte strings for the rest of the program. Widths and
 * positions count bytes, and bad input gives an empty, zero or false result rather than an
 * exception of its own. Most helpers return a new string and leave their argument alone; GetToken
 * instead consumes its source, so a caller can loop until that is empty.
 */
#include "core/modStrings.h"

#include <cctype>

std::string PadString(const std::string& value, int width, bool leftFill)
{
    if (width <= 0)
        return {};
    size_t w = size_t(width);
    // Text that is too long loses its right end, even with leftFill: "12345" at width 3 gives
    // "123".
    if (value.size() >= w)
        return value.substr(0, w);
    std::string fill(w - value.size(), ' ');
    return leftFill ? fill + value : value + fill;
}

std::string PadString(long long value, int width, bool leftFill)
{
    return PadString(std::to_string(value), width, leftFill);
}

std::string PadWithZeros(const std::string& value, int width)
{
    if (width <= 0)
        return {};
    size_t w = size_t(width);
    if (value.size() >= w)
        return value.substr(0, w);
    return std::string(w - value.size(), '0') + value;
}

std::string PadWithZeros(long long value, int width) { return PadWithZeros(std::to_string(value), width); }

// Cuts the text before the first delimiter out of source, together with that delimiter. Taking
// tokens from "a,,b" until source is empty gives "a", "" and "b"; "a," gives just "a", as nothing
// is left after its delimiter.
std::string GetToken(std::string& source, char delimiter)
{
    size_t p = source.find(delimiter);
    if (p == std::string::npos) {
        std::string all;
        // Leaves source empty, which ends a caller's loop.
        all.swap(source);
        return all;
    }
    std::string token = source.substr(0, p);
    source.erase(0, p + 1);
    return token;
}

std::string RemoveString(const std::string& text, const std::string& remove)
{
    // Empty text is found at every position and erases nothing, so the loop below would not end.
    if (remove.empty())
        return text;
    std::string out = text;
    size_t from = 0;
    // Removing "ab" from "aabb" cuts at 1 and leaves "ab"; the search steps back to 0, finds the
    // joined pair and leaves "".
    for (size_t p; (p = out.find(remove, from)) != std::string::npos;) {
        out.erase(p, remove.size());
        // The join can form a new occurrence that starts up to len-1 characters before the cut.
        from = p >= remove.size() - 1 ? p - (remove.size() - 1) : 0;
    }
    return out;
}

std::string ReplaceChar(const std::string& text, char ch, const std::string& replacement)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ch)
            out += replacement;
        else
            out.push_back(c);
    }
    return out;
}

// Accepts blanks, a sign, digits with at most one point, an exponent and blanks, in that order; i
// moves through the text and must reach its end. A blank between sign and digits fails.
bool IsNumericText(const std::string& text)
{
    size_t i = 0, n = text.size();
    auto digits = [&] {
        size_t start = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - start;
    };
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissa = digits();
    if (i < n && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (mantissa == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (digits() == 0)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    return i == n;
}

bool HasMaxDecimals(const std::string& text, int selLength, int decimals)
{
    size_t p = text.find('.');
    if (p == std::string::npos)
        return false;
    long after = long(text.size() - p - 1);
    // The selection is subtracted because typing replaces it: "3.14" with a limit of 2 is full
    // with nothing selected (2 >= 2), but not with one character selected (1 >= 2 is false).
    return after - selLength >= decimals;
}

std::string UpperCase1252(std::string s)
{
    for (char& ch : s) {
        // Plain char may be signed, and bytes from 0x80 up would then fail the comparisons below.
        const auto c = static_cast<unsigned char>(ch);
        // 0xF7 is the division sign, which sits among the lower-case letters but has no upper
        // case.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return s;
}

std::string AsciiLower(std::string s)
{
    for (char& ch : s) {
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    }
    return s;
}

// Gathers the longest plain decimal number and converts that. Exponents are not read, so "1e5"
// gives 1, and a second point ends the number, so "1.2.3" gives 1.2.
double Val(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            number += c;
        else if (c == '.' && !point) {
            point = true;
            number += c;
        } else
            break;
    }
    // stod throws when no digit was gathered ("", "-", ".") and when the number is out of range;
    // both give 0.
    try {
        return std::stod(number);
    } catch (...) {
        return 0.0;
    }
}

std::string Trim(const std::string& text)
{
    // Blanks alone count here; tabs and line ends stay.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::int32_t HexToLong(const std::string& strHexValue)
{
    // Unsigned, so that shifting digits out at the top is well defined.
    std::uint32_t value = 0;
    for (char c : strHexValue) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            break;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
}
