#include "core/DataFile.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/Bcd.h"
#include "core/CalFactorCheck.h"
#include "core/DataRecords.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/Version.h"
#include "core/BusyFlag.h"
#include "core/modLogging.h"
#include "core/AppPaths.h"
#include "core/modStrings.h"

namespace fs = std::filesystem;
using namespace vrn;

namespace {

// Columns of entry i, or the empty text where the list has no such entry.
std::string Mid(const VarnelList& list, int i, int col, int len)
{
    return i < list.count() ? list.mid(i, col, len) : std::string{};
}

bool Selected(const VarnelList& list, int i) { return i < list.count() && list.selected(i); }

Error FromErrorCode(const std::error_code& ec) { return ErrorFromErrno(ec.value()); }

// A four-character field as a whole number, rounded; 0 when it is no number, or a number (such
// as "2e4") that four digits cannot hold, since the next save could not write it back.
std::int16_t WholeNumber(const std::string& field)
{
    const auto v = TextToDouble(field);
    if (!v || std::fabs(*v) > 9999.0)
        return 0;
    return static_cast<std::int16_t>(std::nearbyint(*v));
}

// What stopped a file operation: the error and the file it concerned.
struct FileFault {
    Error error;
    Path path;
};

void LogGroup(const Services& s, const std::string& text, int firstRecord)
{
    Log_Error(s, text + std::to_string(firstRecord));
}

} // namespace

DataFileImage BuildDataFileImage(const Services& s, const VarnelData& d)
{
    std::string image;
    image.reserve(kFileLength);
    auto put = [&image, &s](const std::string& record) {
        image += record;
        s.pump.DoEvents();
    };

    LogGroup(s, "Header: Putting first record: Record #", kHeaderRecord);
    put(MakeHeaderRecord(GetThisComputerName(s.system), GetAppVersionString()));

    LogGroup(s, "Product Labels: Putting first record: Record #", kFirstProductRecord);
    for (int p = 1; p <= 99; ++p)
        put(MakeProductLabelRecord(p, Mid(d.lstProductLabels, p - 1, 5, 25), d.ExtraLineStart[p],
                                   d.ExtraLineCount[p]));

    LogGroup(s, "Product Pricing: Putting first record: Record #", kFirstPricingRecord);
    for (int p = 1; p <= 99; ++p)
        put(MakePricingRecord(p, Mid(d.lstMoneyAmounts, p - 1, 5, 32)));

    LogGroup(s, "Ticket Header: Putting first record: Record #", kFirstHeaderLineRecord);
    for (int n = 1; n <= 10; ++n)
        put(MakeTicketTextRecord('3', n, Mid(d.lstHeader, n - 1, 5, 25), Selected(d.lstHeader, n - 1)));

    LogGroup(s, "Ticket Lines: Putting Record #", kTicketLinesRecord);
    std::string flags;
    for (int i = 0; i < 50; ++i)
        flags += Selected(d.lstTicketLines, i) ? 'Y' : 'N';
    put(MakeTicketLinesRecord(flags));

    LogGroup(s, "Ticket Footer: Putting first record: Record #", kFirstFooterLineRecord);
    for (int n = 1; n <= 4; ++n)
        put(MakeTicketTextRecord('5', n, Mid(d.lstFooter, n - 1, 5, 25), Selected(d.lstFooter, n - 1)));

    LogGroup(s, "Special Charges: Putting first record: Record #", kFirstChargeRecord);
    for (int n = 1; n <= 9; ++n) {
        std::string amount = PadString(Mid(d.lstFeeAmounts, n - 1, 5, 4), 4) +
                             PadString(Mid(d.lstFeeAmounts, n - 1, 10, 2), 2);
        put(MakeSpecialChargeRecord(n, Mid(d.lstFeeLabels, n - 1, 5, 15), amount));
    }

    LogGroup(s, "Calibration Data: Putting first record: Record #", kFirstCalibrationRecord);
    for (int p = 1; p <= 99; ++p) {
        const auto cal = CalFactorTextToBCD(Mid(d.lstCalibrationFactors, p - 1, 5, 7));
        const auto dwell = DwellTextToBCD(Mid(d.lstDwellFactors, p - 1, 5, 5));
        const auto comp = CompTableTextToByte(Mid(d.lstCompensationTables, p - 1, 5, 1), s.output);
        if (!cal || !dwell || !comp)
            return {std::nullopt, "12"};
        put(MakeCalibrationRecord(p, *cal, *dwell, *comp));
    }

    LogGroup(s, "Extra Product Lines: Putting first record: Record #", kFirstExtraLineRecord);
    for (int n = 1; n <= 100; ++n)
        put(MakeExtraLineRecord(n, Mid(d.lstExtraLines, n - 1, 6, 25)));

    LogGroup(s, "Tax Labels: Putting Record #", kTaxLabelsRecord);
    put(MakeTaxLabelsRecord(d.tax1(), d.tax2(), d.taxOnTax() == 1));

    return {std::move(image), {}};
}

bool SaveSettings(const Services& s, const VarnelData& data, const Path& sFileName)
{
    // The box names the system's reason, with the file it refused.
    auto fail = [&s](const std::string& step, const Error& err, const Path& path) {
        ShowLoggedMessage(s, "SaveSettings(): Step " + step + CRLF + ErrorLines(err, path));
        return false;
    };
    std::error_code ec;

    // Step 1: names. Every file is written beside its final name and renamed over it, so a
    // crash leaves the old file or the new one, never a torn one.
    const Path backup = BackupFileName(sFileName);
    RemoveBackupLeftovers(sFileName);

    if (!FactorsAllowSave(s, data, sFileName))
        return false;

    // Steps 5 to 13: the records, built before anything on disk changes.
    const DataFileImage image = BuildDataFileImage(s, data);
    if (!image.bytes)
        return fail(image.failedStep, Error{13, "Type mismatch"}, sFileName);

    // Step 2: the previous file's backup, complete under its name before the file is replaced.
    if (fs::exists(sFileName.Fs(), ec)) {
        Error err;
        const auto previous = ReadWholeFile(sFileName, err);
        if (!previous)
            return fail("2", err, sFileName);
        const SafeWriteResult written = WriteFileSafely(backup, *previous);
        if (!written)
            return fail("2", written.error, written.named);
        // A copy: the backup takes the file's permissions.
        fs::permissions(backup.Fs(), fs::status(sFileName.Fs(), ec).permissions(), ec);
    }

    // Step 14 first check: a previous file that may not be written is not replaced behind its
    // owner's back (a rename would replace it all the same).
    if (fs::exists(sFileName.Fs(), ec) && ::access(sFileName.c_str(), W_OK) != 0)
        return fail("14", ErrorFromErrno(errno), sFileName);

    // Step 4: the temporary file, written and flushed in full; step 14: renamed over the target.
    const SafeWriteResult written = WriteFileSafely(sFileName, *image.bytes);
    if (!written)
        return fail(written.failedAt == SafeWriteResult::Stage::Replace ? "14" : "4", written.error, written.named);
    Log_Error(s, "Saved file '" + PathText(sFileName) + "'");
    return true;
}

bool FactorsAllowSave(const Services& s, const VarnelData& data, const Path& sFileName)
{
    // A factor the codec cannot store would be written as 1.0: the operator corrects it first.
    const auto unstorable = UnstorableCalibrationValues(data, /*bAlsoNoNumber=*/false);
    if (unstorable.empty())
        return true;
    ShowLoggedMessage(s, CalFactorsNotSavedText(unstorable, sFileName));
    return false;
}

// ---- upgrades ----

std::string UpgradeFormat1(const std::string& image)
{
    std::string out;
    out.reserve(kFormat2Length);
    out += RecordAt(image, 1);
    for (int p = 1; p <= 99; ++p) {
        const std::string old = RecordAt(image, p + 1);
        const char digit = old[TicketTextRecord::Printed];
        // The old single extra line: a digit, anything else counts as none.
        const int start = (digit >= '0' && digit <= '9') ? digit - '0' : 0;
        out += MakeProductLabelRecord(p, Field(old, TicketTextRecord::Text, TicketTextRecord::TextLen), start,
                                      start > 0 ? 1 : 0);
    }
    for (int r = kFirstPricingRecord; r <= kFormat1Records; ++r)
        out += RecordAt(image, r);
    for (int n = 10; n <= 100; ++n)
        out += MakeExtraLineRecord(n, "");
    return out;
}

std::string UpgradeFormat2(const std::string& image)
{
    std::string out;
    out.reserve(kFileLength);
    for (int r = 1; r <= kFormat2Records; ++r)
        out += RecordAt(image, r);
    return out + MakeTaxLabelsRecord("TAX #1", "TAX #2", false);
}

namespace {

// One upgrade in place after its dated backup; what stopped it (logged) when anything failed. The
// backup is complete under its name before the file is replaced, and the file is replaced whole.
std::optional<FileFault> RunUpgrade(const Services& s, const Path& sFileName, int format)
{
    auto failed = [&s](const Error& err, const Path& path) {
        LogErrorInfo(s, "LoadSettings", err);
        return FileFault{err, path};
    };
    if (format == 1)
        Log_Error(s, LogText(FileFaultLines("Updating file to have 100 product descriptions instead of 9", sFileName)));
    RemoveBackupLeftovers(sFileName);

    Error err;
    const auto image = ReadWholeFile(sFileName, err);
    if (!image)
        return failed(err, sFileName);
    const Path backup = OldFormatBackupName(sFileName, s.clock.Now(), format);
    const SafeWriteResult backedUp = WriteFileSafely(backup, *image);
    if (!backedUp)
        return failed(backedUp.error, backedUp.named);
    s.pump.DoEvents();

    // A file that may not be written stays as it is.
    if (::access(sFileName.c_str(), W_OK) != 0)
        return failed(ErrorFromErrno(errno), sFileName);
    const SafeWriteResult written =
        WriteFileSafely(sFileName, format == 1 ? UpgradeFormat1(*image) : UpgradeFormat2(*image));
    if (!written)
        return failed(written.error, written.named);
    Log_Error(s, "Updating file #" + std::to_string(format) + " complete.");
    return std::nullopt;
}

void ReportAndLog(const Services& s, const ScreenText& text)
{
    Log_Error(s, LogText(text));
    ShowLoggedMessage(s, text);
}

// Refills every list from a whole file image (short images read as blanks).
void FillFromImage(const Services& s, BusyFlag& busy, VarnelData& d, const std::string& image,
                   const Path& sFileName)
{
    for (VarnelList* l : {&d.lstProductLabels, &d.lstMoneyAmounts, &d.lstPricing, &d.lstHeader, &d.lstTicketLines,
                          &d.lstFooter, &d.lstFeeAmounts, &d.lstFeeLabels, &d.lstCompensationTables,
                          &d.lstCalibrationFactors, &d.lstDwellFactors, &d.lstExtraLines,
                          &d.lstProductExtraLineText})
        l->clear();

    Log_Error(s, "Loading file '" + PathText(sFileName) + "'");
    auto record = [&image, &s](int r) {
        s.pump.DoEvents();
        return RecordAt(image, r);
    };

    LogGroup(s, "Header: Getting first record: Record #", kHeaderRecord);
    record(kHeaderRecord);

    LogGroup(s, "Product Labels: Getting first record: Record #", kFirstProductRecord);
    for (int p = 1; p <= 99; ++p) {
        const std::string r = record(kFirstProductRecord + p - 1);
        d.lstProductLabels.add(EntryPrefix(p) + Field(r, ProductLabelRecord::Description, 25));
        d.ExtraLineStart[p] = WholeNumber(Field(r, ProductLabelRecord::ExtraStart, 4));
        d.ExtraLineCount[p] = WholeNumber(Field(r, ProductLabelRecord::ExtraCount, 4));
    }

    LogGroup(s, "Pricing: Getting first record: Record #", kFirstPricingRecord);
    for (int p = 1; p <= 99; ++p) {
        const std::string r = record(kFirstPricingRecord + p - 1);
        d.lstMoneyAmounts.add(EntryPrefix(p) + Field(r, PricingRecord::Money, PricingRecord::MoneyLen));
        d.lstPricing.add(d.PricingEntry(p));
    }

    auto ticketText = [&](VarnelList& list, int first, int count) {
        for (int n = 1; n <= count; ++n) {
            const std::string r = record(first + n - 1);
            const std::string text =
                ReplaceChar(Field(r, TicketTextRecord::Text, TicketTextRecord::TextLen), '\0', " ");
            list.add(EntryPrefix(n) + text, r[TicketTextRecord::Printed] == '\x01');
        }
    };
    LogGroup(s, "Ticket Header: Getting first record: Record #", kFirstHeaderLineRecord);
    {
        const FillingLists filling(d);
        ticketText(d.lstHeader, kFirstHeaderLineRecord, 10);

        LogGroup(s, "Ticket Lines: Getting record: Record #", kTicketLinesRecord);
        const std::string r = record(kTicketLinesRecord);
        for (int i = 1; i <= 50; ++i)
            d.lstTicketLines.add(EntryPrefix(i) + std::string(TicketLineName(i)), r[TicketLinesRecord::Flags + i - 1] == 'Y');

        LogGroup(s, "Ticket Footer: Getting first record: Record #", kFirstFooterLineRecord);
        ticketText(d.lstFooter, kFirstFooterLineRecord, 4);
    }
    {
        BusyLift lift(busy);
        d.lstTicketLines.Click();
    }
    d.HeaderFooterLoaded();

    LogGroup(s, "Special Charges: Getting first record: Record #", kFirstChargeRecord);
    for (int n = 1; n <= 9; ++n) {
        const std::string r = record(kFirstChargeRecord + n - 1);
        const std::string amount = Field(r, SpecialChargeRecord::Amount, SpecialChargeRecord::AmountLen);
        d.lstFeeAmounts.add(EntryPrefix(n) + amount.substr(0, 4) + "." + amount.substr(4, 2));
        d.lstFeeLabels.add(EntryPrefix(n) + Field(r, SpecialChargeRecord::Label, SpecialChargeRecord::LabelLen));
    }

    LogGroup(s, "Calibration Data: Getting first record: Record #", kFirstCalibrationRecord);
    for (int p = 1; p <= 99; ++p) {
        const std::string r = record(kFirstCalibrationRecord + p - 1);
        d.lstCalibrationFactors.add(EntryPrefix(p) + CalFactorFromBCD(Field(r, CalibrationRecord::CalFactor, 3)));
        d.lstDwellFactors.add(EntryPrefix(p) + DwellFromBCD(Field(r, CalibrationRecord::Dwell, 2)));
        d.lstCompensationTables.add(EntryPrefix(p) +
                                    CompTableFromByte(static_cast<unsigned char>(r[CalibrationRecord::CompTable])));
    }

    LogGroup(s, "Extra Ticket Lines: Getting first record: Record #", kFirstExtraLineRecord);
    for (int n = 1; n <= 100; ++n) {
        const std::string r = record(kFirstExtraLineRecord + n - 1);
        d.lstExtraLines.add(EntryPrefix(n, 3) + Field(r, ExtraLineRecord::Text, ExtraLineRecord::TextLen));
    }

    LogGroup(s, "Tax Labels: Getting Record #", kTaxLabelsRecord);
    {
        const std::string r = record(kTaxLabelsRecord);
        d.setTax1(Trim(Field(r, TaxLabelsRecord::Tax1, TaxLabelsRecord::TaxLen)));
        d.setTax2(Trim(Field(r, TaxLabelsRecord::Tax2, TaxLabelsRecord::TaxLen)));
        d.setTaxOnTax(0);
        if (r[TaxLabelsRecord::TaxOnTax] == 'Y')
            d.setTaxOnTax(1);
    }

    s.pump.DoEvents();
    d.RebuildProductExtraLineList([&s] { s.pump.DoEvents(); });
}

// Replaces the whole set from a file image; every pane closes first.
void ApplyImage(const Services& s, BusyFlag& busy, VarnelData& d, const std::string& image,
                const Path& sFileName)
{
    d.ReplaceLists({AllLists(), PanesClose::BeforeRefill},
                   [&] { FillFromImage(s, busy, d, image, sFileName); });
}

} // namespace

LoadResult LoadSettings(const Services& s, BusyFlag& busy, VarnelData& data, const Path& sFileName)
{
    bool upgraded[3] = {false, false, false};
    std::optional<std::uintmax_t> unknownLength;
    for (;;) {
        std::error_code ec;
        if (!fs::exists(sFileName.Fs(), ec)) {
            ReportAndLog(s, FileFaultLines("File not found", sFileName));
            return {};
        }
        const auto length = fs::file_size(sFileName.Fs(), ec);
        if (ec) {
            ShowErrorInfo(s, "LoadSettings", FromErrorCode(ec));
            return {};
        }
        if (length == 0) {
            ReportAndLog(s, FileFaultLines("File has 0 bytes", sFileName));
            return {};
        }
        const int format = length == static_cast<std::uintmax_t>(kFormat1Length)   ? 1
                           : length == static_cast<std::uintmax_t>(kFormat2Length) ? 2
                                                                                    : 0;
        if (format == 0) {
            if (length != static_cast<std::uintmax_t>(kFileLength)) {
                Log_Error(s, "Unknown file length: " + std::to_string(length));
                unknownLength = length;
            }
            break;
        }
        // One run per upgrade: a file still at its old length after it, or an upgrade that
        // failed (its backup included), stops the load with the old file untouched. The box
        // names what stopped it, such as a full disk.
        std::optional<FileFault> fault;
        if (upgraded[format] || (fault = RunUpgrade(s, sFileName, format))) {
            ReportAndLog(s, "Error #1006 error ocurred updating the data file, contact OSTREL Tech Support." +
                                (fault ? CRLF + ErrorLines(fault->error, fault->path) : ScreenText()));
            return {};
        }
        upgraded[format] = true;
    }

    // The whole file is read before the set is touched.
    Error err;
    const auto image = ReadWholeFile(sFileName, err);
    if (!image) {
        ShowErrorInfo(s, "LoadSettings", err);
        return {};
    }
    ApplyImage(s, busy, data, *image, sFileName);
    const LoadResult loaded{true, unknownLength.has_value()};

    // Loaded as it stands, but the operator must know the set is not what was saved.
    if (unknownLength) {
        const std::string reason = "A Varnel data file has " + std::to_string(kFileLength) +
                                   " bytes; this data file has " + std::to_string(*unknownLength);
        ShowLoggedMessage(s, FileFaultLines(reason, sFileName) + CRLF + CRLF +
                                 (*unknownLength < static_cast<std::uintmax_t>(kFileLength)
                                      ? "Its missing records were loaded as blanks."
                                      : "The bytes past its last record were ignored.") +
                                 CRLF + "Check every tab before you save this set or send it to a Dravin.");
    }
    // Shown as they stand; the save and the send refuse them until they are corrected.
    const auto unstorable = UnstorableCalibrationValues(data, /*bAlsoNoNumber=*/false);
    if (!unstorable.empty()) {
        ShowLoggedMessage(s, ListedMessage{"The set holds " + UnstorableFactorsNoun(unstorable) +
                                               " that cannot be saved or sent, read from the data file '" +
                                               sFileName + "':",
                                           UnstorableCalFactorItems(unstorable),
                                           CRLF + CRLF + "Correct them on the Calibration tab."});
    }
    return loaded;
}
