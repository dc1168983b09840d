#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "core/DataFile.h"
#include "core/PathFs.h"
#include "core/PathText.h"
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

    static constexpr const char* kFromFile = "01: FROM THE FILE            ";

    // A data file whose first label is kFromFile, saved from a window of its own.
    void MakeDataFile(const Path& file)
    {
        frmTabs w(fakes->services);
        w.show();
        w.Data().lstProductLabels.setText(0, kFromFile);
        if (!SaveSettings(fakes->services, w.Data(), file))
            qFatal("fixture not saved");
    }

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
        QVERIFY(Main(fakes->services, {}, run));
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
        QVERIFY(Main(fakes->services, {}, run));
        QVERIFY(waited);
        QCOMPARE(boxesBefore, std::size_t(0));
        QCOMPARE(widgetsBefore, qsizetype(0));
        QCOMPARE(Windows<frmTabs>().size(), 1);
        QCOMPARE(fakes->prompts.boxTexts(), std::vector<std::string>{"Log_Error()\r\n75: Path/File access error"});
    }

    void secondInstanceEndsSilently()
    {
        MainRun first;
        QVERIFY(Main(fakes->services, {"/vemp"}, first));
        MainRun second;
        QVERIFY(!Main(fakes->services, {}, second));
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
        QVERIFY(!Main(fakes->services, {"/usbserial"}, first));
        QVERIFY(first.instanceLock);
        fakes->system.exePath = "/opt/v\xE5rnel";
        MainRun second;
        QVERIFY(!Main(fakes->services, {"/usbserial"}, second));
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
        QVERIFY(!Main(fakes->services, {"/usbserial"}, run));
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
        QVERIFY(Main(fakes->services, {}, run));
        QCOMPARE(Windows<frmTabs>().size(), 1);
    }

    void testConsoleOpensAlone()
    {
        MainRun run;
        QVERIFY(Main(fakes->services, {"/HARPWIND", "/Vemp", "/usbserial"}, run));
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

    // The test console opens as usual; a word that is neither a switch nor a file gets its box.
    void testConsoleShowsAWordThatIsNeither()
    {
        fakes->prompts.AnswerOk();
        MainRun run;
        QVERIFY(Main(fakes->services, {"/vemp", "/vmp"}, run));
        QCOMPARE(Windows<frmMain>().size(), 1);
        QCOMPARE(fakes->prompts.boxTexts(),
                 std::vector<std::string>{"Command line: neither a switch nor a file:\r\n'/vmp'"});
    }

    void usbSerialEndsAtOnce()
    {
        MainRun run;
        QVERIFY(!Main(fakes->services, {"x", "/usbserial"}, run));
        QVERIFY(!fakes->app.developer);
        QVERIFY(Windows<QWidget>().isEmpty());
        QVERIFY(!QFile::exists(LogFile()));
    }

    // A program folder named in VARNEL_APP_FOLDER that is not there yet is made, as an installed
    // program makes its own.
    void missingProgramFolderIsMade()
    {
        const Path folder = PathFromQt(dir_.path()) + "/new folder \xC3\xA4/deeper";
        qputenv("VARNEL_APP_FOLDER", QByteArray::fromStdString(folder.Bytes()));
        MainRun run;
        QVERIFY(Main(fakes->services, {}, run));
        QCOMPARE(Windows<frmTabs>().size(), 1);
        QVERIFY(fakes->prompts.calls.empty());
        QVERIFY(std::filesystem::is_regular_file((folder + "/SHOP1-varnel.txt").Fs()));
        Windows<frmTabs>()[0]->close();
        QVERIFY(std::filesystem::is_regular_file((folder + "/shop1-varnel.ini").Fs()));
        std::filesystem::remove_all(folder.Above().Fs());
    }

    // One box names the folder and the system's reason, once the fonts are read; the program then
    // starts, and the log's failures show no box of their own.
    void programFolderThatCannotBeMadeIsNamed()
    {
        QFile plain(dir_.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        qputenv("VARNEL_APP_FOLDER", QFile::encodeName(dir_.filePath("plain/varnel")));
        fakes->prompts.AnswerOk();
        MainRun run;
        std::size_t boxesBefore = 1;
        run.beforeFirstWindow = [&] { boxesBefore = fakes->prompts.calls.size(); };
        QVERIFY(Main(fakes->services, {}, run));
        QCOMPARE(boxesBefore, std::size_t(0));
        const auto tabs = Windows<frmTabs>();
        QCOMPARE(tabs.size(), 1);
        const Path folder = PathFromQt(dir_.path()) + "/plain/varnel/";
        QCOMPARE(fakes->prompts.boxTexts(),
                 std::vector<std::string>{"The program folder cannot be made; the settings and the log cannot be "
                                          "kept.\r\n\r\nNot a directory:\r\n'" + PathText(folder) + "'"});
        QCOMPARE(fakes->prompts.calls[0].icon, MsgIcon::Critical);
        // Closed, the window says that its settings could not be saved, as for any folder.
        fakes->prompts.AnswerOk();
        tabs[0]->close();
        QCOMPARE(fakes->prompts.boxTexts().size(), std::size_t(2));
        QVERIFY(fakes->prompts.boxTexts()[1].starts_with("The settings could not be saved."));
        QFile::remove(plain.fileName());
    }

    // A file named on the command line opens as "Open Varnel File" opens the chosen one; a word
    // that is neither a switch nor a file gets a box, and the program starts all the same.
    void fileNamedOnTheCommandLine_data()
    {
        QTest::addColumn<QByteArray>("word");        // as the system gives it; relative to the working folder
        QTest::addColumn<QByteArray>("content");     // null for no file, "data" for a data file
        QTest::addColumn<QStringList>("boxes");      // the start of each box expected
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("lastFile");          // the file becomes the last file
        QTest::newRow("blanks and letters past ASCII")
            << QByteArray("Kunden/B\xC3\xBCro \xC3\xA4 \xD0\x96.vrn") << QByteArray("data") << QStringList()
            << QString("Loaded: ") << true;
        QTest::newRow("bytes that are not UTF-8") << QByteArray("./caf\xE9.vrn") << QByteArray("data") << QStringList()
                                                  << QString("Loaded: ") << true;
        QTest::newRow("not there") << QByteArray("Kunden/gone.vrn") << QByteArray()
                                   << QStringList{"Command line: neither a switch nor a file:\r\n'Kunden/gone.vrn'"}
                                   << QString() << false;
        // Loaded as it stands, as the dialog's open loads it.
        QTest::newRow("not a data file")
            << QByteArray("notes.vrn") << QByteArray("a shopping list")
            << QStringList{"A Varnel data file has 33840 bytes; this data file has 15:",
                           "The set holds calibration factors that cannot be saved or sent"}
            << QString("Loaded from a damaged file: ") << true;
        QTest::newRow("empty") << QByteArray("empty.vrn") << QByteArray("") << QStringList{"File has 0 bytes:"}
                               << QString() << false;
    }
    void fileNamedOnTheCommandLine()
    {
        QFETCH(QByteArray, word);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, boxes);
        QFETCH(QString, caption);
        QFETCH(bool, lastFile);
        QTemporaryDir work;
        // The working folder as the system names it: the program makes a relative name absolute
        // from it.
        const Path folder = PathOf(std::filesystem::canonical(PathFromQt(work.path()).Fs()));
        // Qt cannot remove a file whose name it cannot hold.
        const auto removeWork = qScopeGuard([&] { std::filesystem::remove_all(folder.Fs()); });
        std::filesystem::create_directory((folder + "/Kunden").Fs());
        const Path named = folder + "/" + Path(word.startsWith("./") ? word.mid(2).toStdString() : word.toStdString());
        if (!content.isNull()) {
            std::ofstream(named.Fs(), std::ios::binary) << content.toStdString();
            if (!std::filesystem::exists(named.Fs()))
                QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        }
        if (content == "data")
            MakeDataFile(named);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(PathToQt(folder)));
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        fakes->prompts.AnswerOk(int(boxes.size()));

        MainRun run;
        QVERIFY(Main(fakes->services, {"/harpwind", word.toStdString()}, run));

        QVERIFY(fakes->app.developer);
        const auto tabs = Windows<frmTabs>();
        QCOMPARE(tabs.size(), 1);
        const std::vector<std::string> shownBoxes = fakes->prompts.boxTexts();
        QCOMPARE(shownBoxes.size(), std::size_t(boxes.size()));
        for (std::size_t i = 0; i < shownBoxes.size(); ++i)
            QVERIFY2(shownBoxes[i].starts_with(boxes[int(i)].toStdString()), shownBoxes[i].c_str());
        QCOMPARE(tabs[0]->DataFilePath(), lastFile ? named : Path());
        const QString shown = tabs[0]->findChild<QLabel*>("lblFilename")->text();
        if (caption.isEmpty())
            QVERIFY(!shown.startsWith("Loaded"));
        else
            QCOMPARE(shown, caption + PathShown(named));
        if (content == "data")
            QCOMPARE(tabs[0]->Data().lstProductLabels.entry(0), std::string(kFromFile));
        QVERIFY(!tabs[0]->GetWorking());
        QVERIFY(!tabs[0]->mbModified);
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
