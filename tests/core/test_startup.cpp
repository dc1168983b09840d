#include <gtest/gtest.h>

#include <cstdlib>

#include "TempAppFolder.h"
#include "core/modINI.h"
#include "core/AppPaths.h"
#include "core/modMain.h"
#include "core/PathText.h"
#include "support/Fakes.h"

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
    unsetenv("VARNEL_APP_FOLDER");
    InitAppPaths(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.folder, Path("/opt/Varnel/"));
    EXPECT_EQ(LogText(fakes.app.title), "/opt/varnel/varnel  - Version 2.00.0674");
    EXPECT_EQ(fakes.app.iniFileName, Path("/opt/Varnel/shop1-varnel.ini"));
    EXPECT_EQ(GetExeName(fakes.system), Path("Varnel"));

    fakes.system.exePath = "/varnel";
    InitAppPaths(fakes.app, fakes.system);
    EXPECT_EQ(fakes.app.folder, Path("/"));

    setenv("VARNEL_APP_FOLDER", "/srv/Shared", 1);
    InitAppPaths(fakes.app, fakes.system);
    unsetenv("VARNEL_APP_FOLDER");
    EXPECT_EQ(fakes.app.folder, Path("/srv/Shared/"));
    EXPECT_EQ(fakes.app.iniFileName, Path("/srv/Shared/shop1-varnel.ini"));
}

TEST(Startup, SystemInformationBlock)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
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
    EXPECT_EQ(fakes.system.driveQueries, std::vector<std::string>{dir.folder().Bytes()});
}

TEST(Startup, SystemInformationWithoutDriveFacts)
{
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    fakes.system.drive = std::nullopt;
    RecordingOutput out;
    WriteSystemInformation(fakes.services.WithOutput(out));
    auto t = out.texts();
    EXPECT_EQ(t[3], "Application Drive " + PathText(dir.folder()) + " Info:");
    EXPECT_EQ(t[4], "Volume ...................... : " + std::string(14, ' '));
    EXPECT_EQ(t[5], "Serial# ..................... : ");
    EXPECT_EQ(t[6], "Type ........................ : 0");
    EXPECT_EQ(t[7], "Description ................. : ");
}
