// The about box's version text, with and without the program file.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "workspace/frmAbout.h"
#include "WorkspaceEnv.h"

class TestFrmAbout : public QObject {
    Q_OBJECT
private slots:
    void programFileFoundGivesThreeParagraphs();
    void programFileMissingGivesTwo();
};

void TestFrmAbout::programFileFoundGivesThreeParagraphs()
{
    WorkspaceEnv env;
    const std::string exe = env.path("varnel");
    QFile f(QString::fromStdString(exe));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    env.fakes.system.exePath = exe;
    frmAbout about(env.fakes.system, nullptr);
    const QStringList parts = Ctl<QLabel>(about, "lblVersion")->text().split("\n\n");
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts[0], QString("Version 2.00.0674"));
    QVERIFY(parts[1].contains(QString::number(QDate::currentDate().year() % 100)));
    QVERIFY(parts[2].startsWith("Copyright"));
    QCOMPARE(about.windowTitle(), QString("Varnel - OSTREL Dravin Configuration Utility"));
}

void TestFrmAbout::programFileMissingGivesTwo()
{
    WorkspaceEnv env;
    env.fakes.system.exePath = env.path("renamed-away");
    frmAbout about(env.fakes.system, nullptr);
    const QStringList parts = Ctl<QLabel>(about, "lblVersion")->text().split("\n\n");
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts[0], QString("Version 2.00.0674"));
    QVERIFY(!Ctl<QLabel>(about, "lblAbout")->text().isEmpty());
}

QTEST_MAIN(TestFrmAbout)
#include "tst_frmAbout.moc"
