#include "core/Bcd.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <algorithm>

#include "core/Platform.h"
#include "core/modLogging.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Bcd(char d1, char d2)
{
    return static_cast<char>(((d1 - '0') << 4) | (d2 - '0'));
}

// The byte's two hex digits read as a decimal number; nullopt when a half is above 9.
std::optional<std::string> TwoDigitReading(unsigned char b)
{
    const int hi = b >> 4, lo = b & 0x0F;
    if (hi > 9 || lo > 9)
        return std::nullopt;
    return std::string{static_cast<char>('0' + hi), static_cast<char>('0' + lo)};
}

// Damaged bytes read as kNotBcdDigits so the text keeps its width but is no number; missing
// bytes as "00".
std::string Reading(const std::string& bytes, std::size_t i)
{
    if (i >= bytes.size())
        return "00";
    return TwoDigitReading(static_cast<unsigned char>(bytes[i])).value_or(kNotBcdDigits);
}

// value * 10^decimals rounded half away from zero, written with `digits` digits.
std::string FixedDigits(double value, int decimals, int digits)
{
    const auto scaled = std::llround(value * std::pow(10.0, decimals));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", digits, static_cast<long long>(scaled));
    return buf;
}

// A well-formed number beyond a double's range, as the standard conversions give it: an
// infinity with its sign when its magnitude is too large, a zero when too small.
double OutOfRangeValue(const std::string& number)
{
    std::size_t i = 0;
    const bool negative = number[i] == '-';
    if (number[i] == '-' || number[i] == '+')
        ++i;
    // Decimal exponent of the first significant digit, from the mantissa's digits ...
    long long intDigits = 0, fractionZeros = 0;
    bool point = false, significant = false;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            point = true;
        } else if (!point && (significant || c != '0')) {
            significant = true;
            ++intDigits;
        } else if (point && !significant) {
            if (c == '0')
                ++fractionZeros;
            else
                significant = true;
        }
    }
    long long magnitude = intDigits > 0 ? intDigits - 1 : -(fractionZeros + 1);
    // ... plus the written exponent, held within bounds that keep the sum exact.
    if (i < number.size()) {
        ++i;
        const bool negativeExponent = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;
        long long exponent = 0;
        for (; i < number.size(); ++i)
            exponent = std::min<long long>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
        magnitude += negativeExponent ? -exponent : exponent;
    }
    const double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace

std::optional<double> TextToDouble(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    if (b < e && text[b] == '+')
        ++b;
    if (b == e)
        return std::nullopt;
    // Digits, sign, point and exponent only: no "inf", "nan" or hex forms.
    bool digit = false;
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E')
            return std::nullopt;
    }
    if (!digit)
        return std::nullopt;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    if (ptr != text.data() + e)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        return OutOfRangeValue(text.substr(b, e - b));
    if (ec != std::errc{})
        return std::nullopt;
    return v;
}

std::string CalFactorToBCD(double& dCalFactor)
{
    if (!(dCalFactor >= 0.0 && dCalFactor <= 1.9999))
        dCalFactor = 1.0;
    const std::string d = FixedDigits(dCalFactor, 4, 6);   // I1 I2 F1 F2 F3 F4
    return {Bcd(d[0], d[1]), Bcd(d[4], d[5]), Bcd(d[2], d[3])};
}

std::optional<std::string> CalFactorTextToBCD(const std::string& sCalFactor)
{
    auto v = TextToDouble(sCalFactor);
    if (!v)
        return std::nullopt;
    return CalFactorToBCD(*v);
}

std::string CalFactorFromBCD(const std::string& bytes)
{
    return Reading(bytes, 0) + "." + Reading(bytes, 2) + Reading(bytes, 1);
}

std::string DwellToBCD(double& dDwell)
{
    if (!(dDwell >= 0.0 && dDwell <= 999.9))
        dDwell = 1.0;
    const std::string d = FixedDigits(dDwell, 1, 4);   // D1 D2 D3 T
    return {Bcd(d[2], d[3]), Bcd(d[0], d[1])};
}

std::optional<std::string> DwellTextToBCD(const std::string& sDwell)
{
    auto v = TextToDouble(sDwell);
    if (!v)
        return std::nullopt;
    return DwellToBCD(*v);
}

std::string DwellFromBCD(const std::string& bytes)
{
    const std::string low = Reading(bytes, 0);
    return Reading(bytes, 1) + low[0] + "." + low[1];
}

std::string TotalizerToBCD(double& dTotalizer)
{
    if (!(dTotalizer >= 0.1 && dTotalizer <= 99999999999.9))
        dTotalizer = 0.0;
    const std::string d = FixedDigits(dTotalizer, 1, 12);   // D1..D11 T
    std::string out;
    for (int i = 5; i >= 0; --i)
        out += Bcd(d[2 * i], d[2 * i + 1]);
    return out;
}

std::optional<std::string> CompTableTextToByte(const std::string& sTable, OutputSink& out)
{
    const auto v = TextToDouble(sTable);
    if (!v || std::fabs(*v) > 1e9)
        return std::nullopt;
    // Whole number as the program's integer conversion gives it: halves to even.
    const auto n = static_cast<long long>(std::nearbyint(*v));
    if (n < 0 || n > 9) {
        out.Output("UPDATE THIS VARNEL FOR HIGHER TABLE NUMBERS: " + std::to_string(n) + " " + std::string(42, '-'),
                   0);
        return std::string(1, '\0');
    }
    return std::string(1, static_cast<char>(n));
}

std::string CompTableFromByte(unsigned char byte)
{
    return std::to_string(static_cast<int>(byte)).substr(0, 1);
}

std::string CurrentVolumeFromHexBytesToDecimalString(const Services& s, const std::string& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == 3)
            text += '.';
        std::optional<std::string> r;
        if (i < bytes.size())
            r = TwoDigitReading(static_cast<unsigned char>(bytes[i]));
        if (!r)
            ShowErrorInfo(s, "CurrentVolumeFromHexBytesToDecimalString()", Error{13, "Type mismatch"});
        text += r.value_or("00");
    }
    return text;
}
