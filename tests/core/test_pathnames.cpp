// Folders and files named as people name them: every file the program keeps works there, and
// where a path joins the log or a box it appears as Windows-1252 text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "FakeWorkspaceHost.h"
#include "TempAppFolder.h"
#include "core/AppPaths.h"
#include "core/DataFile.h"
#include "core/Error.h"
#include "core/Defaults.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"
#include "core/TicketLineNames.h"
#include "core/modINI.h"
#include "core/modSystem.h"
#include "support/Fakes.h"

namespace fs = std::filesystem;

namespace {

// A name, as the file system holds it, and as the log writes it.
struct Named {
    const char* label;
    std::string bytes;
    std::string text;
};

// 254 bytes of 2- and 3-byte letters: "ä€" fifty times and "ää".
Named Long254()
{
    Named n{"long254", "", ""};
    for (int i = 0; i < 50; ++i) {
        n.bytes += "\xC3\xA4\xE2\x82\xAC";
        n.text += "\xE4\x80";
    }
    n.bytes += "\xC3\xA4\xC3\xA4";
    n.text += "\xE4\xE4";
    return n;
}

// Folders nested as deep as a long project tree, 3,000 bytes down to the last one's name.
Named Deep3000()
{
    Named n{"deep3000", "", ""};
    for (int i = 10; n.bytes.size() < 3000; ++i) {
        n.bytes += "Ablage " + std::to_string(i) + " f\xC3\xBCr Kunden und Projekte/";
        n.text += "Ablage " + std::to_string(i) + " f\xFCr Kunden und Projekte/";
    }
    n.bytes += "Preise";
    n.text += "Preise";
    return n;
}

const Named kNames[] = {
    {"plain", "Kunden", "Kunden"},
    {"spaces", "my projects", "my projects"},
    {"latin", "f\xC3\xBCr M\xC3\xA4rz Gr\xC3\xB6\xC3\x9F" "e", "f\xFCr M\xE4rz Gr\xF6\xDF" "e"},
    {"cyrillic", "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B", "?????????"},
    {"han", "\xE6\xBC\xA2\xE5\xAD\x97", "??"},
    {"emoji", "\xF0\x9F\x93\x81 files", "? files"},
    {"windows1252Only", "\xE2\x82\xAC \xC5\x93uvre \xE2\x80\x94 10", "\x80 \x9Cuvre \x97 10"},
    {"blankAtEnd", "Preise ", "Preise "},
    {"notUtf8", "caf\xE9 Preise", "caf? Preise"},        // bytes from an old disk or archive
    {"decomposed", "Bu\xCC\x88ro", "B\xFCro"},           // u and a combining diaeresis
    Long254(),
    Deep3000(),
};

TEST(PathType, AboveIsTheFolderThatHoldsIt)
{
    const struct {
        const char *path, *above;
    } cases[] = {
        {"/a/b", "/a/"}, {"/a/b/", "/a/"}, {"/a", "/"}, {"/", ""}, {"a/b", "a/"}, {"a", ""}, {"", ""},
        {"/Dokumente f\xC3\xBCr/caf\xE9", "/Dokumente f\xC3\xBCr/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Path(c.path).Above(), Path(c.above)) << c.path;
}

// Text does not become a path, nor a path text, without a named conversion; checked as the
// suite compiles.
TEST(PathType, MeetsTextOnlyThroughNamedConversions)
{
    static_assert(!std::is_convertible_v<std::string, Path>);
    static_assert(!std::is_convertible_v<const char*, Path>);
    static_assert(!std::is_convertible_v<Path, std::string>);
    static_assert(!std::is_convertible_v<Path, fs::path>);
    static_assert(!std::is_constructible_v<fs::path, Path>);
    // A literal joins a path as a suffix, text in a string does not. That an array which is not a
    // constant does not either, the compiler shows on tests/compile/PathSuffix.cpp.
    static_assert(requires(Path p) {
        p + ".bak";
        p += ".bak";
    });
    static_assert(!std::is_convertible_v<std::string, PathSuffix>);
    static_assert(!std::is_convertible_v<std::string_view, PathSuffix>);
    static_assert(!std::is_invocable_v<decltype(&PathText), std::string>);
    static_assert(!std::is_invocable_v<decltype(&PathText), decltype(PathText(Path()))>);
    static_assert(!std::is_invocable_v<decltype(&SaveSettings), const Services&, const VarnelData&, std::string>);
    EXPECT_EQ(PathText(Path("a/b")), "a/b");
    Path joined = Path("a/b") + "-varnel";
    joined += ".ini";
    EXPECT_EQ(joined, Path("a/b-varnel.ini"));
}

TEST(PathText, EachLetterAsWindows1252OrQuestionMark)
{
    for (const Named& n : kNames)
        EXPECT_EQ(PathText(Path(n.bytes)), n.text) << n.label;
}

TEST(PathText, BytesThatAreNoUtf8EachBecomeAQuestionMark)
{
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"Preise M\xE4rz", "Preise M?rz"},           // a name written in Windows-1252
        {"a\x80z", "a?z"},                            // a stray continuation byte
        {"a\xC3", "a?"},                              // a sequence cut short at the end
        {"\xC0\xAF", "??"},                           // an overlong "/"
        {"\xED\xA0\x80", "???"},                      // a surrogate
        {"\xF4\x90\x80\x80", "????"},                 // past U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathText(Path(c.bytes)), c.text) << c.bytes;
}

std::string Times(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// The data file "Kopie " + a row's name + ".vrn", its backup and its dated backup (the fakes' clock
// stands at 2026-12-17 09:30:00), written out: for a name that fits, and for one that the folder's
// limit cuts (255 bytes, that of the usual file systems).
struct WrittenOut {
    std::string file, backup, dated;
};
std::optional<WrittenOut> WrittenOutNames(const std::string& label, std::size_t limit)
{
    if (label == "plain")
        return WrittenOut{"Kopie Kunden.vrn", "Kopie Kunden.vrn.bak", "Kopie Kunden-261217-093000-oldformat-2.vrb"};
    // Each cut falls between two letters of "ä€ä€...".
    if (label == "long254" && limit == 255)
        return WrittenOut{"Kopie " + Times("\xC3\xA4\xE2\x82\xAC", 49) + ".vrn",
                          "Kopie " + Times("\xC3\xA4\xE2\x82\xAC", 49) + ".bak",
                          "Kopie " + Times("\xC3\xA4\xE2\x82\xAC", 43) + "\xC3\xA4-261217-093000-oldformat-2.vrb"};
    return std::nullopt;
}

// Some file systems keep a letter as its base letter and a combining mark: the log writes the one
// Windows-1252 letter where the code page has it, and each code point as before where it has not.
TEST(PathText, ADecomposedLetterIsItsWindows1252Letter)
{
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"A\xCC\x8A", "\xC5"},                               // A, ring above
        {"Fac\xCC\xA7" "ade", "Fa\xE7" "ade"},                // c, cedilla
        {"S\xCC\x8C" "koda z\xCC\x8C", "\x8Akoda \x9E"},    // S and z, caron
        {"Y\xCC\x88", "\x9F"},                               // Y, diaeresis
        {"e\xCC\x81\xE2\x80\x93" "e\xCC\x80", "\xE9\x96\xE8"}, // e acute, an en dash, e grave
        {"e\xCC\x81\xCC\xA3", "e??"},                        // a second mark: a letter it lacks
        {"u\xCC\x88\xCC\x81", "u??"},                        // u, diaeresis, acute: U+01D8
        {"e\xCC\x81\xD0\x96", "e??"},                        // after it a letter that may be a mark
        {"x\xCC\x88", "x?"},                                 // no such letter
        {"\xCC\x88u", "?u"},                                 // a mark before its letter
        {"u\xCC", "u?"},                                     // a mark cut short
        {"u\xCC\x88\xE9", "\xFC?"},                          // and a byte that is no UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathText(Path(c.bytes)), c.text) << c.bytes;
    // The computer's name keeps its bytes in the data file: each code point on its own.
    EXPECT_EQ(SystemBytesText("Bu\xCC\x88ro"), "Bu?ro");
}

struct PathNames : ::testing::TestWithParam<Named> {
    FakePlatform fakes;
    TempAppFolder top{fakes.app};
    FakeWorkspaceHost host;
    Path folder;   // the program folder, named after the parameter

    // The parameter's folders, and its last name between before and after, that name's letters
    // cut from its end as far as one name in the folder must be.
    Path Folders() const { return Path(GetParam().bytes).Folder(); }
    Path Name(const std::string& before, PathSuffix after) const
    {
        const Path name(GetParam().bytes.substr(Folders().size()));
        return Path(before) + NameWithin(name, after, NameLimit(top.folder()) - before.size());
    }

    PathNames()
    {
        folder = top.folder() + Folders() + Name(Name("", "").Bytes() + " ", "") + "/";
        fs::create_directories(folder.Fs());
        fakes.app.folder = folder;
        fakes.system.exePath = (folder + "varnel").Bytes();
        MakeINIFileName(fakes.app, fakes.system);
        InitTicketLineNames(fakes.services);
        RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true,
                           DefaultsAction::LoadDefaults);
    }
    std::string Log() const { return TempAppFolder::Read(folder + "SHOP1-varnel.txt"); }
    bool Logged(const std::string& text) const { return Log().find(LogKeeps(text)) != std::string::npos; }
};

TEST_P(PathNames, ProgramFolderHoldsTheLogAndTheSettings)
{
    InitAppPaths(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.folder, folder);
    EXPECT_EQ(fakes.app.iniFileName, folder + "shop1-varnel.ini");
    // The title names the program as text, in small letters as it always did.
    std::string named = PathText(folder) + "varnel";
    std::transform(named.begin(), named.end(), named.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string title = LogText(fakes.app.title);
    EXPECT_EQ(title.substr(0, title.find("  - ")), named);

    Log_Error(fakes.services, "started");
    EXPECT_TRUE(Logged("started"));
    EXPECT_TRUE(fakes.prompts.calls.empty());

    // A path stored in the settings file reads back as the same bytes, one that ends in the
    // parameter's name included; one longer than a read gives back is not stored.
    SettingsWriter settings(fakes.services);
    for (const Path& stored : {folder + Name("", ".vrn"), folder + Name("", "")}) {
        settings.WritePath("LastFile", stored);
        EXPECT_EQ(GetINIPath("Main", "LastFile", fakes.app.iniFileName), stored.size() <= 2047 ? stored : Path());
    }

    ViewLogFile(fakes.services);
    EXPECT_EQ(fakes.shell.opened, std::vector<std::string>{(folder + "SHOP1-varnel.txt").Bytes()});
}

TEST_P(PathNames, DataFileSavesBacksUpLoadsAndUpgrades)
{
    const Path file = folder + Name("Kopie ", ".vrn");
    // Where the names are written out, the files are looked for under them.
    const auto written = WrittenOutNames(GetParam().label, NameLimit(folder));
    if (written) {
        EXPECT_EQ(file, folder + Path(written->file));
    }
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, file));
    const std::string first = TempAppFolder::Read(file);
    host.data.setTax1("VAT");
    ASSERT_TRUE(SaveSettings(fakes.services, host.data, file));
    EXPECT_EQ(TempAppFolder::Read(written ? folder + Path(written->backup) : BackupFileName(file)), first);
    EXPECT_TRUE(Logged("Saved file '" + PathText(file) + "'"));

    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, file));
    EXPECT_EQ(other.data.tax1(), "VAT");
    EXPECT_EQ((LoadResult{true, false}.Caption(file)), "Loaded: " + file);

    // An older layout is upgraded in place after a dated backup beside it.
    const std::string current = TempAppFolder::Read(file);
    TempAppFolder::Write(file, current.substr(0, 33760));
    const LocalDateTime now = fakes.clock.Now();
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, file));
    EXPECT_EQ(TempAppFolder::Read(written ? folder + Path(written->dated) : OldFormatBackupName(file, now, 2)),
              current.substr(0, 33760));
    EXPECT_EQ(TempAppFolder::Read(file).size(), current.size());
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

TEST_P(PathNames, BoxesNameTheFileAsText)
{
    const Path missing = folder + Name("", ".vrn");
    fakes.prompts.AnswerOk();
    FakeWorkspaceHost other;
    EXPECT_FALSE(LoadSettings(fakes.services, other, other.data, missing));
    // The box keeps the path whole for the screen; the log writes it as Windows-1252 text.
    ASSERT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].screen, "File not found:\r\n'" + missing + "'");
    EXPECT_TRUE(Logged("File not found:"));
    EXPECT_TRUE(Logged("'" + PathText(missing) + "'"));
}

TEST_P(PathNames, HelpFindsTheGuideInTheProgramFolder)
{
    const Path guide = folder + Name("Varnel Users Guide ", ".pdf");
    TempAppFolder::Write(guide, "%PDF");
    RecordingOutput out;
    EXPECT_TRUE(DisplayHelp(fakes.services.WithOutput(out)));
    EXPECT_EQ(fakes.shell.opened, std::vector<std::string>{guide.Bytes()});
    EXPECT_EQ(out.texts().back(), "Launching help, Found Varnel User's Guide: " + PathText(guide));
}

TEST_P(PathNames, FileDialogStartsInTheStoredFilesFolder)
{
    const Path stored = folder + Name("", ".vrn");
    TempAppFolder::Write(stored, "x");
    const FileDialogStart start = FileDialogStartFor(fakes.services, stored);
    EXPECT_EQ(start.folder, folder);
    EXPECT_EQ(start.fileName, stored);
}

INSTANTIATE_TEST_SUITE_P(Names, PathNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

// Linux lets a name hold bytes that are no UTF-8 (a folder copied from an old disk): a path the
// settings file gives is used as it stands, and shown with "?" for those bytes.
TEST(PathNamesNotUtf8, ASettingsFilePathOfAnyBytesOpens)
{
    FakePlatform fakes;
    TempAppFolder top{fakes.app};
    FakeWorkspaceHost host;
    InitTicketLineNames(fakes.services);
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true,
                       DefaultsAction::LoadDefaults);
    const Path folder = top.folder() + "Preise M\xE4rz/";
    fs::create_directory(folder.Fs());
    const Path file = folder + "Gr\xF6\xDF" "e.vrn";
    fakes.app.iniFileName = top.file("shop1-varnel.ini");
    SettingsWriter(fakes.services).WritePath("LastFile", file);
    const Path stored = GetINIPath("Main", "LastFile", fakes.app.iniFileName);
    ASSERT_EQ(stored, file);

    ASSERT_TRUE(SaveSettings(fakes.services, host.data, stored));
    FakeWorkspaceHost other;
    ASSERT_TRUE(LoadSettings(fakes.services, other, other.data, stored));
    EXPECT_EQ(LogText(LoadResult{true, false}.Caption(stored)), "Loaded: " + PathText(top.folder()) + "Preise M?rz/Gr??e.vrn");
}

} // namespace

// A fault whose description names a device keeps the device's letters up to the box.
TEST(ScreenPaths, AFileFaultWhoseDescriptionNamesADeviceKeepsItsLetters)
{
    const Path device("/dev/tty\xD0\x96"), file("/data/set.vrn");
    const Error err{8002, "Cannot open " + device};
    EXPECT_EQ(FileFaultLines(err, file), "Cannot open " + device + ":\r\n'" + file + "'");
}
