/*
 * Checks the settings file from both sides: what GetINIString and GetINIPath make of given bytes,
 * and which bytes WriteINIString and SettingsWriter leave behind. The plain functions are told
 * which file to use, while SettingsWriter takes it from the app's iniFileName, so tests that use
 * the writer set that first. Writes must keep the other lines, read back as written and leave the
 * old file whole when they fail. The tests of MakeINIFileName cover how the file gets its name
 * from folder and computer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FileSizeLimit.h"
#include "TempAppFolder.h"
#include "core/modINI.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "support/Fakes.h"

namespace {

// Each member is built from the one before it: the folder from the app settings, the file path
// from the folder. Changing their order would use one before it exists.
struct Ini : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    Path file = dir.file("shop1-varnel.ini");
};

} // namespace

TEST_F(Ini, MissingFileGivesDefaultsAndFirstWriteCreatesSectionMain)
{
    EXPECT_EQ(GetINIString("Main", "TabsCOMPort", "1", file), "1");
    WriteINIString("Main", "TabsCOMPort", "3", file);
    // Compared as bytes, so the section line, the missing blank line and the CR LF ends are all
    // part of the check.
    EXPECT_EQ(TempAppFolder::Read(file), "[Main]\r\nTabsCOMPort=3\r\n");
    EXPECT_EQ(GetINIString("Main", "TabsCOMPort", "1", file), "3");
}

TEST_F(Ini, ReadCases)
{
    // The same key stands in two sections and twice in the second one, and the last three lines
    // end in a bare LF, so the reader must keep sections apart, take the first match and accept
    // both line ends.
    TempAppFolder::Write(file, "; settings\r\n"
                               "[Other]\r\nKey=other\r\n"
                               "[MAIN]\r\n"
                               "Empty=\r\n"
                               "  Spaced  =   padded value  \r\n"
                               "Quoted=\"  inside  \"\r\n"
                               "Single='x'\r\n"
                               "Unbalanced=\"x\r\n"
                               "Twice=\"\"a\"\"\n"
                               "Key=main\n"
                               "Key=second\n");
    struct Case {
        const char* key;
        // A key that is present but empty must give "" and not this default; only a missing key or
        // section falls back to it.
        const char* def;
        // One matching pair of quotes comes off and no more: ""a"" becomes "a", and a lone opening
        // quote stays. Blanks inside the quotes survive, those outside do not.
        const char* value;
    } cases[] = {
        {"Empty", "dflt", ""},
        {"spaced", "", "padded value"},
        {"QUOTED", "", "  inside  "},
        {"Single", "", "x"},
        {"Unbalanced", "", "\"x"},
        {"Twice", "", "\"a\""},
        {"key", "", "main"},
        {"Missing", "dflt", "dflt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetINIString("main", c.key, c.def, file), c.value) << c.key;
    EXPECT_EQ(GetINIString("Nowhere", "Key", "d", file), "d");
    EXPECT_EQ(GetINIString("Other", "Key", "d", file), "other");
}

TEST_F(Ini, LongValuesComeBackCutTo2047Characters)
{
    std::string v(3000, 'x');
    // Position 2046 counted from 0 is the 2047th character, the last one a read keeps, so the
    // marker shows that the cut is not one off.
    v[2046] = 'E';
    WriteINIString("Main", "Long", v, file);
    std::string got = GetINIString("Main", "Long", "", file);
    EXPECT_EQ(got.size(), 2047u);
    EXPECT_EQ(got.back(), 'E');
}

// The reader takes away the blanks around a value and one pair of quotes: a value it would change
// so is written in quotes of its own, and every value reads back as it was written.
TEST_F(Ini, AValueTheReaderWouldChangeIsWrittenInQuotes)
{
    const struct {
        const char* value;
        // Quotes are added only where the reader would take something away. A quoted value gets a
        // second pair, of which the reader removes one; "half has no partner, so it is stored
        // bare.
        const char* stored;
    } cases[] = {
        {"/data/Preise .vrn ", "\"/data/Preise .vrn \""},
        {" lead", "\" lead\""},
        {"tab\t", "\"tab\t\""},
        {"   ", "\"   \""},
        {"\"/data/q\"", "\"\"/data/q\"\""},
        {"'x'", "\"'x'\""},
        {"\"half", "\"half"},
        {"in side", "in side"},
        {"", ""},
    };
    std::string expected = "[Main]\r\n";
    int n = 0;
    for (const auto& c : cases) {
        const std::string key = "K" + std::to_string(n++);
        WriteINIString("Main", key, c.value, file);
        // The expected file grows along with the writes, since each new key goes below the earlier
        // ones in the same section.
        expected += key + "=" + c.stored + "\r\n";
        // The default differs from all the values, so the empty one is shown to have been stored
        // and not just missing.
        EXPECT_EQ(GetINIString("Main", key, "default", file), c.value) << key;
    }
    EXPECT_EQ(TempAppFolder::Read(file), expected);
}

// A path the file cannot give back exactly is not stored: the key keeps its earlier value and the
// log says why. Nothing failed, so no box.
TEST_F(Ini, APathThatCannotReadBackExactlyIsNotStored)
{
    fakes.app.iniFileName = file;
    SettingsWriter settings(fakes.services);
    // An accepted path goes in first, so that each refusal below can be seen to leave it alone.
    settings.WritePath("TabsLastFile", Path("/data/a.vrn"));
    // The slash and 2046 letters make 2047 characters, exactly what a read returns; one more is
    // too long.
    const std::string longest = "/" + std::string(2046, 'd');
    const std::string lineEnd = "WriteINIString TabsLastFile: path not stored, it holds a line end";
    const struct {
        const char* label;
        std::string path;
        std::string logged;
    } cases[] = {
        {"2048 characters", longest + "x",
         "WriteINIString TabsLastFile: path not stored, its 2048 characters are more than 2047"},
        {"a line feed", "/data/a\nb/set.vrn", lineEnd},
        {"a carriage return", "/data/a\rb/set.vrn", lineEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        settings.WritePath("TabsLastFile", Path(c.path));
        EXPECT_EQ(GetINIString("Main", "TabsLastFile", "", file), "/data/a.vrn");
        const std::vector<std::string> logged = dir.LoggedTexts();
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(logged.empty()) << "nothing logged";
        EXPECT_EQ(logged.back(), c.logged);
    }
    // The limit itself is still allowed, so this path replaces the earlier value.
    settings.WritePath("TabsLastFile", Path(longest));
    EXPECT_EQ(GetINIString("Main", "TabsLastFile", "", file), longest);
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

// A path an older version stored whole, longer than a read keeps, is read as none rather than cut
// to name another file.
TEST_F(Ini, APathLongerThanAReadKeepsIsReadAsNone)
{
    const std::string longest = "/" + std::string(2046, 'd');
    TempAppFolder::Write(file, "[Main]\r\nA=" + longest + "\r\nB=" + longest + "x\r\n");
    EXPECT_EQ(GetINIPath("Main", "A", file), Path(longest));
    EXPECT_EQ(GetINIPath("Main", "B", file), Path());
    // The string reader does cut B, and the result equals path A, another file's name. That is why
    // the path reader gives an empty path instead.
    EXPECT_EQ(GetINIString("Main", "B", "", file), longest);
}

TEST_F(Ini, WriteReplacesInPlaceAndKeepsEveryOtherLine)
{
    TempAppFolder::Write(file, "; keep me\r\n[Main]\r\nCOMPort=1\r\nCOMSpeed=5\r\n\r\n[Ports]\r\nCOM1=/dev/ttyUSB0\r\n");
    // Section and key match without regard to case. The section line stays as it was, while the
    // key line is rewritten with the spelling of the call.
    WriteINIString("MAIN", "comport", "4", file);
    // A new key goes below the last setting of its section and above the blank line, so the gap
    // before [Ports] remains.
    WriteINIString("Main", "MainLastTab", "2", file);
    WriteINIString("Ports", "COM2", "/dev/ttyS1", file);
    // A section that does not exist yet is added at the end of the file.
    WriteINIString("New", "A", "b", file);
    EXPECT_EQ(TempAppFolder::Read(file), "; keep me\r\n[Main]\r\ncomport=4\r\nCOMSpeed=5\r\nMainLastTab=2\r\n\r\n"
                                         "[Ports]\r\nCOM1=/dev/ttyUSB0\r\nCOM2=/dev/ttyS1\r\n[New]\r\nA=b\r\n");
}

TEST_F(Ini, WriteNeverPutsLineBreaksIntoTheFile)
{
    // Only the line ends are dropped and the rest is kept, so the text stays one value and cannot
    // open a section of its own.
    WriteINIString("Main", "TabsLastFile", "a.vrn\r\n[Evil]\r\nX=1", file);
    WriteINIString("Main", "Bad\nKey", "v", file);
    EXPECT_EQ(TempAppFolder::Read(file), "[Main]\r\nTabsLastFile=a.vrn[Evil]X=1\r\nBadKey=v\r\n");
    EXPECT_EQ(GetINIString("Evil", "X", "none", file), "none");
}

TEST_F(Ini, FileNameIsPerComputerWithOnlyItsNameLowerCased)
{
    // The folder keeps its capitals, because paths can be case-sensitive; only the computer's part
    // of the name is lower-cased.
    fakes.app.folder = Path("/Opt/Tools/");
    fakes.system.computerName = "SHOP1";
    MakeINIFileName(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.iniFileName, Path("/Opt/Tools/shop1-varnel.ini"));
    fakes.system.computerName = "Shop2";
    MakeINIFileName(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.iniFileName, Path("/Opt/Tools/shop2-varnel.ini"));
}

// A computer named past ASCII: its name joins the file names as the bytes the system gives, and
// is shown as Windows-1252 text.
TEST_F(Ini, AComputerNamedPastAsciiNamesItsFilesInItsOwnBytes)
{
    fakes.app.folder = Path("/Opt/Tools/");
    // The two bytes are "ä" in UTF-8. File names keep them as they are, while the displayed name
    // has the single Windows-1252 byte E4.
    fakes.system.computerName = "Kasse-\xC3\xA4";
    MakeINIFileName(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.iniFileName, Path("/Opt/Tools/kasse-\xC3\xA4-varnel.ini"));
    EXPECT_EQ(GetLogFileName(fakes.services), Path("/Opt/Tools/Kasse-\xC3\xA4-varnel.txt"));
    EXPECT_EQ(GetThisComputerName(fakes.system), "Kasse-\xE4");

    // Only A to Z are lower-cased in the settings file's name; "\xC3\x84" stays whole.
    fakes.system.computerName = "KASSE-\xC3\x84";
    MakeINIFileName(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.iniFileName, Path("/Opt/Tools/kasse-\xC3\x84-varnel.ini"));
    EXPECT_EQ(GetLogFileName(fakes.services), Path("/Opt/Tools/KASSE-\xC3\x84-varnel.txt"));
}

TEST_F(Ini, FailedWriteKeepsTheSettingsAlreadyStored)
{
    // These three lines take 56 bytes, so a limit of 16 stops the rewrite partway.
    const std::string stored = "[Main]\r\nTabsCOMPort=2\r\nTabsLastFile=/data/truck 12.vrn\r\n";
    TempAppFolder::Write(file, stored);

    // A file-size limit below the rewritten file makes the write fail, as a full disk would.
    {
        // The limit ends with this block, so the reads and the second write below run without it.
        FileSizeLimit full(16);
        EXPECT_EQ(WriteINIString("Main", "TabsCOMSpeed", "9600", file).error.number, 61);
    }

    // The old contents survive whole, which a write straight over the file could not give.
    EXPECT_EQ(TempAppFolder::Read(file), stored);
    WriteINIString("Main", "TabsCOMSpeed", "9600", file);
    EXPECT_EQ(GetINIString("Main", "TabsCOMSpeed", "", file), "9600");
    EXPECT_EQ(GetINIString("Main", "TabsCOMPort", "", file), "2");
}

TEST_F(Ini, WriteClearsTemporaryFilesAKilledWriteLeft)
{
    TempAppFolder::Write(file, "[Main]\r\nTabsCOMPort=2\r\n");
    // Only this name is removed: a leading dot, this settings file's name and the program's own
    // marker. The next two each miss a part of that and must stay.
    TempAppFolder::Write(dir.file(".shop1-varnel.ini.varnel-tmp-Ab12Cd"), "[Ma");
    TempAppFolder::Write(dir.file(".other.ini.varnel-tmp-Ab12Cd"), "not ours");
    TempAppFolder::Write(file + ".tmp-Ab12Cd", "the operator's");
    WriteINIString("Main", "TabsCOMSpeed", "9600", file);

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.folder().Fs()))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".other.ini.varnel-tmp-Ab12Cd", "shop1-varnel.ini",
                                               "shop1-varnel.ini.tmp-Ab12Cd"}));
    EXPECT_EQ(TempAppFolder::Read(file), "[Main]\r\nTabsCOMPort=2\r\nTabsCOMSpeed=9600\r\n");
}

TEST_F(Ini, AFailedWriteIsToldOncePerFailureStreak)
{
    namespace fs = std::filesystem;
    const Path saved = fakes.app.iniFileName;
    const Path folder = dir.file("settings");
    // Can be called again after a success, since it first removes whatever stands at the folder's
    // path, settings included.
    auto block = [&folder] {   // its folder a file: the write fails, also for the superuser
        fs::remove_all(folder.Fs());
        std::ofstream(folder.Fs()) << "a file";
    };
    block();
    fakes.app.iniFileName = folder + "/shop1-varnel.ini";
    const std::string box = "The settings could not be saved.\r\nError #76: Path not found\r\n'" + PathText(fakes.app.iniFileName) +
                            "': Not a directory";
    SettingsWriter settings(fakes.services);
    // One answer for each box expected; the failure in the middle of a streak must not use one up.
    fakes.prompts.AnswerOk(2);

    settings.Write("TabsLastFile", "/data/truck.vrn");
    settings.Write("TabsLastTab", "2");   // the same streak: logged only
    EXPECT_EQ(fakes.prompts.boxTexts(), std::vector<std::string>{box});

    // A write that succeeds ends the streak; the next failure is told again.
    fs::remove(folder.Fs());
    fs::create_directory(folder.Fs());
    settings.Write("TabsLastTab", "3");
    EXPECT_EQ(GetINIString("Main", "TabsLastTab", "", fakes.app.iniFileName), "3");
    block();
    settings.Write("TabsLastTab", "4");

    EXPECT_EQ(fakes.prompts.boxTexts(), (std::vector<std::string>{box, box}));
    const auto log = dir.LoggedTexts();
    // The first and third failures of the test's three show a box, but all are logged. Two of them
    // were for TabsLastTab, the writes of "2" and "4".
    EXPECT_EQ(std::count(log.begin(), log.end(), "WriteINIString TabsLastTab Error #76: Path not found"), 2);
    fakes.app.iniFileName = saved;
}
