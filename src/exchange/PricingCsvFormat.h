#pragma once
// The pricing CSV file as bytes: its columns, the rows the export writes from a data file image,
// and the record and number rules the import applies. Pure functions, no files.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"

inline constexpr int kCsvFieldCount = 18;
extern const std::array<const char*, kCsvFieldCount> kCsvColumns;
inline constexpr const char* kDoNotChange = "DO_NOT_CHANGE";
inline constexpr const char* kDoNotUse = "DO_NOT_USE";

// A row built with a TAB between its fields, in CSV form: its commas become blanks (the file has
// no quoting), then its TABs become commas.
std::string TabsToCommas(std::string row);

// The whole CSV file (header row and 99 product rows, CR LF after each) from the records of a
// data file image; nullopt with the error when a field that must be a whole number is not one.
struct CsvExport {
    std::optional<std::string> bytes;
    Error error{};
};
CsvExport PricingCsvFromDataFile(const std::string& image);

// Whether a file's bytes can be a text CSV: no NUL (UTF-16, binary) and control bytes other than
// TAB, CR and LF at most one in a hundred. A spreadsheet's file may carry a stray one, which the
// import removes with a warning; a binary file is full of them.
bool IsTextCsv(const std::string& bytes);

// The records of a file: each ends at CR LF or at a lone CR (a lone LF stays inside it); the
// last one may lack its end.
std::vector<std::string> SplitRecords(const std::string& bytes);

// A record's fields, split at every comma; an empty record has none.
std::vector<std::string> SplitFields(const std::string& record);

// The value of a number text (blanks around it allowed); nullopt when it is no number or too
// large for the arithmetic.
std::optional<double> NumberValue(const std::string& text);

// A number text rounded to `decimals` places (halves away from zero) and written with a point,
// zero-filled to at least intDigits integer digits ("1.5" -> "01.5000" for 2 and 4). Text that
// is no number comes back unchanged.
std::string NormaliseNumber(const std::string& text, int intDigits, int decimals);
