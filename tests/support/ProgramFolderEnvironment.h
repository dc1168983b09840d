#pragma once
// Gives a whole test program a throw-away program folder, so a test that logs without setting
// up its own folder never writes a log file into the working directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Fakes.h"

class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "varnel-suite-XXXXXX").string();
        folder_ = mkdtemp(tmpl.data());
        AppContext& app = SuiteAppContext();
        app.folder = Path(folder_ + "/");
        app.iniFileName = app.folder + "suite.ini";
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

inline ::testing::Environment* const kProgramFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);
