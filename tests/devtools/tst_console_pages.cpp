// The console's device pages built alone, over a fake of the console: what a page does with
// the console's line, boxes and settings, without the console window.
#include <QDir>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <memory>

#include "devtools/ConsoleProgramFolder.h"
#include "devtools/FakeConsoleHost.h"
#include "devtools/FirmwarePage.h"
#include "devtools/PrintersPage.h"
#include "support/Press.h"

namespace {

const std::string kAt0800 = ":020800000102F3";
const std::string kEof = ":00000001FF";

std::string WriteImage(const ConsoleProgramFolder& folder, const std::string& bytes)
{
    const std::string path = folder.dir.path().toStdString() + "/dvx.hex";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

class tst_console_pages : public QObject {
    Q_OBJECT

private slots:
    void firmwarePageRefusesAnUnsoundImageAndSendsNothing()
    {
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        folder.SetIni("FirmwareFile", WriteImage(folder, kAt0800 + "\r\n:020800000102F4\r\n" + kEof + "\r\n"));
        FirmwarePage page(host);
        folder.fakes.prompts.AnswerOk();
        Press(page.findChild<QPushButton*>("Command6"));
        QCOMPARE(folder.fakes.prompts.boxTexts(),
                 std::vector<std::string>{"The firmware image was not sent: line 2 is not a sound Intel HEX record.\r\n"
                                          "Checksum F4 is wrong."});
        QCOMPARE(host.testsRun, 0);
        QVERIFY(host.line.events.empty());
        QVERIFY(host.sends.empty());
        QVERIFY(host.lines.empty());
    }

    void firmwarePageLoadsASoundImageOnTheConsolesLine()
    {
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        folder.SetIni("FirmwareFile", WriteImage(folder, kAt0800 + "\r\n" + kEof + "\r\n"));
        FirmwarePage page(host);
        // The register acknowledges every character.
        host.line.peer = [&](const std::string&) { host.line.Answer("!"); };
        Press(page.findChild<QPushButton*>("Command6"));
        QCOMPARE(host.testsRun, 1);
        QCOMPARE(host.line.Wired(), "u" + kAt0800 + "|");
        QCOMPARE(host.line.Logs().back(), std::string("The new program was successfully loaded."));
        QVERIFY(!page.findChild<QPushButton*>("cmdCancelLoad")->isEnabled());
        QVERIFY(folder.fakes.prompts.calls.empty());
    }

    // With no file stored, or a stored one that is gone, the dialog asks for a file: in the
    // stored file's folder when it is there, else in the documents.
    void fileDialogsOpenInTheStoredFilesFolderElseInTheDocuments_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stored");
        for (const auto& [button, key] : {std::pair{"Command6", "FirmwareFile"}, {"Command117", "M4teSampleFile"}}) {
            QTest::addRow("%s, nothing stored", button) << button << key << false;
            QTest::addRow("%s, stored file gone", button) << button << key << true;
        }
    }
    void fileDialogsOpenInTheStoredFilesFolderElseInTheDocuments()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(bool, stored);
        ConsoleProgramFolder folder;
        const QString documents = folder.dir.filePath("Documents");
        const QString kept = folder.dir.filePath("kept");
        QVERIFY(QDir().mkpath(documents) && QDir().mkpath(kept));
        folder.fakes.system.documents = documents.toStdString() + "/";
        if (stored)
            folder.SetIni(key.toLatin1(), kept.toStdString() + "/gone.txt");
        FakeConsoleHost host(folder.fakes);
        std::unique_ptr<QWidget> page;
        if (button == "Command6")
            page = std::make_unique<FirmwarePage>(host);
        else
            page = std::make_unique<PrintersPage>(host);
        folder.fakes.prompts.inputs.push_back(std::nullopt);
        Press(page->findChild<QPushButton*>(button));
        QCOMPARE(folder.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(folder.fakes.prompts.calls[0].kind, std::string("open"));
        QCOMPARE(QDir(QString::fromStdString(folder.fakes.prompts.calls[0].initialDir)), QDir(stored ? kept : documents));
        QVERIFY(host.line.events.empty() && host.sends.empty());
    }
};

QTEST_MAIN(tst_console_pages)
#include "tst_console_pages.moc"
