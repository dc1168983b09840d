#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QtTest>

#include <filesystem>

#include "platform/QtPlatform.h"
#include "platform/QtText.h"
#include "support/FileNameRows.h"

namespace {

// A folder of that name in a fresh temporary folder, as the file system's bytes, ending in "/".
struct NamedFolder {
    QTemporaryDir top;
    std::string path;
    explicit NamedFolder(const QByteArray& name) : path(PathFromQt(top.path()) + "/" + name.toStdString() + "/")
    {
        std::filesystem::create_directory(path);
    }
};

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
        QCOMPARE(facts->root.front(), '/');
        QVERIFY(facts->typeCode >= 2 && facts->typeCode <= 6);
    }

    void hostNameAndAddress()
    {
        QtSystemInfo system;
        auto host = system.HostName();
        QVERIFY(host.value.has_value());
        QCOMPARE(*host.value, system.ComputerName());
        auto address = system.FirstAddress("localhost");
        QVERIFY(address.value.has_value());
        QCOMPARE(*address.value, std::string("127.0.0.1"));
    }

    void pathsCrossAsTheFileSystemsBytes_data() { AddFileNameRows(); }
    void pathsCrossAsTheFileSystemsBytes()
    {
        QFETCH(QByteArray, name);
        const std::string bytes = name.toStdString();
        QCOMPARE(PathToQt(bytes), QString::fromUtf8(name));
        QCOMPARE(PathFromQt(QString::fromUtf8(name)), bytes);
        // What Qt makes under the name is what the program's own file calls find.
        NamedFolder folder(name);
        QFile made(PathToQt(folder.path + bytes + ".vrn"));
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        QVERIFY(std::filesystem::is_regular_file(folder.path + bytes + ".vrn"));
    }

    void fileDialogsGiveTheChosenFilesBytes_data() { AddFileNameRows(); }
    void fileDialogsGiveTheChosenFilesBytes()
    {
        QFETCH(QByteArray, name);
        NamedFolder folder(name);
        const std::string file = folder.path + "Kopie " + name.toStdString() + ".vrn";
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
            const auto chosen = save ? prompts.SaveFileDialog("Save", "Data (*.vrn)|*.vrn", folder.path, "")
                                     : prompts.OpenFileDialog("Open", "Data (*.vrn)|*.vrn", folder.path, "");
            QCOMPARE(shownFolder, PathToQt(folder.path));
            QVERIFY(chosen.has_value());
            QCOMPARE(*chosen, file);
            if (save)
                QVERIFY(QFile(PathToQt(file)).open(QIODevice::WriteOnly));
        }
    }

    void driveFactsOfAFolderNamed_data() { AddFileNameRows(); }
    void driveFactsOfAFolderNamed()
    {
        QFETCH(QByteArray, name);
        NamedFolder folder(name);
        const auto facts = QtSystemInfo().Drive(folder.path);
        QVERIFY(facts.has_value());
        QVERIFY(!facts->root.empty());
        QVERIFY(folder.path.starts_with(facts->root));
    }

    void documentsFolderAsTheDesktopNamesIt_data() { AddFileNameRows(); }
    void documentsFolderAsTheDesktopNamesIt()
    {
        QFETCH(QByteArray, name);
        NamedFolder config(name);
        const std::string documents = config.path + name.toStdString();
        QFile dirs(PathToQt(config.path + "user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + QByteArray::fromStdString(documents) + "\"\n");
        dirs.close();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path));
        const std::string found = QtSystemInfo().DocumentsFolder();
        saved.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(found, documents);
    }

    void shellOpensTheFileItIsGiven_data() { AddFileNameRows(); }
    void shellOpensTheFileItIsGiven()
    {
        QFETCH(QByteArray, name);
        const std::string file = "/srv/" + name.toStdString() + "/Preise " + name.toStdString() + ".csv";
        OpenedUrls opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");
        QtShell().Open(file);
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(opener.urls.size(), qsizetype(1));
        QCOMPARE(PathFromQt(opener.urls[0].toLocalFile()), file);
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
};

QTEST_MAIN(tst_qtplatform)
#include "tst_qtplatform.moc"
