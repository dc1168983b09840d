#include "app/Main.h"

#include <QDir>
#include <optional>
#include <unistd.h>
#include <utility>

#include "core/AppPaths.h"
#include "core/Platform.h"
#include "core/TicketLineNames.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "devtools/frmMain.h"
#include "platform/QtText.h"
#include "workspace/frmTabs.h"

namespace {

// The lock's name is the program's own making: a program name Qt cannot hold goes into it
// percent-encoded, so two programs whose names differ only there keep apart.
QString LockName(const Path& program)
{
    const QString name = PathCrossesExactly(program)
                             ? PathToQt(program)
                             : QString::fromLatin1(QByteArray::fromStdString(program.Bytes()).toPercentEncoding());
    return name + "-" + QString::number(getuid()) + ".lock";
}

// One lock per user and program; a lock left by a crashed run is taken over (its process is gone).
// False only while another instance holds it: a lock that cannot be made at all (no usable temp
// folder) must not stop the program without a word.
bool TakeInstanceLock(const SystemInfo& system, std::unique_ptr<QLockFile>& held)
{
    // Qt names no temporary folder for one it cannot find, and another for one it cannot hold:
    // no lock then, rather than one in the working folder or in a folder of another name.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !PathCrossesExactly(Path(qgetenv("TMPDIR").toStdString())))
        return true;
    auto lock = std::make_unique<QLockFile>(QDir(temp).filePath(LockName(GetExeName(system))));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

void BeforeFirstWindow(MainRun& run)
{
    if (run.beforeFirstWindow)
        std::exchange(run.beforeFirstWindow, nullptr)();
}

// The box of a program folder that could not be made. It says why the log is not kept, so the
// log's own failures show no box of their own after it.
void ShowFolderFault(const Services& platform, const std::optional<ScreenText>& fault)
{
    if (!fault)
        return;
    platform.app.logFailureShown = true;
    platform.prompts.MsgBox(*fault, MsgButtons::OkOnly, MsgIcon::Critical, platform.app.title);
}

void ShowUnknownWords(const Services& platform, const std::vector<Path>& words)
{
    for (const Path& word : words)
        ShowLoggedMessage(platform, FileFaultLines("Command line: neither a switch nor a file", word));
}

} // namespace

bool Main(const Services& platform, const std::vector<std::string>& arguments, MainRun& run)
{
    InitAppPaths(platform.app, platform.system);
    // Its box waits for the first window, as every box does.
    const std::optional<ScreenText> folderFault = MakeProgramFolder(platform.app);

    if (!TakeInstanceLock(platform.system, run.instanceLock))
        return false;

    const CommandLine line = ReadCommandLine(arguments);
    platform.app.developer = line.switches.developer;
    if (line.switches.testConsole) {
        BeforeFirstWindow(run);
        ShowFolderFault(platform, folderFault);
        auto* console = CreateConsole(platform);
        console->setAttribute(Qt::WA_DeleteOnClose);
        console->show();
        ShowUnknownWords(platform, line.unknown);
        return true;
    }
    if (line.switches.quit)
        return false;

    BeforeFirstWindow(run);
    ShowFolderFault(platform, folderFault);
    // Its log line may fail and show a box, a widget: not before the wait.
    InitTicketLineNames(platform);
    auto* tabs = new frmTabs(platform);
    tabs->setAttribute(Qt::WA_DeleteOnClose);
    tabs->show();

    WriteSystemInformation(tabs->Context());
    platform.pump.DoEvents();
    ShowUnknownWords(tabs->Context(), line.unknown);
    for (const Path& file : line.files)
        tabs->OpenVarnelFile(file);
    return true;
}
