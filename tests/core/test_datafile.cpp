/*
 * Checks how a set of settings is saved to and loaded from a file of 80-byte records, by exact
 * bytes, message box texts, log records and the names left in the folder. A fixture fills one host
 * with the default set; a typical test saves it, patches the saved image by record and offset, and
 * loads the result into a second host for comparison. Files of two older, shorter layouts are
 * loaded too, to exercise the upgrade. Answers to message boxes are queued before the call that
 * shows them, and recorded boxes are cleared between steps so that later comparisons see new ones
 * alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <unistd.h>

#include "FakeWorkspaceHost.h"
#include "FileSizeLimit.h"
#include "TempAppFolder.h"
#include "core/CalFactorCheck.h"
#include "core/DataFile.h"
#include "core/DataRecords.h"
#include "core/Defaults.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"
#include "core/TicketLineNames.h"
#include "core/Version.h"
#include "core/modStrings.h"
#include "support/BoxBounds.h"
#include "support/Fakes.h"

namespace fs = std::filesystem;

namespace {

// n must be zero or more: a negative value would convert to a huge length and make the string
// constructor throw.
std::string Blanks(int n) { return std::string(n, ' '); }
// Records count from 1, so record 2 is bytes 80 to 159. A start past the end of the image throws,
// which is why tests assert the size before reading records from a file that could be short.
std::string Rec(const std::string& image, int r) { return image.substr((r - 1) * 80, 80); }

// GoogleTest builds a new fixture for each test, so changes to the set, the folder or the recorded
// calls do not carry over from one test to the next.
struct DataFile : ::testing::Test {
    FakePlatform fakes;
    // Built from fakes.app, so fakes must stay declared above it; members are built in the order
    // of their declaration. path below needs dir in the same way.
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;
    Path path = dir.file("depot.vrn");

    DataFile()
    {
        InitTicketLineNames(fakes.services);
        RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true, DefaultsAction::LoadDefaults);
        // The setup's own calls and output lines are dropped here, so that checks see what the
        // test itself caused.
        host.calls.clear();
        fakes.output.lines.clear();
    }

    // Saves host.data as it stands at the moment, so the image holds the default set only if the
    // test has not changed it yet; FieldRules relies on getting its changes back. It also leaves
    // the file at path, which a later save will then back up.
    std::string FactoryImage()
    {
        EXPECT_TRUE(SaveSettings(fakes.services, host.data, path));
        return TempAppFolder::Read(path);
    }
    // The log lies in the same folder as the data file, which is why its name turns up in the
    // lists expected from FolderNames.
    std::string Log() const { return TempAppFolder::Read(dir.file("SHOP1-varnel.txt")); }
    // A directory iterator gives names in no fixed order, so they are sorted by byte value.
    // Expected lists must be in that order too: "SHOP1-varnel.txt" comes before "depot-...", and
    // that before "depot.vrn", since '-' is less than '.'.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.folder().Fs()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every list entry with its flag, the pairs and the tax fields, for comparing two sets.
    static std::vector<std::string> Snapshot(const VarnelData& d)
    {
        std::vector<std::string> s;
        // Going by list number rather than by member takes in whatever lists kListCount covers,
        // including ones derived from others, such as the product extra line texts. The list's
        // name in each string tells a failed comparison apart.
        for (int id = 0; id < kListCount; ++id)
            for (const auto& e : d.list(ListId(id)).entries())
                s.push_back(std::string(ListName(ListId(id))) + "|" + e.text + "|" + (e.selected ? "1" : "0"));
        // The pairs are indexed by product number, not by list position. The range takes in 0 and
        // 100, outside products 1 to 99, so a stray write next to the products shows as well.
        for (int p = 0; p <= 100; ++p)
            s.push_back(std::to_string(d.ExtraLineStart[p]) + "/" + std::to_string(d.ExtraLineCount[p]));
        s.push_back(d.tax1() + "|" + d.tax2() + "|" + std::to_string(d.taxOnTax()));
        return s;
    }
    // The size assertion guards the indexing of b in the loop. A failed assertion in a helper
    // leaves the helper alone, so the calling test goes on after it.
    static void ExpectSameSet(const VarnelData& got, const VarnelData& want)
    {
        const auto a = Snapshot(got), b = Snapshot(want);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i], b[i]);
    }
};

} // namespace

// Compares the saved bytes with literals instead of loading them again, so a layout mistake made
// alike by saving and loading would still be found.
TEST_F(DataFile, FactorySetGoldenBytes)
{
    const std::string image = FactoryImage();
    // 423 records of 80 bytes. It has to be an assertion, as the record lookups below would throw
    // on a shorter image.
    ASSERT_EQ(image.size(), 33840u);

    // record counts from 1 and offset from 0. The length of bytes decides how much of the record
    // is checked: the entry for record 2 is 80 bytes long and covers it whole, while "60009"
    // checks five bytes.
    struct Field {
        int record, offset;
        std::string bytes;
    };
    // Made with a count, because a string built from the literal "\0" would end at the NUL and be
    // empty.
    const std::string nul(1, '\0');
    const Field golden[] = {
        {1, 0, "0"}, {1, 1, "SHOP1" + Blanks(20)}, {1, 26, Blanks(25)},
        {1, 51, PadString(GetAppVersionString(), 20)}, {1, 71, Blanks(9)},
        {2, 0, "90001PRODUCT PROPANE" + Blanks(10) + "00000000" + Blanks(42)},
        {10, 0, "90009PRODUCT ETHANOL" + Blanks(10) + "00000000"},
        {100, 0, "90099PRODUCT NUMBER 99" + Blanks(8) + "00000000"},
        {101, 0, "20001000000000000%000000%000000%0000N" + Blanks(43)},
        {199, 0, "20099000000"},
        {200, 0, "30001" + Blanks(25) + nul + Blanks(49)},
        {209, 0, "30010" + Blanks(25) + nul},
        {210, 0, "4" + std::string(50, 'Y') + Blanks(29)},
        {211, 0, "50001" + Blanks(25) + nul + Blanks(49)},
        {214, 0, "50004"},
        {215, 0, "60001" + Blanks(15) + "000000" + Blanks(54)},
        {223, 0, "60009"},
        {224, 0, "70001" + std::string(6, '\0') + Blanks(69)},
        {322, 0, "70099" + std::string(6, '\0')},
        {323, 0, "80001" + Blanks(75)},
        {422, 0, "80100" + Blanks(75)},
        {423, 0, "10001TAX #1" + Blanks(10) + "TAX #2" + Blanks(10) + "N" + Blanks(42)},
    };
    for (const auto& f : golden)
        EXPECT_EQ(Rec(image, f.record).substr(f.offset, f.bytes.size()), f.bytes)
            << "record " << f.record << " offset " << f.offset;

    // Every record: its type, its number, and no line breaks anywhere.
    const std::pair<int, char> groups[] = {{1, '0'}, {2, '9'}, {101, '2'}, {200, '3'}, {210, '4'},
                                           {211, '5'}, {215, '6'}, {224, '7'}, {323, '8'}, {423, '1'}};
    // g moves to the next group once r reaches that group's first record, so at r = 101 it goes
    // from the '9' records to the '2' records. One step a turn is enough, since the first records
    // ascend; the test g + 1 < 10 keeps the look ahead inside the array.
    for (int r = 1, g = 0; r <= 423; ++r) {
        if (g + 1 < 10 && r >= groups[g + 1].first)
            ++g;
        EXPECT_EQ(Rec(image, r)[0], groups[g].second) << r;
        // Records 1 and 210 have no number after their type: text starts there in the first and
        // the 50 flags in the other. Elsewhere the number counts from 1 within the group, so
        // record 422 gives 422 - 323 + 1 = 100 and must read "0100".
        if (r != 1 && r != 210) {
            EXPECT_EQ(Rec(image, r).substr(1, 4), PadWithZeros(r - groups[g].first + 1, 4)) << r;
        }
    }
    EXPECT_EQ(image.find_first_of("\r\n"), std::string::npos);
}

TEST_F(DataFile, SaveLogsEachGroupAndLeavesOnlyTheFileAndItsBackup)
{
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    const std::string first = TempAppFolder::Read(path);

    // An entry is its number prefix followed by the text padded to 25 characters, here 10 letters
    // and blanks and 15 more blanks. The change makes the second save differ from the first, so
    // the backup can be told from the new file.
    host.data.lstHeader.setText(0, "01: FIRST LINE" + Blanks(15));
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    EXPECT_EQ(TempAppFolder::Read(path + ".bak"), first);
    EXPECT_NE(TempAppFolder::Read(path), first);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SHOP1-varnel.txt", "depot.vrn", "depot.vrn.bak"}));

    const std::string log = Log();
    // The record numbers tie the log to the layout: 2 is the first product, 210 the flags, 323 the
    // first extra line and 423 the tax labels.
    for (const char* line : {"Header: Putting first record: Record #1 ", "Product Labels: Putting first record: Record #2 ",
                             "Ticket Lines: Putting Record #210 ",
                             "Extra Product Lines: Putting first record: Record #323 ",
                             "Tax Labels: Putting Record #423 "})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // A log record keeps a limited number of characters, so the expected text goes through
    // LogKeeps; in a temporary folder with a long path the whole text might not be there.
    EXPECT_NE(log.find(LogKeeps("Saved file '" + PathText(path) + "'")), std::string::npos);
}

// Pins how single fields are cut, padded and packed, with values at or near their limits.
TEST_F(DataFile, FieldRules)
{
    VarnelData& d = host.data;
    d.lstHeader.setSelected(2, true);
    // 19 characters for a field of 16, so the last three are lost on saving: "TWENTY CHARACTER" is
    // what the record must hold.
    d.setTax1("TWENTY CHARACTERS..");
    d.setTax2("");
    d.setTaxOnTax(1);
    d.lstFeeAmounts.setText(0, "01: 9999.99");
    d.lstFeeAmounts.setText(1, "02: 0012.50");
    d.lstCalibrationFactors.setText(0, "01: 01.0000");
    d.lstCalibrationFactors.setText(1, "02: 01.9999");
    d.lstDwellFactors.setText(0, "01: 205.6");
    d.lstCompensationTables.setText(0, "01: 7");
    const std::string image = FactoryImage();

    // List position 2 is record 200 + 2, and the flag is byte 30, right after the 5-byte prefix
    // and the 25-character text.
    EXPECT_EQ(Rec(image, 202)[30], '\x01');
    EXPECT_EQ(Rec(image, 201)[30], '\x00');
    // Two fields of 16 characters and the flag make 33. The empty second label is written as 16
    // blanks, so the flag keeps its place.
    EXPECT_EQ(Rec(image, 423).substr(5, 33), "TWENTY CHARACTER" + Blanks(16) + "Y");
    // The decimal point is not stored: 9999.99 fills the six digits completely, and 0012.50
    // becomes "001250".
    EXPECT_EQ(Rec(image, 215).substr(20, 6), "999999");
    EXPECT_EQ(Rec(image, 216).substr(20, 6), "001250");
    // Two decimal digits go into each byte. The factor 01.0000 is 01 00 00, the dwell factor 205.6
    // has the digits 2056 and is stored low pair first as 56 20, and the table number 7 is the
    // last byte.
    EXPECT_EQ(Rec(image, 224).substr(5, 6), std::string("\x01\x00\x00\x00\x00\x00", 6).replace(3, 3, "\x56\x20\x07"));
    // 01.9999 is the largest factor that can be saved, so this is the upper edge of what saving
    // accepts.
    EXPECT_EQ(Rec(image, 225).substr(5, 3), std::string("\x01\x99\x99", 3));
}

TEST_F(DataFile, RoundTripOfANonTrivialSet)
{
    VarnelData& d = host.data;
    d.lstProductLabels.setText(4, "05: HEATING OIL #2 ULTRA LOW SULPHUR");   // cut to 25 on saving
    d.lstMoneyAmounts.setText(4, "05: 012345006000%000500$001000%1012Y");
    // Taken after the label and the amounts are set, and taken again after the label is cut below,
    // so that the pricing text compared belongs to the label compared.
    d.lstPricing.setText(4, d.PricingEntry(5));
    d.lstHeader.setText(0, "01: " + PadString("  ACME PROPANE CO.", 25));
    d.lstHeader.setSelected(0, true);
    d.lstFooter.setText(3, "04: THANK YOU" + Blanks(16));
    d.lstFooter.setSelected(3, true);
    // The default set has all 50 ticket lines selected, so three cleared ones show that flags are
    // kept at their own positions. The list positions are one less than the line numbers.
    for (int n : {12, 14, 44})
        d.lstTicketLines.setSelected(n - 1, false);
    d.lstFeeLabels.setText(8, "09: HAZMAT FEE     ");
    d.lstFeeAmounts.setText(8, "09: 0012.50");
    d.lstCalibrationFactors.setText(0, "01: 01.0875");
    d.lstCalibrationFactors.setText(1, "02: 00.0001");
    d.lstDwellFactors.setText(98, "99: 999.9");
    d.lstCompensationTables.setText(3, "04: 9");
    // The last of the 100 lines, with two bytes above 0x7F that must come back unchanged.
    d.lstExtraLines.setText(99, "100: " + PadString("LAST LINE \xE9t\xE9", 25));
    d.lstExtraLines.setText(2, "003: Keep from heat" + Blanks(11));
    d.ExtraLineStart[7] = 3;
    d.ExtraLineCount[7] = 2;
    // Must follow the changes to the extra lines and to the start and count of product 7, since
    // the list it rebuilds is compared with the one the load makes from the file.
    d.RebuildProductExtraLineList();
    d.setTax1("  GST ");
    d.setTax2("PST");
    d.setTaxOnTax(1);
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));

    // This host does not get the defaults command that the fixture runs on its own host, so a
    // value the file failed to deliver is not hidden by a default one.
    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    // Beside the cut description, the known exception: tax labels lose outer blanks.
    d.lstProductLabels.setText(4, "05: HEATING OIL #2 ULTRA LOW ");
    d.lstPricing.setText(4, d.PricingEntry(5));
    d.setTax1("GST");
    ExpectSameSet(other.data, d);
    // The loaded set writes the same bytes as the set it should equal.
    ASSERT_TRUE(SaveSettings(fakes.services, other.data, path));
    // The set in host.data was adjusted after its first save, so the expected bytes come from a
    // fresh save of it to another name.
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, dir.file("expected.vrn")));
    EXPECT_EQ(TempAppFolder::Read(path), TempAppFolder::Read(dir.file("expected.vrn")));
}

// Pins the exact sequence of calls to the host, not just their presence: the edit panes are
// cleared first, then the ticket line list is clicked, and the sample header and footer are
// updated last, twice.
TEST_F(DataFile, LoadClosesPanesAndRefreshesInOrder)
{
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    FakeWorkspaceHost other;
    // Set before the load, so that finding it still set afterwards shows that the load leaves the
    // flag to its callers.
    other.working = true;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    EXPECT_EQ(other.calls,
              (std::vector<std::string>{"ClearProductLabelEdit", "ClearPricingEdit", "ClearHeaderEdit", "ClearFooterEdit",
                                        "ClearFeeLabelEdit", "ClearFeeAmountEdit", "ClearCalibrationFactorEdit",
                                        "ClearDwellFactorEdit", "ClearCompensationTableEdit", "ClearExtraLineEdit",
                                        "ClearExtraProductLineEdit", "click lstTicketLines",
                                        "UpdateSampleHeaderFooter", "UpdateSampleHeaderFooter"}));
    EXPECT_TRUE(other.working);   // the callers clear it
    EXPECT_FALSE(other.data.gbFillingLists());
    const std::string log = Log();
    EXPECT_NE(log.find(LogKeeps("Loading file '" + PathText(path) + "'")), std::string::npos);
    EXPECT_NE(log.find("Ticket Lines: Getting record: Record #210"), std::string::npos);
    EXPECT_NE(log.find("Tax Labels: Getting Record #423"), std::string::npos);
}

TEST_F(DataFile, LoadTakesBytesAsTheyStand)
{
    std::string image = FactoryImage();
    // Puts in as many bytes as it takes out, so the image keeps its length and the load still
    // takes it for a current file. Record numbers count from 1, offsets from 0.
    auto patch = [&image](int r, int offset, const std::string& bytes) { image.replace((r - 1) * 80 + offset, bytes.size(), bytes); };
    patch(200, 30, "\x02");                        // printed flag other than 0x01: not printed
    patch(201, 30, "\x01");
    // The length is given because the literal holds a NUL that would otherwise end the string
    // after "AB".
    patch(201, 5, std::string("AB\0CD", 5));        // NUL shows as a blank
    patch(210, 1, "y");                            // lower case: not selected
    // In a product record the first extra line's number is at offset 30 and the count of lines at
    // 34, four characters each. Record 2 is product 1.
    patch(2, 30, "0003");
    patch(2, 34, "00AB");                          // no number: count 0, then start reset
    // A valid pair beside the damaged ones: product 2 must come back with 4 and 2.
    patch(3, 30, "0004");
    patch(3, 34, "0002");
    patch(4, 30, "0250");                          // start past line 100
    patch(4, 34, "0001");
    patch(5, 30, "1e01");                          // number forms are read as numbers ...
    patch(5, 34, "9e3 ");
    patch(6, 30, "0002");
    patch(6, 34, "13e3");                          // ... but not one four digits cannot hold
    patch(225, 5, "\x1A\x00\x00");                 // damaged BCD keeps the width
    TempAppFolder::Write(path, image);

    FakeWorkspaceHost other;
    // One box is expected, so one answer is queued. The load still succeeds: a damaged factor is
    // reported but does not stop the set from being opened.
    fakes.prompts.AnswerOk();   // the damaged factor is named
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    const VarnelData& d = other.data;
    EXPECT_FALSE(d.lstHeader.selected(0));
    EXPECT_TRUE(d.lstHeader.selected(1));
    // The NUL takes up one position, so the five bytes "AB", NUL, "CD" show as five characters.
    EXPECT_EQ(d.lstHeader.entry(1), "02: AB CD" + Blanks(20));
    EXPECT_FALSE(d.lstTicketLines.selected(0));
    EXPECT_TRUE(d.lstTicketLines.selected(1));
    // The count "00AB" is no number and becomes 0, and a product without extra lines has its start
    // set to 0 too, although "0003" could be read.
    EXPECT_EQ(d.ExtraLineStart[1], 0);
    EXPECT_EQ(d.ExtraLineCount[1], 0);
    EXPECT_EQ(d.ExtraLineStart[2], 4);
    EXPECT_EQ(d.ExtraLineCount[2], 2);
    EXPECT_EQ(d.lstProductExtraLineText.entry(2), "03: " + Blanks(25) + " : 001");
    // "1e01" is read as 10 and "9e3 " as 9000, which still fits in four digits.
    EXPECT_EQ(d.ExtraLineStart[4], 10);
    EXPECT_EQ(d.ExtraLineCount[4], 9000);
    // "13e3" would be 13000, five digits, so product 5 ends up like one whose count is no number:
    // count 0 and the start "0002" dropped.
    EXPECT_EQ(d.ExtraLineStart[5], 0);
    EXPECT_EQ(d.ExtraLineCount[5], 0);
    // One bad half spoils the whole byte, so 1A shows as two question marks. The two bytes after
    // it are still read, and the entry stays as long as an intact one.
    EXPECT_EQ(d.lstCalibrationFactors.entry(1), "02: ??.0000");
}

TEST_F(DataFile, UnknownAndShortLengthsLoadWithBlanks)
{
    std::string image = FactoryImage();
    // 6160 extra bytes, the size of 77 records, none of which may reach the set.
    TempAppFolder::Write(path, image + std::string(40000 - 33840, 'Z'));
    FakeWorkspaceHost longer;
    fakes.prompts.AnswerOk();
    // The result is kept rather than just tested, because besides telling success it makes the
    // caption for the window.
    const LoadResult longerLoad = LoadSettings(fakes.services, longer, longer.data, path);
    ASSERT_TRUE(longerLoad);
    EXPECT_NE(Log().find("Unknown file length: 40000 "), std::string::npos);
    ExpectSameSet(longer.data, host.data);
    // The operator is told, and the caption says where the set came from.
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"A Varnel data file has 33840 bytes; this data file has 40000:\r\n'" + PathText(path) +
                                        "'\r\n\r\n"
                                        "The bytes past its last record were ignored.\r\n"
                                        "Check every tab before you save this set or send it to a Dravin."}));
    EXPECT_EQ(longerLoad.Caption(path), "Loaded from a damaged file: " + path);
    fakes.prompts.calls.clear();

    // 322 * 80 + 45 is 25805 bytes: records 1 to 322 are complete, record 323 has 45 of its 80
    // bytes, and the rest is missing. As the calibration records end at 322, no factor is damaged
    // and one box is expected.
    TempAppFolder::Write(path, image.substr(0, 322 * 80 + 45));   // ends inside extra line 1
    FakeWorkspaceHost shorter;
    fakes.prompts.AnswerOk();
    const LoadResult shorterLoad = LoadSettings(fakes.services, shorter, shorter.data, path);
    ASSERT_TRUE(shorterLoad);
    // The list keeps its full 100 entries with numbers, though the file held a part of one of
    // them.
    EXPECT_EQ(shorter.data.lstExtraLines.count(), 100);
    EXPECT_EQ(shorter.data.lstExtraLines.entry(0), "001: " + Blanks(25));
    EXPECT_EQ(shorter.data.lstExtraLines.entry(99), "100: " + Blanks(25));
    // Blanks from the missing record, not the default "TAX #1": a short file is not filled up with
    // default values.
    EXPECT_EQ(shorter.data.tax1(), "");
    EXPECT_EQ(shorter.data.taxOnTax(), 0);
    EXPECT_EQ(shorter.data.lstProductLabels.entry(98), host.data.lstProductLabels.entry(98));
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means the text
    // begins with this string. The rest of the box is left unchecked.
    EXPECT_EQ(fakes.prompts.boxTexts()[0].rfind("A Varnel data file has 33840 bytes; this data file has 25805:\r\n'" +
                                                PathText(path) + "'\r\n\r\nIts missing records were loaded as blanks.",
                                                0),
              0u);
    EXPECT_EQ(shorterLoad.Caption(path), "Loaded from a damaged file: " + path);
}

TEST_F(DataFile, FactorsTheCodecCannotStoreAreNamedAndNeverSavedSilently)
{
    std::string image = FactoryImage();
    // Product p has calibration record 223 + p, so product 3 is record 226 and its factor starts
    // at byte 225 * 80 + 5 = 18005.
    image.replace((226 - 1) * 80 + 5, 3, std::string("\x02\x00\x00", 3));    // product 3: 02.0000
    // After the whole part the low pair of decimals comes first: 45 34 12 is 45.1234.
    image.replace((240 - 1) * 80 + 5, 3, std::string("\x45\x34\x12", 3));   // product 17: 45.1234
    TempAppFolder::Write(path, image);

    FakeWorkspaceHost other;
    fakes.prompts.AnswerOk();
    const LoadResult loaded = LoadSettings(fakes.services, other, other.data, path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(other.data.lstCalibrationFactors.entry(2), "03: 02.0000");   // shown as it stands
    // Bad factors leave the plain caption; the wording about a damaged file goes with a wrong
    // length.
    EXPECT_EQ(loaded.Caption(path), "Loaded: " + path);
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"The set holds calibration factors that cannot be saved or sent, read from "
                                        "the data file '" + PathText(path) + "':\r\n"
                                        "Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999.\r\n"
                                        "Product 17: calibration factor 45.1234 is outside 00.0000 to 01.9999.\r\n\r\n"
                                        "Correct them on the Calibration tab."}));

    // Saving is refused, naming every product refused, and touches nothing on disk.
    fakes.prompts.calls.clear();
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(SaveSettings(fakes.services, other.data, path));
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"The set holds calibration factors that cannot be saved:\r\n"
                                        "Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999.\r\n"
                                        "Product 17: calibration factor 45.1234 is outside 00.0000 to 01.9999.\r\n\r\n"
                                        "Correct them on the Calibration tab; the set was not saved to '" + PathText(path) + "'."}));
    // The refusal must come before the backup step as well as before the write, hence the check
    // that no ".bak" exists; the one earlier save had nothing to back up.
    EXPECT_EQ(TempAppFolder::Read(path), image);
    EXPECT_FALSE(fs::exists((path + ".bak").Fs()));

    // One left: named alone.
    other.data.lstCalibrationFactors.setText(2, "03: 01.0500");
    fakes.prompts.calls.clear();
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(SaveSettings(fakes.services, other.data, path));
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"Product 17: calibration factor 45.1234 is outside 00.0000 to 01.9999.\r\n\r\n"
                                        "Correct it on the Calibration tab; the set was not saved to '" + PathText(path) + "'."}));

    other.data.lstCalibrationFactors.setText(16, "17: 00.9000");
    EXPECT_TRUE(SaveSettings(fakes.services, other.data, path));
    // The file takes the set once both factors are in range, and 01.0500 is stored as 01 00 05.
    EXPECT_EQ(Rec(TempAppFolder::Read(path), 226).substr(5, 3), std::string("\x01\x00\x05", 3));
}

// Bytes that are not decimal digits must stay visible through loading and block saving, so that
// the operator does not lose the fact that a value was unreadable.
TEST_F(DataFile, AFactorByteThatIsNoBcdIsNamedAndNeverSavedAsZero)
{
    // In the calibration record of a product, the factor's 3 bytes start at offset 5, the dwell's 2 at 8.
    struct Damage {
        int product;
        bool dwell;
        // Filled from plain literals, which end at the first NUL, so a 00 byte cannot be among the
        // damage without giving a length.
        std::string bytes;
        std::string shown;
    };
    // Products may be listed in any order in damage, but named is in the order of the box: the
    // calibration factors come before the dwell factors, so product 9's factor precedes product
    // 4's dwell factor. The backslash in "?\?" changes nothing in the text; it keeps two question
    // marks and a bracket from being a trigraph in older language standards.
    const struct {
        const char* name;
        std::vector<Damage> damage;
        const char* holds;
        std::vector<std::string> named;   // every one, in the load's box and the save's refusal
    } rows[] = {
        {"factor", {{2, false, "\x7C\x37\x01", "??.0137"}}, "calibration factors",
         {"Product 02: calibration factor ??.0137 was read from a byte that is not BCD (shown as ?\?)."}},
        {"dwell", {{2, true, "\x56\x2B", "??5.6"}}, "dwell factors",
         {"Product 02: dwell factor ??5.6 was read from a byte that is not BCD (shown as ?\?)."}},
        {"both", {{4, true, "\x5B\x20", "20?.?"}, {9, false, "\x01\x37\xA0", "01.??37"}},
         "calibration and dwell factors",
         {"Product 09: calibration factor 01.??37 was read from a byte that is not BCD (shown as ?\?).",
          "Product 04: dwell factor 20?.? was read from a byte that is not BCD (shown as ?\?)."}},
        {"several",
         {{5, false, "\xB0\x11\x22", "?\?.2211"}, {40, false, "\x01\xC0\x33", "01.33??"},
          {40, true, "\x12\xD0", "?\?1.2"}, {77, true, "\xEE\xEE", "???.?"}},
         "calibration and dwell factors",
         {"Product 05: calibration factor ??.2211 was read from a byte that is not BCD (shown as ?\?).",
          "Product 40: calibration factor 01.33?? was read from a byte that is not BCD (shown as ?\?).",
          "Product 40: dwell factor ??1.2 was read from a byte that is not BCD (shown as ?\?).",
          "Product 77: dwell factor ???.? was read from a byte that is not BCD (shown as ?\?)."}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string image = FactoryImage();
        // For product 2 the record starts at 224 * 80 = 17920, so its factor is at 17925 and its
        // dwell factor at 17928. Bytes are replaced one for one, which keeps the length of a
        // current file.
        for (const Damage& d : r.damage)
            image.replace((223 + d.product - 1) * 80 + (d.dwell ? 8 : 5), d.bytes.size(), d.bytes);
        TempAppFolder::Write(path, image);

        FakeWorkspaceHost other;
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk();
        ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
        for (const Damage& d : r.damage) {
            const VarnelList& list = d.dwell ? other.data.lstDwellFactors : other.data.lstCalibrationFactors;
            EXPECT_EQ(list.entry(d.product - 1), EntryPrefix(d.product) + d.shown);
        }
        // Each item brings its own line break in front, so the joined text can follow the colon of
        // the heading in both boxes.
        std::string named;
        for (const std::string& n : r.named)
            named += "\r\n" + n;
        EXPECT_EQ(fakes.prompts.boxTexts(),
                  (std::vector<std::string>{"The set holds " + std::string(r.holds) +
                                            " that cannot be saved or sent, read from the data file '" + PathText(path) +
                                            "':" + named +
                                            "\r\n\r\nCorrect them on the Calibration tab."}));

        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk();
        EXPECT_FALSE(SaveSettings(fakes.services, other.data, path));
        const std::string outcome = "the Calibration tab; the set was not saved to '" + PathText(path) + "'.";
        // The save's box depends on the count: a single item stands without a heading and is
        // followed by "it". The load's box above keeps its heading and "them" even for one.
        EXPECT_EQ(fakes.prompts.boxTexts(),
                  (std::vector<std::string>{r.named.size() == 1
                                                ? r.named.front() + "\r\n\r\nCorrect it on " + outcome
                                                : "The set holds " + std::string(r.holds) + " that cannot be saved:" +
                                                      named + "\r\n\r\nCorrect them on " + outcome}));
        EXPECT_EQ(TempAppFolder::Read(path), image);
    }
}

TEST_F(DataFile, TheWorstFilesKeepTheirBoxesOnTheScreenAndTheirWholeListInTheLog)
{
    std::string allBad = FactoryImage();
    // Five bytes cover the factor's three and the dwell's two, and no half of them is a decimal
    // digit, so each of the 99 products adds two items, 198 in total.
    for (int p = 1; p <= 99; ++p)
        allBad.replace((223 + p - 1) * 80 + 5, 5, std::string("\xAB\xCD\xEF\xAB\xCD", 5));
    // The seed is fixed and the generator's sequence is set by the C++ standard, so each run tests
    // the same noise.
    std::mt19937 random(20261217);
    std::string noise(33840, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // The cut file has no calibration records. Its missing records load as blanks, and a blank is
    // the byte 20, so each factor reads 20.2020, above the limit; that adds a box about factors to
    // the box about the length.
    const struct {
        const char* name;
        std::string image;
        int loadBoxes;   // a damaged length has a box of its own
    } rows[] = {
        {"every factor and dwell not BCD", allBad, 1},
        {"cut to 10,000 bytes", FactoryImage().substr(0, 10000), 2},
        {"random bytes", noise, 1},
    };
    // A line may name the file; no line is longer for its list.
    const std::size_t maxLine = path.size() + 120;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        TempAppFolder::Write(path, r.image);
        // Each row starts with a new log, since the count of two records per item below would
        // otherwise include earlier rows.
        fs::remove(dir.file("SHOP1-varnel.txt").Fs());
        FakeWorkspaceHost other;
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk(r.loadBoxes);
        ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
        // Asks for the items directly, as a list independent of how the boxes shorten it; boxes
        // and log are both measured against it.
        const auto items = UnstorableCalFactorItems(UnstorableCalibrationValues(other.data, false));
        // Without more items than a box shows there would be no "... and more" line, and the
        // unsigned subtraction below could wrap round.
        ASSERT_GT(items.size(), kBoxListShown);
        fakes.prompts.AnswerOk();
        EXPECT_FALSE(SaveSettings(fakes.services, other.data, path));

        const auto boxes = fakes.prompts.boxTexts();
        // The load's boxes plus one for the refused save, which is the last and is looked at
        // separately below.
        ASSERT_EQ(boxes.size(), r.loadBoxes + 1u);
        for (const std::string& box : boxes)
            EXPECT_TRUE(FitsOnScreen(box, maxLine)) << box.substr(0, 200);
        // Ties the number in the box to the full list: shown items and the number left out must
        // add up to items.size().
        EXPECT_NE(boxes.back().find("... and " + std::to_string(items.size() - kBoxListShown) +
                                    " more, listed in the log file."),
                  std::string::npos);
        // The load's box and the save's refusal each log every product.
        const auto logged = dir.LoggedTexts();
        for (const std::string& item : items)
            EXPECT_EQ(std::count(logged.begin(), logged.end(), LogKeeps(item)), 2) << item;
        EXPECT_EQ(TempAppFolder::Read(path), r.image);
    }
}

TEST_F(DataFile, InADeepFolderTheLogStillKeepsEachReasonAFileNameWouldFollow)
{
    // A log record keeps 100 characters: each reason must come before the file it concerns.
    const Path deep = dir.folder() + Path(std::string(60, 'd') + "/" + std::string(60, 'e') + "/");
    // The two folder names alone take 120 characters, so a record with the path in front of its
    // reason would be full before the reason began.
    fs::create_directories(deep.Fs());
    const Path file = deep + "depot.vrn";
    std::string badFactors = FactoryImage();
    // The patched factor lies at byte 18005, so the row cut to 10,000 bytes does not contain it.
    // That row reports the factors that blanks give instead, which is why it expects "Correct
    // them" and the last row "Correct it".
    badFactors.replace((226 - 1) * 80 + 5, 3, std::string("\x02\x00\x00", 3));   // product 3: 02.0000
    const struct {
        const char* name;
        // An empty string and nullopt are different cases: the first writes a file of 0 bytes, the
        // second leaves no file at all.
        std::optional<std::string> image;   // nullopt: no file
        int boxes;
        std::vector<std::string> reasons;   // records that begin so
    } rows[] = {
        {"missing", std::nullopt, 1, {"File not found:"}},
        {"empty", "", 1, {"File has 0 bytes:"}},
        {"short", badFactors.substr(0, 10000), 2,
         {"A Varnel data file has 33840 bytes; this data file has 10000:",
          "The set holds calibration factors that cannot be saved or sent, read from the data file '",
          "Correct them on the Calibration tab; the set was not saved to '"}},
        {"one factor", badFactors, 1,
         {"The set holds calibration factors that cannot be saved or sent, read from the data file '",
          "Correct it on the Calibration tab; the set was not saved to '"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Removing a file that is not there is no error, so the first row needs no special case.
        fs::remove(file.Fs());
        fs::remove(dir.file("SHOP1-varnel.txt").Fs());
        if (r.image)
            TempAppFolder::Write(file, *r.image);
        FakeWorkspaceHost other;
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk(r.boxes);
        // A missing or empty file fails to load and needs no further answer. In the other two rows
        // the set opens with bad factors, and the save that follows must be refused, which logs
        // the last reason.
        if (LoadSettings(fakes.services, other, other.data, file)) {
            fakes.prompts.AnswerOk();
            EXPECT_FALSE(SaveSettings(fakes.services, other.data, file));
        }
        const auto logged = dir.LoggedTexts();
        for (const std::string& reason : r.reasons)
            EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                                    [&reason](const std::string& record) { return record.starts_with(reason); }))
                << reason;
    }
}

// A save clears what killed saves and upgrades of its file left, and nothing an operator may have
// named: files of the shape temporary files once had, and names that only start as the file's do.
TEST_F(DataFile, SaveRemovesTemporaryFilesAKilledSaveLeft)
{
    // A short name of its own, so that the names below can be near misses of it. path is what the
    // save derives its temporary and backup names from.
    path = dir.file("set.vrn");
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    // The shape to be cleared: a dot, the name of the file being written, ".varnel-tmp-" and six
    // letters or digits. The file written can be the data file, its ".bak", or a dated backup of
    // old format 1 or 2 with whatever date.
    const std::vector<std::string> leftovers = {
        ".set.vrn.varnel-tmp-a1B2c3", ".set.vrn.bak.varnel-tmp-XYZ789",
        ".set-261217-093000-oldformat-1.vrb.varnel-tmp-Q1w2E3", ".set-991231-235959-oldformat-2.vrb.varnel-tmp-000000"};
    // Each name breaks the shape in some way: no leading dot, another file's name, a letter
    // missing or added, a date with an 'x' or too few digits, a format number 3, or an ending of
    // seven characters or with a dot in it.
    const std::vector<std::string> others = {
        "set.vrn.tmp-notes1", "set.vrn.bak.tmp-2024v1", "set.vrn.tmp-a1B2c3",
        "set-261217-093000-oldformat-1.vrb.tmp-Q1w2E3", "set.vrn2.tmp-Ab12Cd",
        ".set.vrn2.varnel-tmp-Ab12Cd", ".set.vr.varnel-tmp-Ab12Cd", ".set.vrn.bak2.varnel-tmp-Ab12Cd",
        ".set2-261217-093000-oldformat-1.vrb.varnel-tmp-Q1w2E3", ".set-261217-093000-oldformat-1.vrb2.varnel-tmp-Q1w2E3",
        ".set-26121x-093000-oldformat-1.vrb.varnel-tmp-Q1w2E3", ".set-2612-093000-oldformat-1.vrb.varnel-tmp-Q1w2E3",
        ".set-261217-093000-oldformat-3.vrb.varnel-tmp-Q1w2E3", ".other.vrn.varnel-tmp-a1B2c3",
        ".set.vrn.varnel-tmp-a1B2c3d", ".set.vrn.varnel-tmp-a1B.c3"};
    for (const auto& n : leftovers)
        TempAppFolder::Write(dir.file(n), "torn");
    for (const auto& n : others)
        TempAppFolder::Write(dir.file(n), "not ours");

    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    // The leftovers are absent here while the near misses are added whole, so the list fails both
    // for a file left behind and for one removed wrongly.
    std::vector<std::string> expected = {"SHOP1-varnel.txt", "set.vrn", "set.vrn.bak"};
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(), expected);
}

// A name as long as the file system allows saves, backs up and upgrades: each name derived from it
// is cut between two letters where it would not fit, and what a killed save or upgrade left under
// such a name is cleared.
TEST_F(DataFile, ANameAtTheFileSystemsLimitSavesBacksUpAndUpgrades)
{
    // Lengths are worked out from the folder's limit instead of a fixed number. With a limit of
    // 255, head has 224 bytes, the euro sign brings it to 227, twelve two-byte letters to 251, and
    // ".vrn" to 255.
    const std::size_t limit = NameLimit(dir.folder());
    const std::string euro = "\xE2\x82\xAC", ae = "\xC3\xA4";
    const std::string head(limit - 31, 'a');
    std::string stem = head + euro;
    for (int i = 0; i < 12; ++i)
        stem += ae;
    path = dir.file(stem + ".vrn");   // limit bytes
    const std::string first = FactoryImage();

    std::string tempStem = head + euro;   // the name's first limit - 28 bytes, then a digest of the whole
    // The template's last six characters are placeholders; they are replaced below by letters and
    // digits such as a real temporary file would have.
    std::string temp = TempFileTemplate(path).Name().Bytes();
    ASSERT_EQ(temp.substr(0, tempStem.size() + 2), "." + tempStem + "~");
    temp.replace(temp.size() - 6, 6, "a1B2c3");
    // A dated backup's temporary file keeps only the start of its date, and a digest of the whole
    // name, which the date it no longer shows changes.
    const std::vector<std::string> leftovers = {temp, "." + head + "-26~0123abcd.varnel-tmp-Q1w2E3"};
    // Near misses again: a cut date without a digest, a digest with an 'X', which is no hex digit,
    // a name cut inside the euro sign, and the older ".tmp-" shape.
    const std::vector<std::string> others = {"." + head + "-2612-093000.varnel-tmp-Q1w2E3",
                                             "." + head + "-26~0123abcX.varnel-tmp-Q1w2E3",
                                             "." + tempStem.substr(0, tempStem.size() - 2) + ".varnel-tmp-a1B2c3",
                                             tempStem + ae + ae + ae + ae + ".tmp-a1B2c3"};
    for (const auto& n : leftovers)
        TempAppFolder::Write(dir.file(n), "torn");
    for (const auto& n : others)
        TempAppFolder::Write(dir.file(n), "not ours");

    // Makes the set differ from the first image, so the backup checked below cannot be mistaken
    // for a copy of the new file.
    host.data.setTax1("VAT");
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    // Adding ".bak" to the full name would go four bytes over the limit, so the backup's name
    // gives up its last four, here ".vrn".
    EXPECT_EQ(TempAppFolder::Read(dir.file(stem + ".bak")), first);

    // The dated backup's name keeps its date; the name before it loses the € the limit splits.
    const std::string saved = TempAppFolder::Read(path);
    // Without record 423 the file has 422 records and is an old format 2 file, so loading it has
    // to make a dated backup under a name that must be cut as well.
    TempAppFolder::Write(path, saved.substr(0, 33760));
    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    EXPECT_EQ(TempAppFolder::Read(path).size(), saved.size());
    // The date and the ending take 30 bytes, which leaves room for head and one byte more. One
    // byte of the euro sign would be a broken letter, so the whole sign is left out.
    const std::string dated = head + "-261217-093000-oldformat-2.vrb";
    EXPECT_EQ(TempAppFolder::Read(dir.file(dated)), saved.substr(0, 33760));

    std::vector<std::string> expected = {"SHOP1-varnel.txt", stem + ".vrn", stem + ".bak", dated};
    expected.insert(expected.end(), others.begin(), others.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(), expected);
    EXPECT_TRUE(fakes.prompts.calls.empty());

    // A name without room for ".bak" loses the letter the limit splits.
    const std::string bare = std::string(limit - 5, 'b') + euro + ae;
    path = dir.file(bare);
    const std::string bareFirst = FactoryImage();
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    EXPECT_EQ(TempAppFolder::Read(dir.file(std::string(limit - 5, 'b') + ".bak")), bareFirst);
}

// A name that fills the limit and ends in ".bak" would be its own backup: the backup is another
// file, one letter shorter, and holds the first set after the second save.
TEST_F(DataFile, ANameAtTheLimitThatEndsInBakKeepsABackupApart)
{
    const std::size_t limit = NameLimit(dir.folder());
    const std::string name = std::string(limit - 4, 'k') + ".bak";
    // Cutting four bytes and adding ".bak" would give back the file's own name, and the backup
    // would then be the file itself; one letter fewer keeps the two apart.
    const std::string backup = std::string(limit - 5, 'k') + ".bak";
    path = dir.file(name);
    const std::string first = FactoryImage();
    host.data.setTax1("VAT");
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));

    // The names part at the backup's dot, which sorts before 'k', so the backup comes first.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SHOP1-varnel.txt", backup, name}));
    EXPECT_EQ(TempAppFolder::Read(dir.file(backup)), first);
    EXPECT_EQ(Rec(TempAppFolder::Read(path), 423).substr(5, 3), "VAT");
}

TEST_F(DataFile, MissingEmptyAndUnreadableFilesLeaveTheSet)
{
    // The loads below go into host itself, not into a second host, because the rule tested is that
    // a failed load keeps the set already open.
    const auto before = Snapshot(host.data);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"missing", [] {}, "File not found:\r\n'" + PathText(path) + "'"},
        {"empty", [this] { TempAppFolder::Write(path, ""); }, "File has 0 bytes:\r\n'" + PathText(path) + "'"},
    };
    for (const auto& c : cases) {
        fs::remove(path.Fs());
        c.prepare();
        fakes.prompts.calls.clear();
        fakes.prompts.answers = {vbOK};
        EXPECT_FALSE(LoadSettings(fakes.services, host, host.data, path)) << c.name;
        EXPECT_EQ(fakes.prompts.boxTexts(), (std::vector<std::string>{c.message})) << c.name;
        EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(Snapshot(host.data), before) << c.name;
    }
    // A folder in the file's place cannot be read.
    fs::remove(path.Fs());
    fs::create_directory(path.Fs());
    fakes.prompts.calls.clear();
    fakes.prompts.answers = {vbOK};
    EXPECT_FALSE(LoadSettings(fakes.services, host, host.data, path));
    // The wording for a folder is left open here; what counts is that a single box appears and
    // that the set stays.
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(Snapshot(host.data), before);
}

TEST_F(DataFile, SaveFailuresReportOnceAndLeaveTheTarget)
{
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    const std::string original = TempAppFolder::Read(path);
    // One answer for each of the three saves that fail below.
    fakes.prompts.answers = {vbOK, vbOK, vbOK};

    // A calibration value that is no number.
    host.data.lstCalibrationFactors.setText(5, "06: ab.cdef");
    EXPECT_FALSE(SaveSettings(fakes.services, host.data, path));
    // The good value is put back so that the next failure comes from the backup and not again from
    // this entry.
    host.data.lstCalibrationFactors.setText(5, "06: 00.0000");
    // A folder in the backup's place.
    fs::create_directory((path + ".bak.d").Fs());
    // Works whether or not an earlier save made a backup, since removing a missing file is no
    // error; the folder can then be moved to that name.
    fs::remove((path + ".bak").Fs());
    fs::rename((path + ".bak.d").Fs(), (path + ".bak").Fs());
    host.data.lstHeader.setText(0, "01: CHANGED" + Blanks(18));
    EXPECT_FALSE(SaveSettings(fakes.services, host.data, path));
    // A folder that does not exist.
    EXPECT_FALSE(SaveSettings(fakes.services, host.data, dir.file("depot.vrn/sub/new.vrn")));

    const auto boxes = fakes.prompts.boxTexts();
    ASSERT_EQ(boxes.size(), 3u);
    // The step in the box tells the three causes apart: 12 for the value that is no number, 2 for
    // the backup, 4 for the folder. The texts after that are left open.
    EXPECT_EQ(boxes[0].rfind("SaveSettings(): Step 12\r\nError #13", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1].rfind("SaveSettings(): Step 2\r\n", 0), 0u) << boxes[1];
    EXPECT_EQ(boxes[2].rfind("SaveSettings(): Step 4\r\n", 0), 0u) << boxes[2];
    EXPECT_EQ(TempAppFolder::Read(path), original);
    // depot.vrn.bak is the folder put there by the test. No temporary file may remain after the
    // failed saves.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SHOP1-varnel.txt", "depot.vrn", "depot.vrn.bak"}));
}

// A save to a folder that cannot be used names the system's reason and the file it refused; a
// folder that is not there (removed, say) is named itself.
TEST_F(DataFile, SaveFailureNamesTheSystemsReason)
{
    // Used below as if it were a folder, which makes the system answer "Not a directory" where the
    // missing folder gives "No such file or directory".
    TempAppFolder::Write(dir.file("plain"), "a file, not a folder");
    const struct {
        Path target;
        std::string error;
    } cases[] = {
        {dir.file("gone/new.vrn"), "Error #76: Path not found\r\n'" + PathText(dir.file("gone/")) + "': No such file or directory"},
        {dir.file("plain/new.vrn"), "Error #76: Path not found\r\n'" + PathText(dir.file("plain/new.vrn")) + "': Not a directory"},
    };
    for (const auto& c : cases) {
        fakes.prompts.calls.clear();
        fakes.prompts.answers = {vbOK};
        EXPECT_FALSE(SaveSettings(fakes.services, host.data, c.target));
        EXPECT_EQ(fakes.prompts.boxTexts(), std::vector<std::string>{"SaveSettings(): Step 4\r\n" + c.error});
    }
}

// A data file that is a symbolic link stays one: the file it leads to holds the new set, the
// backup of the old set lies beside the link, and a killed save's leftover beside the target goes.
TEST_F(DataFile, SaveThroughASymbolicLinkKeepsTheLink)
{
    fs::create_directory(dir.file("shared").Fs());
    const Path target = dir.file("shared/truck.vrn");
    const std::string old = FactoryImage();
    // The file just saved is moved to the shared folder and a link takes its place, so that path
    // leads to the same bytes by way of the link.
    fs::rename(path.Fs(), target.Fs());
    // The link's text is relative and is resolved from the folder the link lies in, not from the
    // working directory.
    fs::create_symlink("shared/truck.vrn", path.Fs());
    const Path left = dir.file("shared/.truck.vrn.varnel-tmp-Ab12Cd");
    TempAppFolder::Write(left, "torn");

    host.data.lstHeader.setText(0, "01: CHANGED" + Blanks(18));
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));

    EXPECT_TRUE(fs::is_symlink(path.Fs()));
    // Read through target, not through path, to show that the new bytes reached the real file.
    EXPECT_EQ(Rec(TempAppFolder::Read(target), 200).substr(5, 7), "CHANGED");
    EXPECT_FALSE(fs::is_symlink((path + ".bak").Fs()));
    EXPECT_EQ(TempAppFolder::Read(path + ".bak"), old);
    EXPECT_FALSE(fs::exists(left.Fs()));
    // truck.vrn is alone in its folder: neither a backup nor a temporary file is left beside it.
    // The empty braces make the end iterator.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("shared").Fs()), {}), 1);
}

TEST_F(DataFile, ReadOnlyTargetIsNotReplaced)
{
    // The superuser may write to a file whatever its permission bits say, so the refusal this test
    // waits for would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    const std::string original = TempAppFolder::Read(path);
    // The folder stays writable, and on POSIX systems that is enough to put another file under the
    // name. The refusal therefore has to rest on the file's own permissions.
    fs::permissions(path.Fs(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    host.data.lstHeader.setText(0, "01: CHANGED" + Blanks(18));
    fakes.prompts.answers = {vbOK};
    EXPECT_FALSE(SaveSettings(fakes.services, host.data, path));
    EXPECT_EQ(TempAppFolder::Read(path), original);
    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    EXPECT_EQ(fakes.prompts.boxTexts()[0].rfind("SaveSettings(): Step 14\r\nError #70", 0), 0u);
}

TEST_F(DataFile, ReadOnlyBackupIsReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // The backup of a read-only file is read-only too; once the file may be written again,
    // saving must still replace that backup.
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
    fs::permissions(path.Fs(), fs::perms::owner_read);
    fakes.prompts.answers = {vbOK};
    // Fails because the file itself is read-only, but by then the backup has been made with the
    // same permissions, which sets up the case tested.
    EXPECT_FALSE(SaveSettings(fakes.services, host.data, path));
    fs::permissions(path.Fs(), fs::perms::owner_read | fs::perms::owner_write);
    const std::string first = TempAppFolder::Read(path);
    // Drops the expected box of the failed save, so that the check for no boxes speaks of the last
    // save alone.
    fakes.prompts.calls.clear();

    host.data.lstHeader.setText(0, "01: CHANGED" + Blanks(18));
    EXPECT_TRUE(SaveSettings(fakes.services, host.data, path));
    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_EQ(TempAppFolder::Read(path + ".bak"), first);
    EXPECT_EQ(Rec(TempAppFolder::Read(path), 200).substr(5, 7), "CHANGED");
}

namespace {

// A format-1 file (331 records): products in the ticket-text layout with one extra-line digit,
// extra lines 1 to 9 only. Records 101-322 as a current file has them.
std::string Format1Image(const std::string& current)
{
    // The first record is taken over from the current file, so current must hold at least the 322
    // records that are copied from here on.
    std::string image = current.substr(0, 80);
    for (int p = 1; p <= 99; ++p) {
        std::string r = vrn::MakeTicketTextRecord('9', p, "OLD PRODUCT " + std::to_string(p), false);
        r[30] = p == 1 ? '3' : p == 2 ? '0' : p == 3 ? 'x' : '1';
        image += r;
    }
    // Record 101 starts at byte 100 * 80, and 222 records reach up to 322. With the header, the 99
    // products and the nine extra lines that makes 331 records.
    image += current.substr(100 * 80, 222 * 80);
    for (int n = 1; n <= 9; ++n)
        image += vrn::MakeExtraLineRecord(n, "old line " + std::to_string(n));
    return image;
}

} // namespace

// Takes a file through both upgrade steps in one load: first to 422 records with the new product
// layout and 100 extra lines, then to 423 with the tax record.
TEST_F(DataFile, Format1UpgradesToTheCurrentFormat)
{
    const std::string format1 = Format1Image(FactoryImage());
    ASSERT_EQ(format1.size(), 26480u);
    TempAppFolder::Write(path, format1);
    fs::remove((path + ".bak").Fs());

    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    const std::string upgraded = TempAppFolder::Read(path);
    ASSERT_EQ(upgraded.size(), 33840u);
    const Path backup1 = dir.file("depot-261217-093000-oldformat-1.vrb");
    const Path backup2 = dir.file("depot-261217-093000-oldformat-2.vrb");
    // Each step backs up what it starts from, so the second backup holds the result of the first
    // step, 422 records of 80 bytes. Both carry the same time, and the format number keeps their
    // names apart.
    EXPECT_EQ(TempAppFolder::Read(backup1), format1);
    EXPECT_EQ(TempAppFolder::Read(backup2).size(), 33760u);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"SHOP1-varnel.txt", "depot-261217-093000-oldformat-1.vrb",
                                                       "depot-261217-093000-oldformat-2.vrb", "depot.vrn"}));

    // The old digit 3 becomes start "0003" with count "0001", as the old layout could name one
    // line for each product.
    EXPECT_EQ(Rec(upgraded, 2), "90001" + PadString("OLD PRODUCT 1", 25) + "00030001" + Blanks(42));
    EXPECT_EQ(Rec(upgraded, 3).substr(0, 38), "90002" + PadString("OLD PRODUCT 2", 25) + "00000000");
    EXPECT_EQ(Rec(upgraded, 4).substr(30, 8), "00000000");   // no digit: no extra line
    EXPECT_EQ(Rec(upgraded, 100).substr(0, 38), "90099" + PadString("OLD PRODUCT 99", 25) + "00010001");
    EXPECT_EQ(Rec(upgraded, 331), vrn::MakeExtraLineRecord(9, "old line 9"));
    EXPECT_EQ(Rec(upgraded, 332), "80010" + Blanks(75));
    EXPECT_EQ(Rec(upgraded, 422), "80100" + Blanks(75));
    // The old format has no tax record, so the upgrade adds one with the default labels and the
    // flag 'N'.
    EXPECT_EQ(Rec(upgraded, 423), "10001TAX #1" + Blanks(10) + "TAX #2" + Blanks(10) + "N" + Blanks(42));
    EXPECT_EQ(upgraded.substr(100 * 80, 222 * 80), format1.substr(100 * 80, 222 * 80));

    const VarnelData& d = other.data;
    EXPECT_EQ(d.lstProductLabels.entry(0), "01: " + PadString("OLD PRODUCT 1", 25));
    EXPECT_EQ(d.ExtraLineStart[1], 3);
    EXPECT_EQ(d.ExtraLineCount[1], 1);
    EXPECT_EQ(d.ExtraLineStart[2], 0);
    EXPECT_EQ(d.ExtraLineCount[2], 0);
    EXPECT_EQ(d.lstExtraLines.entry(2), "003: " + PadString("old line 3", 25));
    EXPECT_EQ(d.lstExtraLines.entry(9), "010: " + Blanks(25));
    // The product's list shows the line's text in capitals, while the extra line itself keeps its
    // small letters.
    EXPECT_EQ(d.lstProductExtraLineText.entry(0), "01: " + PadString("OLD LINE 3", 25) + " : 001");
    EXPECT_EQ(d.tax1(), "TAX #1");
    EXPECT_EQ(d.tax2(), "TAX #2");
    EXPECT_EQ(d.taxOnTax(), 0);

    // What the upgrade does comes first: a record keeps 100 characters, and a deep folder fills them.
    const auto logged = dir.LoggedTexts();
    const auto updating =
        std::find(logged.begin(), logged.end(), "Updating file to have 100 product descriptions instead of 9:");
    // find gives the end if there is no such record. A distance of at least 2 makes sure that the
    // record and the one after it can both be read.
    ASSERT_GE(std::distance(updating, logged.end()), 2) << "no record of the upgrade and its file";
    EXPECT_EQ(*std::next(updating), LogKeeps("'" + PathText(path) + "'"));
    const std::string log = Log();
    EXPECT_NE(log.find("Updating file #1 complete."), std::string::npos);
    EXPECT_NE(log.find("Updating file #2 complete."), std::string::npos);
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

TEST_F(DataFile, Format2GetsTheTaxRecordOnly)
{
    // A label other than the default, so that the check below can tell a newly made tax record
    // from one taken out of the set that happens to be open.
    host.data.setTax1("VAT");
    const std::string current = FactoryImage();
    const std::string format2 = current.substr(0, 33760);
    TempAppFolder::Write(path, format2);
    fs::remove((path + ".bak").Fs());

    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, path));
    const std::string upgraded = TempAppFolder::Read(path);
    // The 422 old records must come through byte for byte, with the new one added at the end.
    EXPECT_EQ(upgraded.substr(0, 33760), format2);
    EXPECT_EQ(Rec(upgraded, 423), "10001TAX #1" + Blanks(10) + "TAX #2" + Blanks(10) + "N" + Blanks(42));
    EXPECT_EQ(FolderNames(),
              (std::vector<std::string>{"SHOP1-varnel.txt", "depot-261217-093000-oldformat-2.vrb", "depot.vrn"}));
    EXPECT_EQ(other.data.tax1(), "TAX #1");
    // Calls the naming function directly with a date whose parts need leading zeros; the year is
    // cut to two digits, 2009 giving "09".
    EXPECT_EQ(OldFormatBackupName(Path("/d/x.vrn"), LocalDateTime{2009, 3, 4, 5, 6, 7}, 2), Path("/d/x-090304-050607-oldformat-2.vrb"));
}

// A dated backup's name loses the file name's last four bytes, or, where they end inside a UTF-8
// letter, the whole of that letter too: the name stays in whole letters the dialogs can open.
// Bytes that are no UTF-8 are cut where the four bytes end, and every ".vrn" name keeps its name.
TEST(OldFormatBackupName, CutsFourBytesOffAndNeverHalfALetter)
{
    // Literals are split after an escape such as "\x9F" because a following 'e' or 'c' would be
    // read as one more hex digit. "ab", the euro sign and "cd" are 7 bytes; cutting four leaves
    // one byte of the sign, so the stem falls back to "ab".
    const struct {
        std::string name, stem;
    } cases[] = {
        {"Gr\xC3\xB6\xC3\x9F" "e.v", "Gr\xC3\xB6"},               // "Größe.v": "ß" goes whole
        {"Gr\xC3\xB6\xC3\x9F" "e.vrn", "Gr\xC3\xB6\xC3\x9F" "e"},   // "Größe.vrn"
        {"K\xC3\xA4se\xE2\x82\xAC.vrn", "K\xC3\xA4se\xE2\x82\xAC"},   // "Käse€.vrn"
        {"ab\xE2\x82\xAC" "c", "ab"},                        // four bytes end between two letters
        {"ab\xE2\x82\xAC" "cd", "ab"},                       // inside a 3-byte letter, after its first byte
        {"ab\xE2\x82\xAC" "cde", "ab"},                      // after its second
        {"ab\xF0\x9F\x93\x81" "c", "ab"},                     // inside a 4-byte letter, after its first byte
        {"ab\xF0\x9F\x93\x81" "cde", "ab"},                   // after its third
        {"Gr\xF6\xDF" "e.v", "Gr\xF6"},                        // Windows-1252 "Größe.v"
        {"a\xE2\x82" "b.vr", "a\xE2\x82"},                    // a letter broken off: cut where it falls
    };
    for (const auto& c : cases)
        EXPECT_EQ(OldFormatBackupName(Path("/d/" + c.name), LocalDateTime{2026, 12, 18, 14, 5, 9}, 2),
                  Path("/d/" + c.stem + "-261218-140509-oldformat-2.vrb"))
            << c.name;
}

// An old-format file's dated backups lie beside it, where the next upgrade's clean-up looks, whatever
// its name's length. A name of four bytes or more loses its last four, as names on disks already
// have it; a shorter one only its extension.
TEST_F(DataFile, DatedBackupsStayInTheFilesFolder)
{
    const std::string format1 = Format1Image(FactoryImage());
    // Two folders deep, so that a backup wrongly placed one level up would land in top, where it
    // is looked for below.
    const Path top = dir.file("d2/");
    const Path sub = dir.file("d2/sub/");
    // The stems show the border at four bytes. "x." is shorter and loses its extension, ".ab"
    // counts as a name without one, and "abcd" loses everything, so its backups start with the
    // dash of the date.
    const struct {
        const char* name;
        const char* stem;   // what the backups' names start with
    } cases[] = {
        {"ab", "ab"}, {"a.b", "a"}, {"abc", "abc"}, {".ab", ".ab"}, {"x.", "x"},
        {"abcd", ""}, {"x.vrn", "x"}, {"ab.vrn", "ab"}, {"set.vrn.bak", "set.vrn"},
        {"Gr\xC3\xB6\xC3\x9F" "e.v", "Gr\xC3\xB6"},   // "Größe.v": the cut would split the "ß"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(top.Fs());
        fs::create_directories(sub.Fs());
        const Path file = sub + Path(c.name);
        TempAppFolder::Write(file, format1);
        // What an upgrade killed on another day left.
        const std::string left = "." + std::string(c.stem) + "-250101-120000-oldformat-2.vrb.varnel-tmp-Ab12Cd";
        // Its date differs from that of this upgrade, so it goes only if the clean-up knows it by
        // its shape and not by the name being written now.
        TempAppFolder::Write(sub + Path(left), "torn");

        FakeWorkspaceHost other;
        ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, file));
        const std::string backup1 = std::string(c.stem) + "-261217-093000-oldformat-1.vrb";
        const std::string backup2 = std::string(c.stem) + "-261217-093000-oldformat-2.vrb";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(sub.Fs()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        // Neither the leftover nor a log belongs here: the first must have been removed, and the
        // log lies in the test's own folder above.
        std::vector<std::string> expected = {c.name, backup1, backup2};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        EXPECT_EQ(TempAppFolder::Read(sub + Path(backup1)), format1);
        EXPECT_EQ(std::distance(fs::directory_iterator(top.Fs()), {}), 1);   // sub alone
    }
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

// A failed upgrade's box names what stopped it, with the file the system refused.
TEST_F(DataFile, FailedUpgradeStopsNamesItsReasonAndKeepsTheOpenSet)
{
    const auto before = Snapshot(host.data);
    const std::string format2 = FactoryImage().substr(0, 33760);
    const Path backup = dir.file("depot-261217-093000-oldformat-2.vrb");
    const struct {
        const char* name;
        // Chooses how the backup is stopped: true limits the size of files, false puts a folder
        // where the backup should go.
        bool fullDisk;   // else a folder where the dated backup would go
        std::string reason;
    } cases[] = {
        {"a folder in the backup's place", false, "Error #75: Path/File access error\r\n'" + PathText(backup) + "': Is a directory"},
        // Room for the log, none for the backup's 33760 bytes.
        {"a full disk", true, "Error #61: Disk full\r\n'" + PathText(backup) + "': File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left under the backup's name, whether a folder or a file, so
        // each row meets its own obstacle alone.
        fs::remove_all(backup.Fs());
        TempAppFolder::Write(path, format2);
        if (!c.fullDisk)
            fs::create_directory(backup.Fs());
        fakes.prompts.calls.clear();
        fakes.prompts.answers = {vbOK};
        {
            // Held in an optional so that the limit applies to the rows that ask for it, and in an
            // inner block so that it is lifted before the checks and the next row write or read
            // anything.
            std::optional<FileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(30000);
            EXPECT_FALSE(LoadSettings(fakes.services, host, host.data, path));
        }
        EXPECT_EQ(fakes.prompts.boxTexts(),
                  (std::vector<std::string>{
                      "Error #1006 error ocurred updating the data file, contact OSTREL Tech Support.\r\n" + c.reason}));
        EXPECT_EQ(TempAppFolder::Read(path), format2);
        EXPECT_EQ(Snapshot(host.data), before);
        // No temporary file is left; only the folder in the way stays.
        std::vector<std::string> names{"SHOP1-varnel.txt", "depot.vrn"};
        // The dated name goes between the other two, since '-' sorts before '.', which keeps the
        // list in the order FolderNames returns.
        if (!c.fullDisk)
            names.insert(names.begin() + 1, backup.Fs().filename().string());
        EXPECT_EQ(FolderNames(), names);
    }
    EXPECT_NE(Log().find("LoadSettings Error #61: Disk full"), std::string::npos);
}

// The file could be read, but its format has to be upgraded first and that needs write access, so
// the load as a whole is refused and the open set stays.
TEST_F(DataFile, ReadOnlyOldFormatFileIsNotUpgraded)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const auto before = Snapshot(host.data);
    const std::string format2 = FactoryImage().substr(0, 33760);
    TempAppFolder::Write(path, format2);
    fs::permissions(path.Fs(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    fakes.prompts.answers = {vbOK};
    EXPECT_FALSE(LoadSettings(fakes.services, host, host.data, path));
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{"Error #1006 error ocurred updating the data file, contact OSTREL Tech Support."
                                        "\r\nError #70: Permission denied\r\n'" + PathText(path) + "': Permission denied"}));
    EXPECT_EQ(TempAppFolder::Read(path), format2);
    EXPECT_EQ(Snapshot(host.data), before);
}
