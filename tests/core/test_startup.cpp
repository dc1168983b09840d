/*
 * Checks what is settled before the program proper runs: the switches and files read from the
 * command line, the program folder with its ini file name, and the system information written out.
 * Facts about the machine come from FakePlatform, so a test sets exePath, dataHome or drive first
 * and then calls the function that reads them. VARNEL_APP_FOLDER and the working folder belong to
 * the whole process, so the tests that change them put them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "TempAppFolder.h"
#include "core/modINI.h"
#include "core/AppPaths.h"
#include "core/modMain.h"
#include "core/PathText.h"
#include "support/Fakes.h"

// A switch is found anywhere in the line, even inside a longer word: "x/HarpWindy" holds
// "/harpwind". A blank inside the word breaks the match. "/usbserial" asks to quit unless "/vemp"
// is there too, so "/vemp /usbserial" gives the console and no quit.
TEST(Startup, CommandLineSwitchesAreCaseBlindSubstrings)
{
    struct Case {
        const char* line;
        bool developer, console, quit;
    } cases[] = {
        {"", false, false, false},
        {"/VEMP", false, true, false},
        {"/harpwind /vemp", true, true, false},
        {"/vemp /usbserial", false, true, false},
        {"/usbserial", false, false, true},
        {"x/HarpWindy", true, false, false},
        {"file.vrn /usbserialx /Harpwind", true, false, true},
        {"/harp wind /ve mp", false, false, false},
    };
    for (const auto& c : cases) {
        StartupSwitches s = ParseCommandLine(c.line);
        EXPECT_EQ(s.developer, c.developer) << c.line;
        EXPECT_EQ(s.testConsole, c.console) << c.line;
        EXPECT_EQ(s.quit, c.quit) << c.line;
    }
}

TEST(Startup, AppPathsFromTheExecutableOrTheEnvironment)
{
    FakePlatform fakes;
    fakes.system.exePath = "/opt/Varnel/Varnel";
    // The variable wins over the executable's folder, so a value inherited from the shell would
    // hide what is tested here.
    unsetenv("VARNEL_APP_FOLDER");
    InitAppPaths(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.folder, Path("/opt/Varnel/"));
    // The title shows the executable's path in lower case, while the folder keeps its case.
    EXPECT_EQ(LogText(fakes.app.title), "/opt/varnel/varnel  - Version 2.00.0674");
    EXPECT_EQ(fakes.app.iniFileName, Path("/opt/Varnel/shop1-varnel.ini"));
    EXPECT_EQ(GetExeName(fakes.system), Path("Varnel"));

    // For a program directly under the root, cutting off the name leaves just the slash, and the
    // folder must stay "/".
    fakes.system.exePath = "/varnel";
    InitAppPaths(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.folder, Path("/"));

    // The value has no slash at its end; InitAppPaths adds one, so that file names can be appended
    // directly.
    setenv("VARNEL_APP_FOLDER", "/srv/Shared", 1);
    InitAppPaths(fakes.app, fakes.system);
    unsetenv("VARNEL_APP_FOLDER");
    EXPECT_EQ(fakes.app.folder, Path("/srv/Shared/"));
    EXPECT_EQ(fakes.app.iniFileName, Path("/srv/Shared/shop1-varnel.ini"));
}

namespace {

// A temporary folder that is the working folder while it lives.
struct WorkingFolder {
    TempAppFolder dir;
    // Read before the constructor's body changes the folder, since member initializers run first.
    std::filesystem::path before = std::filesystem::current_path();
    explicit WorkingFolder(AppContext& app) : dir(app) { std::filesystem::current_path(dir.folder().Fs()); }
    // The destructor's body runs before the members are destroyed, so the process has left the
    // folder when dir goes.
    ~WorkingFolder() { std::filesystem::current_path(before); }
};

} // namespace

// A word that names a file is a file, whatever it holds; every other word is searched for the
// switches; what is neither is kept as given, for its box.
TEST(Startup, CommandLineWordsAreFilesSwitchesOrNeither)
{
    FakePlatform fakes;
    // Relative words are looked up from the working folder, so the files made below must lie in
    // it.
    WorkingFolder work{fakes.app};
    // The working folder as the system names it, any link in the temporary folder's name resolved.
    const std::string here = std::filesystem::current_path().native() + "/";
    std::filesystem::create_directories(work.dir.file("vemp Kunden").Fs());
    // The last name holds the single byte E9, which is not valid UTF-8. It must still be found and
    // come back byte for byte.
    for (const char* name : {"B\xC3\xBCro \xC3\xA4.vrn", "vemp Kunden/a.vrn", "caf\xE9.vrn"})
        TempAppFolder::Write(work.dir.file(name), "x");
    // Files come back as full paths with "./" and doubled slashes removed. The unknown words keep
    // their order, and a folder counts as unknown, as "vemp Kunden" shows. Words are searched one
    // by one, so "/harp" followed by "wind" does not make a switch.
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> files, unknown;
        bool developer, console;
    } cases[] = {
        {{"B\xC3\xBCro \xC3\xA4.vrn"}, {here + "B\xC3\xBCro \xC3\xA4.vrn"}, {}, false, false},
        {{".//./B\xC3\xBCro \xC3\xA4.vrn", "/HarpWind"}, {here + "B\xC3\xBCro \xC3\xA4.vrn"}, {}, true, false},
        {{here + "caf\xE9.vrn"}, {here + "caf\xE9.vrn"}, {}, false, false},
        // A folder's name that holds a switch word does not make its file a switch.
        {{here + "vemp Kunden/a.vrn", "x/harpwindy"}, {here + "vemp Kunden/a.vrn"}, {}, true, false},
        {{"gone.vrn", "vemp Kunden", "/vemp", "/vmp"}, {}, {"gone.vrn", "vemp Kunden", "/vmp"}, false, true},
        {{"/harp", "wind"}, {}, {"/harp", "wind"}, false, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = ReadCommandLine(c.words);
        std::vector<std::string> files, unknown;
        // The raw bytes are compared rather than a display text, so a changed byte in a name
        // cannot go unnoticed.
        for (const Path& f : line.files)
            files.push_back(f.Bytes());
        for (const Path& u : line.unknown)
            unknown.push_back(u.Bytes());
        EXPECT_EQ(files, c.files) << c.words[0];
        EXPECT_EQ(unknown, c.unknown) << c.words[0];
        EXPECT_EQ(line.switches.developer, c.developer) << c.words[0];
        EXPECT_EQ(line.switches.testConsole, c.console) << c.words[0];
    }
}

// Installed, the program keeps its files in the user's data folder for it, wherever the tree
// lies; a copy in a folder of its own keeps them there; VARNEL_APP_FOLDER replaces both.
TEST(Startup, ProgramFolderOfAnInstalledTree)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    const Path tree = dir.file("moved tree \xC3\xA4");
    std::filesystem::create_directories((tree + "/share/applications").Fs());
    std::filesystem::create_directories((tree + "/bin").Fs());
    // This desktop file marks the tree as installed. The copy below also has its program in a bin
    // folder but lacks the file, so bin alone does not decide.
    TempAppFolder::Write(tree + "/share/applications/org.varnel.Varnel.desktop", "[Desktop Entry]\n");
    std::filesystem::create_directories(dir.file("copy/bin").Fs());
    // The data folder is given without the program's own part; "varnel/" is added to it.
    fakes.system.dataHome = "/home/b\xC3\xA4r/.local/share";
    struct Case {
        Path exe;
        const char* environment;
        Path folder;
    } cases[] = {
        {tree + "/bin/varnel", nullptr, Path("/home/b\xC3\xA4r/.local/share/varnel/")},
        {dir.file("copy/bin/varnel"), nullptr, dir.file("copy/bin/")},
        {tree + "/bin/varnel", "/srv/Shared", Path("/srv/Shared/")},
    };
    for (const auto& c : cases) {
        fakes.system.exePath = c.exe.Bytes();
        // A null entry means the variable stays unset; setenv must not be given a null value.
        if (c.environment)
            setenv("VARNEL_APP_FOLDER", c.environment, 1);
        InitAppPaths(fakes.app, fakes.system);
        // Cleared in each pass, so that one row's value does not decide the folder of the next.
        unsetenv("VARNEL_APP_FOLDER");
        EXPECT_EQ(fakes.app.folder, c.folder) << c.exe.Bytes();
        EXPECT_EQ(fakes.app.iniFileName, c.folder + "shop1-varnel.ini");
    }
}

TEST(Startup, ProgramFolderIsMadeOrItsFaultNamed)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    // A context of its own, so that the folder set here leaves fakes.app and its temporary folder
    // alone.
    AppContext app;
    // Two levels are missing, so the parent has to be made along with the folder itself.
    app.folder = dir.file("new \xC3\xA4/deeper/");
    EXPECT_EQ(MakeProgramFolder(app), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(app.folder.Fs()));
    // A folder that is already there counts as success; an empty result means no fault.
    EXPECT_EQ(MakeProgramFolder(app), std::nullopt);

    // Under a plain file no folder can be made, not even by the superuser.
    TempAppFolder::Write(dir.file("plain"), "x");
    app.folder = dir.file("plain/varnel/");
    const auto fault = MakeProgramFolder(app);
    // Stops the test here if there is no fault, as the next line dereferences the optional.
    ASSERT_TRUE(fault);
    EXPECT_EQ(LogText(*fault), "The program folder cannot be made; the settings and the log cannot be kept.\r\n\r\n"
                               "Not a directory:\r\n'" + PathText(app.folder) + "'");
}

TEST(Startup, SystemInformationBlock)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    // The serial number is shown as two halves of four hex digits, leading zeros kept: 0x00A1000B
    // gives 00A1-000B. The mount point /srv takes the place of the program folder in the heading.
    fakes.system.drive = DriveFacts{"DATA", 0x00A1000B, 3, Path("/srv")};
    RecordingOutput out;
    WriteSystemInformation(fakes.services.WithOutput(out));
    std::vector<std::string> expected = {
        "System Information ==================================",
        "Computer Name ................. : SHOP1",
        "",
        "Application Drive /srv Info:",
        "Volume ...................... : DATA",
        "Serial# ..................... : 00A1-000B",
        "Type ........................ : 3",
        "Description ................. : Fixed",
        "IP Information: ",
        "",
        "IP HostName ................. : shop1.local",
        "IP Address .................. : 192.0.2.7",
        "",
    };
    EXPECT_EQ(out.texts(), expected);
    for (const auto& l : out.lines)
        EXPECT_EQ(l.type, 0);
    // The drive is asked for once, with the program folder as the path.
    EXPECT_EQ(fakes.system.driveQueries, std::vector<std::string>{dir.folder().Bytes()});
}

// Without drive facts the block keeps its lines. The heading falls back to the program folder, the
// label becomes 14 blanks, the type stays 0, and serial number and description are empty.
TEST(Startup, SystemInformationWithoutDriveFacts)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    fakes.system.drive = std::nullopt;
    RecordingOutput out;
    WriteSystemInformation(fakes.services.WithOutput(out));
    auto t = out.texts();
    // The indexes follow the layout of the full block above, counted from 0: the drive heading is
    // the fourth line.
    EXPECT_EQ(t[3], "Application Drive " + PathText(dir.folder()) + " Info:");
    EXPECT_EQ(t[4], "Volume ...................... : " + std::string(14, ' '));
    EXPECT_EQ(t[5], "Serial# ..................... : ");
    EXPECT_EQ(t[6], "Type ........................ : 0");
    EXPECT_EQ(t[7], "Description ................. : ");
}
