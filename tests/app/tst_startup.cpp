#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/Main.h"
#include "core/modMain.h"
#include "devtools/frmMain.h"
#include "support/QtTestFakes.h"
#include "workspace/frmTabs.h"

class tst_startup : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    template <class W>
    static QList<W*> Windows()
    {
        QList<W*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<W*>(w); t && t->isVisible())
                found << t;
        return found;
    }

    QString LogFile() const { return dir_.filePath("SHOP1-varnel.txt"); }

private slots:
    void init()
    {
        // Program folder and lock file in a folder of the test's own.
        qputenv("VARNEL_APP_FOLDER", dir_.path().toLocal8Bit());
        qputenv("TMPDIR", dir_.path().toLocal8Bit());
        QFile::remove(LogFile());
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void mainWindowShowsTheSystemBlockInlstDebug()
    {
        ScopedFakes fakes;
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        fakes.system.drive = DriveFacts{"", 0x1A2B00FF, 3, "/srv"};
        MainRun run;
        QVERIFY(Main("", run));
        QCOMPARE(gsAppFolder, dir_.path().toStdString() + "/");

        const auto tabs = Windows<frmTabs>();
        QCOMPARE(tabs.size(), 1);
        QVERIFY(Windows<frmMain>().isEmpty());
        auto* lst = tabs[0]->findChild<QListWidget*>("lstDebug");
        QVERIFY(lst);
        const QStringList block = {
            "System Information ==================================",
            "Computer Name ................. : SHOP1",
            "Application Drive /srv Info:",
            "Volume ...................... : (no label)",
            "Serial# ..................... : 1A2B-00FF",
            "Type ........................ : 3",
            "Description ................. : Fixed",
            "IP Information: ",
            "IP HostName ................. : shop1.local",
            "IP Address .................. : 192.0.2.7",
        };
        QVERIFY(lst->count() >= block.size());
        QStringList last;
        for (int i = lst->count() - int(block.size()); i < lst->count(); ++i)
            last << lst->item(i)->text();
        QCOMPARE(last, block);

        // The traffic log reaches every layer through the window while it is open.
        QCOMPARE(CurrentServices().output, static_cast<OutputSink*>(tabs[0]));
        tabs[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CurrentServices().output, nullptr);
    }

    void secondInstanceEndsSilently()
    {
        ScopedFakes fakes;
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        MainRun first;
        QVERIFY(Main("/vemp", first));
        MainRun second;
        QVERIFY(!Main("", second));
        QVERIFY(Windows<frmTabs>().isEmpty());
        QCOMPARE(Windows<frmMain>().size(), 1);
        QVERIFY(fakes.prompts.calls.empty());
    }

    void lockThatCannotBeMadeStillStarts()
    {
        // A temp folder that is a plain file: no lock file can be made, and no other instance runs.
        QFile blocker(dir_.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("TMPDIR", blocker.fileName().toLocal8Bit());
        ScopedFakes fakes;
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        MainRun run;
        QVERIFY(Main("", run));
        QCOMPARE(Windows<frmTabs>().size(), 1);
    }

    void testConsoleOpensAlone()
    {
        ScopedFakes fakes;
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        MainRun run;
        QVERIFY(Main("/HARPWIND /Vemp /usbserial", run));
        QVERIFY(gbOstrel);
        const auto consoles = Windows<frmMain>();
        QCOMPARE(consoles.size(), 1);
        QCOMPARE(consoles[0]->windowTitle(), QString("OSTREL - Tapwire"));
        QVERIFY(Windows<frmTabs>().isEmpty());
        QVERIFY(!QFile::exists(LogFile()));
        QVERIFY(consoles[0]->testAttribute(Qt::WA_DeleteOnClose));
    }

    void usbSerialEndsAtOnce()
    {
        ScopedFakes fakes;
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        MainRun run;
        QVERIFY(!Main("x /usbserial", run));
        QVERIFY(!gbOstrel);
        QVERIFY(Windows<QWidget>().isEmpty());
        QVERIFY(!QFile::exists(LogFile()));
    }

    void commandLineJoinsTheArguments()
    {
        QCOMPARE(CommandLineText({"/opt/varnel", "/harpwind", "file.vrn"}), std::string("/harpwind file.vrn"));
        QCOMPARE(CommandLineText({"/opt/varnel"}), std::string());
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
