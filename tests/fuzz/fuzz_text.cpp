// Typed-text parsers: numbers as the lists and boxes read them, the BCD codecs and the totalizer
// check. Properties: a number reads back from its shortest form; what the numeric test accepts
// converts; every encoder gives valid BCD that decodes to the value (or to its documented
// fallback); every decoder keeps its text width; the totalizer check accepts only what the
// encoder can send unchanged.
#include <charconv>
#include <cmath>

#include "core/Bcd.h"
#include "core/modStrings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "link/RegisterActions.h"
#include "link/VersionNumbers.h"

namespace {

bool ValidBcd(const std::string& bytes)
{
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return false;
    }
    return true;
}

bool DigitsAndPointAt(const std::string& text, std::size_t width, std::size_t point)
{
    if (text.size() != width)
        return false;
    for (std::size_t i = 0; i < width; ++i)
        if (i == point ? text[i] != '.' : (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

// value rounded to `decimals` decimals, as whole units of the last decimal.
long long Units(double value, int decimals) { return std::llround(value * std::pow(10.0, decimals)); }

} // namespace

int FuzzTypedText(const std::uint8_t* data, std::size_t size)
{
    FakePlatform& fakes = FuzzEnvironment();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Numbers.
    const auto value = TextToDouble(text);
    if (value && std::isfinite(*value)) {
        char buf[64];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *value);
        FUZZ_CHECK(ec == std::errc{});
        const auto again = TextToDouble(std::string(buf, end));
        FUZZ_CHECK(again && *again == *value);
    }
    if (IsNumericText(text))
        FUZZ_CHECK(value.has_value());
    Val(text);
    LeadingNumber(text);
    FUZZ_CHECK(UpperCase1252(text).size() == text.size());
    HasMaxDecimals(text, static_cast<int>(size % 7), 2);

    // Encoders of typed values: a number always encodes; in range it decodes to itself rounded,
    // out of range the fallback 1.0 goes.
    const auto cal = CalFactorTextToBCD(text);
    FUZZ_CHECK(cal.has_value() == value.has_value());
    if (cal) {
        FUZZ_CHECK(cal->size() == 3 && ValidBcd(*cal));
        const std::string back = CalFactorFromBCD(*cal);
        FUZZ_CHECK(DigitsAndPointAt(back, 7, 2));
        const bool inRange = *value >= 0.0 && *value <= 1.9999;
        FUZZ_CHECK(Units(*TextToDouble(back), 4) == (inRange ? Units(*value, 4) : 10000));
    }
    const auto dwell = DwellTextToBCD(text);
    FUZZ_CHECK(dwell.has_value() == value.has_value());
    if (dwell) {
        FUZZ_CHECK(dwell->size() == 2 && ValidBcd(*dwell));
        const std::string back = DwellFromBCD(*dwell);
        FUZZ_CHECK(DigitsAndPointAt(back, 5, 3));
        const bool inRange = *value >= 0.0 && *value <= 999.9;
        FUZZ_CHECK(Units(*TextToDouble(back), 1) == (inRange ? Units(*value, 1) : 10));
    }
    const auto table = CompTableTextToByte(text, fakes.output);
    if (table)
        FUZZ_CHECK(table->size() == 1 && static_cast<unsigned char>((*table)[0]) <= 9);

    // Decoders of raw bytes keep their widths, and what they decode encodes back to the bytes.
    const std::string bytes = (text + std::string(4, '\0')).substr(0, 4);
    // A calibration factor with a byte that is no BCD keeps its width but is never a number.
    const std::string calText = CalFactorFromBCD(bytes.substr(0, 3));
    if (ValidBcd(bytes.substr(0, 3))) {
        FUZZ_CHECK(DigitsAndPointAt(calText, 7, 2));
    } else {
        FUZZ_CHECK(calText.size() == 7 && calText[2] == '.' && !TextToDouble(calText));
        FUZZ_CHECK(calText.find(kNotBcdDigits) != std::string::npos);
    }
    if (ValidBcd(bytes.substr(0, 3)) && static_cast<unsigned char>(bytes[0]) <= 0x01)
        FUZZ_CHECK(CalFactorTextToBCD(calText) == bytes.substr(0, 3));
    // A dwell likewise.
    const std::string dwellText = DwellFromBCD(bytes.substr(0, 2));
    if (ValidBcd(bytes.substr(0, 2))) {
        FUZZ_CHECK(DigitsAndPointAt(dwellText, 5, 3));
        FUZZ_CHECK(DwellTextToBCD(dwellText) == bytes.substr(0, 2));
    } else {
        FUZZ_CHECK(dwellText.size() == 5 && dwellText[3] == '.' && !TextToDouble(dwellText));
        FUZZ_CHECK(dwellText.find('?') != std::string::npos);
    }
    const std::string tableText = CompTableFromByte(static_cast<unsigned char>(bytes[0]));
    FUZZ_CHECK(tableText.size() == 1 && tableText[0] >= '0' && tableText[0] <= '9');
    FUZZ_CHECK(DigitsAndPointAt(CurrentVolumeFromHexBytesToDecimalString(fakes.services, bytes), 9, 6));

    // The totalizer: accepted values are sent as they are, as valid BCD that reads back.
    const TotalizerInput total = CheckTotalizerText(text);
    FUZZ_CHECK(total.refusal.empty() != total.text.empty());
    if (total.refusal.empty()) {
        FUZZ_CHECK(total.value >= 0.1 && total.value <= 99999999999.9);
        double sent = total.value;
        const std::string bcd = TotalizerToBCD(sent);
        FUZZ_CHECK(sent == total.value && bcd.size() == 6 && ValidBcd(bcd));
        long long tenths = 0;
        for (int i = 5; i >= 0; --i) {
            const auto b = static_cast<unsigned char>(bcd[static_cast<std::size_t>(i)]);
            tenths = tenths * 100 + (b >> 4) * 10 + (b & 0x0F);
        }
        FUZZ_CHECK(tenths == Units(total.value, 1));
    }
    fakes.prompts.calls.clear();
    fakes.output.lines.clear();
    return 0;
}
