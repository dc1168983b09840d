/*
 * Converts between box text and numbers for fixed-width fields. Formatting works on a whole number
 * of the smallest decimal unit, and a value that does not fit comes back longer than the pattern,
 * so callers must compare lengths.
 */
#include "workspace/FieldFormat.h"

#include <cmath>

#include "core/Bcd.h"
#include "core/modStrings.h"

std::optional<double> NumericValue(const std::string& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    return TextToDouble(text);
}

std::string FormatToPattern(double value, std::string_view pattern)
{
    const std::size_t point = pattern.find('.');
    const int intDigits = static_cast<int>(point == std::string_view::npos ? pattern.size() : point);
    const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    const double scale = std::pow(10.0, decimals);
    // Beyond what any box holds: longer than every pattern, so it never fits.
    if (!std::isfinite(value) || std::fabs(value) * scale >= 1e15)
        return std::string(pattern.size() + 1, '#');
    // Rounding before the split lets a carry reach the integer part: 1.99996 in "00.0000" becomes
    // 20000 units, hence "02.0000".
    const long long scaled = std::llround(std::fabs(value) * scale);
    const long long unit = std::llround(scale);
    std::string whole = std::to_string(scaled / unit);
    if (whole.size() < static_cast<std::size_t>(intDigits))
        whole.insert(0, static_cast<std::size_t>(intDigits) - whole.size(), '0');
    // A negative value that rounds to zero loses its sign, so -0.001 in "0000.00" gives "0000.00".
    std::string text = (scaled != 0 && value < 0 ? "-" : "") + whole;
    if (decimals > 0)
        text += "." + PadWithZeros(std::to_string(scaled % unit), decimals);
    return text;
}

std::string NumberRefusedText(const std::string& boxName, double maxValue, std::string_view pattern)
{
    return boxName + " not saved: enter a number from " + FormatToPattern(0, pattern) + " to " +
           FormatToPattern(maxValue, pattern) + ".";
}

std::string RTrim(const std::string& text)
{
    // Only spaces count as blanks; an empty or all-blank text gives npos and returns empty.
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}
