#pragma once
// Gives a whole test program a throw-away program folder, so a test that logs without setting
// up its own folder never writes a log file into the working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Fakes.h"

class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A death test's child starts the program again and dies before its clean-up: it works in
        // its parent's folder, which the parent removes.
        if (const char* parents = std::getenv(kFolderVariable)) {
            folder_ = parents;
        } else {
            std::string tmpl = (std::filesystem::temp_directory_path() / "varnel-suite-XXXXXX").string();
            folder_ = mkdtemp(tmpl.data());
            owned_ = true;
            ::setenv(kFolderVariable, folder_.c_str(), 1);
        }
        AppContext& app = SuiteAppContext();
        app.folder = Path(folder_ + "/");
        app.iniFileName = app.folder + "suite.ini";
    }
    void TearDown() override
    {
        if (!owned_)
            return;
        ::unsetenv(kFolderVariable);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    static constexpr const char* kFolderVariable = "VARNEL_SUITE_PROGRAM_FOLDER";
    std::string folder_;
    bool owned_ = false;
};

inline ::testing::Environment* const kProgramFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);
