#include "core/DataFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "core/Bcd.h"
#include "core/DataRecords.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/Version.h"
#include "core/BusyFlag.h"
#include "core/modLogging.h"
#include "core/modMain.h"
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

// A four-character field as a whole number, rounded; 0 when it is no number.
std::int16_t WholeNumber(const std::string& field)
{
    const auto v = TextToDouble(field);
    if (!v || std::fabs(*v) > 32767.0)
        return 0;
    return static_cast<std::int16_t>(std::nearbyint(*v));
}

std::optional<std::string> ReadWholeFile(const std::string& path, Error& err)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = ErrorFromErrno(errno ? errno : ENOENT);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        err = Errors::DeviceIO;
        return std::nullopt;
    }
    return ss.str();
}

// Writes bytes from the start of the file opened with mode, through to the disk, and closes
// it; false with err on any fault.
bool WriteFile(const std::string& path, const char* mode, const std::string& bytes, Error& err)
{
    std::FILE* f = std::fopen(path.c_str(), mode);
    if (!f) {
        err = ErrorFromErrno(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
              ::fsync(::fileno(f)) == 0;
    if (!ok)
        err = ErrorFromErrno(errno);
    if (std::fclose(f) != 0 && ok) {
        err = ErrorFromErrno(errno);
        ok = false;
    }
    return ok;
}

// A name in folder that no other file has yet; WriteFile creates it exclusively ("wbx").
std::string UniqueTempName(const fs::path& folder)
{
    static std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
    char name[40];
    std::snprintf(name, sizeof name, "varnel-%d-%06x.tmp", static_cast<int>(::getpid()), dist(gen));
    return (folder / name).string();
}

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

bool SaveSettings(const Services& s, const VarnelData& data, const std::string& sFileName)
{
    auto fail = [&s](const std::string& step, const Error& err) {
        ShowErrorInfo(s, "SaveSettings(): Step " + step, err);
        return false;
    };
    std::error_code ec;

    // Step 1: names. The temporary file sits beside the target so the final rename stays on
    // one file system and replaces the target in one go.
    fs::path folder = fs::path(sFileName).parent_path();
    if (folder.empty())
        folder = ".";
    const std::string backup = sFileName + ".bak";

    // Step 2: the previous file's backup, before anything else is touched.
    if (fs::exists(sFileName, ec)) {
        // The backup takes the file's mode: one of a read-only file could not be overwritten.
        if (fs::symlink_status(backup, ec).type() == fs::file_type::regular)
            fs::remove(backup, ec);
        fs::copy_file(sFileName, backup, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return fail("2", FromErrorCode(ec));
    }

    // Steps 5 to 13: the records.
    const DataFileImage image = BuildDataFileImage(s, data);
    if (!image.bytes)
        return fail(image.failedStep, Error{13, "Type mismatch"});

    // Step 4: the temporary file, written and flushed in full.
    const std::string temp = UniqueTempName(folder);
    Error err;
    if (!WriteFile(temp, "wbx", *image.bytes, err)) {
        fs::remove(temp, ec);
        return fail("4", err);
    }

    // Step 14: put it in place, keeping the previous file's permissions. A previous file that
    // may not be written is not replaced behind its owner's back.
    const auto previous = fs::status(sFileName, ec);
    if (!ec && fs::exists(previous)) {
        if (::access(sFileName.c_str(), W_OK) != 0) {
            const Error accessErr = ErrorFromErrno(errno);
            fs::remove(temp, ec);
            return fail("14", accessErr);
        }
        fs::permissions(temp, previous.permissions(), ec);
    }
    fs::rename(temp, sFileName, ec);
    if (ec) {
        const Error renameErr = FromErrorCode(ec);
        fs::remove(temp, ec);
        return fail("14", renameErr);
    }
    Log_Error(s, "Saved file '" + sFileName + "'");
    return true;
}

// ---- upgrades ----

std::string OldFormatBackupName(const std::string& sFileName, const LocalDateTime& now, int format)
{
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", now.year % 100, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string stem = sFileName.size() >= 4 ? sFileName.substr(0, sFileName.size() - 4) : std::string{};
    return stem + "-" + stamp + "-oldformat-" + std::to_string(format) + ".vrb";
}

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

// One upgrade in place after its dated backup; false (logged) when anything failed.
bool RunUpgrade(const Services& s, const std::string& sFileName, int format)
{
    auto failed = [&s](const Error& err) {
        LogErrorInfo(s, "LoadSettings", err);
        return false;
    };
    if (format == 1)
        Log_Error(s, "Updating file '" + sFileName + "' to have 100 product descriptions instead of 9");

    std::error_code ec;
    fs::copy_file(sFileName, OldFormatBackupName(sFileName, s.clock.Now(), format),
                  fs::copy_options::overwrite_existing, ec);
    if (ec)
        return failed(FromErrorCode(ec));
    s.pump.DoEvents();

    Error err;
    const auto image = ReadWholeFile(sFileName, err);
    if (!image)
        return failed(err);
    const std::string upgraded = format == 1 ? UpgradeFormat1(*image) : UpgradeFormat2(*image);

    // In place, as the file itself: a file that may not be written stays as it is.
    if (!WriteFile(sFileName, "r+b", upgraded, err))
        return failed(err);
    Log_Error(s, "Updating file #" + std::to_string(format) + " complete.");
    return true;
}

void ReportAndLog(const Services& s, const std::string& text)
{
    Log_Error(s, text);
    ShowLoggedMessage(s, text);
}

// Fills the model from a whole file image (short images read as blanks).
void ApplyImage(const Services& s, BusyFlag& busy, VarnelData& d, const std::string& image,
                const std::string& sFileName)
{
    for (VarnelList* l : {&d.lstProductLabels, &d.lstMoneyAmounts, &d.lstPricing, &d.lstHeader, &d.lstTicketLines,
                          &d.lstFooter, &d.lstFeeAmounts, &d.lstFeeLabels, &d.lstCompensationTables,
                          &d.lstCalibrationFactors, &d.lstDwellFactors, &d.lstExtraLines,
                          &d.lstProductExtraLineText})
        l->clear();

    for (ListId pane : {ListId::ProductLabels, ListId::Pricing, ListId::Header, ListId::Footer, ListId::FeeLabels,
                        ListId::FeeAmounts, ListId::CalibrationFactors, ListId::DwellFactors,
                        ListId::CompensationTables, ListId::ExtraLines, ListId::ProductExtraLineText})
        d.NotifyListReplaced(pane);

    Log_Error(s, "Loading file '" + sFileName + "'");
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
    gbFillingLists = true;
    ticketText(d.lstHeader, kFirstHeaderLineRecord, 10);

    LogGroup(s, "Ticket Lines: Getting record: Record #", kTicketLinesRecord);
    gbFillingLists = true;
    {
        const std::string r = record(kTicketLinesRecord);
        for (int i = 1; i <= 50; ++i)
            d.lstTicketLines.add(EntryPrefix(i) + gsTicketLineNames[i], r[TicketLinesRecord::Flags + i - 1] == 'Y');
    }

    LogGroup(s, "Ticket Footer: Getting first record: Record #", kFirstFooterLineRecord);
    gbFillingLists = true;
    ticketText(d.lstFooter, kFirstFooterLineRecord, 4);

    busy.ClearWorking();
    gbFillingLists = false;
    d.lstTicketLines.Click();
    busy.SetWorking();
    d.Notify({ModelEvent::HeaderFooterRefilled});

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
    d.Notify({ModelEvent::HeaderFooterRefilled});
}

} // namespace

bool LoadSettings(const Services& s, BusyFlag& busy, VarnelData& data, const std::string& sFileName)
{
    bool upgraded[3] = {false, false, false};
    for (;;) {
        std::error_code ec;
        if (!fs::exists(sFileName, ec)) {
            ReportAndLog(s, "File '" + sFileName + "' not found.");
            return false;
        }
        const auto length = fs::file_size(sFileName, ec);
        if (ec) {
            ShowErrorInfo(s, "LoadSettings", FromErrorCode(ec));
            return false;
        }
        if (length == 0) {
            ReportAndLog(s, "File '" + sFileName + "' has 0 bytes.");
            return false;
        }
        const int format = length == static_cast<std::uintmax_t>(kFormat1Length)   ? 1
                           : length == static_cast<std::uintmax_t>(kFormat2Length) ? 2
                                                                                    : 0;
        if (format == 0) {
            if (length != static_cast<std::uintmax_t>(kFileLength))
                Log_Error(s, "Unknown file length: " + std::to_string(length));
            break;
        }
        // One run per upgrade: a file still at its old length after it, or an upgrade that
        // failed (its backup included), stops the load with the old file untouched.
        if (upgraded[format] || !RunUpgrade(s, sFileName, format)) {
            ReportAndLog(s, "Error #1006 error ocurred updating the data file, contact OSTREL Tech Support.");
            return false;
        }
        upgraded[format] = true;
    }

    // The whole file is read before the set is touched.
    Error err;
    const auto image = ReadWholeFile(sFileName, err);
    if (!image) {
        ShowErrorInfo(s, "LoadSettings", err);
        return false;
    }
    ApplyImage(s, busy, data, *image, sFileName);
    return true;
}
