#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <system_error>
#include <utility>
#include <vector>

#include "core/PathFs.h"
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
    ASSERT_TRUE(WriteFileSafely(PathOf(path), bytes));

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

    const SafeWriteResult r = WriteFileSafely(PathOf(path), "bytes");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.failedAt, SafeWriteResult::Stage::Replace);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(FilesIn(), 1u);
}

TEST_F(SafeFileTest, AMissingFolderFailsAtCreateWithPathOrFileNotFound)
{
    const SafeWriteResult r = WriteFileSafely(PathOf((dir / "no" / "file")), "bytes");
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

        ASSERT_TRUE(WriteFileSafely(PathOf(path), "new set"));

        EXPECT_EQ(Read(target), "new set");
        EXPECT_EQ(WriteTarget(PathOf(path)).Fs().lexically_normal(), target.lexically_normal());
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
    const SafeWriteResult r = WriteFileSafely(PathOf((dir / "a")), "bytes");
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

    RemoveLeftoverTempFilesOf(PathOf(dir / "set.vrn"));

    EXPECT_FALSE(fs::exists(dir / "real" / "set.vrn.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / "other.vrn.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / "set.vrn"));
}

TEST(NameWithin, CutsTheNameBetweenLettersToMakeRoomForTheSuffix)
{
    const struct {
        std::string name;
        std::size_t limit;
        std::string result;
    } cases[] = {
        {"set.vrn", 11, "set.vrn.bak"},
        {"set.vrn", 10, "set.vr.bak"},
        {"a\xC3\xA4", 6, "a.bak"},                     // a 2-byte letter after its first byte
        {"a\xE2\x82\xAC", 6, "a.bak"},                 // a 3-byte letter after its first byte
        {"a\xE2\x82\xAC", 7, "a.bak"},                 // and after its second
        {"a\xE2\x82\xAC", 8, "a\xE2\x82\xAC.bak"},
        {"a\xF0\x9F\x93\x81", 8, "a.bak"},             // a 4-byte letter after its third byte
        {"caf\xE9 noten", 8, "caf\xE9.bak"},           // a name that is no UTF-8 is cut where asked
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithin(Path(c.name), ".bak", c.limit), Path(c.result)) << c.name << " " << c.limit;
}

// A write killed before its rename (here by the file-size signal, on its first bytes) leaves its
// temporary file: beside the target, within the file system's name limit however long the
// target's name is, and found again by the clean-up.
TEST_F(SafeFileTest, ATemporaryFileFitsBesideANameOfAnyLengthAndIsFoundAgain)
{
    const std::size_t limit = NameLimit(PathOf(dir));
    const std::string euro = "\xE2\x82\xAC", ae = "\xC3\xA4";
    const struct {
        const char* label;
        std::string name;
        std::string stem;   // what its temporary file's name starts with
    } cases[] = {
        {"room for the whole name", std::string(limit - 11, 'a'), std::string(limit - 11, 'a')},
        {"the longest name, cut before a letter the limit splits",
         std::string(limit - 12, 'a') + euro + ae + ae + ae + ae + "x", std::string(limit - 12, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path path = dir / c.name;
        std::ofstream(path) << "old";

        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit noCore{0, 0}, oneByte{1, RLIM_INFINITY};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &oneByte);
            WriteFileSafely(PathOf(path), "new bytes");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != c.name)
                left.push_back(e.path().filename().string());
        ASSERT_EQ(left.size(), 1u);
        EXPECT_LE(left[0].size(), limit);
        EXPECT_EQ(left[0].substr(0, left[0].size() - 6), c.stem + ".tmp-");

        RemoveLeftoverTempFilesOf(PathOf(path));
        EXPECT_EQ(FilesIn(), 1u);
        EXPECT_EQ(Read(path), "old");
    }

    // A name the file system refuses is refused before anything is made.
    const SafeWriteResult r = WriteFileSafely(PathOf(dir / std::string(limit + 1, 'a')), "bytes");
    EXPECT_EQ(r.failedAt, SafeWriteResult::Stage::Create);
    EXPECT_EQ(r.error.systemText, std::generic_category().message(ENAMETOOLONG));
    EXPECT_EQ(FilesIn(), 1u);
}
