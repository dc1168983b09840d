#pragma once
// The 80-byte records of the Varnel data file. Offsets count from 0 within a record; text fields
// are cut or blank-filled on the right, numbers are zero-filled digits, fillers are blanks.
#include <string>

namespace vrn {

inline constexpr int kRecordLength = 80;
inline constexpr int kRecordCount = 423;             // current format
inline constexpr int kFormat1Records = 331;
inline constexpr int kFormat2Records = 422;
inline constexpr long kFileLength = kRecordCount * kRecordLength;          // 33,840
inline constexpr long kFormat1Length = kFormat1Records * kRecordLength;    // 26,480
inline constexpr long kFormat2Length = kFormat2Records * kRecordLength;    // 33,760

// First record (1-based) of each group.
inline constexpr int kHeaderRecord = 1;
inline constexpr int kFirstProductRecord = 2;         // products 1-99
inline constexpr int kFirstPricingRecord = 101;       // products 1-99
inline constexpr int kFirstHeaderLineRecord = 200;    // header lines 1-10
inline constexpr int kTicketLinesRecord = 210;
inline constexpr int kFirstFooterLineRecord = 211;    // footer lines 1-4
inline constexpr int kFirstChargeRecord = 215;        // special charges 1-9
inline constexpr int kFirstCalibrationRecord = 224;   // products 1-99
inline constexpr int kFirstExtraLineRecord = 323;     // extra lines 1-100
inline constexpr int kTaxLabelsRecord = 423;

namespace HeaderRecord {
inline constexpr int ComputerName = 1, ComputerNameLen = 25;
inline constexpr int RegisterVersion = 26, RegisterVersionLen = 25;
inline constexpr int ProgramVersion = 51, ProgramVersionLen = 20;
} // namespace HeaderRecord
namespace ProductLabelRecord {
inline constexpr int Number = 1, Description = 5, DescriptionLen = 25, ExtraStart = 30, ExtraCount = 34;
} // namespace ProductLabelRecord
namespace PricingRecord {
inline constexpr int Number = 1, Money = 5, MoneyLen = 32;
} // namespace PricingRecord
namespace TicketTextRecord {
inline constexpr int Number = 1, Text = 5, TextLen = 25, Printed = 30;
} // namespace TicketTextRecord
namespace TicketLinesRecord {
inline constexpr int Flags = 1, FlagsLen = 50;
} // namespace TicketLinesRecord
namespace SpecialChargeRecord {
inline constexpr int Number = 1, Label = 5, LabelLen = 15, Amount = 20, AmountLen = 6;
} // namespace SpecialChargeRecord
namespace CalibrationRecord {
inline constexpr int Number = 1, CalFactor = 5, Dwell = 8, CompTable = 10;
} // namespace CalibrationRecord
namespace ExtraLineRecord {
inline constexpr int Number = 1, Text = 5, TextLen = 25;
} // namespace ExtraLineRecord
namespace TaxLabelsRecord {
inline constexpr int Number = 1, Tax1 = 5, Tax2 = 21, TaxLen = 16, TaxOnTax = 37;
} // namespace TaxLabelsRecord

// Builders: each returns exactly 80 bytes.
std::string MakeHeaderRecord(const std::string& computerName, const std::string& programVersion);
std::string MakeProductLabelRecord(int product, const std::string& description, int extraStart, int extraCount);
std::string MakePricingRecord(int product, const std::string& moneyString);
// type '3' header line, '5' footer line.
std::string MakeTicketTextRecord(char type, int line, const std::string& text, bool printed);
std::string MakeTicketLinesRecord(const std::string& flags50);
std::string MakeSpecialChargeRecord(int charge, const std::string& label, const std::string& amount6);
std::string MakeCalibrationRecord(int product, const std::string& cal3, const std::string& dwell2,
                                  const std::string& comp1);
std::string MakeExtraLineRecord(int line, const std::string& text);
std::string MakeTaxLabelsRecord(const std::string& tax1, const std::string& tax2, bool taxOnTax);

// Record r (1-based) of a file image; blanks where the image ends early.
std::string RecordAt(const std::string& image, int r);
// len bytes at offset of a record.
std::string Field(const std::string& record, int offset, int len);

} // namespace vrn
