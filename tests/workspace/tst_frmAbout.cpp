// The about box's version text, with and without the program file.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "core/PathFs.h"
#include "workspace/frmAbout.h"
#include "WorkspaceEnv.h"

// Each test sets the fake system's program path first, then builds the box and splits its version
// label at blank lines, so the number of paragraphs shows whether the program file was found. A
// found file adds a paragraph with its date; a missing one leaves two paragraphs. The label is
// read without showing the box, so its text must be complete once the constructor returns.
class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void programFileFoundGivesThreeParagraphs();
    void programFileMissingGivesTwo();
    void programFileInAFolderQtCannotHoldGivesItsDate();
};

void TestFrmAbout::programFileFoundGivesThreeParagraphs()
{
    WorkspaceEnv env;
    const Path exe = env.path("varnel");
    QFile f(PathToQt(exe));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    env.fakes.system.exePath = exe.Bytes();
    frmAbout about(env.fakes.system, nullptr);
    const QStringList parts = Ctl<QLabel>(about, "lblVersion")->text().split("\n\n");
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], QString("Version 2.00.0674"));
    // The file was created a moment ago, so its date is today's. Only the two-digit year is looked
    // for, which holds for any order of day, month and year.
    QVERIFY(parts[1].contains(QString::number(QDate::currentDate().year() % 100)));
    QVERIFY(parts[2].startsWith("Copyright"));
    QCOMPARE(about.windowTitle(), QString("Varnel - OSTREL Dravin Configuration Utility"));
}

void TestFrmAbout::programFileMissingGivesTwo()
{
    WorkspaceEnv env;
    env.fakes.system.exePath = env.path("renamed-away").Bytes();
    frmAbout about(env.fakes.system, nullptr);
    const QStringList parts = Ctl<QLabel>(about, "lblVersion")->text().split("\n\n");
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QString("Version 2.00.0674"));
    QVERIFY(!Ctl<QLabel>(about, "lblAbout")->text().isEmpty());
}

// The file's own bytes are asked: Qt would look for a folder of another name.
void TestFrmAbout::programFileInAFolderQtCannotHoldGivesItsDate()
{
    WorkspaceEnv env;
    // A lone E9 byte is not valid UTF-8, so this name does not survive a trip through QString.
    const Path folder = env.path("caf\xE9");
    std::error_code ec;
    if (!std::filesystem::create_directory(folder.Fs(), ec))
        QSKIP("the temporary folder's file system refuses names that are not UTF-8");
    // Also runs when a failed QCOMPARE below returns early; the error-code overload reports a
    // failed removal without throwing.
    const auto removeFolder = qScopeGuard([&] { std::filesystem::remove_all(folder.Fs(), ec); });
    std::ofstream((folder + "/varnel").Fs()).put('x');
    env.fakes.system.exePath = (folder + "/varnel").Bytes();
    frmAbout about(env.fakes.system, nullptr);
    const QStringList parts = Ctl<QLabel>(about, "lblVersion")->text().split("\n\n");
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts[1].contains(QString::number(QDate::currentDate().year() % 100)));
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
