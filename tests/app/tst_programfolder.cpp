// The program started from a folder named as people name them, with no VARNEL_APP_FOLDER: its
// own folder holds the log, the lock in the temporary folder works, and the window comes up.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/QtText.h"

class tst_programfolder : public QObject {
    Q_OBJECT

private slots:
    void startsFromAFolderNamedInAnyLanguage()
    {
        QTemporaryDir top;
        const std::string folder = PathFromQt(top.path()) + "/v\u00e4rnel app \u0416 \u6f22/";
        const std::string program = folder + "v\u00e4rnel";
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(VARNEL_PROGRAM, program);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("VARNEL_APP_FOLDER");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", top.path());
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(PathToQt(program), {});
        QVERIFY(run.waitForStarted());

        // The log file, named after the computer and the program, is in the program's folder; the
        // window writes the system facts into it once it is up.
        std::string log;
        const bool written = QTest::qWaitFor(
            [&] {
                QDirIterator logs(PathToQt(folder), {"*-v\u00e4rnel.txt"}, QDir::Files);
                if (logs.hasNext()) {
                    std::ifstream in(PathFromQt(logs.next()), std::ios::binary);
                    log.assign(std::istreambuf_iterator<char>(in), {});
                }
                return log.find("IP Address") != std::string::npos || run.state() == QProcess::NotRunning;
            },
            60000);
        const QByteArray said = run.readAll();
        run.kill();
        run.waitForFinished();
        QVERIFY2(written && log.find("IP Address") != std::string::npos, said.constData());
        QVERIFY2(!said.contains("Log_Error"), said.constData());
        // The drive facts were found for the folder: the mount point that holds it, with its serial.
        QVERIFY(log.find("Application Drive /") != std::string::npos);
        const std::size_t serial = log.find("Serial# ..................... : ");
        QVERIFY(serial != std::string::npos);
        QVERIFY(log.compare(serial + 32, 1, " ") != 0);
        // The lock was taken under the program's own name.
        QVERIFY(std::filesystem::exists(PathFromQt(top.path()) + "/v\u00e4rnel-" + std::to_string(getuid()) + ".lock"));
    }
};

QTEST_GUILESS_MAIN(tst_programfolder)
#include "tst_programfolder.moc"
