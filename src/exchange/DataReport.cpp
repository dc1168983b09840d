/*
 * Turns a data file's records into a full list of report lines, then writes them to the print
 * file. The two print commands first save the window's set to a copy on disk and report from that,
 * taking the tax texts and sample ticket from the window. Sections are built whatever the section
 * number, which decides the suppressed mark alone, because the printed-lines listing gathers its
 * rows while the header and footer sections are built. The data file is checked before the print
 * file is started.
 */
#include "exchange/DataReport.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Bcd.h"
#include "core/DataFile.h"
#include "core/DataRecords.h"
#include "core/PathFs.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/AppPaths.h"
#include "core/modStrings.h"
#include "exchange/PrintFile.h"
#include "link/RegisterReplies.h"

using namespace vrn;

namespace {

std::string Digits(long long value, int digits)
{
    // The width is a minimum, so a longer number is not cut: 7 at width 2 gives "07", 123 gives
    // "123".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", digits, value);
    return buf;
}

// A record's number field as the listing numbers it: at least `digits` digits when it is a
// number, the field as it stands when not.
std::string FormatNumber(const std::string& field, int digits)
{
    // Going through the value drops surplus zeros, so the stored "0007" becomes "07" at two
    // digits.
    return IsNumericText(field) ? Digits(static_cast<long long>(Val(field)), digits) : field;
}

// Every record but the header and the ticket-lines record starts with its four-digit index.
constexpr int kIndex = 1, kIndexLen = 4;
std::string Index(const std::string& record) { return Field(record, kIndex, kIndexLen); }
std::string NN(const std::string& record) { return FormatNumber(Index(record), 2); }

// "12.3456" from the six digits "123456".
std::string Money(const std::string& six) { return six.substr(0, 2) + "." + six.substr(2, 4); }

std::string Label(const std::string& label, const std::string& value) { return PadString(label, 25) + value; }

// A header or footer row: number, the text as stored, and whether it is printed.
std::string TicketTextRow(const std::string& record)
{
    // The flag is a raw byte, not a letter: only a zero byte means not printed, and even the
    // character '0' would count as printed.
    const bool printed = record[TicketTextRecord::Printed] != '\0';
    return NN(record) + " " + Field(record, TicketTextRecord::Text, TicketTextRecord::TextLen) +
           (printed ? "   Y" : "   N");
}

// Appends to the caller's vector, which must outlive it. A selection holds for each following Line
// until the next Select; before the first one, lines are marked suppressed.
class Writer {
public:
    explicit Writer(std::vector<ReportLine>& out) : out_(out) {}
    void Always(const std::string& text) { out_.push_back({text, false}); }
    void Line(const std::string& text) { out_.push_back({text, !selected_}); }
    void Select(bool selected) { selected_ = selected; }
    void Closing()
    {
        // The blank lines go through Line, so they carry the same mark as the section they end.
        for (int i = 0; i < 3; ++i)
            Line("");
    }

private:
    std::vector<ReportLine>& out_;
    bool selected_ = false;
};

} // namespace

std::vector<ReportLine> DataReportLines(const std::string& image, int iSection, const ReportExtras& extras,
                                        const LocalDateTime& printDate)
{
    std::vector<ReportLine> lines;
    Writer w(lines);
    // Each section lists the numbers that print it, and 0 is in every list. The numbering in the
    // comments below is the order of the sections, not their section number: the seventh answers
    // to 1 and the eighth to 9.
    auto selects = [iSection](std::initializer_list<int> numbers) {
        for (int n : numbers)
            if (iSection == n)
                return true;
        return false;
    };

    const std::string header = RecordAt(image, kHeaderRecord);
    w.Always(Label("Workstation: ",
                   Trim(Field(header, HeaderRecord::ComputerName, HeaderRecord::ComputerNameLen))));
    w.Always(Label("Dravin Version: ",
                   Trim(Field(header, HeaderRecord::RegisterVersion, HeaderRecord::RegisterVersionLen))));
    w.Always(Label("Program Version: ",
                   Trim(Field(header, HeaderRecord::ProgramVersion, HeaderRecord::ProgramVersionLen))));
    w.Always(Label("Print Date: ", FormatDateTimeAmPm(printDate)));
    w.Always("");

    // Product numbers start at 1, so product 1 reads the first label record itself. The
    // calibration table uses this too, pairing its rows with labels by position.
    auto description = [&](int product) {
        const std::string label = RecordAt(image, kFirstProductRecord + product - 1);
        return Trim(Field(label, ProductLabelRecord::Description, 25));
    };

    // 1: product labels and pricing.
    w.Select(selects({0, 1, 2}));
    w.Line("PRODUCT LABELS AND PRICING");
    w.Line("==========================");
    w.Line("## Product                   Price   Tax1 Typ Tax2 Typ Disc Typ Ds 12T LblCnt");
    w.Line("-- ------------------------- ------- -------- -------- -------- -- --- ------");
    for (int p = 1; p <= 99; ++p) {
        const std::string label = RecordAt(image, kFirstProductRecord + p - 1);
        const std::string money = Field(RecordAt(image, kFirstPricingRecord + p - 1), PricingRecord::Money,
                                        PricingRecord::MoneyLen);
        // 28 is two digits, a blank and a 25-character description, which keeps the price under
        // its heading.
        std::string row = PadString(NN(label) + " " + description(p), 28);
        // The money field is one run of characters cut by offset: price at 0, tax 1 at 6 with its
        // type at 12, tax 2 at 13 with its type at 19, discount at 20 with its type at 26. It must
        // hold at least 32 characters. A price stored as "012500" prints as "01.2500".
        row += " " + Money(money.substr(0, 6));
        row += " " + Money(money.substr(6, 6)) + money[12];
        row += " " + Money(money.substr(13, 6)) + money[19];
        row += " " + Money(money.substr(20, 6)) + money[26];
        row += " " + money.substr(27, 2);
        row += " " + money.substr(29, 3);
        // Start and count are printed with nothing between them to fill the six-character column:
        // "0012" and "0003" give "012003".
        row += " " + FormatNumber(Field(label, ProductLabelRecord::ExtraStart, 4), 3) +
               FormatNumber(Field(label, ProductLabelRecord::ExtraCount, 4), 3);
        w.Line(PadString(row, 80));
    }
    w.Closing();

    // 2: header lines; they open the printed-lines listing.
    std::vector<std::string> printedLines;
    w.Select(selects({0, 3}));
    w.Line("TICKET HEADER LINES");
    w.Line("===================");
    w.Line("## Header Text               Printed");
    w.Line("-- ------------------------- -------");
    for (int n = 1; n <= 10; ++n) {
        const std::string row = TicketTextRow(RecordAt(image, kFirstHeaderLineRecord + n - 1));
        w.Line(row);
        // Only the listing's copy gets the note. The test sees the mark TicketTextRow put last, so
        // the wording of the header line cannot trigger it.
        printedLines.push_back(row.ends_with("   N") ? row + "  << Not printed" : row);
    }
    w.Closing();

    // The delivery lines of the listing: names with their flags, blank lines without names.
    const std::string flags =
        Field(RecordAt(image, kTicketLinesRecord), TicketLinesRecord::Flags, TicketLinesRecord::FlagsLen);
    for (int n = 11; n <= 46; ++n) {
        std::string name(TicketLineName(n));
        const char flag = flags[n - 1];
        std::string entry = Digits(n, 2) + " " + name + "   " + flag;
        // Upper case serves the search alone. A blank line's name is replaced by as many spaces,
        // so its flag stays in the same column as the others.
        if (UpperCase1252(entry).find("<BLANK") != std::string::npos)
            entry = Digits(n, 2) + " " + std::string(name.size(), ' ') + "   " + flag;
        if (flag == 'N')
            entry += "  << Not Printed";
        printedLines.push_back(PadString(entry, 80));
    }

    // 3: footer lines; they close the listing.
    w.Select(selects({0, 3}));
    w.Line("TICKET FOOTER LINES");
    w.Line("===================");
    w.Line("## Footer Text               Printed");
    w.Line("-- ------------------------- -------");
    for (int n = 1; n <= 4; ++n) {
        const std::string record = RecordAt(image, kFirstFooterLineRecord + n - 1);
        w.Line(TicketTextRow(record));
        const bool printed = record[TicketTextRecord::Printed] != '\0';
        printedLines.push_back(Digits(static_cast<long long>(Val(Index(record))) + 46, 2) +
                               " " + Field(record, TicketTextRecord::Text, TicketTextRecord::TextLen) +
                               (printed ? "   Y" : "   N  << Not Printed"));
    }
    w.Closing();

    // 4: the printed-lines listing and the sample ticket.
    w.Select(selects({0, 4}));
    w.Line("TICKET PRINTED LINES");
    w.Line("====================");
    for (const auto& entry : printedLines)
        w.Line(entry);
    w.Closing();
    w.Line("SAMPLE TICKET");
    w.Line("=============");
    // The sample ticket is numbered from 01 on its own, apart from the line numbers of the listing
    // above.
    int item = 0;
    for (const auto& text : extras.sampleTicket)
        w.Line(Digits(++item, 2) + " " + UpperCase1252(text));
    w.Closing();

    // 5: special charges.
    w.Select(selects({0, 5}));
    w.Line("SPECIAL CHARGES");
    w.Line("===============");
    for (int c = 1; c <= 9; ++c) {
        const std::string record = RecordAt(image, kFirstChargeRecord + c - 1);
        // Charges have four digits before the point, unlike the two that Money gives: "001250"
        // prints as "0012.50".
        const std::string amount = Field(record, SpecialChargeRecord::Amount, SpecialChargeRecord::AmountLen);
        w.Line(PadString(PadString(NN(record) + " " + Trim(Field(record, SpecialChargeRecord::Label,
                                                                 SpecialChargeRecord::LabelLen)),
                                   28) +
                             "  " + amount.substr(0, 4) + "." + amount.substr(4, 2),
                         80));
    }
    w.Closing();

    // 6: calibration data.
    w.Select(selects({0, 6}));
    w.Line("PRODUCT CALIBRATION DATA");
    w.Line("========================");
    w.Line("## Product                   Cal Factor  Dwell Factor  Comp Table");
    w.Line("-- ------------------------- ----------  ------------  ----------");
    for (int p = 1; p <= 99; ++p) {
        const std::string record = RecordAt(image, kFirstCalibrationRecord + p - 1);
        std::string row = PadString(NN(record) + " " + description(p), 28);
        row += "   " + CalFactorFromBCD(Field(record, CalibrationRecord::CalFactor, 3));
        row += std::string(9, ' ') + DwellFromBCD(Field(record, CalibrationRecord::Dwell, 2));
        // The cast keeps a byte of 128 or more from turning negative where char is signed.
        row += std::string(9, ' ') + CompTableFromByte(static_cast<unsigned char>(record[CalibrationRecord::CompTable]));
        w.Line(PadString(row + " ", 80));
    }
    w.Closing();

    // 7: secondary product description lines.
    w.Select(selects({0, 1}));
    w.Line("SECONDARY PRODUCT DESCRIPTION LINES");
    w.Line("===================================");
    for (int n = 1; n <= 100; ++n) {
        const std::string record = RecordAt(image, kFirstExtraLineRecord + n - 1);
        // Three digits here, since the hundredth line would break a two-digit column.
        w.Line(PadString(FormatNumber(Index(record), 3) + " " +
                             Trim(Field(record, ExtraLineRecord::Text, ExtraLineRecord::TextLen)),
                         80));
    }
    w.Closing();

    // 8: tax descriptions, from the window.
    w.Select(selects({0, 9}));
    w.Line("TAX DESCRIPTIONS");
    w.Line("===================================");
    w.Line("Tax1: " + extras.tax1);
    w.Line("Tax2: " + extras.tax2);
    // This is the last section, so no closing blank lines follow.
    w.Line(extras.taxOnTax ? "Tax 1 is subject to Tax 2" : "Tax 1 is not subject to Tax 2");
    return lines;
}

bool PrintDataFileReport(const Path& sDataFile, int iSection, const ReportExtras& extras,
                         const Services& services)
{
    // Gives back false so that each check below can return its result directly.
    auto refuse = [&](const ScreenText& message) {
        // Logged here and once more by the box, as the report has always done.
        Log_Error(services, LogText(message));
        Log_Error(services, LogText(message));
        services.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, services.app.title);
        return false;
    };
    std::error_code ec;
    // With the error code passed in, a failed lookup does not throw; it counts as no regular file,
    // as a folder does.
    if (!std::filesystem::is_regular_file(sDataFile.Fs(), ec))
        return refuse(FileFaultLines("File not found", sDataFile));
    // A failed size query returns a huge value rather than 0, so ec has to be tested as well, and
    // after the call that sets it.
    if (std::filesystem::file_size(sDataFile.Fs(), ec) == 0 || ec)
        return refuse(FileFaultLines("File has 0 bytes", sDataFile));

    InitPrintFile(services.app);
    // Binary mode matters because records are found by position: translating line ends would
    // shorten the image and shift every record after the change.
    std::ifstream in(sDataFile.Fs(), std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The clock is read once, and the list is finished before the first write.
    for (const ReportLine& line : DataReportLines(image, iSection, extras, services.clock.Now())) {
        // Suppressed lines are passed on as well, with their mark. On failure the message is taken
        // from errno, so no other call may come between this one and the logging.
        if (!PrintReportLine(services.app, line.text, line.suppressed)) {
            // Half a report must not reach paper: the preview finds no file and says so. The error
            // comes before the file's name, so a deep program folder cannot cut it from the log.
            Log_Error(services, "PrintDataFileReport(): " + LogText(ErrorLines(ErrorFromErrno(errno), services.app.printFile)));
            ClosePrintFile(services.app);
            return false;
        }
        // Window events may run here, but a change they make to the set cannot alter this report,
        // whose lines already exist.
        services.pump.DoEvents();
    }
    return true;
}

namespace {

bool ReportFromCopy(ReportWindow& window, PathSuffix suffix, int iSection, const Services& services)
{
    // The computer's name keeps workstations that share a program folder from overwriting each
    // other's copy, and the suffix keeps the two commands apart.
    const Path copy = services.app.folder + ComputerNameInPath(services.system) + suffix;
    const VarnelData& data = window.Data();
    // A copy left from an earlier report would print old settings as if they were these.
    if (!SaveSettings(services, data, copy))
        return false;
    // Tax on tax counts as on for the value 1 alone.
    const ReportExtras extras{data.tax1(), data.tax2(), data.taxOnTax() == 1, window.SampleTicketItems()};
    return PrintDataFileReport(copy, iSection, extras, services);
}

} // namespace

bool PrintVRNData(ReportWindow& window, const std::string& sArg, const Services& services)
{
    if (!sArg.empty())
        return false;
    return ReportFromCopy(window, "-printdata.hex", 0, services);
}

bool PrintVRNTab(ReportWindow& window, int iSection, const Services& services)
{
    // Without the mapping to 0, a negative number would match no section and leave just the header
    // block.
    return ReportFromCopy(window, "-printtab.hex", iSection < 1 ? 0 : iSection, services);
}
