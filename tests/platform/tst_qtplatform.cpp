#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QtTest>

#include <filesystem>

#include "core/Cp1252.h"
#include "core/PathFs.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"
#include "support/FileNameRows.h"

namespace {

// A folder of that name in a fresh temporary folder, as the file system's bytes, ending in "/";
// made is false where the file system refuses the name.
struct NamedFolder {
    QTemporaryDir top;
    Path path;
    bool made;
    explicit NamedFolder(const QByteArray& name) : path(PathFromQt(top.path()) + "/" + Path(name.toStdString()) + "/")
    {
        std::error_code ec;
        made = std::filesystem::create_directory(path.Fs(), ec);
    }
    // Qt cannot remove what it cannot name.
    ~NamedFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(PathFromQt(top.path()).Fs(), ec);
    }
};

// More rows for column "name": names in bytes that are not UTF-8, as an old disk or archive may
// hold them.
void AddNameNotUtf8Rows()
{
    QTest::newRow("not UTF-8: latin-1") << QByteArray("caf\xE9");
    QTest::newRow("not UTF-8: lone continuation byte") << QByteArray("\x80 Kunden");
    QTest::newRow("not UTF-8: overlong slash") << QByteArray("a\xC0\xAF" "b");
    QTest::newRow("not UTF-8: cut short") << QByteArray("Preise \xE2\x82");
}

// Every name, as people name them and as old disks hold them.
void AddAnyNameRows()
{
    AddFileNameRows();
    AddNameNotUtf8Rows();
}

// The folder (ending in "/") and the name a file dialog shows as it opens; the dialog is then cancelled.
struct ShownStart {
    QString folder, name;
};
ShownStart ShowDialog(QtPrompts& prompts, bool save, const Path& dir, const Path& file)
{
    ShownStart shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown.folder = dialog->directory().absolutePath() + "/";
        const auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
        shown.name = nameBox ? nameBox->text() : "(no name box found)";
        dialog->reject();
    });
    save ? prompts.SaveFileDialog("Save", "Data (*.vrn)|*.vrn", dir, file)
         : prompts.OpenFileDialog("Open", "Data (*.vrn)|*.vrn", dir, file);
    return shown;
}

// Stands in for the desktop's opener of local files.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class tst_qtplatform : public QObject {
    Q_OBJECT
private slots:
    void vbFiltersBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "Varnel Files (*.vrn)|*.vrn" << "Varnel Files (*.vrn)";
        QTest::newRow("two") << "CSV (*.csv)|*.csv|All Files (*.*)|*.*" << "CSV (*.csv);;All Files (*.*)";
        QTest::newRow("bare description") << "Data|*.vrn;*.vrb" << "Data (*.vrn *.vrb)";
        QTest::newRow("empty") << "" << "";
    }
    void vbFiltersBecomeQtFilters()
    {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        QCOMPARE(QtFilterFromVb(vb.toStdString()), qt);
    }

    void busyPointerNestsAndRestores()
    {
        QtPump pump;
        QVERIFY(!pump.IsBusyPointer());
        pump.ShowBusyPointer();
        QVERIFY(pump.IsBusyPointer());
        pump.RestorePointer();
        QVERIFY(!pump.IsBusyPointer());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void driveFactsOfThisFolder()
    {
        QtSystemInfo system;
        auto facts = system.Drive(PathFromQt(QDir::currentPath()));
        QVERIFY(facts.has_value());
        QVERIFY(!facts->root.empty());
        QCOMPARE(facts->root.Bytes().front(), '/');
        QVERIFY(facts->typeCode >= 2 && facts->typeCode <= 6);
    }

    void hostNameAndAddress()
    {
        QtSystemInfo system;
        auto host = system.HostName();
        QVERIFY(host.value.has_value());
        QCOMPARE(*host.value, system.ComputerName().bytes);
        auto address = system.FirstAddress("localhost");
        QVERIFY(address.value.has_value());
        QCOMPARE(*address.value, std::string("127.0.0.1"));
    }

    void pathsCrossAsTheFileSystemsBytes_data() { AddFileNameRows(); }
    void pathsCrossAsTheFileSystemsBytes()
    {
        QFETCH(QByteArray, name);
        const Path bytes(name.toStdString());
        QCOMPARE(PathToQt(bytes), QString::fromUtf8(name));
        QCOMPARE(PathFromQt(QString::fromUtf8(name)), bytes);
        // What Qt makes under the name is what the program's own file calls find.
        NamedFolder folder(name);
        QFile made(PathToQt(folder.path + bytes + ".vrn"));
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        QVERIFY(std::filesystem::is_regular_file((folder.path + bytes + ".vrn").Fs()));
    }

    void fileDialogsGiveTheChosenFilesBytes_data() { AddFileNameRows(); }
    void fileDialogsGiveTheChosenFilesBytes()
    {
        QFETCH(QByteArray, name);
        NamedFolder folder(name);
        const Path file = folder.path + "Kopie " + Path(name.toStdString()) + ".vrn";
        QtPrompts prompts;
        for (const bool save : {true, false}) {
            QString shownFolder;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                shownFolder = dialog->directory().absolutePath() + "/";
                dialog->selectFile(PathToQt(file));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            const auto chosen = save ? prompts.SaveFileDialog("Save", "Data (*.vrn)|*.vrn", folder.path, Path())
                                     : prompts.OpenFileDialog("Open", "Data (*.vrn)|*.vrn", folder.path, Path());
            QCOMPARE(shownFolder, PathToQt(folder.path));
            QVERIFY(chosen.has_value());
            QCOMPARE(*chosen, file);
            if (save)
                QVERIFY(QFile(PathToQt(file)).open(QIODevice::WriteOnly));
        }
    }

    // A folder Qt cannot hold: the facts of the nearest folder above that it can.
    void driveFactsOfAFolderNamed_data() { AddAnyNameRows(); }
    void driveFactsOfAFolderNamed()
    {
        QFETCH(QByteArray, name);
        NamedFolder folder(name);
        if (!folder.made && !PathCrossesExactly(Path(name.toStdString())))
            QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        QVERIFY(folder.made);
        const auto facts = QtSystemInfo().Drive(folder.path);
        QVERIFY(facts.has_value());
        QVERIFY(!facts->root.empty());
        QVERIFY(folder.path.Bytes().starts_with(facts->root.Bytes()));
    }

    void documentsFolderAsTheDesktopNamesIt_data() { AddFileNameRows(); }
    void documentsFolderAsTheDesktopNamesIt()
    {
        QFETCH(QByteArray, name);
        NamedFolder config(name);
        const Path documents = config.path + Path(name.toStdString());
        QFile dirs(PathToQt(config.path + "user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QByteArray::fromStdString(documents.Bytes()) + "\"\n");
        dirs.close();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path.Bytes()));
        const Path found = QtSystemInfo().DocumentsFolder();
        saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(found, documents);
    }

    // A box shows the paths it names as the desktop's file manager does, its text as Windows-1252.
    void boxShowsEveryLetterOfAPath_data() { AddShownNameRows(); }
    void boxShowsEveryLetterOfAPath()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const Path file("/srv/" + name.toStdString() + "/Preise.vrn");
        QString text, title;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                title = box->windowTitle();
                box->accept();
            }
        });
        QtPrompts().MsgBox("Gr\xF6\xDF" "e \x80 File not found:\r\n'" + file + "'", MsgButtons::OkOnly,
                           MsgIcon::Exclamation, ScreenText(file) + " - Version 2");
        QCOMPARE(text, QString::fromUtf8("Gr\u00f6\u00dfe \u20ac File not found:\r\n'/srv/") + shown + "/Preise.vrn'");
        QCOMPARE(title, "/srv/" + shown + "/Preise.vrn - Version 2");
    }

    // A home folder Qt cannot hold: the documents folder is found under its own bytes.
    void documentsFolderOfAHomeNotUtf8()
    {
        NamedFolder home("caf\xE9");
        if (!home.made)
            QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        const QByteArray saved = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home.path.Bytes()));
        const Path found = QtSystemInfo().DocumentsFolder();
        const Path homeFound = HomeFolder();
        qputenv("HOME", saved);
        QCOMPARE(homeFound, home.path);
        QCOMPARE(found, home.path + "/Documents");
    }

    // The data folder an installed program keeps its files under: the one Qt's generic data
    // location names, in the environment's own bytes.
    void dataHomeFolderFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QByteArray>("dataHome");   // XDG_DATA_HOME; null: not set
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("asQtSays");
        QTest::newRow("home") << QByteArray("/home/b\xC3\xA4r") << QByteArray()
                              << QByteArray("/home/b\xC3\xA4r/.local/share") << true;
        QTest::newRow("data home named") << QByteArray("/home/b\xC3\xA4r") << QByteArray("/srv/data \xC3\xA4")
                                         << QByteArray("/srv/data \xC3\xA4") << true;
        QTest::newRow("relative data home ignored") << QByteArray("/home/b\xC3\xA4r") << QByteArray("data")
                                                    << QByteArray("/home/b\xC3\xA4r/.local/share") << false;
        QTest::newRow("home not UTF-8") << QByteArray("/home/caf\xE9") << QByteArray()
                                        << QByteArray("/home/caf\xE9/.local/share") << false;
    }
    void dataHomeFolderFromTheEnvironment()
    {
        QFETCH(QByteArray, home);
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, expected);
        QFETCH(bool, asQtSays);
        const QByteArray savedHome = qgetenv("HOME");
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", savedHome);
            if (hadDataHome)
                qputenv("XDG_DATA_HOME", savedDataHome);
            else
                qunsetenv("XDG_DATA_HOME");
        });
        qputenv("HOME", home);
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        const Path found = QtSystemInfo().DataHomeFolder();
        QCOMPARE(found, Path(expected.toStdString()));
        if (asQtSays)
            QCOMPARE(PathToQt(found), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    }

    void shellOpensTheFileItIsGiven_data() { AddAnyNameRows(); }
    void shellOpensTheFileItIsGiven()
    {
        QFETCH(QByteArray, name);
        const std::string file = "/srv/" + name.toStdString() + "/Preise " + name.toStdString() + ".csv";
        OpenedUrls opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");
        QtShell().Open(Path(file));
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(opener.urls.size(), qsizetype(1));
        // As an opener reads a file URL: its path, percent-decoded to bytes.
        const QUrl& url = opener.urls[0];
        QVERIFY(url.isLocalFile());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(), file);
    }

    // A file dialog never offers a place Qt would read as another: it opens in the nearest folder
    // above that Qt holds, with no name, whether the folder or the file's own name is the one.
    void dialogsOpenInTheNearestFolderQtHolds_data()
    {
        QTest::addColumn<QByteArray>("name");
        AddNameNotUtf8Rows();
    }
    void dialogsOpenInTheNearestFolderQtHolds()
    {
        QFETCH(QByteArray, name);
        NamedFolder above("Kunden");
        const Path folder = above.path + Path(name.toStdString()) + "/";
        std::error_code ec;
        if (!std::filesystem::create_directory(folder.Fs(), ec))
            QSKIP("the temporary folder's file system refuses names that are not UTF-8");
        const Path inFolder = folder + "Preise.vrn";
        const Path named = above.path + Path(name.toStdString()) + ".vrn";
        QtPrompts prompts;
        for (const auto& [dir, file] : {std::pair{folder, inFolder}, std::pair{above.path, named}}) {
            for (const bool save : {true, false}) {
                const ShownStart shown = ShowDialog(prompts, save, dir, file);
                QCOMPARE(shown.folder, PathToQt(above.path));
                QCOMPARE(shown.name, QString());
            }
        }
    }

    // A start folder that is not there (a documents folder never made): the dialog opens in the
    // nearest folder above that is, with no name typed in; Qt alone would offer the missing
    // folder's name as the file's, or open in the working folder.
    void dialogsOpenInTheNearestFolderThatIsThere_data()
    {
        QTest::addColumn<QByteArray>("dir");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("documents never made") << QByteArray("Documents") << QByteArray();
        QTest::newRow("three folders never made") << QByteArray("never/made/Dokumente/") << QByteArray();
        QTest::newRow("a name in a folder that is gone") << QByteArray("gone") << QByteArray("old.vrn");
    }
    void dialogsOpenInTheNearestFolderThatIsThere()
    {
        QFETCH(QByteArray, dir);
        QFETCH(QByteArray, file);
        NamedFolder above("Kunden");
        QtPrompts prompts;
        for (const bool save : {true, false}) {
            const ShownStart shown =
                ShowDialog(prompts, save, above.path + Path(dir.toStdString()), Path(file.toStdString()));
            QCOMPARE(shown.folder, PathToQt(above.path));
            QCOMPARE(shown.name, QString());
        }
    }

    // Every byte crosses to Qt and back unchanged; the 0x80..0x9F block maps as Windows-1252.
    void textIsWindows1252ByteForByte()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        const QString shown = ToQt(all);
        QCOMPARE(shown.size(), qsizetype(256));
        QCOMPARE(FromQt(shown), all);
        QCOMPARE(shown[0x80], QChar(0x20AC));   // euro sign
        QCOMPARE(shown[0x96], QChar(0x2013));   // en dash
        QCOMPARE(shown[0x81], QChar(0x0081));   // unassigned: kept
        QCOMPARE(shown[0xE9], QChar(0x00E9));
        QCOMPARE(FromQt(QString(QChar(0x2713))), std::string("?"));
        QCOMPARE(ToQt(""), QString());
    }

    // The log's table of the Windows-1252 letters that Unicode also writes decomposed holds
    // exactly those Qt decomposes, each as Qt writes it: base letter and mark.
    void decomposedWindows1252LettersAreQtsOwn()
    {
        const auto row = [](unsigned char byte, char32_t base, char32_t mark) {
            return QString::asprintf("%02X = U+%04X U+%04X", byte, unsigned(base), unsigned(mark));
        };
        QStringList fromQt, table;
        for (int b = 0; b < 256; ++b) {
            const QString nfd = QString(QChar(cp1252::ToUnicode(b))).normalized(QString::NormalizationForm_D);
            QVERIFY(nfd.size() <= 2);
            if (nfd.size() == 2)
                fromQt << row(b, nfd[0].unicode(), nfd[1].unicode());
        }
        for (const cp1252::Decomposed& d : cp1252::kDecomposed)
            table << row(d.byte, d.base, d.mark);
        QCOMPARE(table, fromQt);
    }
};

QTEST_MAIN(tst_qtplatform)
#include "tst_qtplatform.moc"
