/*
 * Covers the system helpers: drive facts, network names, parent folders, file dialogs, the search
 * for the newest guide, and word and byte splitting. The fixture pairs a FakePlatform with a
 * temporary program folder, so a test sets what the system answers, calls the helper, and then
 * reads the results, the boxes shown, the log or the files opened. Nearly every expected text is
 * exact, blanks included.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempAppFolder.h"
#include "core/modSystem.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "support/Fakes.h"

namespace {

// The members are built in this order: dir is given fakes.app, so fakes has to exist first.
struct System : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};

    // Makes a small file whose last change lies ageSeconds back, so a larger number means an older
    // file. The time is set after the write, because writing would set it to now.
    void Touch(const std::string& name, int ageSeconds)
    {
        TempAppFolder::Write(dir.file(name), "pdf");
        std::filesystem::last_write_time(dir.file(name).Fs(), std::filesystem::file_time_type::clock::now() -
                                                              std::chrono::seconds(ageSeconds));
    }
};

} // namespace

// The drive argument goes in as the path to ask about and comes back as the mount point:
// "/opt/Varnel/" becomes "/opt". An empty label is replaced by a placeholder text.
TEST_F(System, DriveInfoFillsFactsAndTakesTheMountPoint)
{
    fakes.system.drive = DriveFacts{"", 0x00A1000B, 3, Path("/opt")};
    Path drive("/opt/Varnel/");
    std::string label, serial, text;
    int code = -1;
    GetDriveInfo(fakes.system, drive, label, serial, text, code);
    EXPECT_EQ(fakes.system.driveQueries, std::vector<std::string>{"/opt/Varnel/"});
    EXPECT_EQ(drive, Path("/opt"));
    EXPECT_EQ(label, "(no label)");
    EXPECT_EQ(serial, "00A1-000B");
    EXPECT_EQ(code, 3);
    EXPECT_EQ(text, "Fixed");
}

// When the query fails, drive and code keep what the caller put in, but the label does not: "old"
// gives way to 14 blanks.
TEST_F(System, DriveInfoFailureLeavesTheCallersValues)
{
    fakes.system.drive = std::nullopt;
    Path drive("/net/share/");
    std::string label = "old", serial, text;
    int code = 0;
    GetDriveInfo(fakes.system, drive, label, serial, text, code);
    EXPECT_EQ(drive, Path("/net/share/"));
    EXPECT_EQ(label, std::string(14, ' '));
    EXPECT_EQ(serial, "");
    EXPECT_EQ(text, "");
    EXPECT_EQ(code, 0);
}

TEST_F(System, DriveTypeTexts)
{
    const char* texts[] = {"Unidentified", "Drive Not Found", "Removable", "Fixed", "Remote", "CD-ROM", "RAM Disk"};
    // The codes 0 to 6 are positions in this list; a code outside it is shown with its number.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(DriveTypeText(i), texts[i]);
    EXPECT_EQ(DriveTypeText(9), "Unknown Result: 9");
    // The upper 16 bits come first, then the lower, each as four hex digits.
    EXPECT_EQ(VolumeSerialText(0x1A2B00FF), "1A2B-00FF");
}

// GetIPAddress needs the host name first, so it can fail at two points: a missing name shows the
// error number, a missing address shows another text without it. Both functions then return an
// empty text.
TEST_F(System, NetworkFailuresShowPlainBoxesAndGiveEmptyText)
{
    fakes.system.host = {std::nullopt, 11004};
    // One answer for each of the three boxes expected.
    fakes.prompts.answers = {vbOK, vbOK, vbOK};
    EXPECT_EQ(GetIPHostName(fakes.services), "");
    EXPECT_EQ(GetIPAddress(fakes.services), "");
    fakes.system.host = {std::string("shop1"), 0};
    fakes.system.address = {std::nullopt, -2};
    EXPECT_EQ(GetIPAddress(fakes.services), "");
    // The first two texts differ only in the blanks after "occurred.": two from GetIPHostName, one
    // from GetIPAddress.
    EXPECT_EQ(fakes.prompts.boxTexts(),
              (std::vector<std::string>{
                  "Windows Sockets error 11004 has occurred.  Unable to successfully get Host Name.",
                  "Windows Sockets error 11004 has occurred. Unable to successfully get Host Name.",
                  "Windows Sockets are not responding. Unable to successfully get Host Name."}));
    for (const auto& c : fakes.prompts.calls) {
        EXPECT_EQ(c.icon, MsgIcon::None);
        EXPECT_EQ(LogText(c.title), "");
    }
    // Once the system answers again, both calls succeed; the earlier failures leave nothing
    // behind.
    fakes.system.address = {std::string("192.0.2.7"), 0};
    EXPECT_EQ(GetIPHostName(fakes.services), "shop1");
    EXPECT_EQ(GetIPAddress(fakes.services), "192.0.2.7");
}

// Blanks around the path are dropped, and a slash at the end does not count as a level, so
// "/data/sub/" gives "/data/". A bare name has no folder to cut and just gains a slash.
TEST_F(System, GetParentFolder)
{
    struct Case {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/data/file.vrn", "/data/"}, {"  /data/sub/x.vrn ", "/data/sub/"}, {"/data/sub/", "/data/"},
        {"/data", "/"},               {"/", "/"},                           {"file.vrn", "file.vrn/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParentFolder(fakes.services, Path(c.path)), Path(c.parent)) << c.path;
    // The folder found is logged; an empty folder (the root) and a bare name log nothing.
    EXPECT_EQ(dir.LoggedTexts(), (std::vector<std::string>{"/data", "/data/sub", "/data"}));
}

// A documents folder never made (a fresh account, a localized name): a file dialog opens in the
// nearest folder above it that is there and offers no name, also for a file whose folder is gone.
TEST_F(System, FileDialogAboveADocumentsFolderNeverMadeOffersNoName)
{
    struct Case {
        const char* documents;
        const char* stored;
    } cases[] = {
        {"Documents", ""},
        {"never/made/Dokumente/", ""},
        {"Documents", "gone/old.vrn"},
    };
    for (const Case& c : cases) {
        // These folders are named but not made, so the search has to climb back to dir.
        fakes.system.documents = dir.folder().Bytes() + c.documents;
        // An empty entry stands for no file stored so far.
        const Path stored = *c.stored ? dir.file(c.stored) : Path();
        const FileDialogStart start = FileDialogStartFor(fakes.services, stored);
        EXPECT_EQ(start.folder, dir.folder()) << c.documents << " / " << c.stored;
        EXPECT_EQ(start.fileName, Path()) << c.documents << " / " << c.stored;
    }
}

// The extension comes from the first pattern of the filter, and "*.*" or an empty filter adds
// none. An extension already there is kept, even a foreign one such as .bak. A dot at the start of
// the name or in a folder's name does not count as one, and a dot at the end is completed:
// "truck." becomes "truck.vrn".
TEST(SaveDialogName, DefaultExtensionOnlyWhenTheNameHasNone)
{
    const std::string data = "Dravin Varnel Data (*.vrn)|*.vrn";
    struct Case {
        std::string path;
        std::string filter;
        std::string saved;
    } cases[] = {
        {"/home/t/truck one", data, "/home/t/truck one.vrn"},
        {"/home/t/truck one.vrn", data, "/home/t/truck one.vrn"},
        {"/home/t/TRUCK.VRN", data, "/home/t/TRUCK.VRN"},
        {"/home/t/truck.bak", data, "/home/t/truck.bak"},
        {"/home/t/truck.", data, "/home/t/truck.vrn"},
        {"/home/t/.truck", data, "/home/t/.truck.vrn"},
        {"/home/t.d/truck", data, "/home/t.d/truck.vrn"},
        {"truck", data, "truck.vrn"},
        {"/home/t/prices", "Dravin Varnel Pricing (*.csv)|*.csv", "/home/t/prices.csv"},
        {"/home/t/report", "PDF files (*.pdf)|*.pdf;*.PDF|All files (*)|*", "/home/t/report.pdf"},
        {"/home/t/report", "All files (*.*)|*.*", "/home/t/report"},
        {"/home/t/report", "", "/home/t/report"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExtension(Path(c.path), c.filter), Path(c.saved)) << c.path << " / " << c.filter;
}

// A name the extension would make longer than the file system takes is saved as it is: a file
// named so, loaded, can be saved back.
TEST_F(System, NoDefaultExtensionWhereTheNameWouldGrowPastTheLimit)
{
    // The lengths in the table are worked out for a limit of 255 and prove nothing under another.
    if (NameLimit(dir.folder()) != 255)
        GTEST_SKIP() << "the temporary folder's file system takes names of another length";
    const std::string data = "Dravin Varnel Data (*.vrn)|*.vrn";
    // With ".vrn" added, 251 letters make exactly 255 and fit, while 252 would make 256. After a
    // closing dot just three letters are added: 251 + 1 + 3 is again 255.
    const struct {
        std::size_t letters;
        const char* end;     // after the letters
        const char* added;   // what the save adds
    } cases[] = {
        {251, "", ".vrn"}, {252, "", ""}, {253, "", ""}, {254, "", ""}, {255, "", ""},
        {251, ".", "vrn"}, {252, ".", ""},   // a name that ends in a dot asks for the extension
    };
    for (const auto& c : cases) {
        const Path chosen = dir.folder() + Path(std::string(c.letters, 'x') + c.end);
        EXPECT_EQ(WithDefaultExtension(chosen, data), Path(chosen.Bytes() + c.added)) << c.letters << c.end;
    }
}

// Of the two guides that match, the one changed 100 seconds ago beats the one changed 300 seconds
// ago. The .bak file is newer but does not end in .pdf, and the folder fits the pattern but is not
// a file.
TEST_F(System, NewestMatchingFileIgnoresCase)
{
    EXPECT_EQ(FindNewestFileMatchingFileSpec(fakes.services, dir.folder(), "*varnel users guide*.pdf"), Path());
    Touch("Varnel Users Guide v1.PDF", 300);
    Touch("VARNEL USERS GUIDE v2.pdf", 100);
    Touch("varnel users guide v3.pdf.bak", 0);
    Touch("other.pdf", 0);
    std::filesystem::create_directory(dir.file("varnel users guide dir.pdf").Fs());
    EXPECT_EQ(FindNewestFileMatchingFileSpec(fakes.services, dir.folder(), "*varnel users guide*.pdf"),
              dir.folder() + "VARNEL USERS GUIDE v2.pdf");
    // "?" stands for one character, while "+" is an ordinary one: read as a regular expression,
    // "other+.pdf" would wrongly find other.pdf.
    EXPECT_EQ(FindNewestFileMatchingFileSpec(fakes.services, dir.folder(), "other.p?f"), dir.folder() + "other.pdf");
    EXPECT_EQ(FindNewestFileMatchingFileSpec(fakes.services, dir.folder(), "other+.pdf"), Path());
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

TEST_F(System, DisplayHelpOpensTheNewestGuide)
{
    RecordingOutput out;
    DisplayHelp(fakes.services.WithOutput(out));
    EXPECT_EQ(out.texts(), (std::vector<std::string>{"DisplayHelp", "No Varnel User's Guide found"}));
    EXPECT_TRUE(fakes.shell.opened.empty());

    Touch("Varnel Users Guide.pdf", 0);
    // Drops the lines of the first call, so that the next check sees those of the second alone.
    out.lines.clear();
    DisplayHelp(fakes.services.WithOutput(out));
    const Path guide = dir.folder() + "Varnel Users Guide.pdf";
    EXPECT_EQ(out.texts(), (std::vector<std::string>{"DisplayHelp", "Launching help, Found Varnel User's Guide: " + PathText(guide)}));
    EXPECT_EQ(fakes.shell.opened, std::vector<std::string>{guide.Bytes()});
}

// Words are signed 16-bit values, so FFFF reads as -1 and FFFE as -2, while bytes are unsigned and
// A1 stays 0xA1.
TEST_F(System, WordsAndBytes)
{
    EXPECT_EQ(HiWord(0x1234FFFF), 0x1234);
    EXPECT_EQ(LoWord(0x1234FFFF), -1);
    EXPECT_EQ(HiWord(std::int32_t(0xFFFE0001)), -2);
    EXPECT_EQ(LoWord(0x00017FFF), 0x7FFF);
    EXPECT_EQ(HiByte(0xA1B2), 0xA1);
    EXPECT_EQ(LoByte(0xA1B2), 0xB2);
    EXPECT_EQ(GetSpecialFolderPath(fakes.system, CSIDL_PERSONAL), Path(fakes.system.documents));
}
