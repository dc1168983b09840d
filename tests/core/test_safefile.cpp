#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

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

// A link stays a link: the file it leads to gets the new bytes, its temporary file made beside
// that file (another folder here), and nothing is left over in either folder.
TEST_F(SafeFileTest, WritesThroughSymbolicLinksToTheirTarget)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;   // link (under dir) -> as stored
        std::string target;                                       // under dir
        bool targetExists;
    } cases[] = {
        {"link to a file", {{"set.vrn", "@/real/set.vrn"}}, "real/set.vrn", true},
        {"chain of links", {{"set.vrn", "@/mid/hop.vrn"}, {"mid/hop.vrn", "@/real/set.vrn"}}, "real/set.vrn", true},
        {"relative link", {{"links/set.vrn", "../real/set.vrn"}}, "real/set.vrn", true},
        {"dangling link: its target is created", {{"set.vrn", "../" + dir.filename().string() + "/real/new.vrn"}},
         "real/new.vrn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        for (const char* sub : {"real", "mid", "links"})
            fs::create_directories(dir / sub);
        const auto target = dir / c.target;
        if (c.targetExists) {
            std::ofstream(target) << "old";
            fs::permissions(target, fs::perms(0640));
        }
        for (const auto& [link, stored] : c.links)
            fs::create_symlink(stored[0] == '@' ? dir.string() + stored.substr(1) : stored, dir / link);
        const auto path = dir / c.links.front().first;

        ASSERT_TRUE(WriteFileSafely(path.string(), "new set"));

        EXPECT_EQ(Read(target), "new set");
        EXPECT_EQ(fs::path(WriteTarget(path.string())).lexically_normal(), target.lexically_normal());
        for (const auto& [link, stored] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
        }
        if (c.targetExists) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1);
    }
}

TEST_F(SafeFileTest, ALinkLoopIsRefusedAndWritesNothing)
{
    fs::create_symlink(dir / "b", dir / "a");
    fs::create_symlink(dir / "a", dir / "b");
    const SafeWriteResult r = WriteFileSafely((dir / "a").string(), "bytes");
    EXPECT_EQ(r.failedAt, SafeWriteResult::Stage::Create);
    EXPECT_EQ(r.error.systemText, std::generic_category().message(ELOOP));
    EXPECT_EQ(FilesIn(), 2u);
}

// What a killed write through a link left beside the link's target is found there.
TEST_F(SafeFileTest, LeftoversOfALinkedFileAreRemovedBesideItsTarget)
{
    fs::create_directory(dir / "real");
    std::ofstream(dir / "real" / "set.vrn") << "set";
    fs::create_symlink(dir / "real" / "set.vrn", dir / "set.vrn");
    std::ofstream(dir / "real" / "set.vrn.tmp-Ab12Cd") << "torn";
    std::ofstream(dir / "real" / "other.vrn.tmp-Ab12Cd") << "not ours";

    RemoveLeftoverTempFilesOf((dir / "set.vrn").string());

    EXPECT_FALSE(fs::exists(dir / "real" / "set.vrn.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / "other.vrn.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / "set.vrn"));
}
