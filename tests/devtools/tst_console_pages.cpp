// The console's device pages built alone, over a fake of the console: what a page does with
// the console's line, boxes and settings, without the console window.
#include <QPushButton>
#include <QtTest>
#include <fstream>

#include "devtools/ConsoleProgramFolder.h"
#include "devtools/FakeConsoleHost.h"
#include "devtools/FirmwarePage.h"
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
};

QTEST_MAIN(tst_console_pages)
#include "tst_console_pages.moc"
