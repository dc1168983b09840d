// The test console offscreen, with a scripted peer on its port and the virtual clock.
#include <QAccessible>
#include <QLabel>

#include "devtools/ConsoleBench.h"
#include "devtools/Keywarden.h"
#include "support/ButtonsInView.h"

namespace {

// Whether a screen reader names a control: by its own name or by a label's text. A drop-down's
// own name is only its current value, so only a label names it.
bool NamedForAScreenReader(QWidget* c)
{
    // Qt's accessibility layer answers here as it would answer a screen reader. Names made only of
    // blanks count as missing, for the control itself and for its label alike.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(c);
    if (!qobject_cast<QComboBox*>(c) && !access->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    // The relations flagged Label lead to the objects that label this control. Only a QLabel with
    // text is accepted; one such label is enough.
    for (const auto& [label, relation] : access->relations(QAccessible::Label))
        if (qobject_cast<QLabel*>(label->object()) && !label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    return false;
}

// Keeps the order in which the console asks its owner to give up the port and to take it back, so
// a test can compare the whole sequence.
class FakeOwner : public ConsoleOwner {
public:
    std::vector<std::string> calls;
    void ReleasePortForConsole() override { calls.push_back("release"); }
    void ResumeAfterConsole() override { calls.push_back("resume"); }
};

} // namespace

class tst_frmMain : public QObject {
    Q_OBJECT

private slots:
    // With no settings stored the console starts at the first port, at 9600, and opens that port
    // once by itself. Index 0 of the port list stands for /dev/ttyS0.
    void opensWithItsControlsAndSettings()
    {
        Bench b;
        frmMain& w = b.Open();
        QCOMPARE(w.windowTitle(), QString("OSTREL - Tapwire"));
        QCOMPARE(b.Combo("cboPort")->count(), 100);
        QCOMPARE(b.Combo("cboPort")->currentIndex(), 0);
        QCOMPARE(b.Combo("cboSpeed")->currentText(), QString("9600"));
        QCOMPARE(b.Tabs()->count(), 8);
        const QStringList tabs = {"XRM", "Keywarden", "LCR", "Printers", "Misc", "Dravin", "Spare", "3400"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(b.Tabs()->tabText(i), tabs[i]);
        QCOMPARE(b.Combo("cbofleet")->count(), 251);
        QCOMPARE(b.Combo("cbofleet")->currentText(), QString("0"));
        // The first test asks for the pitch the font was requested with, the second for that of
        // the font really found, which may differ between systems. The columns of the byte dumps
        // line up only in a fixed-pitch font.
        QVERIFY(b.List()->font().fixedPitch() || QFontInfo(b.List()->font()).fixedPitch());
        QCOMPARE(b.line->opens, std::vector<Path>{Path("/dev/ttyS0")});
        // The pace of the idle receive poll. A send slows it to 2000 ms, as
        // sendJShowsTheRepliesStatusAndVolume checks.
        QCOMPARE(w.Timer1.interval(), 200);
        QVERIFY(w.Timer1.isActive());
        QVERIFY(b.Lines().isEmpty());
    }

    // In a window that fits a 1366x768 screen, every tab shows all its buttons whole at once,
    // none scrolled away sideways; the buttons keep their tabs, names and captions.
    void everyTabShowsAllItsButtons()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QVERIFY(w.width() <= 1366 && w.height() <= 768);
        QStringList buttons;
        for (int i = 0; i < b.Tabs()->count(); ++i) {
            b.Tabs()->setCurrentIndex(i);
            // Lets the page just chosen be laid out; measured before that, its buttons would not
            // yet have their final places.
            QCoreApplication::processEvents();
            const QWidget& page = *b.Tabs()->widget(i);
            QCOMPARE(ButtonsOutOfView(page), QStringList());
            // The tab's title goes in front of each button, so a button moved to another tab fails
            // the comparison as a renamed one does.
            for (const QString& button : ButtonNamesAndCaptions(page))
                buttons << b.Tabs()->tabText(i) + '\t' + button;
        }
        // The comparison is exact and in order: adding, moving or renaming a button means changing
        // the fixture as well.
        QCOMPARE(buttons, TestFileLines("fixtures/console-buttons.txt"));
    }

    void sendJShowsTheRepliesStatusAndVolume()
    {
        Bench b;
        frmMain& w = b.Open();
        b.line->script.push_back({"J", B({0x21, 0x00, 0x01, 0x23, 0x45}), 40});
        b.Click("cmdJ");
        QCOMPARE(b.line->written(), std::string("J"));
        QCOMPARE(w.Timer1.interval(), 2000);
        QVERIFY(w.Timer1.isActive());
        // Taken after the send, so that only the lines added by the poll are compared.
        const int before = b.Count();
        b.fakes.clock.ms += 2000;
        // The virtual clock does not drive the real Qt timer, so the test moves the time on and
        // calls the poll itself.
        w.Timer1_Timer();
        QStringList expected = {"", "RX: 5 bytes;   5 total"};
        // The status byte 21 hex shows as the bits 00100001. The next four bytes, 00 01 23 45, are
        // read as digits with the last two behind the point: 000123.45. In the text row, bytes 00
        // and 01 have no character and show as "**".
        expected << Dump("DEC: 033 000 001 035 069 ", "HEX:  21   0   1  23  45 ", "TXT:   !  **  **   #   E ")
                 << "00100001" << "000123.45";
        QCOMPARE(b.Lines(before), expected);
    }

    void hexTextSendsItsBytesOrNamesTheBadToken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("box");
        QTest::newRow("lower case") << "1b 5a" << QByteArray("\x1B\x5A", 2) << "";
        QTest::newRow("blanks around") << " 0D  0A " << QByteArray("\x0D\x0A", 2) << "";
        // The text is split at blanks, so these four digits are one token and not two bytes. The
        // box names the token in capitals, whatever was typed.
        QTest::newRow("no blank") << "1b5a" << QByteArray() << "Error: Invalid Hex Byte in string: 1B5A";
        // The first token is good, yet nothing is sent: the whole text is checked before any byte
        // goes out.
        QTest::newRow("not hex") << "0D 1g" << QByteArray() << "Error: Invalid Hex Byte in string: 1G";
    }

    void hexTextSendsItsBytesOrNamesTheBadToken()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        QFETCH(QString, box);
        Bench b;
        b.Open();
        b.Edit("txtToHexSend")->setText(text);
        // The answer is queued only for the rows that expect a box.
        if (!box.isEmpty())
            b.fakes.prompts.AnswerOk();
        QTest::keyClick(b.Edit("txtToHexSend"), Qt::Key_Return);
        // A command runs on the next turn of the event loop, not inside the key press, so the loop
        // has to turn before the line is looked at.
        LetLoopRun();
        QCOMPARE(b.line->written(), sent.toStdString());
        // The text stays in the box after a send and after an error alike, so it can be corrected
        // or sent again.
        QCOMPARE(b.Edit("txtToHexSend")->text(), text);
        if (box.isEmpty()) {
            QVERIFY(b.fakes.prompts.calls.empty());
        } else {
            QCOMPARE(b.fakes.prompts.boxTexts(), std::vector<std::string>{box.toStdString()});
            QCOMPARE(b.fakes.prompts.calls[0].icon, MsgIcon::None);
            QVERIFY(b.Lines().isEmpty());
        }
    }

    // Uses the console through the interface its pages see. The text a page sends also appears in
    // the hex box, so the operator can see and repeat it.
    void pageHexSendGoesThroughTheHexBox()
    {
        Bench b;
        ConsoleHost& console = b.Open();
        console.SendHexText("1b 5a");
        QCOMPARE(b.line->written(), std::string("\x1B\x5A"));
        QCOMPARE(b.Edit("txtToHexSend")->text(), QString("1b 5a"));
    }

    void sendCharsOptions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("esc");
        QTest::addColumn<QByteArray>("sent");
        // With both boxes ticked the control character wins. "J" is 4A hex, and its control
        // character is 40 hex lower, 0A.
        QTest::newRow("control J") << "J" << true << true << QByteArray("\x0A");
        QTest::newRow("ESC J") << "J" << false << true << QByteArray("\x1BJ");
        // Both options apply to a single character only; longer text goes out as typed although
        // both are ticked.
        QTest::newRow("two characters") << "JK" << true << true << QByteArray("JK");
    }

    void sendCharsOptions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, control);
        QFETCH(bool, esc);
        QFETCH(QByteArray, sent);
        Bench b;
        b.Open();
        b.Check("chkControlChar")->setChecked(control);
        b.Check("chkescape")->setChecked(esc);
        b.Edit("txtToSend")->setText(typed);
        b.Click("cmdSendThisText");
        QCOMPARE(b.line->written(), sent.toStdString());
        QCOMPARE(b.Edit("txtToSend")->text(), typed);
        // Enter sends the same again.
        QTest::keyClick(b.Edit("txtToSend"), Qt::Key_Return);
        LetLoopRun();
        // The text and both options outlast the first send, so the line has now had the same bytes
        // twice.
        QCOMPARE(b.line->written(), (sent + sent).toStdString());
    }

    // A stored -1 means that no port is chosen. The console then opens nothing, and a send is
    // dropped without a list line, a box or the slower poll that follows a real send.
    void sendWithNoPortChosenChangesNothing()
    {
        Bench b;
        b.SetIni("COMPort", "-1");
        frmMain& w = b.Open();
        QCOMPARE(b.Combo("cboPort")->currentIndex(), -1);
        QVERIFY(b.line->opens.empty());
        b.Click("cmdJ");
        QVERIFY(b.Lines().isEmpty());
        QVERIFY(b.line->writes.empty());
        QCOMPARE(w.Timer1.interval(), 200);
        QVERIFY(b.fakes.prompts.calls.empty());
    }

    void storedValuesOutsideTheirLists_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("portIndex");
        QTest::addColumn<int>("speedIndex");
        QTest::addColumn<int>("tabIndex");
        QTest::newRow("in range") << "2" << "10" << "4" << 2 << 10 << 4;
        // The port list has 100 entries, so 100 is one past its last index, and 8 is one past the
        // last tab. A list can show no choice at all, index -1, but the tabs fall back to the
        // first page.
        QTest::newRow("above") << "100" << "13" << "8" << -1 << -1 << 0;
        QTest::newRow("below") << "-2" << "-1" << "-1" << -1 << -1 << 0;
        // Text that is not a number counts as 0, the first entry of each list.
        QTest::newRow("not numbers") << "COM1" << "fast" << "x" << 0 << 0 << 0;
        // Fractions are rounded to the nearest index, and a half goes to the even one: 3.6 gives
        // 4, 6.4 gives 6, and 2.5 gives 2, not 3.
        QTest::newRow("fractions") << "3.6" << "2.5" << "6.4" << 4 << 2 << 6;
    }

    void storedValuesOutsideTheirLists()
    {
        QFETCH(QString, port);
        QFETCH(QString, speed);
        QFETCH(QString, tab);
        QFETCH(int, portIndex);
        QFETCH(int, speedIndex);
        QFETCH(int, tabIndex);
        Bench b;
        b.SetIni("COMPort", port.toStdString());
        b.SetIni("COMSpeed", speed.toStdString());
        b.SetIni("MainLastTab", tab.toStdString());
        frmMain& w = b.Open();
        QCOMPARE(b.Combo("cboPort")->currentIndex(), portIndex);
        QCOMPARE(b.Combo("cboSpeed")->currentIndex(), speedIndex);
        QCOMPARE(b.Tabs()->currentIndex(), tabIndex);
        // Closing stores the indexes in use, not the text read at the start, so a stored port of
        // -2 becomes -1 and "COM1" becomes 0.
        w.close();
        QCOMPARE(b.Ini("COMPort"), std::to_string(portIndex));
        QCOMPARE(b.Ini("COMSpeed"), std::to_string(speedIndex));
        QCOMPARE(b.Ini("MainLastTab"), std::to_string(tabIndex));
    }

    // Holding the run from the test stands for an Infinite J that is going. The first close must
    // leave the window open with its closed signal unsent; once the run is given back, Escape
    // closes it and stores the choices.
    void closeRefusedWhileInfiniteJRuns()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QSignalSpy closed(&w, &frmMain::closed);
        auto running = w.Hold(ConsoleRun::InfiniteJ);
        b.fakes.prompts.AnswerOk();
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(b.fakes.prompts.boxTexts(), std::vector<std::string>{"Must cancel Infinite J first"});
        QCOMPARE(b.fakes.prompts.calls[0].icon, MsgIcon::None);
        QCOMPARE(closed.count(), 0);

        running.reset();
        b.Choose("cboPort", 2);
        b.Choose("cboSpeed", 5);
        b.Tabs()->setCurrentIndex(4);
        // Choosing a port opens it at once, without waiting for a send.
        QCOMPARE(b.line->opens.back(), std::string("/dev/ttyS2"));
        // Key events reach the window only while it is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        LetLoopRun();
        QVERIFY(!w.isVisible());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!b.line->IsOpen());
        QVERIFY(!w.Timer1.isActive());
        QCOMPARE(b.Ini("COMPort"), std::string("2"));
        QCOMPARE(b.Ini("COMSpeed"), std::string("5"));
        QCOMPARE(b.Ini("MainLastTab"), std::string("4"));
    }

    // A close that arrives while a handler waits ends the wait early but leaves the window up
    // until the handler has returned, since the handler still uses the window and its port.
    void closeDuringAWaitWaitsForTheHandler()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QSignalSpy closed(&w, &frmMain::closed);
        WaitEnd end = WaitEnd::Done;
        bool openDuringHandler = false;
        w.RunHandler([&] {
            auto reader = w.Port().Claim();
            QVERIFY(reader);
            b.fakes.clock.onDoEvents = [&] {
                // Virtual time stands at exactly 500 on only one of the wait's turns, so the
                // window is asked to close in the middle of the 20-second wait.
                if (b.fakes.clock.ms == 500)
                    w.close();
            };
            end = reader->ReadUntilText("|", {20000, 100, true}).end;
            openDuringHandler = w.isVisible();
            // A send tried after the close is dropped, so a handler that goes on with its next
            // step puts nothing on the line.
            w.ExecuteSend("after");
        });
        b.fakes.clock.onDoEvents = nullptr;
        QCOMPARE(end, WaitEnd::Closing);
        // The clock has not moved since the close: the wait ended on that very turn and did not
        // run on to its limit.
        QCOMPARE(b.fakes.clock.ms, 500);
        QVERIFY(openDuringHandler);
        QVERIFY(b.line->writes.empty());
        QVERIFY(!w.isVisible());
        QCOMPARE(closed.count(), 1);
    }

    void switchAndRawByteButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("lastLine");
        const QString none;   // the closing "TX: ... sent" line
        QTest::newRow("Printer") << "cmdPrinter" << QByteArray("\x1F\x01") << "1Fh 01h sent";
        QTest::newRow("Register 1") << "cmdRegister1" << QByteArray("\x1F\x02") << "1Fh 02h sent";
        QTest::newRow("Register 2") << "cmdRegister2" << QByteArray("\x1F\x03") << "1Fh 03h sent";
        QTest::newRow("Auxiliary") << "cmdAuxiliary" << QByteArray("\x1F\x04") << "1Fh 04h sent";
        // Both Disconnect buttons send the same byte, but only this one adds a line of its own
        // after the send.
        QTest::newRow("Disconnect, tab area") << "cmdDisconnect" << QByteArray("\xFF") << "FFh sent";
        QTest::newRow("Disconnect, left") << "Command106" << QByteArray("\xFF") << none;
        QTest::newRow("ESC") << "Command2" << QByteArray("\x1B") << none;
        QTest::newRow("CR") << "Command27" << QByteArray("\x0D") << none;
        QTest::newRow("LF") << "Command35" << QByteArray("\x0A") << none;
        QTest::newRow("CRLF") << "Command36" << QByteArray("\x0D\x0A") << none;
        QTest::newRow("0C") << "cmdformfeed" << QByteArray("\x0C") << none;
        // The caption names the form feed, so the byte is 0C and not FF.
        QTest::newRow("FF sends 0C") << "Command48" << QByteArray("\x0C") << none;
        QTest::newRow("~~") << "Command50" << QByteArray("~~") << none;
        // The bytes of the Register 1 button go out ahead of the "~~J".
        QTest::newRow("~~J") << "Command51" << QByteArray("\x1F\x02~~J") << none;
        QTest::newRow("P: 1F 09 xx") << "Command24" << QByteArray("\x1F\x09\x01\x0D") << none;
        // The number after 1F in these captions is decimal: 10 goes out as 0A here, and 20 as 14
        // hex for the last AUX button of the group.
        QTest::newRow("P: 1F 10 xx yy") << "Command23" << QByteArray("\x1F\x0A\x01\x02\x0D") << none;
        QTest::newRow("D1: 1F 15 xx") << "Command13" << QByteArray("\x1F\x0F\x01\x0D") << none;
        QTest::newRow("D1: 1F 16 xx yy") << "Command14" << QByteArray("\x1F\x10\x01\x02\x0D") << none;
        QTest::newRow("D2: 1F 17 xx") << "Command15" << QByteArray("\x1F\x11\x01\x0D") << none;
        QTest::newRow("D2: 1F 18 xx yy") << "Command16" << QByteArray("\x1F\x12\x01\x02\x0D") << none;
        QTest::newRow("AUX: 1F 19 xx") << "Command17" << QByteArray("\x1F\x13\x01\x0D") << none;
        QTest::newRow("AUX: 1F 20 xx yy") << "Command18" << QByteArray("\x1F\x14\x01\x02\x0D") << none;
        QTest::newRow("D1 Unlatch") << "Command21" << QByteArray("\x1F\x15") << none;
        QTest::newRow("D1 Latch") << "Command22" << QByteArray("\x1F\x16") << none;
        QTest::newRow("D2 Unlatch") << "Command19" << QByteArray("\x1F\x17") << none;
        QTest::newRow("D2 Latch") << "Command20" << QByteArray("\x1F\x18") << none;
        QTest::newRow("1F 09 ESC h") << "Command12" << QByteArray("\x1F\x09\x02\x1Bh") << none;
    }

    void switchAndRawByteButtons()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, sent);
        QFETCH(QString, lastLine);
        Bench b;
        frmMain& w = b.Open();
        Press(w.findChild<QPushButton*>(button));
        // Compares the joined bytes, so it does not matter whether a button sends them in one
        // write or in several.
        QCOMPARE(b.line->written(), sent.toStdString());
        const QStringList lines = b.Lines();
        if (lastLine.isEmpty()) {
            QVERIFY(lines.last().startsWith("TX: ") && lines.last().endsWith(" bytes sent"));
        } else {
            QCOMPARE(lines.last(), lastLine);
            // The button's own line comes after the closing line of the send, which is therefore
            // the last but one.
            QCOMPARE(lines[lines.size() - 2], QString("TX: %1 bytes sent").arg(sent.size()));
        }
    }

    void register1ShowsItsTwoByteSendThenTheLine()
    {
        Bench b;
        b.Open();
        b.Click("cmdRegister1");
        // The order of every send in the list: an empty line, the count, the three dump rows, the
        // closing line, and last the button's own remark.
        QStringList expected = {"", "TX: 2 bytes"};
        expected << Dump("DEC: 031 002 ", "HEX:  1F   2 ", "TXT:  **  ** ") << "TX: 2 bytes sent" << "1Fh 02h sent";
        QCOMPARE(b.Lines(), expected);
    }

    void auxToRegister1SendsTheModeFiveMillisecondsLater()
    {
        Bench b;
        b.Open();
        b.Click("Command113");
        QCOMPARE(b.Lines().mid(0, 3), QStringList({"AUX TO R1 = *", "", "TX: 2 bytes"}));
        // Two separate writes: the switch bytes must go out on their own, with the mode character
        // following after the gap checked below.
        QCOMPARE(b.line->writes, (std::vector<std::string>{B({0x1F, 0x07}), "*"}));
        QCOMPARE(b.line->writeTimes[1] - b.line->writeTimes[0], 5);
        b.Click("Command115");
        QCOMPARE(b.line->writes.back(), std::string("+"));
    }

    void printerStatusPollRunsUntilTheConsoleCloses()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        // Closed in the second status cycle's pause, once its two requests are out.
        b.fakes.clock.onSleep = [&](int) {
            // The opening makes 8 writes and each status cycle 2, so the twelfth write completes
            // the second cycle: 8 + 2 + 2.
            if (b.line->writes.size() == 12)
                w.close();
        };
        b.Click("Command26");
        b.fakes.clock.onSleep = nullptr;
        QVERIFY(!w.isVisible());

        const std::vector<std::string> opening = {
            B({0x1F, 0x01}),
            "THIS IS A TEST LINE 1 CRLF\r\n",
            "THIS IS A TEST LINE 2 CRLF\r\n",
            "THIS IS A TEST LINE 3 CRLF\r\n\r\n",
            "THIS IS A TEST LINE 4 FF\r\n",
            B({0xFF}),
            B({0x1F, 0x09}),
            B({0x01, 0x0C}),
        };
        const std::vector<std::string> cycle = {B({0x1F, 0x01}), B({0x10, 0x04, 0x05})};
        std::vector<std::string> expected = opening;
        for (int i = 0; i < 2; ++i)
            expected.insert(expected.end(), cycle.begin(), cycle.end());
        // The exact comparison also shows that no third cycle was begun after the close.
        QCOMPARE(b.line->writes, expected);
        // One status request every five seconds and a little.
        const auto& t = b.line->writeTimes;
        // Writes 9 and 11, counted from zero, are the status requests of the first and second
        // cycle.
        QCOMPARE(t[11] - t[9], std::int64_t(5010));
    }

    // A pause has to be cut into short sleeps with the window served in between, or the console
    // would freeze for five seconds at a time. The test measures the longest sleep and the longest
    // stretch without a turn of the window.
    void printerStatusPollLetsTheWindowRunAndEndsAtOnceOnClose()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        int longestSleep = 0;
        std::int64_t lastWindow = 0, longestWithoutWindow = 0, closedAt = -1;
        b.fakes.clock.onSleep = [&](int ms) { longestSleep = std::max(longestSleep, ms); };
        b.fakes.clock.onDoEvents = [&] {
            longestWithoutWindow = std::max(longestWithoutWindow, b.fakes.clock.ms - lastWindow);
            lastWindow = b.fakes.clock.ms;
            // Halfway through the second five-second pause.
            if (closedAt < 0 && b.fakes.clock.ms >= 7500) {
                // Recording the time also keeps this branch from running again on a later turn.
                closedAt = b.fakes.clock.ms;
                w.close();
            }
        };
        b.Click("Command26");
        b.fakes.clock.onSleep = nullptr;
        b.fakes.clock.onDoEvents = nullptr;
        QVERIFY(!w.isVisible());
        // No virtual time passes after the close, so the rest of the pause is not waited out.
        QCOMPARE(b.fakes.clock.ms, closedAt);
        QCOMPARE(b.line->writes.size(), std::size_t(12));
        QVERIFY2(longestSleep <= ConsolePort::kPauseSliceMs, qPrintable(QString::number(longestSleep)));
        QVERIFY2(longestWithoutWindow <= ConsolePort::kPauseSliceMs, qPrintable(QString::number(longestWithoutWindow)));
    }

    // Every control that takes the focus, on every page, is named for a screen reader: by its
    // own name or by a label; a drop-down, which a screen reader otherwise reads only by its
    // value, by a label.
    void everyControlIsNamedForAScreenReader()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QStringList unnamed;
        const auto check = [&](QWidget* c) {
            // Skips widgets in windows of their own, such as an open drop-down list, those that
            // take no focus, and those that hand their focus to another widget, which is checked
            // itself.
            if (c->window() == &w && c->focusPolicy() != Qt::NoFocus && !c->focusProxy() && !NamedForAScreenReader(c))
                unnamed << c->objectName();
        };
        // Each page as it shows, then the window's own controls around the pages.
        QList<QWidget*> pages;
        for (int i = 0; i < b.Tabs()->count(); ++i) {
            b.Tabs()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            pages << b.Tabs()->widget(i);
            for (QWidget* c : pages.last()->findChildren<QWidget*>())
                check(c);
        }
        // What lies inside a page was checked while that page was showing; this pass takes only
        // the controls outside all pages.
        for (QWidget* c : w.findChildren<QWidget*>())
            if (std::none_of(pages.begin(), pages.end(), [c](QWidget* page) { return page->isAncestorOf(c); }))
                check(c);
        QVERIFY2(unnamed.isEmpty(), qPrintable("unnamed: " + unnamed.join(", ")));
    }

    // A choice in the Port or Speed list, by key or from the list, opens the port once and
    // tells of a device that is not there in one box.
    void choosingAPortWhoseDeviceIsMissingShowsOneBox_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QString>("device");
        QTest::newRow("port, arrow key") << "cboPort" << false << "/dev/ttyS1";
        QTest::newRow("port, from the list") << "cboPort" << true << "/dev/ttyS1";
        // A new speed opens the port already chosen again, so the box names ttyS0 and not the next
        // port.
        QTest::newRow("speed, arrow key") << "cboSpeed" << false << "/dev/ttyS0";
    }
    void choosingAPortWhoseDeviceIsMissingShowsOneBox()
    {
        QFETCH(QString, combo);
        QFETCH(bool, fromList);
        QFETCH(QString, device);
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The console opened the port when it started. Closing the line and refusing the next open
        // makes the choice below meet a missing device.
        b.line->Close();
        b.line->refuseOpen = true;
        QComboBox* list = b.Combo(combo.toLatin1());
        const int next = list->currentIndex() + 1;
        b.fakes.prompts.AnswerOk(2);
        if (fromList) {
            list->showPopup();
            QAbstractItemView* view = list->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(next, 0)).center());
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        }
        LetLoopRun();
        QCOMPARE(list->currentIndex(), next);
        // The whole list of boxes is compared, so a choice that opened the port twice would fail
        // with a second text.
        QCOMPARE(b.fakes.prompts.boxTexts(),
                 std::vector<std::string>{"SetPort() Error:\r\nError # 8002: Unable to open " + device.toStdString() +
                                          ": no such device (is the cable or USB adapter plugged in?)"});
    }

    void deviceUnpluggedAndPluggedInAgainIsOpenedAfresh()
    {
        Bench b;
        frmMain& w = b.Open();
        // The receive poll finds the device gone; it comes back at the same path.
        b.line->Unplug();
        w.Timer1_Timer();
        b.line->PlugIn();
        // Choosing the same port again opens it.
        emit b.Combo("cboPort")->activated(0);
        // The first open was made at the start. The second comes from choosing the entry that was
        // already current, so the console cannot rely on a changed index alone.
        QCOMPARE(b.line->opens.size(), std::size_t(2));
        // So does the next send.
        b.line->Unplug();
        // No poll runs between the unplugging and the plugging in, so the send itself has to find
        // that its open port is stale and open it again.
        b.line->PlugIn();
        b.Click("cmdJ");
        QCOMPARE(b.line->writes, std::vector<std::string>{"J"});
        QCOMPARE(b.line->opens.size(), std::size_t(3));
        QVERIFY(b.fakes.prompts.calls.empty());
    }

    // The rows are runs of several steps. Each must give up at its first failed send, or the
    // operator would get one box for every step left.
    void sequenceStopsAtItsFirstFailedSendWithOneBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Test Thermal Cuts") << "Command11";
        QTest::newRow("printer test and status poll") << "Command26";
        QTest::newRow("~~J") << "Command51";
        QTest::newRow("AUX to R1") << "Command113";
        QTest::newRow("1F 09 ESC h") << "Command12";
        QTest::newRow("Printable characters") << "Command10";
        QTest::newRow("Infinite J") << "Command61";
    }

    void sequenceStopsAtItsFirstFailedSendWithOneBox()
    {
        QFETCH(QString, button);
        Bench b;
        frmMain& w = b.Open();
        // The port was open when the device went, so the failure comes from the first send's
        // attempt to open it again.
        b.line->Unplug();
        b.fakes.prompts.AnswerOk();
        const std::int64_t start = b.fakes.clock.ms;
        Press(w.findChild<QPushButton*>(button));
        QCOMPARE(b.fakes.prompts.boxTexts(),
                 std::vector<std::string>{"ExecuteSend() Step #1, Error #8002: Unable to open /dev/ttyS0: no such "
                                          "device (is the cable or USB adapter plugged in?)"});
        QVERIFY(b.line->writes.empty());
        // One send tried, none after it.
        QCOMPARE(b.Lines().filter(QRegularExpression("^TX: \\d+ bytes$")).size(), qsizetype(1));
        // It ended: no pauses of later steps were waited out.
        QVERIFY2(b.fakes.clock.ms - start <= 1100, qPrintable(QString::number(b.fakes.clock.ms - start)));
        // A failed send must also give back the run, or the console could not be closed any more.
        // It matters for the Infinite J row.
        QVERIFY(!w.Held(ConsoleRun::InfiniteJ));
    }

    // The scan takes over the poll timer: while it goes, each tick lists ports and leaves received
    // bytes alone. The same button starts and stops it.
    void portScanListsThePortsAsTheyChange()
    {
        Bench b;
        b.devices = {Path("/dev/ttyS0"), Path("/dev/ttyS2")};
        frmMain& w = b.Open();
        b.Edit("txtToSend")->setText("typed");
        b.Click("cmdListPorts");
        QCOMPARE(b.Btn("cmdListPorts")->text(), QString("Stop COM Port Test"));
        QVERIFY(b.Btn("cmdListPorts")->isEnabled());
        QVERIFY(!b.Btn("cmdJ")->isEnabled());
        QVERIFY(!b.Btn("Command26")->isEnabled());
        QVERIFY(b.Combo("cboPort")->isEnabled());

        w.Timer1_Timer();
        // The device number is one lower than the COM number, so ttyS2 is COM3. The highest port
        // comes first, although the devices were given in rising order.
        QCOMPARE(b.Lines(), QStringList({"Testing COM Ports ...", "COM3", "COM1"}));
        w.Timer1_Timer();
        // A tick that finds the same ports adds no lines.
        QCOMPARE(b.Count(), 3);
        b.devices.push_back(Path("/dev/ttyS6"));
        w.Timer1_Timer();
        // A change rewrites the list under its one heading; the new port is not simply added at
        // the end.
        QCOMPARE(b.Lines(), QStringList({"Testing COM Ports ...", "COM7", "COM3", "COM1"}));

        // Enter still sends while the buttons are off.
        QTest::keyClick(b.Edit("txtToSend"), Qt::Key_Return);
        LetLoopRun();
        QCOMPARE(b.line->written(), std::string("typed"));
        // Bytes that come meanwhile wait in the port until the scan stops.
        b.line->Arrive("zz", 0);
        w.Timer1_Timer();
        QVERIFY(!b.Lines().contains("RX: 2 bytes;   2 total"));

        b.Click("cmdListPorts");
        QCOMPARE(b.Lines().last(), QString("Testing Complete."));
        QCOMPARE(b.Btn("cmdListPorts")->text(), QString("Auto-Detect COM Ports "));
        QVERIFY(b.Btn("cmdJ")->isEnabled());
        w.Timer1_Timer();
        QVERIFY(b.Lines().contains("RX: 2 bytes;   2 total"));
    }

    void lineEndsInAReplyLeaveEveryRowOneLineTall()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        w.AddToList("before");
        // The height of a row of plain text, against which every later row is measured.
        const int rowHeight = b.List()->visualItemRect(b.List()->item(0)).height();
        b.line->script.push_back({"A", "2148\r\n", 300});
        b.Click("Command92");
        for (int i = 0; i < b.Count(); ++i)
            QCOMPARE(b.List()->visualItemRect(b.List()->item(i)).height(), rowHeight);
        // The line ends show in their row as the dump shows a control character.
        QCOMPARE(b.Lines().last(), QString("HEX of 2148**** is a temp of 10.3"));
    }

    void aClickReturnsAtOnceAndItsCommandRunsOnTheNextTurn()
    {
        Bench b;
        b.Open();
        // A real mouse click, with no turn of the event loop after it, so the next check sees the
        // line before the command has run.
        QTest::mouseClick(b.Btn("cmdJ"), Qt::LeftButton);
        QVERIFY(b.line->writes.empty());
        LetLoopRun();
        QCOMPARE(b.line->writes.size(), std::size_t(1));

        // A press that a run started before it has disabled does nothing, as before.
        b.line->writes.clear();
        b.Btn("cmdListPorts")->click();
        b.Btn("cmdJ")->click();
        LetLoopRun();
        QVERIFY(!b.Btn("cmdJ")->isEnabled());
        QVERIFY(b.line->writes.empty());
    }

    void stoppingTheScanLeavesTheStopButtonsOfRunsToTheirRuns()
    {
        Bench b;
        b.Open();
        QPushButton* stopTransactions = b.Btn("cmdStopKeywardenTransactions");
        b.Click("cmdListPorts");
        b.Click("cmdListPorts");
        QVERIFY(b.Btn("cmdJ")->isEnabled());
        // The stop buttons were off before the scan. Ending it must put back the state each button
        // had and not simply enable them all.
        QVERIFY(!stopTransactions->isEnabled());
        QVERIFY(!b.Btn("cmdCancelLoad")->isEnabled());

        // A scan started and stopped while a ~~C run goes leaves the run's stop button offered.
        b.line->script = {{KeywardenFrame('?'), "kk1k", 20}, {KeywardenFrame('C'), "kk1k", 20}};
        bool scanned = false;
        bool offeredInScan = false;
        bool offeredAfterScan = false;
        b.fakes.clock.onDoEvents = [&] {
            // Waits until the C frame is the last write, when the run is under way and its stop
            // button is offered.
            if (scanned || b.line->writes.empty() || b.line->writes.back() != KeywardenFrame('C'))
                return;
            // Set before the clicks, so that a further call of this hook cannot start a second
            // scan.
            scanned = true;
            b.Click("cmdListPorts");
            offeredInScan = stopTransactions->isEnabled();
            b.Click("cmdListPorts");
            offeredAfterScan = stopTransactions->isEnabled();
            // Ends the run by its own stop button, which shows that the button still works after
            // the scan and was not only drawn as enabled.
            Press(stopTransactions);
        };
        b.Click("cmdGetKeywardenTransactions");
        b.fakes.clock.onDoEvents = nullptr;
        QVERIFY(scanned && offeredInScan && offeredAfterScan);
        QVERIFY(b.Lines().last().startsWith("<< TRANSACTION REQUESTS STOPPED BY THE OPERATOR"));
        QVERIFY(!stopTransactions->isEnabled());
    }

    // Code-lock replies over four characters, Bluetooth printer chunks and Infinite J's statuses
    // are shown as the receive poll shows them: one empty line, then the RX block.
    void deviceTestsShowWhatTheyReadAfterOneEmptyLine()
    {
        using namespace std::string_literals;
        const struct {
            const char* name;
            std::function<void(Bench&)> run;
        } rows[] = {
            {"code lock",
             [](Bench& b) {
                 // The first reply has six characters, more than the four up to which no block is
                 // asked for here.
                 b.line->script = {{KeywardenFrame('?'), "kk1k+5", 20}, {KeywardenFrame('F'), "kF0k", 20}};
                 b.Click("cmdSendKeywardenClearMemory");
             }},
            {"Bluetooth printer",
             [](Bench& b) {
                 b.line->script = {{"\x1B\x4B\x01", "\x04"}};
                 b.fakes.prompts.AnswerOk();   // the set-up is never answered
                 b.Click("Command67");
             }},
            {"Infinite J",
             [](Bench& b) {
                 // The s suffix keeps the length of the literal; as a plain C string the reply
                 // would end at its zero byte.
                 b.line->script = {{"J", "\x21\x00\x01\x23\x45"s, 8}};
                 // Stopped in the rest after the first pass's release (FF).
                 b.fakes.clock.onSleep = [&b](int) {
                     if (std::count(b.line->writes.begin(), b.line->writes.end(), "\xFF") > 0)
                         b.Click("Command119");
                 };
                 b.Click("Command61");
                 b.fakes.clock.onSleep = nullptr;
             }},
        };
        for (const auto& row : rows) {
            // Every row gets a console of its own, so no lines or replies carry over from the one
            // before.
            Bench b;
            b.Open();
            row.run(b);
            const QStringList lines = b.Lines();
            int blocks = 0;
            for (int i = 0; i < lines.size(); ++i) {
                if (!lines[i].startsWith("RX: "))
                    continue;
                ++blocks;
                // The line before the block is empty and the one before that is not, so there is
                // exactly one empty line. A block at the very top of the list fails too.
                QVERIFY2(i >= 2 && lines[i - 1].isEmpty() && !lines[i - 2].isEmpty(), row.name);
            }
            // Without a block in the list the loop above would have checked nothing.
            QVERIFY2(blocks > 0, row.name);
        }
    }

    void portScanWithoutPortsShowsNothing()
    {
        Bench b;
        frmMain& w = b.Open();
        b.Click("cmdListPorts");
        w.Timer1_Timer();
        // The heading waits for the first port found, so a scan that finds none leaves the list as
        // it was.
        QVERIFY(b.Lines().isEmpty());
        b.devices = {Path("/dev/ttyUSB0")};
        w.Timer1_Timer();
        // A USB adapter is listed by its device name, not by a COM number.
        QCOMPARE(b.Lines(), QStringList({"Testing COM Ports ...", "ttyUSB0"}));
    }

    void loopbackSendsTenPrintablesAndCrLf()
    {
        Bench b;
        b.Open();
        b.Click("cmdLoopBackTest");
        QCOMPARE(b.Lines().first(), QString("Sending test string, make sure the RX is the same as the TX:"));
        // The ten characters and the line end go out as one write of 12 bytes. The characters are
        // checked only for their range, from blank to "~", not for their values.
        QCOMPARE(b.line->writes.size(), std::size_t(1));
        const std::string sent = b.line->writes[0];
        QCOMPARE(sent.size(), std::size_t(12));
        for (int i = 0; i < 10; ++i)
            QVERIFY(sent[i] >= ' ' && sent[i] <= '~');
        QCOMPARE(sent.substr(10), std::string("\r\n"));
    }

    // The button only shows a plain box without icon or title, and sends nothing.
    void removePhantomPortsIsAPlaceholder()
    {
        Bench b;
        b.Open();
        b.fakes.prompts.AnswerOk();
        b.Click("cmdRemovePhantomUSBSerialPorts");
        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(b.fakes.prompts.calls[0].icon, MsgIcon::None);
        QCOMPARE(b.fakes.prompts.calls[0].title, std::string());
        QVERIFY(b.line->writes.empty());
    }

    void clearEmptiesTheListAndTheTotal()
    {
        Bench b;
        frmMain& w = b.Open();
        b.line->Arrive("abc", 0);
        w.Timer1_Timer();
        // The counter is a long, and QCOMPARE wants both sides of the same type, hence 3L.
        QCOMPARE(w.Traffic().lRxTotalBytes, 3L);
        b.Click("Command94");
        QVERIFY(b.Lines().isEmpty());
        // The total has to go with the lines, or the next RX line would count bytes that are no
        // longer shown.
        QCOMPARE(w.Traffic().lRxTotalBytes, 0L);
    }

    // The console borrows the port of its owner: the owner lets go before the console opens it,
    // and takes it back only when the console has closed.
    void shownOverTheMainWindowWhileItHasGivenUpItsPort()
    {
        Bench b;
        QWidget owner;
        owner.show();
        FakeOwner host;
        std::vector<std::string> callsWhileOpen;
        bool modal = false;
        bool ownedByMainWindow = false;
        auto port = std::make_unique<ScriptedPort>(b.fakes.clock);
        // The console takes ownership of the port, so this plain pointer is used only while the
        // console is open; what the test needs from it later is copied.
        ScriptedPort* line = port.get();
        std::vector<Path> opensWhileOpen;
        // ShowConsoleOver returns only after the console has closed, so the checks of the open
        // console are queued beforehand and run inside its event loop. The press on cmdExit at the
        // end lets the call return.
        QTimer::singleShot(0, [&] {
            auto* console = qobject_cast<frmMain*>(QApplication::activeModalWidget());
            QVERIFY(console);
            callsWhileOpen = host.calls;
            opensWhileOpen = line->opens;
            modal = console->isModal();
            ownedByMainWindow = console->parentWidget() == &owner && console->isWindow();
            Press(console->findChild<QPushButton*>("cmdExit"));
        });
        ShowConsoleOver(owner, host, b.fakes.services, std::move(port), std::make_unique<FixedPortList>(b.devices));
        // While the console was open the owner had been asked to release its port, but not yet to
        // resume.
        QCOMPARE(callsWhileOpen, std::vector<std::string>{"release"});
        QVERIFY(modal);
        QVERIFY(ownedByMainWindow);
        QCOMPARE(host.calls, (std::vector<std::string>{"release", "resume"}));
        QCOMPARE(opensWhileOpen, std::vector<Path>{Path("/dev/ttyS0")});
        QCOMPARE(b.Ini("COMPort"), std::string("0"));
    }
};

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
