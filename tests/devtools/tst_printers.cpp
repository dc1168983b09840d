// The console's printer pages offscreen, on a scripted port and the virtual clock.
#include <QRadioButton>
#include <fstream>

#include "core/PathText.h"
#include "devtools/BluetoothPrinter.h"
#include "devtools/ConsoleBench.h"
#include "devtools/ExexTickets.h"
#include "devtools/LabelPrinter.h"
#include "devtools/ReceiptPrinter.h"
#include "devtools/ScriptSender.h"
#include "platform/QtText.h"

namespace {

using Bytes = std::vector<std::string>;

// Expected bytes of numbered test line n, built with the ticket code's own helpers. The tests
// below therefore pin which lines go out and in what order, not how a frame is laid out.
std::string Frame(int n) { return ExexLineFrame(ExexTestLine(n)); }

} // namespace

// Tests that use the console build their own Bench, so the recorded writes, the scripted answers
// and the clock start anew.
class tst_printers : public QObject {
    Q_OBJECT

private slots:
    void everyScriptButtonSitsOnItsTabWithItsCaption()
    {
        Bench b;
        b.Open();
        auto* tabs = b.Tabs();
        std::vector<ConsoleButton> printers = ReceiptPrinterButtons(ReceiptPrinterTab::Printers);
        // Label printer buttons share tab 3 with the receipt printer ones, so the two tables are
        // joined before the check.
        for (const auto& l : LabelPrinterButtons(ClockSeededBlanks()))
            printers.push_back(l);
        const std::pair<QWidget*, std::vector<ConsoleButton>> tables[] = {
            {tabs->widget(3), printers}, {tabs->widget(4), ReceiptPrinterButtons(ReceiptPrinterTab::Misc)}};
        for (const auto& [tab, table] : tables) {
            for (const auto& button : table) {
                // The search starts at the tab, not at the console, so a button placed on the
                // wrong tab is not found. QVERIFY2 then leaves the test before the null pointer is
                // used.
                auto* control = tab->findChild<QPushButton*>(ControlObjectName(button.control));
                QVERIFY2(control, button.control.c_str());
                QCOMPARE(control->text().toStdString(), button.caption);
            }
        }
        QCOMPARE(b.Edit("txtLines")->text(), QString("100"));
        QVERIFY(b.Ctl<QRadioButton>("optPause_0")->isChecked());
        // The console still fits a laptop screen.
        QVERIFY(b.console->width() <= 1300 && b.console->height() <= 690);
    }

    void directCommandShowsItsBytesAndItsLine()
    {
        Bench b;
        b.Open();
        b.Click("cmdDLEStatus_4");
        QCOMPARE(b.line->writes, Bytes{"\x10\x04\x05"});
        QCOMPARE(b.Lines(), QStringList({"", "TX: 3 bytes", "DEC: 016 004 005 ", "HEX:  10   4   5 ",
                                         "TXT:  **  **  ** ", "", "TX: 3 bytes sent", "10h 04h 05 sent"}));
        // A hex-sent command leaves its text in the hex box.
        b.Click("Command66");
        QCOMPARE(b.line->writes.back(), std::string("\x1B\x7B\x53\x54\x3F\x7D"));
        QCOMPARE(b.Edit("txtToHexSend")->text(), QString("1B 7B 53 54 3F 7D"));
    }

    void thermalCutsGoThroughTheSwitchModule()
    {
        Bench b;
        b.Open();
        b.Click("Command11");
        const Bytes& w = b.line->writes;
        // Comparing with the button's own script proves the whole script went out in order. The
        // checks below pin the script itself by its length and a few positions, so a changed table
        // fails too.
        QCOMPARE(w, FindButton(ReceiptPrinterButtons(ReceiptPrinterTab::Printers), "Command11")->script.Sends());
        QCOMPARE(w.size(), std::size_t(38));
        QCOMPARE(w.front(), std::string("\x1F\x01"));
        QCOMPARE(w[11], std::string("PARTIAL CUT"));
        QCOMPARE(w.back(), std::string("\xFF"));
        QCOMPARE(b.Lines().count("TX: 1 bytes sent"), 21);
    }

    void lineProtocolTicketWithADeviceAnsweringEachLine()
    {
        Bench b;
        b.Open();
        // Three entries answer six writes: "EXEX" the opening, "#" the last one, and "\n" the
        // three line frames and the closing frame between them. Hence the six "K" lines below.
        for (const char* heard : {"EXEX", "\n", "#"})
            b.line->script.push_back({heard, "K", 30});
        b.Edit("txtLines")->setText("3");
        b.Click("cmdQRTECharsSleep_1");
        QCOMPARE(b.line->writes, (Bytes{"EXEX", Frame(1), Frame(2), Frame(3), ExexClosingFrame(), "#"}));
        const QStringList lines = b.Lines();
        QCOMPARE(lines.count("K"), 6);
        QCOMPARE(lines.last(), QString("K"));
        // The answers were the exchange's: the receive poll showed none of them.
        QVERIFY(!lines.join('\n').contains("RX: "));
        QVERIFY(b.console->Timer1.isActive());
        QVERIFY(!b.console->Port().Claimed());
    }

    void lineProtocolTicketStopsAtASilentDevice()
    {
        Bench b;
        b.Open();
        // txtLines still says 100 here, yet with no scripted answer the run ends after the
        // opening.
        b.Click("cmdQRTECharsSleep_1");
        QCOMPARE(b.line->writes, Bytes{"EXEX"});
        QCOMPARE(b.Lines().last(), QString("NO ANSWER FROM THE PRINTER WITHIN 5000 ms: EXEX TICKET STOPPED"));
        // One wait of 5000 ms on the virtual clock plus up to 100 ms; a second wait, for a retry
        // say, would pass the limit.
        QVERIFY(b.fakes.clock.ms <= 5100);
        QVERIFY(!b.console->Port().Claimed());
    }

    void singleLineFramesCountOn()
    {
        Bench b;
        b.Open();
        // The line number is kept between clicks: the second click sends frame 2, and neither
        // click sends the "EXEX" opening.
        b.Click("cmdQRTECharsSleep_0");
        b.Click("cmdQRTECharsSleep_0");
        QCOMPARE(b.line->writes, (Bytes{Frame(1), Frame(2)}));
    }

    void bluetoothPrinterThatNeverAnswers()
    {
        Bench b;
        b.Open();
        b.fakes.prompts.AnswerOk();
        b.Click("Command67");
        QCOMPARE(b.line->writes, Bytes{"\x1B\x4B\x01"});
        QCOMPARE(b.fakes.prompts.boxTexts(), std::vector<std::string>{kBtCheckPrinter});
        QCOMPARE(b.Lines().last(), QString("NO ANSWER FROM THE PRINTER TO THE WAKE REQUEST"));
        QVERIFY(b.fakes.clock.ms >= 2000 && b.fakes.clock.ms <= 2100);
        QVERIFY(!b.console->Port().Claimed());
    }

    void bluetoothPrinterRequestsGoThroughTheHexBox()
    {
        using namespace std::string_literals;
        Bench b;
        b.Open();
        std::string status(38, '0');
        status[14] = 'U';   // the paper lever is up: the run ends after the status
        // The third entry's three bytes are the end of the last write below, so the status comes
        // once that whole request is out. The '\0' is appended to a std::string, as a plain
        // literal read as a C string would stop before it.
        b.line->script = {{"\x1B\x4B\x01", "\x04"}, {"\x1B\x48\x0A"s + '\0', "\x04"}, {"\x1B\x1B\x01", status}};
        b.fakes.prompts.AnswerOk();
        b.Click("Command67");
        QCOMPARE(b.fakes.prompts.boxTexts(), std::vector<std::string>{kBtLeverUp});
        QCOMPARE(b.line->writes, (Bytes{"\x1B\x4B\x01", "\x1B\x48\x0A"s + '\0',
                                        "\x1B\x1B\x02\x1B\x7B\x53\x54\x3F\x7D\x1B\x1B\x01"}));
        // The last request's hex text stays in the box, as after the other hex-sent printer commands.
        QCOMPARE(b.Edit("txtToHexSend")->text(), QString("1B 1B 02   1B 7B 53 54 3F 7D  1B 1B 01"));
    }

    void fakeTicketPausesAsChosen()
    {
        Bench b;
        b.Open();
        b.Ctl<QRadioButton>("optPause_2")->setChecked(true);
        b.Click("Command93");
        QCOMPARE(b.line->writes.size(), std::size_t(17));
        QCOMPARE(b.line->writes[0], std::string("HEADER LINE 1\n"));
        // Seventeen writes have sixteen pauses between them: 16 * 2000 = 32000 ms of virtual time.
        QCOMPARE(b.line->writeTimes[16] - b.line->writeTimes[0], std::int64_t(16 * 2000));
    }

    void closingStopsALongRun()
    {
        Bench b;
        b.Open();
        // Shown first, since isVisible() at the end would be false anyway for a console that was
        // never shown.
        b.console->show();
        // The hook closes the console from inside the run's first pause, while Click is still on
        // the stack.
        b.fakes.clock.onSleep = [&](int) { b.console->close(); };
        b.Click("Command10");
        b.fakes.clock.onSleep = nullptr;
        // One line and the first slice of its pause, not the whole page's 23 seconds.
        QCOMPARE(b.line->writes.size(), std::size_t(1));
        QCOMPARE(b.fakes.clock.ms, std::int64_t(ConsolePort::kPauseSliceMs));
        QVERIFY(!b.console->isVisible());
    }

    void sampleTicketFile_data()
    {
        QTest::addColumn<QString>("configured");   // "" unset, "file" the sample, "gone" a missing one
        QTest::addColumn<QString>("picked");       // the dialog's answer: "" none offered, "cancel", "file", "gone"
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("set and there") << "file" << "" << true << "file";
        QTest::newRow("unset, cancelled") << "" << "cancel" << false << "<missing>";
        QTest::newRow("missing, another picked") << "gone" << "file" << true << "file";
        QTest::newRow("picked file cannot be read") << "" << "gone" << false << "<missing>";
    }

    void sampleTicketFile()
    {
        QFETCH(QString, configured);
        QFETCH(QString, picked);
        QFETCH(bool, sent);
        QFETCH(QString, remembered);
        Bench b;
        b.Open();
        const std::string file = b.dir.filePath("ticket.txt").toStdString();
        const std::string gone = PathFromQt(b.dir.filePath("old/gone.txt")).Bytes();
        // The temporary stream is destroyed at the end of the statement, so the text is in the
        // file before the click reads it.
        std::ofstream(file) << "  FIRST  \r\nSECOND\r\n";
        const auto path = [&](const QString& which) { return which == "file" ? file : which == "gone" ? gone : ""; };
        if (!configured.isEmpty())
            b.SetIni(kM4teSampleFileKey, path(configured));
        // std::nullopt stands for a cancelled dialog. With nothing picked, nothing is queued and
        // the call count below must be 0.
        if (!picked.isEmpty())
            b.fakes.prompts.inputs.push_back(picked == "cancel" ? std::nullopt : std::optional(path(picked)));

        b.Click("Command117");

        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(picked.isEmpty() ? 0 : 1));
        // The missing file's folder is not there either: the dialog opens in the documents.
        if (configured == "gone")
            QCOMPARE(b.fakes.prompts.calls[0].initialDir, b.fakes.system.documents);
        // The outer blanks and the CR of "  FIRST  \r\n" are gone, each text is followed by a "\n"
        // of its own, and two more "\n" end the ticket. The explicit length 3 keeps the trailing
        // zero byte.
        const Bytes expected = {"\x1F\x01", std::string("\x1B\x21\x00", 3), "FIRST", "\n", "SECOND", "\n", "\n", "\n"};
        QCOMPARE(b.line->writes, sent ? expected : Bytes{});
        // "<missing>" is what Ini gives for a key that is not stored, so a cancelled or unreadable
        // pick leaves no setting behind.
        QCOMPARE(b.Ini(kM4teSampleFileKey), remembered == "file" ? file : remembered.toStdString());
        if (picked == "gone")
            QCOMPARE(FromQt(b.Lines().last()), "Unable to open the sample ticket file " + PathText(Path(gone)));
    }
};

QTEST_MAIN(tst_printers)
#include "tst_printers.moc"
