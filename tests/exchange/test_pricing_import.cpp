/*
 * Feeds CSV files to the import and checks the loaded set, the file on disk, the boxes, the log
 * and the window calls. The input is mostly the golden export with lines or fields altered by the
 * helpers. The fixture fills the set and keeps a snapshot: tests of accepted files scramble the
 * set first and expect the snapshot back, tests of refused files leave it alone and expect no
 * difference. Box answers are queued before an import runs. Number forms and the text check are
 * also tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/PathFs.h"
#include "exchange/PricingCsvFormat.h"
#include "exchange/PricingFixture.h"
#include "support/BoxBounds.h"
#include "support/Fakes.h"
#include "core/FileSizeLimit.h"
#include "core/PathText.h"

using namespace pricing;

namespace {

// Text after the last CR LF is dropped: "a\r\nb" gives just "a". The golden export ends its last
// record with CR LF, so nothing of it is lost.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(bytes.substr(from, at - from));
    return lines;
}

// The end goes after the last line too, so joining the result of Lines gives back the same bytes
// when the input ended in CR LF.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string out;
    for (const auto& l : lines)
        out += l + end;
    return out;
}

// The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find the
// new "\n" again and never finish. from must not be empty.
std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// The golden export with field f of line n (0 = header row) set to value.
std::string WithField(const std::string& bytes, int n, int f, const std::string& value)
{
    // Both at() calls throw on a wrong index, which fails the test instead of altering nothing.
    // The value goes in without quoting, so one that holds a comma adds a field: 18 become 19.
    auto lines = Lines(bytes);
    auto fields = SplitFields(lines.at(n));
    fields.at(f) = value;
    std::string line = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += "," + fields[i];
    lines[n] = line;
    return Join(lines);
}

std::string Golden() { return Fixture("pricing-export.csv"); }

// Compares whole elements, so an expected log line has to match the logged text completely, not
// just be part of it.
bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// Member order matters: dir is built from fakes.app and path from dir, so each must come after
// what it uses.
struct ImportTest : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;
    FakeImportWindow window;
    MemoryList debug;
    std::vector<std::string> fixture;
    Path path = dir.file("pricing.csv");

    void SetUp() override
    {
        FillFixture(fakes.services, host);
        // Taken once, before a test changes anything; it serves as the reference both for "loaded
        // again" and for "left untouched".
        fixture = Snapshot(host.data);
    }

    // Replaces whatever file is at path, then imports it. Tests that need the file absent, or
    // written before a size limit starts, call ImportCSV themselves.
    bool Import(const std::string& bytes)
    {
        TempAppFolder::Write(path, bytes);
        return ImportCSV(path, debug, host.data, fakes.services, window);
    }
};

} // namespace

TEST_F(ImportTest, RoundTripLeavesTheSetAsItWas)
{
    const Path vrn = dir.file("set.vrn");
    TempAppFolder::Write(vrn, *BuildDataFileImage(fakes.services, host.data).bytes);
    ASSERT_TRUE(ExportCSV(vrn, path, fakes.services));
    // Without this an import that did nothing would pass, as the set would still equal the
    // snapshot. The assertion after it proves that the set really changed.
    Scramble(host.data);
    ASSERT_NE(Snapshot(host.data), fixture);
    // The panes and the sample follow the set's notices, in turn with the window's calls.
    bool panesModified = false;
    const NoticeRecorder panes(host.data, window.calls, panesModified);

    ASSERT_TRUE(ImportCSV(path, debug, host.data, fakes.services, window));

    EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
    EXPECT_TRUE(fakes.prompts.calls.empty());
    // The order counts as well as the calls: SetWorking and ClearWorking enclose everything else,
    // and the edit boxes are cleared before the set is marked modified and the sample updated.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetWorking", "ClearProductLabelEdit", "ClearPricingEdit",
                                                      "ClearFeeAmountEdit", "ClearExtraLineEdit",
                                                      "ClearExtraProductLineEdit", "SetModified",
                                                      "SetFilenameCaption", "UpdateSampleHeaderFooter",
                                                      "ClearWorking"}));
    EXPECT_EQ(window.caption, "PRICING IMPORTED FROM CSV");
    // The log counts records from 1 with the header as the first, so product 1 is record 2 and
    // product 99 is record 100. "Fields:17" is the index of the last of 18 fields.
    const auto log = dir.LoggedTexts();
    for (const char* line : {"ImportCSV Pass 0: Record Delimiter", "Using CRLF as record delimiter, no changess necessary",
                             "ImportCSV Pass 1: RecordCount, FieldCount, FieldData, First Field, Last Field",
                             "Record 1 0 Fields:17 PRODUCTCODE", "Record 2 1 Fields:17 01",
                             "Record 100 99 Fields:17 99", "ImportCSV Pass 2: Clear out garbage characters",
                             "ImportCSV Pass 3: Walk Fields in each record looking for bad data",
                             "ImportCSV Pass 4: Import data"})
        EXPECT_TRUE(Contains(log, line)) << line;
    EXPECT_TRUE(debug.items.empty());
}

TEST_F(ImportTest, SpreadsheetSavedFileImportsTheSameSet)
{
    const std::string saved = Fixture("pricing-spreadsheet.csv");
    // Guards the fixture itself: with CR LF in it the test would pass without ever reaching the
    // conversion from LF.
    ASSERT_EQ(saved.find('\r'), std::string::npos);
    Scramble(host.data);

    ASSERT_TRUE(Import(saved));

    EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
    EXPECT_TRUE(fakes.prompts.calls.empty());
    // Its LF line ends were rewritten as CR LF on disk.
    EXPECT_EQ(TempAppFolder::Read(path), Replace(saved, "\n", "\r\n"));
    EXPECT_TRUE(Contains(dir.LoggedTexts(), "Using LF as record delimiter -> CRLF"));
}

// Files that differ from the export in ways the import puts right: each loads the fixture set.
TEST_F(ImportTest, AcceptedVariants)
{
    // Names record 1 only, although record 31 is given stray bytes too: the first one found raises
    // the box, later ones are just logged.
    const std::string warning = "Error: There are unprintable characters (ASC<32 or ASC>126) in this file\r\n"
                                "on Record # 1, the file should be checked for errors.\r\n"
                                "Import will attempt to continue.";
    auto lines = Lines(Golden());
    auto quoted = lines;
    // Each comma becomes "," with its quotes and the ends are closed, so a,b turns into "a","b".
    // This works because no golden field holds a comma of its own.
    for (auto& l : quoted)
        l = "\"" + Replace(l, ",", "\",\"") + "\"";
    auto headless = std::vector<std::string>(lines.begin() + 1, lines.end());
    // "01" becomes "1". That form is what lets the first record pass as product 1 without a
    // header; with "01" the same file is refused below, its first record being checked as a header
    // row.
    headless[0].replace(0, 2, "1");
    auto lowerHeader = lines;
    std::transform(lowerHeader[0].begin(), lowerHeader[0].end(), lowerHeader[0].begin(), ::tolower);
    auto stray = lines;
    // EF BB BF is the UTF-8 byte order mark, which some programs put at the front of a text file.
    // With the two bytes added to lines[30], which is record 31, both ends of the unprintable
    // range are covered: below 32 and above 126.
    stray[0] = "\xEF\xBB\xBF" + stray[0];
    stray[30] += "\x01\xA0";

    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> boxes;
        std::string onDisk;   // the file afterwards, when rewritten
    } cases[] = {
        {"CR line ends", Join(lines, "\r"), {}, Golden()},
        {"LF line ends", Join(lines, "\n"), {}, Golden()},
        {"every field in double quotes", Join(quoted), {}, ""},
        {"no header row, product 1 written as 1", Join(headless), {}, ""},
        {"header row in lower case", Join(lowerHeader), {}, ""},
        {"stray bytes on two records, one box", Join(stray), {warning}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, since the case before it has just loaded the fixture set.
        Scramble(host.data);
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk(int(c.boxes.size()));
        EXPECT_TRUE(Import(c.bytes));
        EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
        EXPECT_EQ(fakes.prompts.boxTexts(), c.boxes);
        EXPECT_TRUE(fakes.prompts.answers.empty());
        // An empty onDisk means that no rewrite is due, and the file must still hold the case's
        // own bytes, quotes and stray bytes included. Cleaning takes place in memory; only foreign
        // line ends change the file.
        EXPECT_EQ(TempAppFolder::Read(path), c.onDisk.empty() ? c.bytes : c.onDisk);
    }
    // What the cleaning removed was logged, and the records dumped before and after it.
    const auto log = dir.LoggedTexts();
    // 3 is the byte order mark and 2 the pair added to record 31. The 36 further down comes from
    // the quoted case: 18 header fields with two quotes each.
    EXPECT_TRUE(Contains(log, "Removed 3 non-printable chars, record # 1"));
    EXPECT_TRUE(Contains(log, "Removed 2 non-printable chars, record # 31"));
    EXPECT_TRUE(Contains(log, "Removed 36 line/field control chars, record # 1"));
    // The dump is in decimal: 239 187 191 are EF BB BF, and 080 is the P of PRODUCTCODE. Looking
    // from position 0 makes this a test of how the item begins.
    EXPECT_TRUE(std::any_of(debug.items.begin(), debug.items.end(),
                            [](const std::string& s) { return s.rfind("ASC: 239 187 191 080 ", 0) == 0; }));
}

// Files the import refuses: each shows its check's messages and leaves the set untouched.
TEST_F(ImportTest, RefusedFiles)
{
    const std::string g = Golden();
    const auto lines = Lines(g);
    // Index 0 takes out the header row and n takes out product n, because the header fills the
    // first place.
    auto without = [&](std::size_t n) {
        auto l = lines;
        l.erase(l.begin() + long(n));
        return Join(l);
    };
    const std::string P = PathText(path);
    // products is the count reached when the check failed, record the position in the file with
    // the header as 1. Product 4 with a wrong number gives 4 and 5. A wrong total of rows gives
    // record 0, as no single record is at fault.
    auto importError = [&](int products, int record) {
        return "CSV File Import Error\r\nProduct Records = " + std::to_string(products) + "\r\nRecord # " +
               std::to_string(record) + " had errors.\r\nFile = " + P;
    };
    // The number in this text is the product's, although it reads "record": a bad price on row 7
    // is reported as #7, not as file record 8.
    auto pass3 = [](int p, const std::string& field) {
        return "Import Pass 3, CSV failed, data error at record #" + std::to_string(p) + ", field: " + field;
    };
    // Quotes do not protect the comma, so the row counts 19 fields. It fails before its product is
    // counted, hence 4 products at record 6.
    const std::string row5 = WithField(g, 5, 1, "\"METHANOL, DENATURED\"");
    // Numbered 100 to continue the sequence, so that the number of rows is what gets the file
    // refused and not a number out of turn.
    std::string row100 = lines[99];
    row100.replace(0, 2, "100");
    // LF line ends, which an accepted file would have rewritten: a refused file must not be.
    const std::string lf = Replace(g, "\r\n", "\n");
    std::string utf16 = "\xFF\xFE";
    // A zero byte after each character makes little-endian UTF-16, in keeping with the two bytes
    // in front. This holds for ASCII text only.
    for (char c : lf)
        utf16 += std::string{c, '\0'};
    // The literal is split after \x7F because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one. The zero bytes are built by count, since a literal converted to a
    // string would end at the first of them.
    const std::string binary = "\x7F" "ELF\x02\x01\x01" + std::string(9, '\0') + "\n\x03\n" + lf.substr(0, 200);

    const struct {
        const char* name;
        std::optional<std::string> bytes;   // nullopt: no file at all
        std::vector<std::string> boxes;
        // Filled in where the box gives only a general import error and the log alone tells which
        // value was found.
        std::string logLine = {};
    } cases[] = {
        {"no such file", std::nullopt, {"Unable to locate current CSV file:\r\n" + P}},
        {"empty file", "", {"CSV file has 0 bytes:\r\n" + P}},
        {"no record delimiter", lines[0], {"CSV file format error, Unable to determine record delimiter\r\n" + P}},
        {"UTF-16 text", utf16, {"Not a text CSV file:\r\n" + P}},
        {"binary file", binary, {"Not a text CSV file:\r\n" + P}},
        {"binary file without NUL, with lone LFs", Fixture("binary-no-nul.csv"), {"Not a text CSV file:\r\n" + P}},
        {"LF line ends, a price out of range", Replace(WithField(g, 7, 2, "100"), "\r\n", "\n"), {pass3(7, "Price")}},
        // A box quotes a record whole up to 100 characters, a longer one as its first 100 and "...".
        {"quoted text with a comma", row5,
         {"Invalid Field Count: 19\r\n05,METHANOL, DENATURED,00.0000,05.0000, ,00.0000,%,00.0000,%,00,0,0,N,0,0,"
          "0000.00,,DO_NOT_CHANGE",
          importError(4, 6)}},
        {"header field 0 misspelt", WithField(g, 0, 0, "PRODUCTCODEX"),
         {"Invalid Header Field 0: \r\nPRODUCTCODEX,DESCRIPTION,PRICE,TAX1RATE,TAX1TYPE,TAX2RATE,TAX2TYPE,DISCOUNTRATE,"
          "DISCOUNTTYPE,DISCOUN...",
          importError(0, 1)}},
        {"header field 0 blank", WithField(g, 0, 0, " "),
         {"Invalid Header Field(0) is blank\r\n ,DESCRIPTION,PRICE,TAX1RATE,TAX1TYPE,TAX2RATE,TAX2TYPE,DISCOUNTRATE,"
          "DISCOUNTTYPE,DISCOUNTDAYS,FEE1I...",
          importError(0, 1)}},
        {"header field 17 wrong", WithField(g, 0, 17, "FIXES"),
         {"Invalid Header Field 17: \r\nPRODUCTCODE,DESCRIPTION,PRICE,TAX1RATE,TAX1TYPE,TAX2RATE,TAX2TYPE,DISCOUNTRATE,"
          "DISCOUNTTYPE,DISCOUNT...",
          importError(0, 1)}},
        {"no header row, product 1 written as 01", without(0),
         {"Invalid Header Field 0: \r\n01,PRODUCT PROPANE          ,02.4999,06.2500,%,01.0000,$,00.1000,%,10,1,3,Y,1,3,"
          "0012.50,DELIVERED TO...",
          importError(0, 1)}},
        {"product 4 numbered 05", WithField(g, 4, 0, "05"), {importError(4, 5)},
         "First Field is not PC, Expected 4, Found 05"},
        {"product 2 not a number", WithField(g, 2, 0, "TWO"), {importError(2, 3)},
         "First Field is not Numeric, Found TWO"},
        {"last field of product 99 wrong", WithField(g, 99, 17, "NOT"), {"Import CSV failed, error at record #100"},
         "Last Field is not DO_NOT_CHANGE, Found NOT"},
        {"98 product rows", without(99), {importError(98, 0)}},
        {"a 100th product row", g + row100 + "\r\n", {importError(100, 0)}},
        {"empty line at the end", g + "\r\n", {"Invalid Field Count: 0\r\n", "Import CSV failed, error at record #101"}},
        {"price 100", WithField(g, 7, 2, "100"), {pass3(7, "Price")}},
        {"price -1", WithField(g, 7, 2, "-1"), {pass3(7, "Price")}},
        {"price empty", WithField(g, 7, 2, ""), {pass3(7, "Price")}},
        {"tax 2 rate no number", WithField(g, 8, 5, "5%"), {pass3(8, "Tax2Rate")}},
        {"discount days 100", WithField(g, 9, 9, "100"), {pass3(9, "DiscountDays")}},
        {"fee 1 index empty", WithField(g, 9, 10, ""), {pass3(9, "Fee1Index")}},
        {"extra-line start 101", WithField(g, 10, 13, "101"), {pass3(10, "ExtraLineStart")}},
        {"extra-line range past line 100", WithField(WithField(g, 10, 13, "98"), 10, 14, "4"),
         {pass3(10, "ExtraLineCount")}},
        {"special-charge amount no number", WithField(g, 3, 15, "12.5O"), {pass3(3, "FeeAmount")}},
        {"special-charge amount 10000", WithField(g, 9, 15, "10000"), {pass3(9, "FeeAmount")}},
        {"only the first failing product is named", WithField(WithField(g, 50, 2, "x"), 20, 9, "-3"),
         {pass3(20, "DiscountDays")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case must not stand in for a missing one when bytes is nullopt.
        std::filesystem::remove(path.Fs());
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk(int(c.boxes.size()));
        // Starts with an empty call list, as the exact two calls of this one import are compared
        // below.
        window = {};
        if (c.bytes)
            TempAppFolder::Write(path, *c.bytes);
        EXPECT_FALSE(ImportCSV(path, debug, host.data, fakes.services, window));
        EXPECT_EQ(fakes.prompts.boxTexts(), c.boxes);
        EXPECT_TRUE(fakes.prompts.answers.empty());
        for (const auto& call : fakes.prompts.calls)
            EXPECT_EQ(call.icon, MsgIcon::None);
        // The set was not scrambled here, so equality means that nothing was loaded, not even the
        // products before the faulty row.
        EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
        // The busy state is released on a refusal too, and no edit box is cleared and no modified
        // mark set.
        EXPECT_EQ(window.calls, (std::vector<std::string>{"SetWorking", "ClearWorking"}));
        if (c.bytes) {
            EXPECT_EQ(TempAppFolder::Read(path), *c.bytes);
        }
        if (!c.logLine.empty()) {
            EXPECT_TRUE(Contains(dir.LoggedTexts(), c.logLine));
        }
    }
}

TEST_F(ImportTest, ABoxQuotingAHugeRecordStaysOnTheScreen)
{
    const std::string g = Golden();
    // Far longer than the 100 characters a box quotes, so a message that took in the whole record
    // would show at once.
    const std::string huge(100000, 'W');
    const struct {
        const char* name;
        std::string bytes;
        std::string firstLine;   // of the box that quotes the record
    } cases[] = {
        {"a record of one huge field", huge + "\r\n" + g, "Invalid Field Count: 1"},
        {"a huge record of 19 fields", WithField(g, 3, 1, huge + ",X"), "Invalid Field Count: 19"},
        {"header field 0 huge", WithField(g, 0, 0, huge), "Invalid Header Field 0: "},
        {"header field 0 blank, field 1 huge", WithField(WithField(g, 0, 0, " "), 0, 1, huge),
         "Invalid Header Field(0) is blank"},
        {"header field 17 huge", WithField(g, 0, 17, huge), "Invalid Header Field 17: "},
        {"header field 17 blank, field 16 huge", WithField(WithField(g, 0, 17, " "), 0, 16, huge),
         "Invalid Header Field(17) is blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.prompts.calls.clear();
        // The boxes differ in number from case to case, so two answers are queued for each and,
        // unlike in the other tests, a spare one is not checked.
        fakes.prompts.AnswerOk(2);
        EXPECT_FALSE(Import(c.bytes));
        const auto boxes = fakes.prompts.boxTexts();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(BoxLines(boxes[0]).front(), c.firstLine);
        // A quoted record takes at most 100 characters and "...", 103 in all, which is below 110.
        // The path is shown whole behind "File = ", seven characters more, so the limit grows with
        // a long temporary folder name.
        for (const std::string& box : boxes)
            EXPECT_TRUE(FitsOnScreen(box, std::max<std::size_t>(110, path.size() + 10))) << box.substr(0, 200);
    }
}

TEST_F(ImportTest, FieldsAreBroughtToTheirFixedForms)
{
    std::string g = Golden();
    g = WithField(g, 4, 2, "2.71828");       // price
    g = WithField(g, 4, 4, "");              // tax 1 type
    g = WithField(g, 4, 6, "$");             // tax 2 type
    g = WithField(g, 4, 9, "7");             // discount days
    g = WithField(g, 4, 10, "12");           // fee 1 index: a number, but not one character
    g = WithField(g, 4, 12, "yes");          // fees taxable
    g = WithField(g, 5, 1, "  methanol  ");  // description
    g = WithField(g, 5, 13, "5");            // a start without a count
    g = WithField(g, 6, 15, "");             // special-charge amount 6
    g = WithField(g, 7, 15, "7.255");        // special-charge amount 7
    g = WithField(g, 7, 16, " wash rinse ");

    ASSERT_TRUE(Import(g));

    const VarnelData& d = host.data;
    // Index 3 is product 4. Read in pieces: price 027183 (2.71828 rounded to 02.7183), tax 1
    // 000000 with a blank type, tax 2 000000 with $, discount 000000 with %, days 07, fee indexes
    // 0 and 0, then Y for "yes". The fee index 12 was turned into 0 and logged.
    EXPECT_EQ(d.lstMoneyAmounts.entry(3), "04: 027183000000 000000$000000%0700Y");
    EXPECT_EQ(d.lstPricing.entry(3), "04: " + PadString("PRODUCT LUBE OIL", 25) + " Price = $ 02.7183");
    EXPECT_TRUE(Contains(dir.LoggedTexts(), "Record 4 sfee1 is invalid: 12"));
    EXPECT_EQ(d.lstProductLabels.entry(4), "05: " + PadString("METHANOL", 25));
    // These arrays are indexed by product number, so [5] is product 5, while the lists around them
    // start at 0. A start without a count is dropped, leaving both at 0.
    EXPECT_EQ(d.ExtraLineStart[5], 0);
    EXPECT_EQ(d.ExtraLineCount[5], 0);
    // An empty amount stays empty behind its prefix and does not become 0000.00. The next one
    // shows the rounding: 7.255 gives 0007.26.
    EXPECT_EQ(d.lstFeeAmounts.entry(5), "06: ");
    EXPECT_EQ(d.lstFeeAmounts.entry(6), "07: 0007.26");
    EXPECT_EQ(d.lstExtraLines.entry(6), "007: " + PadString("WASH RINSE", 25));
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

TEST_F(ImportTest, BusyWindowIsLeftAlone)
{
    // Stands for another operation under way. The import has to return before its own SetWorking,
    // since the ClearWorking that goes with it would end the other operation's busy state.
    window.working = true;
    EXPECT_FALSE(Import(Golden()));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
    EXPECT_TRUE(Contains(dir.LoggedTexts(), "System busy in ImportCSV()"));
}

TEST_F(ImportTest, FailedRewriteIsReportedAndTheImportGoesOn)
{
    const std::string lf = Replace(Golden(), "\r\n", "\n");
    // Written before the size limit starts, because the limit of 0 would stop this write as well.
    TempAppFolder::Write(path, lf);
    Scramble(host.data);
    fakes.prompts.AnswerOk(2);

    {
        // A full disk: the log tells once that it cannot be written, the rewrite names its file.
        FileSizeLimit full(0);
        // True in spite of the failed rewrite: the set is loaded from the bytes already read, and
        // the file is only being brought to CR LF.
        EXPECT_TRUE(ImportCSV(path, debug, host.data, fakes.services, window));
    }

    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"Log_Error()\r\n61: Disk full",
                                        "ImportCSV()\r\nError #61: Disk full\r\n'" + PathText(path) + "': File too large"}));
    // The old bytes are all there, so a rewrite that fails part way must not have cut or emptied
    // the file.
    EXPECT_EQ(TempAppFolder::Read(path), lf);
    EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
}

// The warning box of the checks may stand open while the operator edits and saves the file in
// another program: the rewrite to CR LF must then not put the old bytes back.
TEST_F(ImportTest, RewriteLeavesAFileChangedWhileTheWarningBoxWasOpen)
{
    // The control byte on record 31 is there to raise the warning box, the moment at which the
    // file can change between the checks and the rewrite.
    auto lines = Lines(Golden());
    lines[30] += "\x01";
    const std::string lf = Join(lines, "\n");
    const std::string crlf = Join(lines);
    // The price of product 7 is changed and the line ends stay LF, so this version would itself
    // need a rewrite; the import must still leave it as it is.
    const std::string edited = Replace(WithField(Join(lines), 7, 2, "3.5"), "\r\n", "\n");
    const std::string warning = "Error: There are unprintable characters (ASC<32 or ASC>126) in this file\r\n"
                                "on Record # 31, the file should be checked for errors.\r\n"
                                "Import will attempt to continue.";
    const std::string leftAlone = "CSV file was changed by another program during the import and was left as it "
                                  "is:\r\n" + PathText(path) + "\r\nImport will continue with the file as it was read.";
    // A file gone meanwhile cannot be read: the box says why, not that another program changed it.
    const std::string unreadable = "CSV file could not be read again during the import and was not rewritten.\r\n"
                                   "No such file or directory:\r\n'" + PathText(path) +
                                   "'\r\nImport will continue with the file as it was read.";

    // The second case shows that content decides, not the fact of a new save: the same bytes
    // written again are still converted. When other content is found, or no file, the rewrite is
    // dropped with a second box and the import still returns true.
    const struct {
        const char* name;
        std::optional<std::string> savedMeanwhile;   // nullopt: deleted meanwhile
        bool touched;
        std::optional<std::string> onDisk;
        std::vector<std::string> boxes;
    } cases[] = {
        {"left alone", lf, false, crlf, {warning}},
        {"saved again with the same bytes", lf, true, crlf, {warning}},
        {"saved with a new price", edited, true, edited, {warning, leftAlone}},
        {"deleted", std::nullopt, true, std::nullopt, {warning, unreadable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scramble(host.data);
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk(int(c.boxes.size()));
        // Called with the text of an open box. The comparison with warning limits the change to
        // that one box, as the later box about the file comes after the decision to rewrite.
        fakes.prompts.whileOpen = [&](const std::string& box) {
            if (!c.touched || box != warning)
                return;
            if (c.savedMeanwhile)
                TempAppFolder::Write(path, *c.savedMeanwhile);
            else
                std::filesystem::remove(path.Fs());
        };

        EXPECT_TRUE(Import(lf));

        EXPECT_EQ(fakes.prompts.boxTexts(), c.boxes);
        EXPECT_TRUE(fakes.prompts.answers.empty());
        // An assertion, so that a missing file ends the test here and is not read in the next
        // step.
        ASSERT_EQ(std::filesystem::exists(path.Fs()), c.onDisk.has_value());
        if (c.onDisk) {
            EXPECT_EQ(TempAppFolder::Read(path), *c.onDisk);
        }
        // The set is loaded from the bytes the checks passed.
        EXPECT_EQ(Difference(Snapshot(host.data), fixture), "");
    }
    // Only the first line of the box is looked for, as the log holds it as an entry of its own.
    EXPECT_TRUE(Contains(dir.LoggedTexts(), leftAlone.substr(0, leftAlone.find("\r\n"))));
}

TEST(PricingCsvNumbers, NormalisedForms)
{
    // Halves round away from zero on the decimal text: 2.675 gives 2.68, where the nearest binary
    // double would give 2.67, and -2.5 gives -3. intDigits is a minimum, so 123 keeps its three
    // digits with 2 asked for. A negative that rounds to zero loses its sign. Text that is not a
    // number comes back unchanged, which leaves its refusal to the caller.
    const struct {
        const char* text;
        int intDigits, decimals;
        const char* expected;
    } cases[] = {
        {"1.5", 2, 4, "01.5000"},    {"1.5", 2, 0, "02"},        {"7", 3, 0, "007"},
        {"2.71828", 2, 4, "02.7183"}, {"2.675", 4, 2, "0002.68"}, {"-2.5", 1, 0, "-3"},
        {"-1", 2, 4, "-01.0000"},    {"-0.00001", 2, 4, "00.0000"}, {"9.99995", 2, 4, "10.0000"},
        {"123", 2, 0, "123"},        {"1e2", 2, 0, "100"},       {"15E-2", 1, 2, "0.15"},
        {" 12 ", 2, 0, "12"},        {".5", 2, 4, "00.5000"},    {"5.", 2, 0, "05"},
        {"abc", 2, 4, "abc"},        {"", 2, 4, ""},             {"1,5", 2, 4, "1,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseNumber(c.text, c.intDigits, c.decimals), c.expected) << c.text;
}

TEST_F(ImportTest, ClearsTemporaryFilesAKilledRewriteLeft)
{
    // The name is a dot, the CSV's own file name, a fixed tag and a random-looking end. An import
    // clears such files for its own CSV only, even when, as here, the line ends need no rewrite.
    // The two other files differ in one part of the pattern each and must stay.
    const Path torn = dir.file(".pricing.csv.varnel-tmp-Ab12Cd");
    TempAppFolder::Write(torn, "torn");
    TempAppFolder::Write(dir.file(".other.csv.varnel-tmp-Ab12Cd"), "not ours");
    TempAppFolder::Write(path + ".tmp-Ab12Cd", "the operator's");
    EXPECT_TRUE(Import(Golden()));
    EXPECT_FALSE(std::filesystem::exists(torn.Fs()));
    EXPECT_TRUE(std::filesystem::exists(dir.file(".other.csv.varnel-tmp-Ab12Cd").Fs()));
    EXPECT_TRUE(std::filesystem::exists((path + ".tmp-Ab12Cd").Fs()));
}

TEST(PricingCsvText, AStrayControlByteIsTextManyAreBinary)
{
    // Tab, CR and LF do not count as control bytes. One other in 100 bytes still passes, two in
    // 100 do not. The last string is given its length of 6 because the zero byte would otherwise
    // end it at 5.
    const struct {
        std::string bytes;
        bool text;
    } cases[] = {
        {Golden(), true},
        {"a,b\tc\r\nd\ne\r", true},
        {std::string(99, 'a') + "\x1B", true},            // one in a hundred
        {std::string(98, 'a') + "\x1B\x7F", false},       // two in a hundred
        {std::string("a,b\r\n\0", 6), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTextCsv(c.bytes), c.text) << c.bytes;
}
