// Two programs writing one file at once (two users of one computer, or two computers on a shared
// folder): each writer is a process of its own (varnel_test_writer), and both wait at one start
// line, so that they run together however loaded the machine is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "TempAppFolder.h"
#include "core/DataFile.h"
#include "core/SafeFile.h"
#include "writer/WriterSet.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Writers started together; those still running when it goes are killed.
class Writers {
public:
    explicit Writers(const std::vector<std::vector<std::string>>& runs)
    {
        int gate[2];
        if (::pipe2(gate, O_CLOEXEC) != 0)
            return;
        for (const auto& run : runs) {
            std::vector<std::string> args = {VARNEL_TEST_WRITER};
            args.insert(args.end(), run.begin(), run.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            // Standard input is the start line's read end: the writer starts once it closes.
            posix_spawn_file_actions_t actions;
            ::posix_spawn_file_actions_init(&actions);
            ::posix_spawn_file_actions_adddup2(&actions, gate[0], 0);
            pid_t pid = 0;
            if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
                pids_.push_back(pid);
                status_.push_back(-1);
            }
            ::posix_spawn_file_actions_destroy(&actions);
        }
        ::close(gate[0]);
        ::close(gate[1]);
    }
    ~Writers()
    {
        for (std::size_t i = 0; i < pids_.size(); ++i)
            if (status_[i] < 0) {
                ::kill(pids_[i], SIGKILL);
                ::waitpid(pids_[i], nullptr, 0);
            }
    }

    std::size_t started() const { return pids_.size(); }
    // Whether any writer is still running.
    bool Running()
    {
        bool running = false;
        for (std::size_t i = 0; i < pids_.size(); ++i) {
            int status = 0;
            if (status_[i] < 0 && ::waitpid(pids_[i], &status, WNOHANG) == pids_[i])
                status_[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
            running = running || status_[i] < 0;
        }
        return running;
    }
    // Each writer's exit status (its failed saves), or 1000 and the signal that ended it.
    std::vector<int> Wait()
    {
        while (Running())
            ::usleep(10000);
        return status_;
    }

private:
    std::vector<pid_t> pids_;
    std::vector<int> status_;   // -1 while running
};

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Each save of either program succeeds, the file and its backup are always one writer's whole set
// (read while both save), and nothing is left beside them.
TEST(TwoWriters, SavingOneFileTogetherNeitherFailsNorTearsItNorLeavesAnything)
{
    constexpr int kSaves = 200;
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    std::set<std::string> sets;
    for (char writer : {'A', 'B'}) {
        FakeWorkspaceHost host;
        MakeWriterSet(fakes, host, writer);
        sets.insert(BuildDataFileImage(fakes.services, host.data).bytes.value());
    }
    ASSERT_EQ(sets.size(), 2u);
    const fs::path data = dir.folder().Fs() / "data";
    fs::create_directory(data);
    const Path file = PathOf(data / "set.vrn"), backup = PathOf(data / "set.vrn.bak");
    TempAppFolder::Write(file, *sets.begin());

    const std::string saves = std::to_string(kSaves), logs = dir.folder().Bytes();
    Writers writers({{"save", file.Bytes(), saves, "A", logs}, {"save", file.Bytes(), saves, "B", logs}});
    ASSERT_EQ(writers.started(), 2u);
    int torn = 0;
    while (writers.Running() && torn == 0) {
        for (const Path& p : {file, backup}) {
            Error err;
            const auto bytes = ReadWholeFile(p, err);
            // The backup is there from the first save on.
            if (bytes ? !sets.contains(*bytes) : (p == file || fs::exists(p.Fs())))
                ++torn;
        }
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(writers.Wait(), (std::vector<int>{0, 0}));
    EXPECT_EQ(NamesIn(data), (std::vector<std::string>{"set.vrn", "set.vrn.bak"}));
    EXPECT_TRUE(sets.contains(TempAppFolder::Read(file)));
    EXPECT_TRUE(sets.contains(TempAppFolder::Read(backup)));
}

// Every message of either program is in the log, each one a whole record of its own.
TEST(TwoWriters, LoggingToOneFileTogetherKeepsEveryRecordWhole)
{
    constexpr int kMessages = 200;
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    const std::string folder = dir.folder().Bytes(), count = std::to_string(kMessages);
    Writers writers({{"log", folder, count, "first"}, {"log", folder, count, "second"}});
    ASSERT_EQ(writers.started(), 2u);
    EXPECT_EQ(writers.Wait(), (std::vector<int>{0, 0}));

    const std::string log = TempAppFolder::Read(dir.file("SHOP1-varnel.txt"));
    ASSERT_EQ(log.size(), 2u * kMessages * 120u);
    std::multiset<std::string> texts;
    for (std::size_t at = 0; at < log.size(); at += 120) {
        const std::string record = log.substr(at, 120);
        EXPECT_TRUE(record.starts_with("12/17/26 09:30:00 ") && record.ends_with("\r\n")) << at;
        const std::string text = record.substr(18, 100);
        texts.insert(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    std::multiset<std::string> expected;
    for (const char* tag : {"first", "second"})
        for (int n = 1; n <= kMessages; ++n)
            expected.insert(std::string(tag) + " " + std::to_string(n));
    EXPECT_EQ(texts, expected);
}
