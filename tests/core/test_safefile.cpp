#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "core/SafeFile.h"

namespace fs = std::filesystem;

namespace {

struct SafeFileTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("varnel-safefile-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::size_t FilesIn() const { return std::size_t(std::distance(fs::directory_iterator(dir), {})); }
};

} // namespace

TEST_F(SafeFileTest, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    const auto path = dir / "set.vrn";
    std::ofstream(path) << "old";
    fs::permissions(path, fs::perms(0640));

    const std::string bytes("new\0\r\n\xff", 7);
    ASSERT_TRUE(WriteFileSafely(path.string(), bytes));

    EXPECT_EQ(Read(path), bytes);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(FilesIn(), 1u);  // no temporary file left beside it
}

TEST_F(SafeFileTest, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile)
{
    // A folder in the way: the rename over it fails after the bytes were written.
    const auto path = dir / "taken";
    fs::create_directory(path);
    std::ofstream(path / "inside") << "x";

    const SafeWriteResult r = WriteFileSafely(path.string(), "bytes");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.failedAt, SafeWriteResult::Stage::Replace);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(FilesIn(), 1u);
}

TEST_F(SafeFileTest, AMissingFolderFailsAtCreateWithPathOrFileNotFound)
{
    const SafeWriteResult r = WriteFileSafely((dir / "no" / "file").string(), "bytes");
    EXPECT_EQ(r.failedAt, SafeWriteResult::Stage::Create);
    EXPECT_EQ(r.error.number, 53);
}
