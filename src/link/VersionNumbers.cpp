/*
 * Reads version texts as numbers in two ways: joinDigits collects digits and skips what lies
 * between, while LeadingNumber takes the number at the front and drops its fraction. The results
 * are not interchangeable: "1.47.03" gives 147 from SoftwareVersionNumber, 1470 from
 * GetDravinVersionNumber and 47 from SoftwareVersionMiddleNumber.
 */
#include "link/VersionNumbers.h"

#include "core/modStrings.h"

#include <cctype>
#include <limits>

#include "link/LinkContext.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Joins the digit characters of text[0, limit), at most maxDigits of them.
long joinDigits(const std::string& text, std::size_t limit, std::size_t maxDigits)
{
    long value = 0;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < text.size() && i < limit && taken < maxDigits; ++i) {
        if (isDigit(text[i])) {
            value = value * 10 + (text[i] - '0');
            ++taken;
        }
    }
    return value;
}

} // namespace

long SoftwareVersionNumber(const std::string& sSoftwareVersion)
{
    return joinDigits(sSoftwareVersion, 5, 5);
}

long GetDravinVersionNumber(const RegisterVersionInfo& version)
{
    // Looks at the first six characters, so "12.3456" gives 12345.
    return joinDigits(version.SoftwareVersion, 6, 6);
}

long ReturnNumbersOnlyFromSoftwareVersionString(const std::string& sVersion)
{
    return joinDigits(sVersion, sVersion.size(), 3);
}

long LeadingNumber(const std::string& text)
{
    const double v = Val(text);
    // A run of digits too long for a long: the nearest long, not an undefined conversion.
    if (v >= 0x1p63)
        return std::numeric_limits<long>::max();
    if (v < -0x1p63)
        return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

long SoftwareVersionMiddleNumber(const RegisterVersionInfo& version)
{
    const std::string& sw = version.SoftwareVersion;
    return sw.size() > 2 ? LeadingNumber(sw.substr(2, 3)) : 0;
}

long DataBlockVersionNumber(const RegisterVersionInfo& version)
{
    return LeadingNumber(version.DataBlockVersion);
}
