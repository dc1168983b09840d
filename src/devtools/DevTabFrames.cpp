/*
 * Builds command strings by joining a letter with fields of exact width, so a width changed in one
 * field shifts everything after it. The functions keep no state and send nothing; the caller
 * passes the result to the link. The last ones also read input: they take apart a kept preset or a
 * typed product code and return a new command or a refusal.
 */
#include "devtools/DevTabFrames.h"

#include <cmath>

#include "core/Bcd.h"
#include "core/modStrings.h"
#include "link/VersionNumbers.h"

namespace {

std::string Digits(long long v, int width) { return PadWithZeros(v, width); }

std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Pass-through print test

std::string PassThroughProgress(const std::string& sName)
{
    return " Starting " + sName + " " + Repeat('-', 20);
}

std::string PassThroughLine(int n, const LocalDateTime& t)
{
    const std::string stamp = Digits(t.month, 2) + Digits(t.day, 2) + Digits(t.year % 100, 2) + " " +
                              Digits(t.hour, 2) + Digits(t.minute, 2) + Digits(t.second, 2);
    return PadString(std::to_string(n) + " PT Line# " + stamp, 25);
}

std::string PassThroughMessage(const std::string& sPrefix, const std::string& sStatus, const std::string& sSuccess)
{
    std::string rest;
    if (sStatus == "0")
        rest = ": ERROR: Paper Error";
    else if (sStatus == "1")
        rest = ": " + sSuccess;
    else if (sStatus == "2")
        rest = ": ERROR: Printer Error";
    else if (sStatus == "3")
        rest = ": Printer = NO PRINTER";
    else
        rest = ":???, contact OSTREL";
    return sPrefix + ": RETURN=" + sStatus + rest;
}

// ---------------------------------------------------------------------------------------------
// Synthetic data senders

int SingleProductNumber(double r)
{
    // The ends are drawn more often than the rest: 1 collects products of r up to 1.5 and 99 those
    // from 98.5 to 101. For example 0.004 gives 0, raised to 1, and 0.999 gives 101, lowered to
    // 99.
    const int n = static_cast<int>(std::nearbyint(r * 101));
    return n < 1 ? 1 : n > 99 ? 99 : n;
}

std::string SingleProductDescriptionCommand(int iProduct)
{
    // The std::string is needed: a bare literal plus a char would be pointer arithmetic. Product
    // 65 gives "pA".
    return std::string("p") + static_cast<char>(iProduct);
}

std::string QOBsCommand()
{
    std::string s = "f";
    for (int p = 1; p <= 99; ++p)
        s += Digits(10000 + p, 6);
    return s;
}

std::string SampleExtraLineFlagsCommand()
{
    std::string s = "b";
    for (int p = 1; p <= 99; ++p) {
        // Product p's pair starts at offset 2p - 1. The start bytes run from 33 to 131, so the
        // last ones lie above ASCII.
        s += static_cast<char>(32 + p);
        s += static_cast<char>(33);
    }
    return s;
}

std::string SampleExtraLinesCommand()
{
    std::string s = "c";
    for (int i = 1; i <= 100; ++i)
        s += "Line_#_" + Digits(i, 3) + ":" + Repeat('.', 14);
    return s;
}

namespace {

// Line 1 as given, lines 2 to n the number, a blank and 21 fill letters; upper-cased, then NUL.
std::string BufferBytesCommand(char letter, const std::string& firstLine, int lines)
{
    // Only the finished text is padded, never a single line, so firstLine must be exactly 25
    // characters; a shorter one would shift all the lines after it.
    std::string text = firstLine;
    for (int n = 2; n <= lines; ++n)
        text += Digits(n, 3) + " " + Repeat(letter, 21);
    // The NUL is made by count because the literal "\0" would convert to an empty string and the
    // terminator would be lost.
    return std::string(1, letter) + UpperCase1252(PadString(text, 25 * lines)) + std::string(1, '\0');
}

} // namespace

std::string BeforeBytesCommand() { return BufferBytesCommand('U', "500 Before bytes, Line #1", 20); }

std::string AfterBytesCommand() { return BufferBytesCommand('W', "1000 After bytes, Line #1", 40); }

std::vector<std::string> FakeTicketLines()
{
    std::vector<std::string> lines{PadString("Pause = 500 ms", 25) + "\n"};
    for (int n = 2; n <= 40; ++n)
        lines.push_back(Digits(n, 2) + " ABCDEFGHIJKLMNOPQRSTUVW\n");
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Dispatch-host senders

std::string WBHeaderLinesCommand()
{
    std::string text;
    // 13 + 2 + 1 + 9 characters make 25 per line, so ten lines already fill the 250 and the
    // padding adds nothing.
    for (int i = 1; i <= 10; ++i)
        text += "Header Line #" + Digits(i, 2) + " " + Repeat('H', 9);
    return "H" + PadString(UpperCase1252(text), 250);
}

std::string WBFooterLinesCommand()
{
    std::string text;
    for (int i = 1; i <= 4; ++i)
        text += "Footer Line #" + std::to_string(i) + " " + Repeat('B', 10);
    return "B" + PadString(UpperCase1252(text), 100);
}

std::string WBDeliveryValuesCommand()
{
    // The fixed preset's ten characters, then a MoneyString.
    const std::string values = "0101000111"
                               "012345"
                               "011111$"
                               "022222$"
                               "003333%"
                               "10"
                               "00"
                               "N";
    return "D" + values + std::string(119, '\0');
}

std::string WBProductLabelsCommand()
{
    std::string text;
    for (int i = 1; i <= 99; ++i)
        text += "Product Label #" + Digits(i, 2) + " " + Repeat('L', 7);
    return "L" + PadString(text, 2475);
}

std::string WBAdditionalLabelsCommand()
{
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "Add'l Label #" + Digits(i, 3) + Repeat('c', 9);
    return "c" + PadString(text, 2500);
}

std::string WBLabelIndexCountCommand()
{
    std::string text;
    for (int i = 1; i <= 99; ++i) {
        text += static_cast<char>(32 + i);
        // Product 1 gives the bytes 33 34, product 10 gives 42 33 and product 99 gives 131 34.
        text += static_cast<char>(i < 10 || i == 99 ? 34 : 33);
    }
    return "b" + PadString(text, 198);
}

// ---------------------------------------------------------------------------------------------
// Money test

std::string MoneyTestCalibrationCommand()
{
    std::string s = "S";
    // Product 7 is sent as "01.0007". A failed conversion is replaced by NULs of the same length,
    // so that the later fields keep their places: 297 + 3 + 198 + 2 + 99 + 1 bytes make the 600.
    for (int i = 1; i <= 99; ++i)
        s += CalFactorTextToBCD("01." + Digits(i, 4)).value_or(std::string(3, '\0'));
    s += "000";
    for (int i = 1; i <= 99; ++i)
        s += DwellTextToBCD("000.0").value_or(std::string(2, '\0'));
    s += "00";
    s += std::string(99, '\x01');
    s += "0";
    return s;
}

std::string MoneyTestPricingCommand()
{
    std::string s = "M";
    for (int i = 1; i <= 99; ++i) {
        if (i > 32) {
            // Filler of 32 characters, the same width as a priced record, so 99 records always
            // make 3168.
            s += "000000000000%000000%000000%0000N";
            continue;
        }
        const int b = i - 1;
        const std::string v = Digits(i * 10001LL, 6);
        // The low bits of i - 1 choose percent or dollar for the three types and the fourth bit
        // chooses Y or N, so products 1 to 32 run through all 16 combinations twice. Product 6 has
        // b = 5, binary 0101: "%", "$", "%" and "N", with the amount 060006.
        auto type = [b](int bit) { return (b >> bit) & 1 ? "%" : "$"; };
        s += v + v + type(2) + v + type(1) + v + type(0) + "10" + "1" + "2" + ((b >> 3) & 1 ? "Y" : "N");
    }
    return s;
}

std::string MoneyTestSpecialChargesCommand()
{
    std::string amounts, labels;
    for (int i = 1; i <= 9; ++i) {
        // Odd numbers give i x 10001 and even ones (10100 - i) x i: 3 gives 030003, 2 gives
        // 020196. The nine amounts go together ahead of the nine labels, 54 + 135 characters.
        amounts += Digits(i % 2 ? i * 10001LL : (10100LL - i) * i, 6);
        labels += "Special Chg #" + Digits(i, 2);
    }
    return "F" + PadString(amounts + labels, 189);
}

std::string MoneyTestTaxLabelsCommand(bool bTaxOnTax)
{
    return "h" + PadString("Money Test Tx 1", 16) + PadString("Money Test Tx 2", 16) + (bTaxOnTax ? "Y" : "N");
}

std::string MoneyPresetCommand(int iDelivery)
{
    // Delivery 7 gives "E0750000111"; its five volume digits are tenths, 5000.0, as RePresetOf
    // reads them.
    return "E" + Digits(iDelivery, 2) + "50000111";
}

// ---------------------------------------------------------------------------------------------
// Host-mode presets

std::string FixedPresetCommand(const std::string& sSoftwareVersion)
{
    // Empty text is tested first, so a register that did not answer gets the "E" format without
    // its version being parsed.
    if (sSoftwareVersion.empty() || ReturnNumbersOnlyFromSoftwareVersionString(sSoftwareVersion) < 177)
        return "E0101000111";
    return "A01100000000";
}

namespace {

// Tenths as the box shows a volume: at least `intDigits` integer digits, a point, the tenths.
std::string VolumeText(long long tenths, int intDigits)
{
    std::string whole = std::to_string(tenths / 10);
    if (whole.size() < static_cast<std::size_t>(intDigits))
        whole.insert(0, static_cast<std::size_t>(intDigits) - whole.size(), '0');
    return whole + "." + std::to_string(tenths % 10);
}

} // namespace

RePreset RePresetOf(const std::string& sLastPreset)
{
    // The length alone decides the format, not the letter. The preset must have at least three
    // characters, because substr(3) throws on a shorter one.
    const bool wide = sLastPreset.size() == 12;
    const int field = wide ? 6 : 5;   // volume digits, in tenths
    const long long step = wide ? 100000 : 500;
    const long long old = static_cast<long long>(Val(sLastPreset.substr(3, static_cast<std::size_t>(field))));
    const long long raised = old + step;

    RePreset r;
    r.oldText = VolumeText(old, field - 1);
    r.newText = VolumeText(raised, field - 1);
    // "E0101000111" holds 1000 tenths and becomes 1500, "0150.0", which fits. 99900 becomes
    // 100400, six digits in a field of five; the command is then one character too long, so check
    // fits before using it.
    r.fits = std::to_string(raised).size() <= static_cast<std::size_t>(field);
    r.command = sLastPreset.substr(0, 3) + RemoveString(r.newText, ".") +
                sLastPreset.substr(sLastPreset.size() >= 3 ? sLastPreset.size() - 3 : 0);
    return r;
}

HostModeCommand HostModeCommandFor(const std::optional<std::string>& sTyped)
{
    // No answer at all (nullopt) is treated like a blank one.
    const std::string text = Trim(sTyped.value_or(""));
    if (text.empty())
        return {{}, "Product Code must ot be blank"};
    if (!IsNumericText(text))
        return {{}, "Product Code must be Numeric"};
    // Rounding comes before the range test, so 99.4 is accepted as 99 while 99.5 becomes 100 and
    // is refused; 0.5 becomes 1 and passes.
    const double code = std::round(TextToDouble(text).value_or(0));
    if (code <= 0 || code >= 100)
        return {{}, "Product Code must be between 01-99"};
    return {"E" + Digits(static_cast<long long>(code), 2) + "00000001", {}};
}
