// The configuration report of a small configuration set: the whole report and each tab's sections
// against a golden listing, and the print temp file it is written to.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/DataRecords.h"
#include "core/Defaults.h"
#include "core/FakeWorkspaceHost.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/TempAppFolder.h"
#include "core/TicketLineNames.h"
#include "core/Version.h"
#include "core/modStrings.h"
#include "exchange/DataReport.h"
#include "exchange/PrintFile.h"
#include "support/Fakes.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Hands the report the host's own data by reference, so changes a test makes later are seen; the
// host must outlive the window.
struct FakeReportWindow : ReportWindow {
    FakeWorkspaceHost& host;
    Lines sampleTicket;
    explicit FakeReportWindow(FakeWorkspaceHost& h) : host(h) {}
    const VarnelData& Data() override { return host.data; }
    Lines SampleTicketItems() override { return sampleTicket; }
};

Lines SplitCrLf(const std::string& bytes)
{
    Lines lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(bytes.substr(from, at - from));
    // After the loop from stands behind the last CR LF, so it equals the size only if nothing
    // follows. An empty file passes with no lines.
    EXPECT_EQ(from, bytes.size()) << "every line ends in CR LF";
    return lines;
}

// The golden listing, with the program's version in place of its marker.
Lines Golden()
{
    Lines lines = SplitCrLf(TempAppFolder::Read(VARNEL_FIXTURES "/report-all.txt"));
    // 9 is the length of the marker. The version is put in when the test runs, so a new version
    // needs no new listing.
    for (auto& line : lines)
        if (auto at = line.find("@VERSION@"); at != std::string::npos)
            line.replace(at, 9, GetAppVersionString());
    return lines;
}

// Must keep the order of the listing: GoldenPart takes the next title here as the end of a
// section.
const Lines kSectionTitles = {"PRODUCT LABELS AND PRICING", "TICKET HEADER LINES",      "TICKET FOOTER LINES",
                              "TICKET PRINTED LINES",       "SPECIAL CHARGES",          "PRODUCT CALIBRATION DATA",
                              "SECONDARY PRODUCT DESCRIPTION LINES", "TAX DESCRIPTIONS"};

// The header block and the named sections, cut from the golden listing.
Lines GoldenPart(const Lines& golden, const Lines& titles)
{
    // The first five lines are the header block, which each tab prints before its sections.
    Lines part(golden.begin(), golden.begin() + 5);
    for (const auto& title : titles) {
        auto begin = std::find(golden.begin(), golden.end(), title);
        // The title has to be one of kSectionTitles, or this would step past the end of the list.
        // The last title has no successor, and its section runs to the end of the listing.
        auto next = std::find(kSectionTitles.begin(), kSectionTitles.end(), title) + 1;
        auto end = next == kSectionTitles.end() ? golden.end() : std::find(begin, golden.end(), *next);
        part.insert(part.end(), begin, end);
    }
    return part;
}

// Keeps the entry's number up to and including ": " and replaces the rest, so "04: old" with "new"
// becomes "04: new". The entry must already have such a prefix.
void SetEntry(VarnelList& list, int i, const std::string& text, bool selected)
{
    list.setText(i, list.entry(i).substr(0, list.entry(i).find(": ") + 2) + text);
    if (list.selected(i) != selected)
        list.setSelected(i, selected);
}

// dir, window and services refer to members declared before them, so the order of declaration has
// to stay.
class Report : public ::testing::Test {
protected:
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;
    FakeReportWindow window{host};
    const Services& services = fakes.services;

    Report()
    {
        // Comes first because FillFixture reads the ticket line names. The modified flag is
        // cleared last, so that a test can tell whether printing sets it.
        InitTicketLineNames(services);
        LoadAllDefaults();
        FillFixture();
        host.modified = false;
    }

    // Factory values with a little of everything changed.
    void FillFixture()
    {
        VarnelData& d = host.data;
        SetEntry(d.lstProductLabels, 0, PadString("PROPANE", 25), false);
        SetEntry(d.lstProductLabels, 1, PadString("  FUEL OIL #2 DYED RED CLEAR", 25), false);
        // Digits without their points: price 01.2345, tax 1 00.7500 %, tax 2 00.0250 $, discount
        // 00.0500 %, 10 days, fees 1 and 2, taxable Y. Index 98 is product 99, so the first and
        // the last row are both covered.
        SetEntry(d.lstMoneyAmounts, 0, "012345007500%000250$000500%1012Y", false);
        SetEntry(d.lstMoneyAmounts, 98, "999999100000%000001$000000%0090N", false);
        d.ExtraLineStart[1] = 1;
        d.ExtraLineCount[1] = 2;
        d.ExtraLineStart[99] = 100;
        d.ExtraLineCount[99] = 1;
        SetEntry(d.lstExtraLines, 0, PadString("CLEAN BURNING", 25), false);
        SetEntry(d.lstExtraLines, 1, PadString("   KEEP AWAY FROM FLAME", 25), false);
        SetEntry(d.lstExtraLines, 99, PadString("LAST LINE OF ALL", 25), false);
        SetEntry(d.lstHeader, 0, PadString("   ACME PROPANE CO.", 25), true);
        SetEntry(d.lstHeader, 1, PadString("123 MAIN ST", 25), false);
        SetEntry(d.lstHeader, 9, PadString("ANYTOWN", 25), true);
        SetEntry(d.lstFooter, 0, PadString("THANK YOU", 25), true);
        SetEntry(d.lstFooter, 3, PadString("NOT SHOWN", 25), false);
        // Two optional lines off: the truck line and the second blank line.
        SetEntry(d.lstTicketLines, 11, std::string(TicketLineName(12)), false);
        // The list starts at 0 and the names at 1, so entry 15 carries name 16.
        SetEntry(d.lstTicketLines, 15, std::string(TicketLineName(16)), false);
        SetEntry(d.lstFeeLabels, 0, PadString("HAZMAT FEE", 15), false);
        SetEntry(d.lstFeeAmounts, 0, "0012.50", false);
        SetEntry(d.lstFeeLabels, 8, PadString(" DELIVERY", 15), false);
        SetEntry(d.lstFeeAmounts, 8, "9999.99", false);
        SetEntry(d.lstCalibrationFactors, 0, "01.0875", false);
        SetEntry(d.lstDwellFactors, 0, "205.6", false);
        SetEntry(d.lstCompensationTables, 0, "3", false);
        SetEntry(d.lstCalibrationFactors, 98, "00.9999", false);
        SetEntry(d.lstDwellFactors, 98, "000.5", false);
        SetEntry(d.lstCompensationTables, 98, "9", false);
        d.setTax1("STATE TAX");
        d.setTax2("COUNTY");
        d.setTaxOnTax(1);
        window.sampleTicket = {"   Acme Propane Co.", "Sale#              000815", "Thank you"};
    }

    void LoadAllDefaults()
    {
        RunDefaultsCommand(services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true,
                           DefaultsAction::LoadDefaults);
        // Reset by hand so that what follows starts with an idle host.
        host.working = false;
    }

    Lines PrintFileLines() const { return SplitCrLf(TempAppFolder::Read(dir.file("print.tmp"))); }
};

TEST_F(Report, WholeReportMatchesTheGoldenListing)
{
    ASSERT_TRUE(PrintVRNData(window, "", services));

    const Lines golden = Golden();
    EXPECT_EQ(golden.size(), 429u + 3u);
    const Lines printed = PrintFileLines();
    // Must stop the test on a difference, as the loop below indexes both lists by the golden size.
    ASSERT_EQ(printed.size(), golden.size());
    for (std::size_t i = 0; i < golden.size(); ++i)
        EXPECT_EQ(printed[i], golden[i]) << "line " << i + 1;

    // Read from a saved copy; the set is not counted as changed.
    EXPECT_TRUE(fs::exists(dir.file("SHOP1-printdata.hex").Fs()));
    EXPECT_FALSE(host.modified);
}

TEST_F(Report, EachTabPrintsItsOwnSections)
{
    const Lines golden = Golden();
    struct Case {
        int section;
        Lines titles;
    };
    // Section 1 joins two parts that are not neighbours in the listing. Section 8 prints the
    // header block alone, and -1 prints everything.
    const Case cases[] = {
        {1, {"PRODUCT LABELS AND PRICING", "SECONDARY PRODUCT DESCRIPTION LINES"}},
        {2, {"PRODUCT LABELS AND PRICING"}},
        {3, {"TICKET HEADER LINES", "TICKET FOOTER LINES"}},
        {4, {"TICKET PRINTED LINES"}},
        {5, {"SPECIAL CHARGES"}},
        {6, {"PRODUCT CALIBRATION DATA"}},
        {9, {"TAX DESCRIPTIONS"}},
        {8, {}},
        {-1, kSectionTitles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("section " + std::to_string(c.section));
        ASSERT_TRUE(PrintVRNTab(window, c.section, services));
        EXPECT_EQ(PrintFileLines(), GoldenPart(golden, c.titles));
    }
    // Tabs are read from a saved copy under a name of their own, apart from that of the whole
    // report.
    EXPECT_TRUE(fs::exists(dir.file("SHOP1-printtab.hex").Fs()));
    EXPECT_FALSE(fs::exists(dir.file("SHOP1-printdata.hex").Fs()));
    // The product labels tab: header block, labels and pricing, secondary lines.
    ASSERT_TRUE(PrintVRNTab(window, 1, services));
    EXPECT_EQ(PrintFileLines().size(), 216u);
}

TEST_F(Report, FactoryPricingReadsAllZeros)
{
    // Loads the factory values again to undo what the constructor filled in.
    LoadAllDefaults();
    ASSERT_TRUE(PrintVRNTab(window, 2, services));
    const Lines lines = PrintFileLines();
    // 5 header lines and 106 of the section: 4 before the products, 99 products and 3 after them.
    // Product 1 is therefore at index 9 and product 99 at 107. Cutting off the first 29 characters
    // leaves the label out of the comparison.
    ASSERT_EQ(lines.size(), 5u + 106u);
    for (int p = 1; p <= 99; ++p)
        EXPECT_EQ(lines[8 + p].substr(29), std::string("00.0000 00.0000% 00.0000% 00.0000% 00 00N ") +
                                               "000000   ");
}

TEST_F(Report, MissingOrEmptyDataFileIsReportedAndLeavesThePrintFileAlone)
{
    // Has to come before the write, because it removes a print file that is already there.
    InitPrintFile(fakes.app);
    TempAppFolder::Write(fakes.app.printFile, "earlier report\r\n");
    TempAppFolder::Write(dir.file("empty.vrn"), "");
    const ReportExtras extras;
    fakes.prompts.AnswerOk(2);

    EXPECT_FALSE(PrintDataFileReport(dir.file("none.vrn"), 0, extras, services));
    EXPECT_FALSE(PrintDataFileReport(dir.file("empty.vrn"), 0, extras, services));

    EXPECT_EQ(fakes.prompts.boxTexts(), (Lines{"File not found:\r\n'" + PathText(dir.file("none.vrn")) + "'",
                                               "File has 0 bytes:\r\n'" + PathText(dir.file("empty.vrn")) + "'"}));
    EXPECT_EQ(TempAppFolder::Read(fakes.app.printFile), "earlier report\r\n");
}

TEST_F(Report, ACopyThatCannotBeSavedPrintsNothingRatherThanAnOlderCopy)
{
    // The older copy has the full data file length, so its size alone would not keep it from being
    // printed in place of the current set.
    TempAppFolder::Write(dir.file("SHOP1-printdata.hex"), std::string(vrn::kFileLength, 'x'));
    fs::create_directory(dir.file("SHOP1-printdata.hex.bak").Fs());   // the saver's backup step fails
    fakes.prompts.AnswerOk();

    EXPECT_FALSE(PrintVRNData(window, "", services));

    EXPECT_FALSE(fs::exists(dir.file("print.tmp").Fs()));
    // One box only: the saver's message is enough, and the report adds none of its own. Just the
    // beginning of the text is compared.
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text.rfind("SaveSettings(): Step 2", 0), 0u);
}

TEST_F(Report, APrintFileThatStopsTakingLinesIsRemoved)
{
    // After the first line the print temp file turns into a full disk.
    const Path printFile = dir.file("print.tmp");
    // Runs while the report is being printed. /dev/full accepts an open but refuses written data
    // with "no space left". symlink_status looks at the link itself, so after the swap the
    // condition is false and the exchange happens once.
    fakes.clock.onDoEvents = [&] {
        if (fs::is_regular_file(fs::symlink_status(printFile.Fs()))) {
            fs::remove(printFile.Fs());
            fs::create_symlink("/dev/full", printFile.Fs());
        }
    };

    EXPECT_FALSE(PrintVRNData(window, "", services));

    // A plain exists would follow the link and find /dev/full. The check after it shows that the
    // link was removed and not its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.file("print.tmp").Fs())));
    EXPECT_TRUE(fs::exists("/dev/full"));
    const Lines logged = dir.LoggedTexts();
    const auto error = std::find(logged.begin(), logged.end(), "PrintDataFileReport(): Error #61: Disk full");
    ASSERT_NE(error, logged.end());
    // The reason is read from the entry after the error, so that entry must exist before error[1]
    // is used.
    ASSERT_NE(error + 1, logged.end());
    EXPECT_EQ(error[1], LogKeeps("'" + PathText(printFile) + "': " + std::strerror(ENOSPC)));
}

TEST(PrintFile, LinesAreAppendedWithCrLfAndSuppressedLinesLeaveNoTrace)
{
    AppContext app;
    TempAppFolder dir{app};
    // A leftover from an earlier run: InitPrintFile must set the path and delete this file, or new
    // lines would be added to the old text.
    TempAppFolder::Write(dir.file("print.tmp"), "stale");
    InitPrintFile(app);
    EXPECT_EQ(app.printFile, dir.file("print.tmp"));
    EXPECT_FALSE(fs::exists(app.printFile.Fs()));

    // A suppressed line counts as success and does not even create the file. An empty line that is
    // not suppressed does print, as a bare CR LF.
    EXPECT_TRUE(PrintReportLine(app, "never", true));
    EXPECT_FALSE(fs::exists(app.printFile.Fs()));
    EXPECT_TRUE(AppendPrintLine(app, "first"));
    EXPECT_TRUE(PrintReportLine(app, "", false));
    EXPECT_TRUE(PrintReportLine(app, "last", false));
    EXPECT_EQ(TempAppFolder::Read(app.printFile), "first\r\n\r\nlast\r\n");

    ClosePrintFile(app);
    EXPECT_FALSE(fs::exists(app.printFile.Fs()));
    // Closing again with the file already gone must pass without an exception.
    ClosePrintFile(app);
}

} // namespace
