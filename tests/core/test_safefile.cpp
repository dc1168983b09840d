#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sstream>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <system_error>
#include <utility>
#include <vector>

#include "core/PathFs.h"
#include "core/SafeFile.h"
#include "core/SaveNames.h"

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
    // The folder is what is not there, and what the error names.
    EXPECT_EQ(r.error.number, 76);
    EXPECT_EQ(r.named, PathOf(dir / "no") + "/");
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
    std::ofstream(dir / "real" / ".set.vrn.varnel-tmp-Ab12Cd") << "torn";
    std::ofstream(dir / "real" / ".other.vrn.varnel-tmp-Ab12Cd") << "not ours";

    RemoveLeftoverTempFilesOf(PathOf(dir / "set.vrn"));

    EXPECT_FALSE(fs::exists(dir / "real" / ".set.vrn.varnel-tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / ".other.vrn.varnel-tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / "real" / "set.vrn"));
}

// The clean-up takes regular files of the program's own shape made for its one target, and
// nothing an operator may have named, however close: the shape temporary files once had included.
TEST_F(SafeFileTest, TheCleanUpTakesOnlyItsTargetsTemporaryFiles)
{
    std::ofstream(dir / "set.vrn") << "set";
    const std::vector<std::string> ours = {".set.vrn.varnel-tmp-Ab12Cd", ".set.vrn.varnel-tmp-000000"};
    std::vector<std::string> others = {
        "set.vrn.tmp-notes1",           "set.vrn.tmp-Ab12Cd",           "set.vrn2.tmp-Ab12Cd",
        ".set.vrn2.varnel-tmp-Ab12Cd",  ".set.vr.varnel-tmp-Ab12Cd",    "..set.vrn.varnel-tmp-Ab12Cd",
        "set.vrn.varnel-tmp-Ab12Cd",    ".set.vrn.varnel-tmp-Ab12C",    ".set.vrn.varnel-tmp-Ab12Cde",
        ".set.vrn.varnel-tmp-Ab1-Cd",   ".set.vrn.varnel-tmp-Ab12Cd.x", ".set.vrn.varnel-temp-Ab12Cd",
    };
    for (const auto& n : ours)
        std::ofstream(dir / n) << "torn";
    for (const auto& n : others)
        std::ofstream(dir / n) << "not ours";
    // Of the shape, but no file mkstemp makes.
    fs::create_directory(dir / ".set.vrn.varnel-tmp-Folder");
    fs::create_symlink("set.vrn", dir / ".set.vrn.varnel-tmp-Link12");

    RemoveLeftoverTempFilesOf(PathOf(dir / "set.vrn"));

    others.insert(others.end(), {"set.vrn", ".set.vrn.varnel-tmp-Folder", ".set.vrn.varnel-tmp-Link12"});
    std::sort(others.begin(), others.end());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, others);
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
        {"a\xF0\x9F\x93\x81", 6, "a.bak"},             // a 4-byte letter after its first byte
        {"a\xF0\x9F\x93\x81", 7, "a.bak"},             // after its second
        {"a\xF0\x9F\x93\x81", 8, "a.bak"},             // and after its third
        {"caf\xE9 noten", 8, "caf\xE9.bak"},           // a name that is no UTF-8 is cut where asked
        // Windows-1252 letters from 0x80 to 0xBF are whole letters of their own.
        {"Notes \xA9 2024", 10, "Notes .bak"},         // before a copyright sign
        {"it\x92s", 6, "it.bak"},                      // before a right single quote
        {"\x93Preise\x94 neu", 11, "\x93Preise.bak"},  // before a right double quote
        {"\x93\x92\x96\xA9", 7, "\x93\x92\x96.bak"},    // a left double quote, a quote, an en dash
        // Bytes that only look like a letter's start are cut where asked.
        {"a\xE2\x82" "b", 6, "a\xE2.bak"},            // a 3-byte letter broken off after two bytes
        {"a\xC0\xAF", 6, "a\xC0.bak"},                // an overlong "/"
        {"a\xED\xA0\x80", 7, "a\xED\xA0.bak"},        // a surrogate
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
        bool digest;        // and whether "~" and eight hexadecimal digits follow
    } cases[] = {
        {"room for the whole name", std::string(limit - 19, 'a'), std::string(limit - 19, 'a'), false},
        {"the longest name, cut before a letter the limit splits, and a digest of the whole",
         std::string(limit - 29, 'a') + euro + ae + ae + ae + ae + ae + ae + ae + ae + ae + ae + ae + ae + "x",
         std::string(limit - 29, 'a'), true},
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
        std::string stem = left[0].substr(0, left[0].size() - 6);
        if (c.digest) {
            ASSERT_GT(stem.size(), 21u);
            const std::string digest = stem.substr(stem.size() - 21, 9);
            EXPECT_EQ(digest[0], '~');
            EXPECT_EQ(digest.find_first_not_of("0123456789abcdef", 1), std::string::npos) << digest;
            stem.erase(stem.size() - 21, 9);
        }
        EXPECT_EQ(stem, "." + c.stem + ".varnel-tmp-");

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

// Two long names alike as far as their temporary files' stems are cut keep those files apart: a
// digest of the whole name follows the cut. A name that is not cut keeps its stem as it is.
TEST_F(SafeFileTest, LongNamesAlikeUpToTheCutKeepTheirTemporaryFilesApart)
{
    const std::size_t limit = NameLimit(PathOf(dir));
    const std::string head(limit - 19, 'a');
    const Path one = PathOf(dir / (head + "1.vrn")), two = PathOf(dir / (head + "2.vrn"));
    auto leftover = [](const Path& target) {
        std::string name = TempFileTemplate(target).Bytes();
        return name.replace(name.size() - 6, 6, "Ab12Cd");
    };
    ASSERT_NE(leftover(one), leftover(two));
    if (limit == 255) {
        EXPECT_EQ(TempFileTemplate(one).Name(), Path("." + std::string(227, 'a') + "~4f6d2904.varnel-tmp-XXXXXX"));
        EXPECT_EQ(TempFileTemplate(two).Name(), Path("." + std::string(227, 'a') + "~cb8f44bd.varnel-tmp-XXXXXX"));
    }
    EXPECT_EQ(TempFileTemplate(PathOf(dir / head)).Name(), Path("." + head + ".varnel-tmp-XXXXXX"));

    for (const Path& target : {one, two}) {
        std::ofstream(target.Fs()) << "set";
        std::ofstream(leftover(target)) << "torn";
    }
    ASSERT_TRUE(WriteFileSafely(one, "new set"));
    EXPECT_FALSE(fs::exists(leftover(one)));
    EXPECT_TRUE(fs::exists(leftover(two)));
}

// A temporary file whose lock another open file holds is a live write's: a save beside it leaves
// it, and the first save after its lock is gone removes it.
TEST_F(SafeFileTest, ALockedTemporaryFileSurvivesASaveAndGoesOnceUnlocked)
{
    const auto path = dir / "set.vrn";
    const auto live = dir / ".set.vrn.varnel-tmp-Ab12Cd";
    std::ofstream(live) << "being written";
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileSafely(PathOf(path), "first"));
    EXPECT_TRUE(fs::exists(live));
    ::close(held);
    ASSERT_TRUE(WriteFileSafely(PathOf(path), "second"));
    EXPECT_FALSE(fs::exists(live));
    EXPECT_EQ(Read(path), "second");
    EXPECT_EQ(FilesIn(), 1u);
}
