// The console's device pages built alone, over a fake of the console: what a page does with
// the console's line, boxes and settings, without the console window.
#include <QDir>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "core/PathText.h"
#include "devtools/BlueSnapSection.h"
#include "devtools/ConsoleProgramFolder.h"
#include "devtools/DravinPage.h"
#include "devtools/FakeConsoleHost.h"
#include "devtools/FirmwarePage.h"
#include "devtools/PrintersPage.h"
#include "devtools/RegisterTestsSection.h"
#include "support/Press.h"

namespace {

// A sound Intel HEX data record with two bytes for address 0800. Its bytes 02 08 00 00 01 02 add
// up to 0D hex, and the checksum F3 brings the sum to 100 hex, whose low byte is zero.
const std::string kAt0800 = ":020800000102F3";
// The Intel HEX end record: type 01 and no data, so 01 plus the checksum FF again gives a low byte
// of zero.
const std::string kEof = ":00000001FF";

// The bytes are written in binary mode, so the line ends a test spells out reach the file
// unchanged. The stream is a temporary that closes at the end of its statement, so the file is
// complete before its path is returned. A second call in the same folder replaces the first image.
std::string WriteImage(const ConsoleProgramFolder& folder, const std::string& bytes)
{
    const std::string path = folder.dir.path().toStdString() + "/dvx.hex";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A page whose button runs one of the console's held runs.
enum class RunPage { Dravin, BlueSnap, RegisterTests };

std::unique_ptr<QWidget> MakeRunPage(RunPage page, ConsoleHost& host)
{
    switch (page) {
    case RunPage::Dravin:
        return std::make_unique<DravinPage>(host);
    case RunPage::BlueSnap:
        return std::make_unique<BlueSnapSection>(host);
    case RunPage::RegisterTests:
        // Leaves the switch for the last return, so the function gives a page on every path.
        break;
    }
    return std::make_unique<RegisterTestsSection>(host);
}

} // namespace

// The data tables below carry these enums in typed columns, which need Qt's meta type for them.
// The macro specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RunPage)
Q_DECLARE_METATYPE(ConsoleRun)

class tst_console_pages : public QObject {
    Q_OBJECT

private slots:
    void heldRunsAreGivenBackWhenTheirHandlerThrows_data()
    {
        QTest::addColumn<RunPage>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<ConsoleRun>("run");
        // The bytes of the send at which the peer throws. For Infinite J that is FF, not the "J"
        // the run is named for.
        QTest::addColumn<std::string>("firstSend");
        QTest::newRow("Infinite J") << RunPage::Dravin << "Command61" << ConsoleRun::InfiniteJ << std::string("\xFF");
        QTest::newRow("Bluetooth module") << RunPage::BlueSnap << "cmdBlueSnap_0" << ConsoleRun::BlueSnapCommand
                                       << std::string("$$$");
        QTest::newRow("temperature") << RunPage::RegisterTests << "Command92" << ConsoleRun::TemperatureQuery
                                     << std::string("A");
    }

    // The peer throws out of the run's first send, so the handler is left by unwinding instead of
    // by its normal end. The run must be held at that moment and free again once the exception has
    // reached the test.
    void heldRunsAreGivenBackWhenTheirHandlerThrows()
    {
        QFETCH(RunPage, page);
        QFETCH(QString, button);
        QFETCH(ConsoleRun, run);
        QFETCH(std::string, firstSend);
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        const auto built = MakeRunPage(page, host);
        // Starts false, so a handler that never reaches the line fails the check below.
        bool held = false;
        host.line.peer = [&](const std::string&) {
            held = host.Held(run);
            throw std::runtime_error("line lost");
        };
        // The handler is called directly, not through a button press, because an exception must
        // not travel through Qt's event handling. A button name with no handler makes at() throw
        // out_of_range, which is not a runtime_error, so it fails here too.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, host.handlers.at(button)());
        QVERIFY(held);
        // Nothing is left held: the console closes, and the button runs again.
        QVERIFY(!host.Held(run));
        host.line.peer = [&](const std::string&) { throw std::runtime_error("line lost again"); };
        // A run still held would turn this press away without a send. The second exception shows
        // that the handler got as far as the line again.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, host.handlers.at(button)());
        // Each run got exactly one send out before it ended, and a run that ends by an exception
        // still counts in testsRun.
        QCOMPARE(host.line.Of({"send"}), (std::vector<std::string>{firstSend, firstSend}));
        QCOMPARE(host.testsRun, 2);
    }

    void pressWhileItsRunIsHeldDoesNothing_data()
    {
        QTest::addColumn<RunPage>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<ConsoleRun>("run");
        QTest::addColumn<std::size_t>("sends");   // of one run
        QTest::newRow("Infinite J") << RunPage::Dravin << "Command61" << ConsoleRun::InfiniteJ << std::size_t(3);
        QTest::newRow("Bluetooth module") << RunPage::BlueSnap << "cmdBlueSnap_10" << ConsoleRun::BlueSnapCommand
                                          << std::size_t(1);
        QTest::newRow("temperature") << RunPage::RegisterTests << "Command92" << ConsoleRun::TemperatureQuery
                                     << std::size_t(1);
    }

    // The test takes the run itself, as if it were already going, and presses the button that
    // needs it. The same press is then repeated with the run free, which shows that the hold, and
    // not a dead button, stopped the first one.
    void pressWhileItsRunIsHeldDoesNothing()
    {
        QFETCH(RunPage, page);
        QFETCH(QString, button);
        QFETCH(ConsoleRun, run);
        QFETCH(std::size_t, sends);
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        const auto built = MakeRunPage(page, host);
        // Infinite J's pass ends at an "H" in the register's answer to its "J".
        host.line.peer = [&](const std::string& bytes) {
            if (bytes == "J")
                host.line.Answer("H");
        };
        {
            // The guard lives only to the end of this block; its destruction gives the run back
            // for the press that follows.
            const auto busy = host.Hold(run);
            QVERIFY(busy);
            // A second hold on the same run comes back empty. That empty result is destroyed at
            // once and must not free the run, which the last check of the block confirms.
            QVERIFY(!host.Hold(run));
            Press(built->findChild<QPushButton*>(button));
            QCOMPARE(host.testsRun, 0);
            QVERIFY(host.line.events.empty());
            QVERIFY(host.Held(run));
        }
        Press(built->findChild<QPushButton*>(button));
        QCOMPARE(host.testsRun, 1);
        QCOMPARE(host.line.Of({"send"}).size(), sends);
        QVERIFY(!host.Held(run));
    }

    // Two different runs can be held side by side. Assigning one guard over another must first
    // give back the run the target held and then take over the source's run, or the target's run
    // would stay held with no guard left to free it.
    void aGuardMovedOverAnotherGivesBackTheRunItHeld()
    {
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        auto infiniteJ = host.Hold(ConsoleRun::InfiniteJ);
        auto temperature = host.Hold(ConsoleRun::TemperatureQuery);
        QVERIFY(infiniteJ && temperature);
        *infiniteJ = std::move(*temperature);
        QVERIFY(!host.Held(ConsoleRun::InfiniteJ));
        QVERIFY(host.Held(ConsoleRun::TemperatureQuery));
        // Destroys the emptied guard. If moving had left it its run, this would free
        // TemperatureQuery while infiniteJ still owns it.
        temperature.reset();   // moved from: it holds nothing now
        QVERIFY(host.Held(ConsoleRun::TemperatureQuery));
        infiniteJ.reset();
        QVERIFY(!host.Held(ConsoleRun::TemperatureQuery));
    }

    void temperatureQueryPressedWhileItWaitsDoesNothing()
    {
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        RegisterTestsSection page(host);
        int presses = 0;
        // Called when the wait lets the window work, so the button's handler is entered again from
        // inside its own unfinished run.
        host.line.onWindow = [&] {
            ++presses;
            host.handlers.at("Command92")();
        };
        host.line.peer = [&](const std::string&) { host.line.Answer("2000", 500); };
        host.handlers.at("Command92")();
        // Without a press made during the wait, the checks below would hold without having tested
        // anything.
        QVERIFY(presses > 0);
        QCOMPARE(host.testsRun, 1);
        QCOMPARE(host.line.Of({"send"}), std::vector<std::string>{"A"});
        QCOMPARE(host.line.Logs().back(), std::string("HEX of 2000 is a temp of 0.0"));
        QVERIFY(!host.Held(ConsoleRun::TemperatureQuery));
    }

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

    void firmwarePageSaysWhyItCannotReadTheImage()
    {
        ConsoleProgramFolder folder;
        FakeConsoleHost host(folder.fakes);
        const Path chosen = PathFromQt(folder.dir.path());   // a folder, picked as the image
        // No firmware file is stored here, so the page asks for one, and this is the dialog's
        // answer.
        folder.fakes.prompts.inputs.push_back(chosen);
        FirmwarePage page(host);
        folder.fakes.prompts.AnswerOk();
        Press(page.findChild<QPushButton*>("Command6"));
        QCOMPARE(folder.fakes.prompts.boxTexts(),
                 std::vector<std::string>{"The firmware image cannot be read.\r\nIs a directory:\r\n'" +
                                          PathText(chosen) + "'"});
        // An image that cannot be read is refused before the run is counted.
        QCOMPARE(host.testsRun, 0);
        QVERIFY(host.sends.empty());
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
        // The file holds two records, but only the data record goes out, between "u" and "|"; its
        // line ends and the end record stay off the wire.
        QCOMPARE(host.line.Wired(), "u" + kAt0800 + "|");
        QCOMPARE(host.line.Logs().back(), std::string("The new program was successfully loaded."));
        QVERIFY(!page.findChild<QPushButton*>("cmdCancelLoad")->isEnabled());
        // A stored file that exists is loaded without a file dialog, and success is told in the
        // list, not in a box.
        QVERIFY(folder.fakes.prompts.calls.empty());
    }

    // With no file stored, or a stored one that is gone, the dialog asks for a file: in the
    // stored file's folder when it is there, else in the documents; above a documents folder never
    // made, with no name offered.
    void fileDialogsOpenInTheStoredFilesFolderElseInTheDocuments_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("documentsMade");
        QTest::addColumn<QString>("offered");
        for (const auto& [button, key, name] : {std::tuple{"Command6", "FirmwareFile", "dvx.hex"},
                                                {"Command117", "M4teSampleFile", ""}}) {
            QTest::addRow("%s, nothing stored", button) << button << key << false << true << name;
            QTest::addRow("%s, stored file gone", button) << button << key << true << true << name;
            // Here no name is offered, even for Command6, which offers dvx.hex in its other two
            // rows.
            QTest::addRow("%s, documents never made", button) << button << key << false << false << "";
        }
    }
    void fileDialogsOpenInTheStoredFilesFolderElseInTheDocuments()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(bool, stored);
        QFETCH(bool, documentsMade);
        QFETCH(QString, offered);
        ConsoleProgramFolder folder;
        const QString documents = folder.dir.filePath("Documents");
        const QString kept = folder.dir.filePath("kept");
        QVERIFY((!documentsMade || QDir().mkpath(documents)) && QDir().mkpath(kept));
        folder.fakes.system.documents = documents.toStdString() + "/";
        // Only the folder "kept" is made; gone.txt is never written, so the setting names a
        // missing file in a folder that exists.
        if (stored)
            folder.SetIni(key.toLatin1(), kept.toStdString() + "/gone.txt");
        FakeConsoleHost host(folder.fakes);
        std::unique_ptr<QWidget> page;
        if (button == "Command6")
            page = std::make_unique<FirmwarePage>(host);
        else
            page = std::make_unique<PrintersPage>(host);
        // An empty answer is a cancelled dialog: the page must stop there, which the last check
        // confirms.
        folder.fakes.prompts.inputs.push_back(std::nullopt);
        Press(page->findChild<QPushButton*>(button));
        QCOMPARE(folder.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(folder.fakes.prompts.calls[0].kind, std::string("open"));
        // Compared as QDir, so that a trailing slash in the path makes no difference.
        QCOMPARE(QDir(QString::fromStdString(folder.fakes.prompts.calls[0].initialDir)),
                 QDir(stored ? kept : documentsMade ? documents : folder.dir.path()));
        QCOMPARE(QString::fromStdString(folder.fakes.prompts.calls[0].text), offered);
        QVERIFY(host.line.events.empty() && host.sends.empty());
    }
};

QTEST_MAIN(tst_console_pages)
#include "tst_console_pages.moc"
