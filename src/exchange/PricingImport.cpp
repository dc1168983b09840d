// ImportCSV: five passes over a pricing CSV file (record delimiter, structure, normalising,
// ranges, loading). Everything before loading works on the bytes read once in pass 0, and the
// set and the file are only touched when the whole file has passed, the set in one go, with no
// window events between.
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/BoxText.h"
#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"
#include "core/TrafficLog.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "exchange/CsvMessages.h"
#include "exchange/PricingCsv.h"
#include "exchange/PricingCsvFormat.h"

namespace {

// Table fields of one product row, in the file's column order (17, the marker, is not kept).
enum Column {
    ProductCode, Description, Price, Tax1Rate, Tax1Type, Tax2Rate, Tax2Type, DiscountRate, DiscountType,
    DiscountDays, Fee1Index, Fee2Index, FeesTaxable, ExtraStart, ExtraCount, FeeAmount, ExtraLine, kKept
};
using ProductRow = std::array<std::string, kKept>;

struct CleanRecord {
    std::string text;                  // as quoted in messages (not upper-cased)
    std::vector<std::string> fields;   // upper-cased
};

bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Field 0 of record 1 names the header row by any leading part of its column name.
bool IsHeaderRow(const CleanRecord& rec)
{
    const std::string& f0 = rec.fields[0];
    return !IsBlank(f0) && std::string_view(kCsvColumns[0]).starts_with(f0);
}

std::string OneCharacter(const std::string& field) { return field.empty() ? " " : field.substr(0, 1); }

// The whole value of a checked whole-number field.
int Whole(const std::string& field) { return static_cast<int>(std::lround(NumberValue(field).value_or(0))); }

// The new values of everything the import replaces, built before anything is replaced.
struct NewPricing {
    std::vector<std::string> labels, money, feeAmounts, extraLines;
    std::array<std::int16_t, 101> start{}, count{};
};

class Import {
public:
    Import(const Path& path, LogList& debug, VarnelData& data, const Services& s, PricingImportWindow& window)
        : path_(path), debug_(debug), data_(data), s_(s), window_(window)
    {
    }

    bool Run()
    {
        namespace fs = std::filesystem;
        // What an earlier import's rewrite left when it was killed.
        RemoveLeftoverTempFilesOf(path_);
        std::error_code ec;
        if (!fs::exists(path_.Fs(), ec)) {
            csv::Report(s_, "Unable to locate current CSV file:" + CRLF + path_);
            return false;
        }
        if (fs::file_size(path_.Fs(), ec) == 0 && !ec) {
            csv::Report(s_, "CSV file has 0 bytes:" + CRLF + path_);
            return false;
        }
        const auto bytes = Pass0();
        if (!bytes)
            return false;
        const auto records = SplitRecords(*bytes);
        if (!Pass1(records))
            return false;
        const auto rows = Pass2(records);
        if (!Pass3(rows))
            return false;
        if (asRead_)
            RewriteWithCrLf(*bytes);
        Pass4(rows);
        return true;
    }

private:
    // Pass 0: the record delimiter. A file with CR or LF alone is read as if its line ends were
    // CR LF; a file that is no text CSV (UTF-16, binary) is refused at once.
    std::optional<std::string> Pass0()
    {
        Log_Error(s_, "ImportCSV Pass 0: Record Delimiter");
        Error err;
        auto bytes = ReadWholeFile(path_, err);
        if (!bytes || bytes->empty()) {
            if (!bytes)
                ShowErrorInfo(s_, "ImportCSV()", err, path_);
            csv::Report(s_, "CSV file length error" + CRLF + path_);
            return std::nullopt;
        }
        if (!IsTextCsv(*bytes)) {
            csv::Report(s_, "Not a text CSV file:" + CRLF + path_);
            return std::nullopt;
        }
        char lone = 0;
        if (bytes->find(CRLF) != std::string::npos) {
            Log_Error(s_, "Using CRLF as record delimiter, no changess necessary");
            return bytes;
        }
        if (bytes->find('\r') != std::string::npos) {
            Log_Error(s_, "Using CR as record delimiter -> CRLF");
            lone = '\r';
        } else if (bytes->find('\n') != std::string::npos) {
            Log_Error(s_, "Using LF as record delimiter -> CRLF");
            lone = '\n';
        } else {
            csv::Report(s_, "CSV file format error, Unable to determine record delimiter" + CRLF + path_);
            return std::nullopt;
        }
        const std::string converted = ReplaceChar(*bytes, lone, CRLF);
        Log_Error(s_, "Initial Length = " + std::to_string(bytes->size()));
        Log_Error(s_, "New Length = " + std::to_string(converted.size()));
        asRead_ = std::move(*bytes);
        return converted;
    }

    // The file with its line ends made CR LF, once the whole of it has passed: a refused file is
    // left as it was. Through a temporary file, so a failed rewrite leaves the file as it was;
    // the import goes on either way.
    void RewriteWithCrLf(const std::string& converted)
    {
        // The warning box may have stood open for a while: what another program saved meanwhile
        // is the operator's newer work, and the converted old bytes must not replace it.
        Error err;
        const auto now = ReadWholeFile(path_, err);
        if (!now) {
            csv::Report(s_, "CSV file could not be read again during the import and was not rewritten." + CRLF +
                                FileFaultLines(err, path_) + CRLF + "Import will continue with the file as it was read.");
            return;
        }
        if (now != asRead_) {
            csv::Report(s_, "CSV file was changed by another program during the import and was left as it is:" +
                                CRLF + path_ + CRLF + "Import will continue with the file as it was read.");
            return;
        }
        const SafeWriteResult written = WriteFileSafely(path_, converted);
        if (!written)
            ShowErrorInfo(s_, "ImportCSV()", written.error, written.named);
    }

    // Removes line and field control characters, then everything outside 32..126; pass 1 logs
    // and dumps what it removed.
    CleanRecord Clean(const std::string& raw, int r, bool log)
    {
        std::string step1;
        for (char c : raw) {
            if (c != '\0' && c != '\r' && c != '\n' && c != '\t' && c != '"')
                step1 += c;
        }
        if (log && step1.size() != raw.size()) {
            Log_Error(s_, "Removed " + std::to_string(raw.size() - step1.size()) + " line/field control chars, record # " +
                      std::to_string(r));
            LogHexAndAsciiToList(s_, raw, debug_);
            LogHexAndAsciiToList(s_, step1, debug_);
        }
        std::string step2;
        for (char c : step1) {
            const auto u = static_cast<unsigned char>(c);
            if (u >= 32 && u <= 126)
                step2 += c;
        }
        if (log && step2.size() != step1.size()) {
            Log_Error(s_, "Removed " + std::to_string(step1.size() - step2.size()) + " non-printable chars, record # " +
                      std::to_string(r));
            Log_Error(s_, "Before:");
            LogHexAndAsciiToList(s_, step1, debug_);
            Log_Error(s_, "After:");
            LogHexAndAsciiToList(s_, step2, debug_);
            if (!warned_) {
                warned_ = true;
                const std::string text = "Error: There are unprintable characters (ASC<32 or ASC>126) in this file" +
                                         CRLF + "on Record # " + std::to_string(r) +
                                         ", the file should be checked for errors." + CRLF +
                                         "Import will attempt to continue.";
                csv::Show(s_.prompts, text);
                Log_Error(s_, text);
            }
        }
        return {step2, SplitFields(UpperCase1252(step2))};
    }

    // Record 1: the header row or the row of product 1. Reports its own failure.
    bool CheckFirstRecord(const CleanRecord& rec, int& p)
    {
        const std::string& f0 = rec.fields[0];
        if (IsBlank(f0)) {
            csv::Report(s_, "Invalid Header Field(0) is blank" + CRLF + QuotedLine(rec.text));
            return false;
        }
        if (!IsHeaderRow(rec)) {
            if (f0 != "1") {
                csv::Report(s_, "Invalid Header Field 0: " + CRLF + QuotedLine(rec.text));
                return false;
            }
            p = 1;
        }
        const std::string& f17 = rec.fields[17];
        if (IsBlank(f17)) {
            csv::Report(s_, "Invalid Header Field(17) is blank" + CRLF + QuotedLine(rec.text));
            return false;
        }
        if (!std::string_view(kCsvColumns[17]).starts_with(f17) &&
            std::string_view(kDoNotChange).find(f17) == std::string_view::npos) {
            csv::Report(s_, "Invalid Header Field 17: " + CRLF + QuotedLine(rec.text));
            return false;
        }
        return true;
    }

    // A product row's number and end marker; failures are only logged.
    bool CheckProductRow(const CleanRecord& rec, int r, int p) const
    {
        const std::string& f0 = rec.fields[0];
        const auto value = NumberValue(f0);
        if (!value) {
            Log_Error(s_, "First Field is not Numeric, Found " + f0);
            return false;
        }
        if (std::nearbyint(*value) != static_cast<double>(p)) {
            Log_Error(s_, "First Field is not PC, Expected " + std::to_string(p) + ", Found " + f0);
            return false;
        }
        const std::string& f17 = rec.fields[17];
        if (IsBlank(f17)) {
            Log_Error(s_, "Record #" + std::to_string(r) + " Field(17) is not DO_NOT_CHANGE");
            return false;
        }
        if (f17.find(kDoNotChange) == std::string::npos) {
            Log_Error(s_, "Last Field is not DO_NOT_CHANGE, Found " + f17);
            return false;
        }
        return true;
    }

    // Pass 1: 18 fields in every record, the header row, the product numbering, 99 products.
    bool Pass1(const std::vector<std::string>& records)
    {
        Log_Error(s_, "ImportCSV Pass 1: RecordCount, FieldCount, FieldData, First Field, Last Field");
        int r = 0, p = 0, errorRecord = 0;
        for (const std::string& raw : records) {
            ++r;
            const CleanRecord rec = Clean(raw, r, true);
            if (rec.fields.size() != kCsvFieldCount) {
                errorRecord = r;
                csv::Report(s_, "Invalid Field Count: " + std::to_string(rec.fields.size()) + CRLF +
                                    QuotedLine(rec.text));
                break;
            }
            bool ok = true;
            if (r == 1)
                ok = CheckFirstRecord(rec, p);
            else
                ++p;
            if (ok)
                Log_Error(s_, "Record " + std::to_string(r) + " " + std::to_string(p) + " Fields:" +
                          std::to_string(kCsvFieldCount - 1) + " " + rec.fields[0]);
            if (ok && p > 0)
                ok = CheckProductRow(rec, r, p);
            if (!ok) {
                errorRecord = r;
                break;
            }
        }
        if (p != 99) {
            csv::Report(s_, "CSV File Import Error" + CRLF + "Product Records = " + std::to_string(p) + CRLF +
                                      "Record # " + std::to_string(errorRecord) + " had errors." + CRLF +
                                      "File = " + path_);
            return false;
        }
        if (errorRecord != 0) {
            csv::Report(s_, "Import CSV failed, error at record #" + std::to_string(errorRecord));
            return false;
        }
        return true;
    }

    // Pass 2: the 99 product rows, trimmed and brought to their fixed forms.
    std::vector<ProductRow> Pass2(const std::vector<std::string>& records)
    {
        Log_Error(s_, "ImportCSV Pass 2: Clear out garbage characters");
        std::vector<ProductRow> rows;
        int r = 0;
        for (const std::string& raw : records) {
            ++r;
            const CleanRecord rec = Clean(raw, r, false);
            if (r == 1 && IsHeaderRow(rec))
                continue;
            ProductRow row;
            for (int f = 0; f < kKept; ++f)
                row[f] = Trim(rec.fields[f]);
            row[ProductCode] = NormaliseNumber(row[ProductCode], 2, 0);
            row[Description] = PadString(row[Description], 25);
            for (int f : {Price, Tax1Rate, Tax2Rate, DiscountRate})
                row[f] = NormaliseNumber(row[f], 2, 4);
            for (int f : {Tax1Type, Tax2Type, DiscountType, FeesTaxable})
                row[f] = OneCharacter(row[f]);
            row[DiscountDays] = NormaliseNumber(row[DiscountDays], 2, 0);
            row[Fee1Index] = NormaliseNumber(row[Fee1Index], 1, 0);
            row[Fee2Index] = NormaliseNumber(row[Fee2Index], 1, 0);
            row[ExtraStart] = NormaliseNumber(row[ExtraStart], 3, 0);
            row[ExtraCount] = NormaliseNumber(row[ExtraCount], 3, 0);
            if (rows.size() < 9)
                row[FeeAmount] = NormaliseNumber(row[FeeAmount], 4, 2);
            row[ExtraLine] = PadString(row[ExtraLine], 25);
            rows.push_back(row);
        }
        return rows;   // pass 1 has seen to it that these are exactly 99
    }

    // Pass 3: the numeric fields against their ranges; the first failure names product and field.
    bool Pass3(const std::vector<ProductRow>& rows)
    {
        Log_Error(s_, "ImportCSV Pass 3: Walk Fields in each record looking for bad data");
        // value * scale, rounded, within 0..max (a value too large for the arithmetic is out).
        auto within = [](const std::string& field, double scale, double min, double max) {
            const auto v = NumberValue(field);
            if (!v)
                return false;
            const double scaled = std::nearbyint(*v * scale);
            return std::isfinite(scaled) && scaled >= min && scaled <= max;
        };
        for (int p = 1; p <= static_cast<int>(rows.size()); ++p) {
            const ProductRow& row = rows[p - 1];
            const char* failed = nullptr;
            if (!within(row[ProductCode], 1, 1, 99))
                failed = "ProductCode";
            else if (!within(row[Price], 10000, 0, 999999))
                failed = "Price";
            else if (!within(row[Tax1Rate], 10000, 0, 999999))
                failed = "Tax1Rate";
            else if (!within(row[Tax2Rate], 10000, 0, 999999))
                failed = "Tax2Rate";
            else if (!within(row[DiscountRate], 10000, 0, 999999))
                failed = "DiscountRate";
            else if (!within(row[DiscountDays], 1, 0, 99))
                failed = "DiscountDays";
            else if (!within(row[Fee1Index], 1, 0, 9999))
                failed = "Fee1Index";
            else if (!within(row[Fee2Index], 1, 0, 9999))
                failed = "Fee2Index";
            else if (!within(row[ExtraStart], 1, 0, 100))
                failed = "ExtraLineStart";
            // A range running past line 100 would point the register at lines that do not exist.
            else if (!within(row[ExtraCount], 1, 0, 100) || Whole(row[ExtraStart]) + Whole(row[ExtraCount]) - 1 > 100)
                failed = "ExtraLineCount";
            // An amount the rest of the system cannot hold as "dddd.dd" is refused, not loaded.
            else if (p <= 9 && !row[FeeAmount].empty() && !within(row[FeeAmount], 100, 0, 999999))
                failed = "FeeAmount";
            if (failed) {
                csv::Report(s_, "Import Pass 3, CSV failed, data error at record #" + std::to_string(p) +
                                          ", field: " + failed);
                return false;
            }
        }
        return true;
    }

    // The new entries of the replaced lists; extra line 100, which the file does not carry, as it is.
    NewPricing Build(const std::vector<ProductRow>& rows) const
    {
        NewPricing set;
        for (int p = 1; p <= 99; ++p) {
            const ProductRow& row = rows[p - 1];
            set.labels.push_back(EntryPrefix(p) + row[Description]);
            auto digits = [](const std::string& rate) { return RemoveString(rate, "."); };
            auto feeIndex = [this, p](const std::string& index, const char* which) {
                if (index.size() == 1)
                    return index;
                Log_Error(s_, "Record " + std::to_string(p) + which + index);
                return std::string("0");
            };
            set.money.push_back(EntryPrefix(p) + digits(row[Price]) + digits(row[Tax1Rate]) + row[Tax1Type] +
                                digits(row[Tax2Rate]) + row[Tax2Type] + digits(row[DiscountRate]) +
                                row[DiscountType] + row[DiscountDays] + feeIndex(row[Fee1Index], " sfee1 is invalid: ") +
                                feeIndex(row[Fee2Index], " sfee2 is invalid: ") + row[FeesTaxable]);
            set.start[p] = static_cast<std::int16_t>(Whole(row[ExtraStart]));
            set.count[p] = static_cast<std::int16_t>(Whole(row[ExtraCount]));
            if (p <= 9)
                set.feeAmounts.push_back(EntryPrefix(p) + row[FeeAmount]);
            set.extraLines.push_back(EntryPrefix(p, 3) + row[ExtraLine]);
        }
        const VarnelList& lines = data_.lstExtraLines;
        set.extraLines.push_back(lines.count() >= 100 ? lines.entry(99) : EntryPrefix(100, 3) + std::string(25, ' '));
        return set;
    }

    // Pass 4: the new set replaces the old one at once.
    void Pass4(const std::vector<ProductRow>& rows)
    {
        Log_Error(s_, "ImportCSV Pass 4: Import data");
        const NewPricing set = Build(rows);

        VarnelData& d = data_;
        const std::vector<ListId> lists{ListId::ProductLabels, ListId::MoneyAmounts, ListId::Pricing,
                                        ListId::FeeAmounts, ListId::ExtraLines, ListId::ProductExtraLineText};
        d.ReplaceLists({lists, PanesClose::BeforeRefill, /*rebuildSample=*/true}, [&] {
            window_.SetModified(true);
            for (ListId id : lists)
                d.list(id).clear();
            for (int p = 1; p <= 99; ++p) {
                d.lstProductLabels.add(set.labels[p - 1]);
                d.lstMoneyAmounts.add(set.money[p - 1]);
                d.lstPricing.add(d.PricingEntry(p));
                d.ExtraLineStart[p] = set.start[p];
                d.ExtraLineCount[p] = set.count[p];
            }
            for (const std::string& e : set.feeAmounts)
                d.lstFeeAmounts.add(e);
            for (const std::string& e : set.extraLines)
                d.lstExtraLines.add(e);
            d.RebuildProductExtraLineList();

            window_.SetFilenameCaption("PRICING IMPORTED FROM CSV");
        });
    }

    const Path path_;
    LogList& debug_;
    VarnelData& data_;
    const Services& s_;
    PricingImportWindow& window_;
    bool warned_ = false;   // the unprintable-characters box shows once per run
    std::optional<std::string> asRead_;   // the file as pass 0 read it, when pass 0 made its line ends CR LF
};

} // namespace

bool ImportCSV(const Path& sSourceFileName, LogList& lstDebug, VarnelData& data, const Services& s,
               PricingImportWindow& window)
{
    if (window.GetWorking()) {
        Log_Error(s, "System busy in ImportCSV()");
        return false;
    }
    BusyGuard busy(window);
    return Import(sSourceFileName, lstDebug, data, s, window).Run();
}
