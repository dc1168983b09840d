/*
 * Sets up one set of platform fakes and one temporary folder per process and resets recorded state
 * between inputs. FuzzEnvironment gets the folder from FuzzFolder, builds both on its first call
 * and clears the fakes on each call, so a target calls it before running the code under test.
 * FuzzInput cuts values off the input in order, and FuzzFailed ends the process at a broken
 * property.
 */
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/PathFs.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "link/RegisterReplies.h"

namespace fs = std::filesystem;

void FuzzFailed(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "Property failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

} // namespace

const std::string& FuzzFolder()
{
    static const bool made = [] {
        std::error_code ec;
        fs::path base = fs::temp_directory_path(ec);
        if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            base = "/dev/shm";
        std::string tmpl = (base / "varnel-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            FuzzFailed("a folder of the process's own", __FILE__, __LINE__);
        // Calling Folder() before std::atexit matters: its static string is then destroyed after
        // the handler that reads it has run.
        Folder() = tmpl + "/";
        std::atexit([] {
            std::error_code e;
            fs::remove_all(Folder(), e);
        });
        return true;
    }();
    (void)made;
    return Folder();
}

FakePlatform& FuzzEnvironment()
{
    static FakePlatform* fakes = [] {
        auto* f = new FakePlatform;   // lives as long as the process
        f->app.folder = Path(FuzzFolder());
        // Any input may raise any box: each takes its default answer, and the targets check
        // the boxes they expect themselves.
        f->prompts.onUnscripted = [](const std::string&) {};
        InitTicketLineNames(f->services);
        return f;
    }();
    fakes->app.folder = Path(FuzzFolder());
    fakes->app.iniFileName = fakes->app.folder + "fuzz.ini";
    fakes->prompts.calls.clear();
    fakes->prompts.answers.clear();
    fakes->prompts.inputs.clear();
    fakes->output.lines.clear();
    fakes->clock.ms = 0;
    fakes->clock.onDoEvents = nullptr;
    fakes->clock.onSleep = nullptr;
    fakes->clock.busyPointer = false;
    fakes->clock.pointerLog.clear();
    fakes->app.developer = false;
    // The log file rolls over at 16 MB by itself; a fresh one per input keeps runs fast.
    std::error_code ec;
    // For a log that does not exist, file_size returns the largest value and sets ec, so remove
    // runs and finds nothing; neither call throws.
    if (fs::file_size(GetLogFileName(fakes->services).Fs(), ec) > (1u << 20))
        fs::remove(GetLogFileName(fakes->services).Fs(), ec);
    return *fakes;
}

std::string FuzzInput::Bytes(std::size_t n)
{
    // Clamps to what is left: with 10 bytes, position 8 and n = 5, two bytes come back.
    n = std::min(n, size_ - std::min(pos_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}
