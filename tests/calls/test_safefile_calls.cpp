// The system calls of a safe write as the kernel gets them: this program is linked with fsync and
// rename wrapped (--wrap), so each call passes through a recorder on its way. What the calls show
// and no file's bytes can: the new file is on the disk before its rename, and the folder's entry
// after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/PathFs.h"
#include "core/SafeFile.h"

namespace fs = std::filesystem;

namespace {

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

struct Call {
    enum Kind { Sync, Rename } kind;
    FileId file;             // the file synced, or the file renamed
    bool directory = false;  // a sync of a descriptor opened with O_DIRECTORY
    std::string to;          // a rename's new name
};

// The calls since the last Record(); the wrappers have no one to hand them to but this.
std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

} // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd)
{
    struct stat st {};
    ::fstat(fd, &st);
    const int flags = ::fcntl(fd, F_GETFL);
    Calls().push_back({Call::Sync, IdOf(st), flags >= 0 && (flags & O_DIRECTORY) != 0, {}});
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    struct stat st {};
    ::lstat(from, &st);
    Calls().push_back({Call::Rename, IdOf(st), false, to});
    return __real_rename(from, to);
}
}

// A plain file, and a file written through a link into another folder: that folder is the one
// synced.
TEST(SafeFileCalls, TheNewFileIsSyncedBeforeItsRenameAndItsFolderAfterIt)
{
    const fs::path dir = fs::temp_directory_path() / ("varnel-calls-" + std::to_string(::getpid()));
    const struct {
        const char* label;
        const char* written;   // what the write is given
        const char* target;    // the file it replaces
    } cases[] = {{"plain file", "set.vrn", "set.vrn"}, {"through a link", "link.vrn", "real/set.vrn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir);
        fs::create_directories(dir / "real");
        fs::create_symlink("real/set.vrn", dir / "link.vrn");
        const fs::path target = dir / c.target;
        std::ofstream(target) << "old";

        Calls().clear();
        ASSERT_TRUE(WriteFileSafely(PathOf(dir / c.written), "new"));
        const std::vector<Call> calls = Calls();

        const auto rename = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
            return call.kind == Call::Rename && fs::path(call.to) == target;
        });
        ASSERT_NE(rename, calls.end());
        const FileId written = rename->file;
        EXPECT_TRUE(std::any_of(calls.begin(), rename, [&](const Call& call) {
            return call.kind == Call::Sync && call.file == written && !call.directory;
        })) << "the new file is not synced before its rename";
        struct stat folder {};
        ASSERT_EQ(::stat(target.parent_path().c_str(), &folder), 0);
        EXPECT_TRUE(std::any_of(rename + 1, calls.end(), [&](const Call& call) {
            return call.kind == Call::Sync && call.file == IdOf(folder) && call.directory;
        })) << "the folder, opened as one, is not synced after the rename";
    }
    fs::remove_all(dir);
}
