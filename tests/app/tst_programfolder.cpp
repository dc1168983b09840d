// The program started from a folder named as people name them, with no VARNEL_APP_FOLDER: its
// own folder holds the settings and the log, the lock in the temporary folder works, and the
// window comes up.
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "core/PathFs.h"
#include "platform/QtText.h"

namespace {

// The text of the file in `folder` (the file system's bytes) whose name ends in `suffix`; "" when
// there is none.
std::string FileEndingIn(const std::string& folder, const std::string& suffix)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.path().filename().native().ends_with(suffix))
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    return {};
}

struct Ran {
    std::string log;
    QByteArray said;
};

// Starts `program` with no VARNEL_APP_FOLDER, `temp` as its temporary folder and `work` as its
// working folder, until the log file ending in `logSuffix` in `folder` holds the system facts
// the window writes once it is up (or the program ended).
Ran RunUntilLogged(const QString& program, const std::string& folder, const std::string& logSuffix,
                   const QString& temp, const QString& work)
{
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("VARNEL_APP_FOLDER");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", temp);
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(work);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, {});
    if (!run.waitForStarted())
        return {{}, "the program did not start"};
    Ran ran;
    // What the log holds when the wait ends tells the caller how it went.
    (void)QTest::qWaitFor(
        [&] {
            ran.log = FileEndingIn(folder, logSuffix);
            return ran.log.find("IP Address") != std::string::npos || run.state() == QProcess::NotRunning;
        },
        60000);
    ran.said = run.readAll();
    run.kill();
    run.waitForFinished();
    return ran;
}

// The drive facts were found for the program folder: the mount point that holds it, with its
// serial.
bool HasDriveFacts(const std::string& log)
{
    const std::size_t serial = log.find("Serial# ..................... : ");
    return log.find("Application Drive /") != std::string::npos && serial != std::string::npos &&
           log.compare(serial + 32, 1, " ") != 0;
}

QStringList Entries(const QString& folder, const QStringList& patterns = {})
{
    return QDir(folder).entryList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class tst_programfolder : public QObject {
    Q_OBJECT

private slots:
    void startsFromAFolderNamedInAnyLanguage()
    {
        QTemporaryDir top;
        const Path folder = PathFromQt(top.path()) + "/v\u00e4rnel app \u0416 \u6f22/";
        const Path program = folder + "v\u00e4rnel";
        std::filesystem::create_directory(folder.Fs());
        std::filesystem::copy_file(VARNEL_PROGRAM, program.Fs());
        // The log file, named after the computer and the program, is in the program's folder.
        const Ran ran = RunUntilLogged(PathToQt(program), folder.Bytes(), "-v\u00e4rnel.txt", top.path(), QString());
        QVERIFY2(ran.log.find("IP Address") != std::string::npos, ran.said.constData());
        QVERIFY2(!ran.said.contains("Log_Error"), ran.said.constData());
        QVERIFY(HasDriveFacts(ran.log));
        // The lock was taken under the program's own name.
        const Path lock = PathFromQt(top.path()) + Path("/v\u00e4rnel-" + std::to_string(getuid()) + ".lock");
        QVERIFY(std::filesystem::exists(lock.Fs()));
    }

    // A folder from an old disk or archive, named in bytes that are not UTF-8: the program still
    // knows its folder and its name, reads the settings file beside it and writes its log there,
    // and nothing anywhere else.
    void keepsItsSettingsAndLogInAFolderNotUtf8()
    {
        QTemporaryDir top;
        QTemporaryDir work;
        const std::string base = PathFromQt(top.path()).Bytes() + "/";
        const std::string folder = base + "Kasse caf\xE9/bin/";
        std::error_code ec;
        if (!std::filesystem::create_directories(folder, ec))
            QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        // Qt cannot remove what it cannot name.
        const auto removeFolder = qScopeGuard([&] { std::filesystem::remove_all(base + "Kasse caf\xE9", ec); });
        std::filesystem::copy_file(VARNEL_PROGRAM, folder + "varnel");
        std::string settings = QSysInfo::machineHostName().toLatin1().toStdString() + "-varnel.ini";
        std::transform(settings.begin(), settings.end(), settings.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        std::ofstream(folder + settings, std::ios::binary)
            << "[Main]\r\nTabsLastFile=/varnel-settings-were-read.vrn\r\n";
        // Started through a link whose name Qt holds: the kernel names the executable in its folder.
        std::filesystem::create_symlink(folder + "varnel", base + "start");
        const QStringList rootBefore = Entries("/", {QSysInfo::machineHostName() + "-*"});

        const Ran ran = RunUntilLogged(PathToQt(Path(base + "start")), folder, "-varnel.txt", top.path(), work.path());
        QVERIFY2(ran.log.find("IP Address") != std::string::npos, ran.said.constData());
        QVERIFY(ran.log.find("Previous data file '/varnel-settings-were-read.vrn' not found") != std::string::npos);
        QVERIFY(HasDriveFacts(ran.log));
        QCOMPARE(Entries(work.path()), QStringList());
        QCOMPARE(Entries("/", {QSysInfo::machineHostName() + "-*"}), rootBefore);
    }
};

QTEST_GUILESS_MAIN(tst_programfolder)
#include "tst_programfolder.moc"
