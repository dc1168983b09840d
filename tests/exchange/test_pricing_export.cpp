/*
 * Checks the pricing export end to end: a configuration set is filled, saved as a data file in a
 * temporary folder and exported to CSV, and the result is compared byte for byte with a stored
 * sample. The tests also look at what is left around it: the prompts shown, the files opened and
 * the names in the folder, recorded by fakes or read back from disk. Failure cases check that an
 * older export survives. The last test needs no folder and works on the rows in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/DataRecords.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "exchange/PricingCsvFormat.h"
#include "exchange/PricingFixture.h"
#include "support/Fakes.h"
#include "support/ProgramFolderEnvironment.h"

using namespace pricing;

namespace {

// Sorted because directory_iterator gives no fixed order. The sort goes by character code, so
// expected lists put "." first, then capitals, then small letters.
std::vector<std::string> FolderNames(const Path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Fs()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ExportTest : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    FakeWorkspaceHost host;

    Path SaveFixture()
    {
        FillFixture(fakes.services, host);
        const Path path = dir.file("set.vrn");
        TempAppFolder::Write(path, *BuildDataFileImage(fakes.services, host.data).bytes);
        return path;
    }
};

} // namespace

TEST_F(ExportTest, WritesTheGoldenFileAndOpensIt)
{
    const Path vrn = SaveFixture();
    const Path csvPath = dir.file("pricing.csv");
    TempAppFolder::Write(csvPath, "an older export");
    // Three similar names: the first has the leading dot, the target's own name and "varnel-tmp",
    // and has to go. The next belongs to another CSV and the last lacks the dot and "varnel", so
    // both must survive.
    TempAppFolder::Write(dir.file(".pricing.csv.varnel-tmp-Ab12Cd"), "left by a killed export");
    TempAppFolder::Write(dir.file(".other.csv.varnel-tmp-Ab12Cd"), "not ours");
    TempAppFolder::Write(csvPath + ".tmp-Ab12Cd", "the operator's");

    ASSERT_TRUE(ExportCSV(vrn, csvPath, fakes.services));

    EXPECT_EQ(TempAppFolder::Read(csvPath), Fixture("pricing-export.csv"));
    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_EQ(fakes.shell.opened, std::vector<std::string>{csvPath.Bytes()});
    // No temporary file stays behind, nor one a killed export left; the log file is the only
    // other newcomer.
    EXPECT_EQ(FolderNames(dir.folder()),
              (std::vector<std::string>{".other.csv.varnel-tmp-Ab12Cd", "SHOP1-varnel.txt", "pricing.csv",
                                        "pricing.csv.tmp-Ab12Cd", "set.vrn"}));
}

// A CSV file named as long as the file system allows is exported, and rewritten by the import,
// each through a temporary file beside it.
TEST_F(ExportTest, ACsvNameAtTheFileSystemsLimitIsWrittenAndRewritten)
{
    const Path vrn = SaveFixture();
    // ".csv" takes 4 of the allowed characters: with a limit of 255, 251 "p" make exactly 255. A
    // temporary name made by adding to this one would be too long.
    const std::string name = std::string(NameLimit(dir.folder()) - 4, 'p') + ".csv";
    const Path csvPath = dir.file(name);
    ASSERT_TRUE(ExportCSV(vrn, csvPath, fakes.services));
    EXPECT_EQ(TempAppFolder::Read(csvPath), Fixture("pricing-export.csv"));

    std::string lf = Fixture("pricing-export.csv");
    // With the CRs gone the file differs from the sample, so the match after the import shows that
    // the import wrote it anew with its line ends restored.
    std::erase(lf, '\r');
    TempAppFolder::Write(csvPath, lf);
    FakeImportWindow window;
    MemoryList debug;
    ImportCSV(csvPath, debug, host.data, fakes.services, window);
    EXPECT_EQ(TempAppFolder::Read(csvPath), Fixture("pricing-export.csv"));

    EXPECT_TRUE(fakes.prompts.calls.empty());
    EXPECT_EQ(FolderNames(dir.folder()), (std::vector<std::string>{"SHOP1-varnel.txt", name, "set.vrn"}));
}

TEST_F(ExportTest, MissingOrEmptyDataFileWritesNothing)
{
    const Path empty = dir.file("empty.vrn");
    TempAppFolder::Write(empty, "");
    const struct {
        Path dataFile;
        std::string box;
    } cases[] = {
        {dir.file("none.vrn"), "Unable to locate current data file:\r\n" + PathText(dir.file("none.vrn"))},
        {empty, "Data file has 0 bytes:\r\n" + PathText(empty)},
    };
    for (const auto& c : cases) {
        fakes.prompts.calls.clear();
        fakes.prompts.AnswerOk();
        EXPECT_FALSE(ExportCSV(c.dataFile, dir.file("out.csv"), fakes.services));
        ASSERT_EQ(fakes.prompts.calls.size(), 1u);
        EXPECT_EQ(fakes.prompts.calls[0].text, c.box);
        EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::None);
        EXPECT_EQ(fakes.prompts.calls[0].title, "");
    }
    // Neither out.csv nor the log file seen after the successful runs appears.
    EXPECT_EQ(FolderNames(dir.folder()), std::vector<std::string>{"empty.vrn"});
    EXPECT_TRUE(fakes.shell.opened.empty());
}

TEST_F(ExportTest, AFailureLeavesThePreviousFile)
{
    FillFixture(fakes.services, host);
    // The data file holds fixed-length records: product 7 is 6 after the first product's, and the
    // record number less 1, times the record length, is its offset. "00x1" replaces four
    // characters with four, so the other records stay where they are.
    std::string image = *BuildDataFileImage(fakes.services, host.data).bytes;
    // Product 7's extra-line count is no number.
    image.replace((vrn::kFirstProductRecord + 6 - 1) * vrn::kRecordLength + vrn::ProductLabelRecord::ExtraCount, 4,
                  "00x1");
    const Path vrn = dir.file("bad.vrn");
    TempAppFolder::Write(vrn, image);
    const Path csvPath = dir.file("pricing.csv");
    TempAppFolder::Write(csvPath, "an older export");

    fakes.prompts.AnswerOk();
    EXPECT_FALSE(ExportCSV(vrn, csvPath, fakes.services));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "ExportCSV()\r\nError #13: Type mismatch");
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(TempAppFolder::Read(csvPath), "an older export");

    // The write itself failing: the report names the fault, here the folder that is not there.
    TempAppFolder::Write(vrn, *BuildDataFileImage(fakes.services, host.data).bytes);
    fakes.prompts.calls.clear();
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(ExportCSV(vrn, dir.file("no-such-folder/pricing.csv"), fakes.services));
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "ExportCSV()\r\nError #76: Path not found\r\n'" +
                                               PathText(dir.file("no-such-folder/")) + "': No such file or directory");
    EXPECT_TRUE(fakes.shell.opened.empty());
}

TEST(PricingCsvRows, TextsLoseTheirCommasAndOuterBlanks)
{
    FakePlatform fakes;
    FakeWorkspaceHost host;
    LoadDefaults(fakes.services, host, host.data, DefaultsSection::All);
    SetLabel(host.data, 4, "  Lube, 10W-30");
    SetExtraLine(host.data, 4, " tank 3, rear ");
    const auto csv = PricingCsvFromDataFile(*BuildDataFileImage(fakes.services, host.data).bytes);
    ASSERT_TRUE(csv.bytes);
    const auto records = SplitRecords(*csv.bytes);
    // Record 4 starts with "04", so one record stands ahead of the 99 products and a product's
    // number is its index.
    ASSERT_EQ(records.size(), 100u);
    // "  Lube, 10W-30" loses its outer blanks and its comma turns into a blank, which with the one
    // already there makes two.
    EXPECT_EQ(records[4], "04," + PadString("Lube  10W-30", 25) +
                              ",00.0000,00.0000,%,00.0000,%,00.0000,%,00,0,0,N,0,0,0000.00,tank 3  rear,DO_NOT_CHANGE");
    EXPECT_EQ(records[10].substr(records[10].size() - 30), ",0,0,DO_NOT_USE,,DO_NOT_CHANGE");
}
