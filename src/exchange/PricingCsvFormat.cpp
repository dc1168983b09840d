/*
 * Converts pricing records to CSV text and supplies the steps for reading such text back. The
 * export builds each row with TABs and converts it in one go, so commas inside a description
 * cannot be taken for separators. In the other direction, bytes are judged as text, cut into
 * records, cut into fields, and the fields read or rewritten as numbers. The functions share no
 * changing state; each works on the string it is given.
 */
#include "exchange/PricingCsvFormat.h"

#include <cmath>
#include <cstdio>

#include "core/Bcd.h"
#include "core/DataRecords.h"
#include "core/modStrings.h"

// The order must match the order in which PricingCsvFromDataFile appends its fields. Too few names
// would leave null pointers at the end, which the header loop cannot append.
const std::array<const char*, kCsvFieldCount> kCsvColumns = {
    "PRODUCTCODE", "DESCRIPTION",  "PRICE",       "TAX1RATE",        "TAX1TYPE",        "TAX2RATE",
    "TAX2TYPE",    "DISCOUNTRATE", "DISCOUNTTYPE", "DISCOUNTDAYS",   "FEE1INDEX",       "FEE2INDEX",
    "FEESTAXABLE", "EXTRALABELSTART", "EXTRALABELCOUNT", "THISFEEAMOUNT", "THISEXTRALABEL", "THISFIXESEXCEL",
};

namespace {

using namespace vrn;

// A stored field that had to be a whole number was not one.
const Error kTypeMismatch{13, "Type mismatch"};

// Blanks around, an optional sign, digits only.
std::optional<long> WholeNumber(const std::string& field)
{
    const std::string t = Trim(field);
    std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // A sign alone is refused. Nine digits at most keep the value inside a 32-bit long, so stol
    // cannot throw for overflow.
    if (i == t.size() || t.size() - i > 9)
        return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9')
            return std::nullopt;
    return std::stol(t);
}

// "dddddd" stored with the point implied after `intDigits` digits, written with it.
std::string WithPoint(const std::string& digits, std::size_t intDigits)
{
    // "012500" with 2 gives "01.2500"; "001250" with 4 gives "0012.50".
    return digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Digit strings: the value of "0...0" + s plus one in the last place.
void AddOneInLastPlace(std::string& digits)
{
    // Carries from the right: "1299" becomes "1300", and "999" runs out of digits and becomes
    // "1000".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string TabsToCommas(std::string row)
{
    // Commas must go first; in the other order the new separators would be blanked too. "A, B",
    // TAB, "C" becomes "A  B,C".
    for (char& c : row) {
        if (c == ',')
            c = ' ';
    }
    for (char& c : row) {
        if (c == '\t')
            c = ',';
    }
    return row;
}

CsvExport PricingCsvFromDataFile(const std::string& image)
{
    std::string header;
    for (const char* name : kCsvColumns)
        header += std::string(header.empty() ? "" : "\t") + name;
    std::string out = TabsToCommas(header) + CRLF;

    for (int i = 1; i <= 99; ++i) {
        const std::string label = RecordAt(image, kFirstProductRecord + i - 1);
        // Pricing is paired with the label by record position, not by the product code stored in
        // the label.
        const std::string money = Field(RecordAt(image, kFirstPricingRecord + i - 1), PricingRecord::Money,
                                        PricingRecord::MoneyLen);
        const auto code = WholeNumber(Field(label, ProductLabelRecord::Number, 4));
        const auto start = WholeNumber(Field(label, ProductLabelRecord::ExtraStart, 4));
        const auto count = WholeNumber(Field(label, ProductLabelRecord::ExtraCount, 4));
        // One bad field in any product abandons the whole export, so no partial text is returned.
        if (!code || !start || !count)
            return {std::nullopt, kTypeMismatch};

        char number[16];
        // At least two digits, so 7 is written "07"; the buffer has room for the nine digits and
        // sign WholeNumber allows.
        std::snprintf(number, sizeof number, "%02ld", *code);
        std::string row = std::string(number) + "\t";
        row += PadString(Trim(Field(label, ProductLabelRecord::Description, ProductLabelRecord::DescriptionLen)), 25) +
               "\t";
        row += WithPoint(money.substr(0, 6), 2) + "\t";     // price
        row += WithPoint(money.substr(6, 6), 2) + "\t";     // tax 1 rate
        row += money.substr(12, 1) + "\t";                  // tax 1 type
        row += WithPoint(money.substr(13, 6), 2) + "\t";    // tax 2 rate
        row += money.substr(19, 1) + "\t";                  // tax 2 type
        row += WithPoint(money.substr(20, 6), 2) + "\t";    // discount rate
        row += money.substr(26, 1) + "\t";                  // discount type
        row += money.substr(27, 2) + "\t";                  // discount days
        row += money.substr(29, 1) + "\t";                  // special-charge number 1
        row += money.substr(30, 1) + "\t";                  // special-charge number 2
        row += money.substr(31, 1) + "\t";                  // fees taxable
        row += std::to_string(*start) + "\t" + std::to_string(*count) + "\t";

        // Columns 16 and 17 only ride along: row i carries special charge i and extra line i.
        if (i <= 9) {
            const std::string amount = Field(RecordAt(image, kFirstChargeRecord + i - 1),
                                             SpecialChargeRecord::Amount, SpecialChargeRecord::AmountLen);
            row += WithPoint(amount, 4) + "\t";
        } else {
            // Rows from 10 on have no charge to carry, but the placeholder keeps them at 18
            // fields.
            row += std::string(kDoNotUse) + "\t";
        }
        row += Trim(Field(RecordAt(image, kFirstExtraLineRecord + i - 1), ExtraLineRecord::Text,
                          ExtraLineRecord::TextLen)) +
               "\t" + kDoNotChange;
        out += TabsToCommas(row) + CRLF;
    }
    return {std::move(out), {}};
}

bool IsTextCsv(const std::string& bytes)
{
    std::size_t controls = 0;
    for (const char c : bytes) {
        // Unsigned, so accented letters above 127 do not turn negative and count as control bytes.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            return false;
        if ((u < 32 && c != '\t' && c != '\r' && c != '\n') || u == 127)
            ++controls;
    }
    // Multiplying avoids the rounding of a division: 200 bytes allow two control bytes, 99 allow
    // none, and an empty file passes.
    return controls * 100 <= bytes.size();
}

std::vector<std::string> SplitRecords(const std::string& bytes)
{
    std::vector<std::string> records;
    std::string current;
    // Tells whether bytes follow the last record end. "A" with CR LF gives one record, not a
    // second empty one, while an empty line between two others is kept as an empty record.
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            records.push_back(std::move(current));
            current.clear();
            open = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += bytes[i];
            open = true;
        }
    }
    if (open)
        records.push_back(std::move(current));
    return records;
}

std::vector<std::string> SplitFields(const std::string& record)
{
    std::vector<std::string> fields;
    if (record.empty())
        return fields;
    std::string rest = record;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // Without a comma the substring takes all that is left. "A,,B" gives an empty middle
        // field, and a trailing comma gives an empty last one.
        fields.push_back(rest.substr(0, comma));
        if (comma == std::string::npos)
            break;
        rest.erase(0, comma + 1);
    }
    return fields;
}

std::optional<double> NumberValue(const std::string& text)
{
    if (!IsNumericText(text))
        return std::nullopt;
    const auto v = TextToDouble(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::string NormaliseNumber(const std::string& text, int intDigits, int decimals)
{
    if (!IsNumericText(text))
        return text;

    // Exact decimal arithmetic on the text, so 2.675 rounds as written, not as a double holds it:
    // the value is mantissa * 10^exponent.
    const std::string t = Trim(text);
    // The parsing below leans on IsNumericText having accepted the text, and checks only what it
    // needs to find each part.
    std::size_t i = 0;
    bool negative = false;
    if (t[i] == '+' || t[i] == '-')
        negative = t[i++] == '-';
    std::string mantissa;
    long exponent = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        mantissa += t[i];
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            mantissa += t[i];
            --exponent;
        }
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool minus = false;
        if (t[i] == '+' || t[i] == '-')
            minus = t[i++] == '-';
        long e = 0;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            e = e * 10 + (t[i] - '0');
            // Tested after each digit, so a long exponent cannot overflow e.
            if (e > 100000)
                return text;   // far beyond every field; the range checks refuse it as it stands
        }
        exponent += minus ? -e : e;
    }

    // Scaled to whole units of the last decimal place.
    const long shift = exponent + decimals;
    std::string units;
    if (shift >= 0) {
        // Bounds the zeros a large exponent can add: "1e50" with 4 decimals still fits, "1e60"
        // comes back as written.
        if (shift + static_cast<long>(mantissa.size()) > 60)
            return text;
        units = mantissa + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const std::size_t drop = static_cast<std::size_t>(-shift);
        // The first dropped digit decides: "2.675" to 2 decimals drops the 5, and "267" becomes
        // "268". When more digits are dropped than exist, the value is under a tenth of a unit and
        // rounds to zero.
        const bool roundUp = drop <= mantissa.size() && mantissa[mantissa.size() - drop] >= '5';
        units = drop < mantissa.size() ? mantissa.substr(0, mantissa.size() - drop) : "0";
        if (roundUp)
            AddOneInLastPlace(units);
    }
    const std::size_t first = units.find_first_not_of('0');
    units = first == std::string::npos ? "0" : units.substr(first);
    // Keeps the minus off a value that rounds to nothing: "-0.001" to 2 decimals has no sign.
    const bool zero = units == "0";

    const std::size_t dec = static_cast<std::size_t>(decimals);
    // Leaves at least one digit before the point: "5" with 2 decimals becomes "005", then "0.05".
    if (units.size() < dec + 1)
        units.insert(0, dec + 1 - units.size(), '0');
    std::string whole = units.substr(0, units.size() - dec);
    // Fills but does not cut, so "123.4" for 2 and 4 gives "123.4000"; the width is no range
    // check.
    if (whole.size() < static_cast<std::size_t>(intDigits))
        whole.insert(0, static_cast<std::size_t>(intDigits) - whole.size(), '0');
    std::string out = (negative && !zero ? "-" : "") + whole;
    if (dec > 0)
        out += "." + units.substr(units.size() - dec);
    return out;
}
