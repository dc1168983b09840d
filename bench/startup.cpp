// Start-up time of varnel reopening a full data file, beside a bare Qt program that shows one
// main window with one line of text (so both pay the font set-up). Both run on the display, or
// offscreen when there is none:
//   build/bench/bench_startup [build/varnel] [runs]
//   build/bench/bench_startup --short [build/varnel]     # one run of each
//   build/bench/bench_startup build/varnel 41 --against other/varnel
// --against times a second build too, alternating with the first in every run, and gives the
// ratio of the two medians: the side-by-side comparison of two versions on one machine.
// Both programs are timed from exec to the end of their first window paint, which each marks in a
// file the bench polls (VARNEL_FIRST_PAINT_MARK).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "core/AppPaths.h"
#include "core/DataFile.h"
#include "core/modINI.h"
#include "platform/QtText.h"
#include "core/Defaults.h"
#include "core/FakeWorkspaceHost.h"
#include "core/modINI.h"
#include "core/AppPaths.h"
#include "core/modStrings.h"
#include "platform/FirstPaintMark.h"
#include "platform/QtPlatform.h"

#include "ShortForm.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int RunBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    MarkFirstPaintIfAsked(app);
    QMainWindow w;
    w.setWindowTitle("bare");
    w.setCentralWidget(new QLabel("One line of text, measured and drawn as any caption is."));
    w.show();
    return app.exec();
}

bool FileHas(const std::string& path, const std::string& text)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    const std::string all((std::istreambuf_iterator<char>(f)), {});
    return all.find(text) != std::string::npos;
}

// Milliseconds from spawning argv until `file` holds `marker`; the program is then ended.
double TimeStart(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& file,
                 const std::string& marker)
{
    std::remove(file.c_str());
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    for (auto& e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    while (!FileHas(file, marker)) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it was shown\n", args[0].c_str());
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

// The value of "--against PATH" among the arguments, taken out of them; empty when absent.
std::string TakeAgainst(int& argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--against") != 0)
            continue;
        const std::string other = argv[i + 1];
        std::rotate(argv + i, argv + i + 2, argv + argc);
        argc -= 2;
        argv[argc] = nullptr;
        return other;
    }
    return {};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A data file with every section filled, so the reopen reads real content.
void WriteFullDataFile(const Services& s, const Path& path)
{
    FakeWorkspaceHost host;
    LoadDefaults(s, host, host.data, DefaultsSection::All);
    VarnelData& d = host.data;
    for (int i = 0; i < d.lstProductLabels.count(); ++i) {
        d.lstProductLabels.setText(i, EntryPrefix(i + 1) + PadString("FUEL GRADE " + std::to_string(i + 1), 25));
        d.lstMoneyAmounts.setText(i, EntryPrefix(i + 1) + "031990000825%000000%000000%0000N");
        d.lstCalibrationFactors.setText(i, EntryPrefix(i + 1) + "01.0025");
    }
    for (int i = 0; i < d.lstHeader.count(); ++i) {
        d.lstHeader.setText(i, EntryPrefix(i + 1) + PadString("HEADER LINE " + std::to_string(i + 1), 25));
        d.lstHeader.setSelected(i, true);
    }
    for (int i = 0; i < d.lstExtraLines.count(); ++i)
        d.lstExtraLines.setText(i, EntryPrefix(i + 1, 3) + PadString("EXTRA " + std::to_string(i + 1), 25));
    if (!SaveSettings(s, host.data, path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(PathShown(path)));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--bare")
        return RunBare(argc, argv);

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool shortForm = TakeShortForm(argc, argv);
    const std::string against = TakeAgainst(argc, argv);
    const std::string varnel = argc > 1 ? argv[1] : "build/varnel";
    const int runs = shortForm ? 1 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    QCoreApplication app(argc, argv);
    QtPlatform platform;
    const Services services = platform.services();

    // BENCH_FOLDER keeps the program folder (data file, settings, log) for a closer look.
    QTemporaryDir dir;
    const QByteArray keep = qgetenv("BENCH_FOLDER");
    services.app.folder = keep.isEmpty() ? PathFromQt(dir.path()) + "/" : Path(keep.toStdString() + "/");
    QDir().mkpath(PathToQt(services.app.folder));
    const Path dataFile = services.app.folder + "full.vrn";
    WriteFullDataFile(services, dataFile);
    std::string iniName = ComputerNameInPath(platform.system).Bytes() + "-varnel.ini";
    std::transform(iniName.begin(), iniName.end(), iniName.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    services.app.iniFileName = services.app.folder + Path(iniName);
    SettingsWriter(services).WritePath("TabsLastFile", dataFile);
    const std::string logFile = (services.app.folder + ComputerNameInPath(platform.system) + "-varnel.txt").Bytes();
    const std::string marker = (services.app.folder + "first.paint").Bytes();

    // The programs' temporary folder is the bench's own, so the single-instance lock that each
    // killed run leaves behind can be removed: every run then starts as an operator's start does,
    // not by taking over a stale lock.
    const std::string tempFolder = (services.app.folder + "tmp").Bytes();
    QDir().mkpath(QString::fromStdString(tempFolder));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "TMPDIR=", 7) != 0)
            env.emplace_back(*e);
    env.push_back("VARNEL_APP_FOLDER=" + services.app.folder.Bytes());
    env.push_back("TMPDIR=" + tempFolder);
    env.push_back("VARNEL_FIRST_PAINT_MARK=" + marker);
    auto removeLocks = [&tempFolder] {
        for (const QString& lock : QDir(QString::fromStdString(tempFolder)).entryList({"*.lock"}, QDir::Files))
            QFile::remove(QString::fromStdString(tempFolder) + "/" + lock);
    };

    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::vector<double> app_ms, other_ms, bare_ms;
    for (int i = 0; i < runs; ++i) {
        app_ms.push_back(TimeStart({varnel}, env, marker, "painted"));
        removeLocks();
        if (!against.empty()) {
            other_ms.push_back(TimeStart({against}, env, marker, "painted"));
            removeLocks();
        }
        bare_ms.push_back(TimeStart({self, "--bare"}, env, marker, "painted"));
    }
    if (!FileHas(logFile, "Loaded: ") && !FileHas(logFile, "full.vrn"))
        std::fprintf(stderr, "warning: the log does not show the data file being loaded\n");

    const double a = Median(app_ms), b = Median(bare_ms);
    std::printf("runs: %d\nvarnel (reopen full data file): median %.1f ms\nbare Qt main window: median %.1f ms\n"
                "ratio: %.2f\n",
                runs, a, b, a / b);
    if (!against.empty()) {
        const double o = Median(other_ms);
        std::printf("%s (the same, alternating): median %.1f ms\nratio to it: %.3f\n", against.c_str(), o, a / o);
    }
    return 0;
}
