// A save or an upgrade killed at any moment: a helper process does the work and is killed with
// SIGKILL at moments spread over it, and at known bytes of the data file's write; what it leaves
// must be whole files, and the next save or load must clear its temporary files and lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FakeWorkspaceHost.h"
#include "TempAppFolder.h"
#include "core/DataFile.h"
#include "core/Defaults.h"
#include "core/PathFs.h"
#include "core/TicketLineNames.h"
#include "core/modStrings.h"
#include "support/Fakes.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 30;

// Runs work in a child process and kills it after delayUs (a child that finishes first simply
// ends). Returns the real time the child lived, in microseconds.
long long RunAndKill(const std::function<void()>& work, long long delayUs)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    if (delayUs >= 0) {
        ::usleep(static_cast<useconds_t>(delayUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

// Runs work in a child process that is killed (SIGKILL) the moment a write reaches byte `bytes`
// of any file: the first `bytes` bytes of that write are on the disk, the rest never will be. True
// when the child died so.
bool RunAndKillAtByte(const std::function<void()>& work, rlim_t bytes)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A write past the limit raises SIGXFSZ; its own action would also dump a core.
        std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min(bytes, limit.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct KilledWrites : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    Path path = dir.file("depot.vrn");
    std::mt19937 random{20261217};

    KilledWrites() { InitTicketLineNames(fakes.services); }

    void Defaults(FakeWorkspaceHost& host)
    {
        RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true,
                           DefaultsAction::LoadDefaults);
    }

    // Files in the folder beside the data file, its backups and the log: what a killed write left.
    // The virtual clock stands still, so the dated backups have one name each.
    std::vector<std::string> StrayFiles() const
    {
        const std::set<std::string> kept = {"SHOP1-varnel.txt", "depot.vrn", "depot.vrn.bak",
                                            "depot-261217-093000-oldformat-1.vrb",
                                            "depot-261217-093000-oldformat-2.vrb"};
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.folder().Fs())) {
            const std::string name = e.path().filename().string();
            if (!kept.contains(name))
                names.push_back(name);
        }
        return names;
    }
    long long Delay(long long spanUs) { return std::uniform_int_distribution<long long>(0, spanUs)(random); }

    // A format-1 file of the factory set whose products carry an extra line each: what a torn
    // upgrade used to lose.
    std::string Format1()
    {
        FakeWorkspaceHost factory;
        Defaults(factory);
        const std::string current = BuildDataFileImage(fakes.services, factory.data).bytes.value();
        std::string format1 = current.substr(0, 80);
        for (int p = 1; p <= 99; ++p) {
            std::string r = current.substr(p * 80, 30) + std::string(1, static_cast<char>('1' + p % 9)) +
                            std::string(49, ' ');
            r[0] = '9';
            format1 += r;
        }
        format1 += current.substr(100 * 80, 222 * 80) + std::string(9 * 80, ' ');
        for (int n = 1; n <= 9; ++n)
            format1.replace((322 + n - 1) * 80, 5, "8" + PadWithZeros(n, 4));
        return format1;
    }

    // The one temporary file a write killed at a known byte leaves, and its size.
    std::uintmax_t TemporaryFileSize() const
    {
        const auto stray = StrayFiles();
        return stray.size() == 1 ? fs::file_size(dir.file(stray.front()).Fs()) : 0;
    }
    // A log written by earlier runs may reach the kill's byte before the data file does.
    void RemoveLog() const { fs::remove(dir.file("SHOP1-varnel.txt").Fs()); }
};

} // namespace

TEST_F(KilledWrites, ASaveLeavesTheOldImageOrTheNewOneAndItsBackupWhole)
{
    FakeWorkspaceHost a, b;
    Defaults(a);
    Defaults(b);
    b.data.lstHeader.setText(0, "01: " + PadString("SECOND SET", 25));
    b.data.setTax1("GST");
    ASSERT_TRUE(SaveSettings(fakes.services, b.data, path));
    const std::string imageB = TempAppFolder::Read(path);
    ASSERT_TRUE(SaveSettings(fakes.services, a.data, path));
    const std::string imageA = TempAppFolder::Read(path);
    ASSERT_NE(imageA, imageB);

    // The helper saves the two sets in turn until it is killed.
    const auto saveForever = [&] {
        for (;;) {
            SaveSettings(fakes.services, b.data, path);
            SaveSettings(fakes.services, a.data, path);
        }
    };
    const long long oneSave = RunAndKill([&] { SaveSettings(fakes.services, a.data, path); }, -1);
    int leftTemp = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        RunAndKill(saveForever, Delay(3 * oneSave));
        const std::string file = TempAppFolder::Read(path);
        const std::string backup = TempAppFolder::Read(path + ".bak");
        EXPECT_TRUE(file == imageA || file == imageB) << "kill " << kill << ": " << file.size() << " bytes";
        EXPECT_TRUE(backup == imageA || backup == imageB) << "kill " << kill << ": " << backup.size() << " bytes";
        leftTemp += !StrayFiles().empty();

        // The next save clears what the killed one left.
        ASSERT_TRUE(SaveSettings(fakes.services, a.data, path));
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{}) << "kill " << kill;
    }
    RecordProperty("KillsThatLeftATemporaryFile", leftTemp);
}

TEST_F(KilledWrites, AnUpgradeLeavesAWholeFileThatStillUpgradesToTheSameSet)
{
    const std::string format1 = Format1();
    ASSERT_EQ(format1.size(), 26480u);
    const std::string format2 = UpgradeFormat1(format1);
    const std::string upgraded = UpgradeFormat2(format2);
    const Path backup1 = dir.file("depot-261217-093000-oldformat-1.vrb");
    const Path backup2 = dir.file("depot-261217-093000-oldformat-2.vrb");

    const auto fresh = [&] {
        fs::remove(backup1.Fs());
        fs::remove(backup2.Fs());
        TempAppFolder::Write(path, format1);
    };
    const auto upgrade = [&] {
        FakeWorkspaceHost host;
        LoadSettings(fakes.services, host, host.data, path);
    };
    fresh();
    const long long oneUpgrade = RunAndKill(upgrade, -1);
    ASSERT_EQ(TempAppFolder::Read(path), upgraded);

    int torn = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        fresh();
        RunAndKill(upgrade, Delay(oneUpgrade + oneUpgrade / 5));
        const std::string file = TempAppFolder::Read(path);
        ASSERT_TRUE(file == format1 || file == format2 || file == upgraded)
            << "kill " << kill << ": " << file.size() << " bytes";
        torn += file != upgraded;
        // Each backup is whole, and there before the file it keeps was replaced.
        if (fs::exists(backup1.Fs()) || file != format1) {
            EXPECT_EQ(TempAppFolder::Read(backup1), format1) << "kill " << kill;
        }
        if (fs::exists(backup2.Fs()) || file == upgraded) {
            EXPECT_EQ(TempAppFolder::Read(backup2), format2) << "kill " << kill;
        }

        // The next load finishes the upgrade, clears the temporary files and keeps every product's line.
        FakeWorkspaceHost host;
        ASSERT_TRUE(LoadSettings(fakes.services, host, host.data, path)) << "kill " << kill;
        EXPECT_EQ(TempAppFolder::Read(path), upgraded) << "kill " << kill;
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{}) << "kill " << kill;
        for (int p = 1; p <= 99; ++p) {
            EXPECT_EQ(host.data.ExtraLineStart[p], 1 + p % 9) << "kill " << kill << " product " << p;
            EXPECT_EQ(host.data.ExtraLineCount[p], 1) << "kill " << kill << " product " << p;
        }
    }
    RecordProperty("KillsBeforeTheUpgradeEnded", torn);
}

// Killed at a known byte of the data file's write, a save leaves the file as it was before it: none
// yet, or an old-format file (smaller than the kill's byte, so its backup is written whole).
TEST_F(KilledWrites, ASaveKilledInTheDataFilesWriteLeavesTheFileAsItWas)
{
    FakeWorkspaceHost host;
    Defaults(host);
    const std::string format1 = Format1();
    const struct {
        const char* name;
        std::optional<std::string> before;   // nullopt: no file yet
        rlim_t killAt;
    } cases[] = {
        {"first save, early", std::nullopt, 8000},   // past the records the save logs first
        {"first save, halfway", std::nullopt, 16920},
        {"first save, at its last byte", std::nullopt, 33839},
        {"over an old-format file", format1, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path.Fs());
        fs::remove((path + ".bak").Fs());
        if (c.before)
            TempAppFolder::Write(path, *c.before);
        RemoveLog();
        ASSERT_TRUE(RunAndKillAtByte([&] { SaveSettings(fakes.services, host.data, path); }, c.killAt));
        ASSERT_EQ(fs::exists(path.Fs()), c.before.has_value());
        if (c.before) {
            const std::string file = TempAppFolder::Read(path);
            EXPECT_TRUE(file == *c.before) << file.size() << " bytes";
        }
        EXPECT_EQ(TemporaryFileSize(), c.killAt);

        ASSERT_TRUE(SaveSettings(fakes.services, host.data, path));
        EXPECT_EQ(fs::file_size(path.Fs()), 33840u);
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
    }
}

// Killed at a known byte of either upgrade's write of the data file, a load leaves the format it
// started from, or the first upgrade's whole result; the next load upgrades it all the same.
TEST_F(KilledWrites, AnUpgradeKilledInTheDataFilesWriteLeavesAWholeFormat)
{
    const std::string format1 = Format1();
    const std::string format2 = UpgradeFormat1(format1);
    ASSERT_EQ(format2.size(), 33760u);

    const struct {
        rlim_t killAt;
        const std::string& left;
    } cases[] = {
        {30000, format1},   // in the first upgrade's write: its backup (26480 bytes) is whole
        {33800, format2},   // in the second's: both backups (33760 bytes at most) are whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killAt);
        for (const auto& e : fs::directory_iterator(dir.folder().Fs()))
            fs::remove(e.path());
        TempAppFolder::Write(path, format1);
        ASSERT_TRUE(RunAndKillAtByte(
            [&] {
                FakeWorkspaceHost host;
                LoadSettings(fakes.services, host, host.data, path);
            },
            c.killAt));
        const std::string file = TempAppFolder::Read(path);
        EXPECT_TRUE(file == c.left) << file.size() << " bytes";
        EXPECT_EQ(TemporaryFileSize(), c.killAt);

        FakeWorkspaceHost host;
        ASSERT_TRUE(LoadSettings(fakes.services, host, host.data, path));
        EXPECT_TRUE(TempAppFolder::Read(path) == UpgradeFormat2(format2));
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
    }
}
