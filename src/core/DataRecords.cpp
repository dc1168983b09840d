/*
 * Turns values into fixed-width records and cuts them back out of a file image. A builder starts
 * from a blank record carrying its type character, then overwrites spans at the offsets in the
 * header. Saving joins these records in order, so a record of any other length would shift all
 * that follow. Loading goes the other way, with RecordAt picking a record by position and Field a
 * span within it; neither checks the type character.
 */
#include "core/DataRecords.h"

#include "core/modStrings.h"

namespace vrn {

namespace {
// Puts value, cut or blank-filled to len, at offset.
void Put(std::string& record, int offset, int len, const std::string& value)
{
    // The replacement is as long as the span it covers, so later offsets stay put.
    record.replace(offset, len, PadString(value, len));
}

// Raw bytes, exactly len of them (NUL where the value is short).
void PutBytes(std::string& record, int offset, int len, std::string value)
{
    // Packed values may hold any byte, so a short one is filled with NUL; a blank would read back
    // as data 0x20.
    value.resize(len, '\0');
    record.replace(offset, len, value);
}

std::string Blank(char type)
{
    std::string r(kRecordLength, ' ');
    r[0] = type;
    return r;
}

std::string Number4(int n) { return PadWithZeros(n, 4); }
} // namespace

std::string MakeHeaderRecord(const std::string& computerName, const std::string& programVersion)
{
    std::string r = Blank('0');
    Put(r, HeaderRecord::ComputerName, HeaderRecord::ComputerNameLen, computerName);
    // Bytes 26 to 50, the RegisterVersion field, stay blank.
    Put(r, HeaderRecord::ProgramVersion, HeaderRecord::ProgramVersionLen, programVersion);
    return r;
}

std::string MakeProductLabelRecord(int product, const std::string& description, int extraStart, int extraCount)
{
    using namespace ProductLabelRecord;
    std::string r = Blank('9');
    Put(r, Number, 4, Number4(product));
    Put(r, Description, DescriptionLen, description);
    Put(r, ExtraStart, 4, Number4(extraStart));
    Put(r, ExtraCount, 4, Number4(extraCount));
    return r;
}

std::string MakePricingRecord(int product, const std::string& moneyString)
{
    std::string r = Blank('2');
    Put(r, PricingRecord::Number, 4, Number4(product));
    Put(r, PricingRecord::Money, PricingRecord::MoneyLen, moneyString);
    return r;
}

std::string MakeTicketTextRecord(char type, int line, const std::string& text, bool printed)
{
    using namespace TicketTextRecord;
    std::string r = Blank(type);
    Put(r, Number, 4, Number4(line));
    Put(r, Text, TextLen, text);
    // A raw byte, not a letter: the loader takes only 0x01 as printed, so a blank from a short
    // image counts as not printed.
    r[Printed] = printed ? '\x01' : '\x00';
    return r;
}

std::string MakeTicketLinesRecord(const std::string& flags50)
{
    std::string r = Blank('4');
    Put(r, TicketLinesRecord::Flags, TicketLinesRecord::FlagsLen, flags50);
    return r;
}

std::string MakeSpecialChargeRecord(int charge, const std::string& label, const std::string& amount6)
{
    using namespace SpecialChargeRecord;
    std::string r = Blank('6');
    Put(r, Number, 4, Number4(charge));
    Put(r, Label, LabelLen, label);
    // Digits without the point: "001250" is loaded as "0012.50".
    Put(r, Amount, AmountLen, amount6);
    return r;
}

std::string MakeCalibrationRecord(int product, const std::string& cal3, const std::string& dwell2,
                                  const std::string& comp1)
{
    using namespace CalibrationRecord;
    std::string r = Blank('7');
    Put(r, Number, 4, Number4(product));
    PutBytes(r, CalFactor, 3, cal3);
    PutBytes(r, Dwell, 2, dwell2);
    PutBytes(r, CompTable, 1, comp1);
    return r;
}

std::string MakeExtraLineRecord(int line, const std::string& text)
{
    std::string r = Blank('8');
    Put(r, ExtraLineRecord::Number, 4, Number4(line));
    Put(r, ExtraLineRecord::Text, ExtraLineRecord::TextLen, text);
    return r;
}

std::string MakeTaxLabelsRecord(const std::string& tax1, const std::string& tax2, bool taxOnTax)
{
    using namespace TaxLabelsRecord;
    std::string r = Blank('1');
    Put(r, Number, 4, "0001");
    Put(r, Tax1, TaxLen, tax1);
    Put(r, Tax2, TaxLen, tax2);
    r[TaxOnTax] = taxOnTax ? 'Y' : 'N';
    return r;
}

std::string RecordAt(const std::string& image, int r)
{
    // Record 423 starts at 422 * 80 = 33,760.
    const std::size_t start = static_cast<std::size_t>(r - 1) * kRecordLength;
    // substr throws when start lies past the end, hence the test first.
    std::string rec = start < image.size() ? image.substr(start, kRecordLength) : std::string{};
    // Fills up a record cut off by the end of the image, so callers can index fixed offsets.
    rec.resize(kRecordLength, ' ');
    return rec;
}

std::string Field(const std::string& record, int offset, int len)
{
    return record.substr(offset, len);
}

} // namespace vrn
