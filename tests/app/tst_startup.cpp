#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

#include "app/Main.h"
#include "core/PathFs.h"
#include "devtools/frmMain.h"
#include "platform/QtText.h"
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

    // The platform of each test; the windows it opens are closed before it ends.
    std::unique_ptr<FakePlatform> fakes;

private slots:
    void init()
    {
        // Program folder and lock file in a folder of the test's own.
        qputenv("VARNEL_APP_FOLDER", dir_.path().toLocal8Bit());
        qputenv("TMPDIR", dir_.path().toLocal8Bit());
        QFile::remove(LogFile());
        // A console opened here chooses no port, so no test touches a real serial device.
        QFile ini(dir_.filePath("shop1-varnel.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Main]\r\nCOMPort=-1\r\n");
        fakes = std::make_unique<FakePlatform>();
        FailQtTestOnUnscriptedPrompts(fakes->prompts);
    }

    void cleanup()
    {
        QDir(LogFile()).removeRecursively();
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fakes.reset();
    }

    void mainWindowShowsTheSystemBlockInlstDebug()
    {
        fakes->system.drive = DriveFacts{"", 0x1A2B00FF, 3, Path("/srv")};
        MainRun run;
        QVERIFY(Main(fakes->services, "", run));
        QCOMPARE(fakes->app.folder, dir_.path().toStdString() + "/");

        const auto tabs = Windows<frmTabs>();
        QCOMPARE(tabs.size(), 1);
        QVERIFY(Windows<frmMain>().isEmpty());
        // The operator opens the "Debug" tab to read the log.
        tabs[0]->ShowTab(Tab::Debug);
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

        // The window is the traffic log of its own link and of the start-up block; nothing of it
        // goes anywhere else.
        QCOMPARE(&tabs[0]->Context().output, static_cast<OutputSink*>(tabs[0]));
        QVERIFY(fakes->output.lines.empty());
    }

    void logFailureBoxWaitsForTheFonts()
    {
        // A folder where the log file should be: the first failed write of the run shows a box.
        QVERIFY(QDir(dir_.path()).mkdir("SHOP1-varnel.txt"));
        fakes->prompts.AnswerOk();
        MainRun run;
        bool waited = false;
        std::size_t boxesBefore = 0;
        qsizetype widgetsBefore = 0;
        run.beforeFirstWindow = [&] {
            waited = true;
            boxesBefore = fakes->prompts.calls.size();
            widgetsBefore = QApplication::allWidgets().size();
        };
        QVERIFY(Main(fakes->services, "", run));
        QVERIFY(waited);
        QCOMPARE(boxesBefore, std::size_t(0));
        QCOMPARE(widgetsBefore, qsizetype(0));
        QCOMPARE(Windows<frmTabs>().size(), 1);
        QCOMPARE(fakes->prompts.boxTexts(), std::vector<std::string>{"Log_Error()\r\n75: Path/File access error"});
    }

    void secondInstanceEndsSilently()
    {
        MainRun first;
        QVERIFY(Main(fakes->services, "/vemp", first));
        MainRun second;
        QVERIFY(!Main(fakes->services, "", second));
        QVERIFY(Windows<frmTabs>().isEmpty());
        QCOMPARE(Windows<frmMain>().size(), 1);
        QVERIFY(fakes->prompts.calls.empty());
    }

    // Qt reads "v\xE4rnel" and "v\xE5rnel" alike: each program's lock is named by its own bytes, so
    // neither ends the other as a second instance.
    void programsNamedInBytesQtCannotHoldKeepTheirOwnLocks()
    {
        fakes->system.exePath = "/opt/v\xE4rnel";
        MainRun first;
        QVERIFY(!Main(fakes->services, "/usbserial", first));
        QVERIFY(first.instanceLock);
        fakes->system.exePath = "/opt/v\xE5rnel";
        MainRun second;
        QVERIFY(!Main(fakes->services, "/usbserial", second));
        QVERIFY(second.instanceLock);
    }

    // A temporary folder Qt cannot hold: no lock, rather than one in the working folder.
    void temporaryFolderQtCannotHoldTakesNoLock()
    {
        // Qt reads the Latin-1 name "caf\xE9" as "caf\uFFFD", which names another folder. Both are
        // there, so a lock taken where Qt reads would be seen.
        const Path temp = PathFromQt(dir_.path()) + "/caf\xE9";
        const Path qtReads = PathFromQt(dir_.path()) + "/caf\xEF\xBF\xBD";
        QCOMPARE(PathFromQt(PathToQt(temp)), qtReads);
        std::error_code ec;
        if (!std::filesystem::create_directory(temp.Fs(), ec))
            QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        const auto removeTemp = qScopeGuard([&] {
            std::filesystem::remove_all(temp.Fs(), ec);
            std::filesystem::remove_all(qtReads.Fs(), ec);
        });
        QVERIFY(std::filesystem::create_directory(qtReads.Fs(), ec));
        qputenv("TMPDIR", QByteArray::fromStdString(temp.Bytes()));
        MainRun run;
        QVERIFY(!Main(fakes->services, "/usbserial", run));
        QVERIFY(!run.instanceLock);
        QVERIFY(std::filesystem::is_empty(qtReads.Fs()));
        QVERIFY(std::filesystem::is_empty(temp.Fs()));
    }

    void lockThatCannotBeMadeStillStarts()
    {
        // A temp folder that is a plain file: no lock file can be made, and no other instance runs.
        QFile blocker(dir_.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("TMPDIR", blocker.fileName().toLocal8Bit());
        MainRun run;
        QVERIFY(Main(fakes->services, "", run));
        QCOMPARE(Windows<frmTabs>().size(), 1);
    }

    void testConsoleOpensAlone()
    {
        MainRun run;
        QVERIFY(Main(fakes->services, "/HARPWIND /Vemp /usbserial", run));
        QVERIFY(fakes->app.developer);
        const auto consoles = Windows<frmMain>();
        QCOMPARE(consoles.size(), 1);
        QCOMPARE(consoles[0]->windowTitle(), QString("OSTREL - Tapwire"));
        QCOMPARE(consoles[0]->findChild<QComboBox*>("cboPort")->currentIndex(), -1);
        QVERIFY(Windows<frmTabs>().isEmpty());
        // Start-up writes no start line of its own: the one record is the console's.
        QFile log(LogFile());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray records = log.readAll();
        QCOMPARE(records.size(), 120);
        QVERIFY(records.contains("OSTREL Varnel Starting =============================="));
        QVERIFY(consoles[0]->testAttribute(Qt::WA_DeleteOnClose));
    }

    void usbSerialEndsAtOnce()
    {
        MainRun run;
        QVERIFY(!Main(fakes->services, "x /usbserial", run));
        QVERIFY(!fakes->app.developer);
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
