// The code-lock, Bluetooth-module, keypad and modem buttons of the test console, on a scripted
// peer and the virtual clock.
#include <optional>

#include "devtools/BlueSnap.h"
#include "devtools/ConsoleBench.h"
#include "devtools/Keywarden.h"

namespace {

// A lock that answers every request it hears with OK: "kk1k" (the status is the third character).
void LockAnswersOk(ScriptedPort& port, const std::vector<char>& letters)
{
    // One entry per letter is enough even when a request repeats: the transaction tests below send
    // G three times against a single G entry. A letter left out of the list has no OK scripted for
    // it, so every exchange needs '?' here as well, its opening request.
    for (char letter : letters)
        port.script.push_back({KeywardenFrame(letter), "kk1k", 20});
}

// Compares whole writes, so a frame sent as part of a longer write would not be counted.
int CountWrites(const ScriptedPort& port, const std::string& bytes)
{
    return int(std::count(port.writes.begin(), port.writes.end(), bytes));
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot whose name ends in _data
// supplies the rows for the slot it is named after. Each test builds its own Bench, so scripts,
// writes, log lines and clock hooks do not carry over from one to the next.
class tst_keywarden : public QObject {
    Q_OBJECT

private slots:
    void versionExchangeReadsItsOwnReplies()
    {
        Bench b;
        frmMain& w = b.Open();
        LockAnswersOk(*b.line, {'?'});
        // The third character, 1, is the status. After it come six characters of version, V1.234,
        // and then the serial digits, of which the log line shows the first four: 01234567 gives
        // 0123.
        b.line->script.push_back({KeywardenFrame('A'), "kA1V1.23401234567", 20});
        b.Click("cmdGetKeywardenVersion");
        // Spelled out in bytes rather than through KeywardenFrame, so that the frame builder is
        // checked too: two tildes, the letter, and a checksum that for a single letter equals the
        // letter itself (3F 3F, 41 41).
        QCOMPARE(b.line->writes, (std::vector<std::string>{"\x7E\x7E\x3F\x3F", "\x7E\x7E\x41\x41"}));
        const QStringList lines = b.Lines();
        const QStringList wanted = {"<< SEND ~~?(cksum) >>", "SENDING:", "RESPONSE:", "KEYWARDEN RESPONDED WITH OK",
                                    "<< GET KEYWARDEN VERSION (COMMAND A) >>", " VERSION = V1.234", " SERIAL# = 0123"};
        // Starts at -1 so that the first search begins at index 0. Each later search begins after
        // the previous hit, so the lines must appear in this order, though others may stand
        // between them. A missing line gives -1, which is never greater than at.
        int at = -1;
        for (const QString& line : wanted) {
            const int found = lines.indexOf(line, at + 1);
            QVERIFY2(found > at, qPrintable(line));
            at = found;
        }
        // The replies were the exchange's: the receive poll finds nothing left.
        const int before = b.Count();
        b.fakes.clock.ms += 5000;
        w.Timer1_Timer();
        QCOMPARE(b.Count(), before);

        // Enter in the settings box runs the whole settings exchange.
        LockAnswersOk(*b.line, {'H'});
        // Drops the version exchange's writes so the comparison below sees the settings exchange
        // alone. The '?' entry scripted earlier still answers its opening.
        b.line->writes.clear();
        b.Edit("txtHCmd")->setText("12");
        QTest::keyClick(b.Edit("txtHCmd"), Qt::Key_Return);
        LetLoopRun();
        // The typed 12 goes out filled with zeros to ten characters and closed by the byte 03.
        // Only the bytes sent are padded; the box keeps what was typed.
        QCOMPARE(b.line->writes, (std::vector<std::string>{KeywardenFrame('?'), KeywardenFrame('H'), "1200000000\x03"}));
        QCOMPARE(b.Edit("txtHCmd")->text(), QString("12"));
    }

    void transactionRunStopsAtTheOperatorsRequest()
    {
        Bench b;
        b.Open();
        LockAnswersOk(*b.line, {'?', 'G'});
        QPushButton* stop = b.Btn("cmdStopKeywardenTransactions");
        QVERIFY(!stop->isEnabled());
        // The click below returns only when the run has ended, so Stop has to be pressed from
        // inside it, through the hook on the virtual clock.
        b.fakes.clock.onDoEvents = [&] {
            // The hook can fire several times while the count stands at 3; the enabled check keeps
            // it from pressing a button that is already off.
            if (CountWrites(*b.line, KeywardenFrame('G')) == 3 && stop->isEnabled())
                Press(stop);
        };
        b.Click("cmdGetKeywardenAllTransFromTop");
        // The lambda refers to locals of this test, so it is removed before they go out of scope.
        b.fakes.clock.onDoEvents = nullptr;
        QCOMPARE(CountWrites(*b.line, KeywardenFrame('G')), 3);
        QCOMPARE(b.Lines().last(), QString("<< TRANSACTION REQUESTS STOPPED BY THE OPERATOR AFTER 3 >>"));
        QVERIFY(!stop->isEnabled());

        // The next run starts afresh and ends at the lock's first refusal.
        b.line->script.clear();
        LockAnswersOk(*b.line, {'?'});
        // Status 0 in the third place is the refusal. It answers the first C, so exactly one C
        // request may be written.
        b.line->script.push_back({KeywardenFrame('C'), "kk0k", 20});
        b.Click("cmdGetKeywardenTransactions");
        QCOMPARE(CountWrites(*b.line, KeywardenFrame('C')), 1);
        QCOMPARE(b.Lines().last(), QString("KEYWARDEN RESPONDED WITH ERROR!"));
    }

    void pressThroughTheAccessibilityInterfaceReturnsAtOnce()
    {
        Bench b;
        b.Open();
        LockAnswersOk(*b.line, {'?', 'G'});
        QPushButton* get = b.Btn("cmdGetKeywardenAllTransFromTop");
        QPushButton* stop = b.Btn("cmdStopKeywardenTransactions");
        // What the lock had heard when the press was over (this slot runs after the wiring's).
        std::optional<std::size_t> heardWhenPressed;
        // The optional tells two cases apart: empty means the press never raised clicked, while 0
        // means it did and nothing had been sent by then.
        connect(get, &QAbstractButton::clicked, this, [&] { heardWhenPressed = b.line->writes.size(); });
        b.fakes.clock.onDoEvents = [&] {
            if (CountWrites(*b.line, KeywardenFrame('G')) == 3 && stop->isEnabled()) {
                PressByScreenReader(stop);
                // A press through this interface takes effect on a later turn of the loop, so the
                // hook turns the loop itself while the run is still going.
                LetLoopRun();
            }
        };
        PressByScreenReader(get);
        QCOMPARE(heardWhenPressed, std::optional<std::size_t>(0));

        // The run starts on the loop's next turn, and the screen reader's Stop stops it.
        LetLoopRun();
        b.fakes.clock.onDoEvents = nullptr;
        QCOMPARE(CountWrites(*b.line, KeywardenFrame('G')), 3);
        QCOMPARE(b.Lines().last(), QString("<< TRANSACTION REQUESTS STOPPED BY THE OPERATOR AFTER 3 >>"));
        QVERIFY(!stop->isEnabled());
    }

    void faultTestAfterAnOkOpening()
    {
        Bench b;
        b.Open();
        LockAnswersOk(*b.line, {'?'});
        b.Click("Command82");
        // The second frame carries n (6E) where the right checksum for A would be 41. It is
        // written only after the opening has been answered with OK.
        QCOMPARE(b.line->writes, (std::vector<std::string>{KeywardenFrame('?'), "\x7E\x7E\x41n"}));
        QVERIFY(b.Lines().contains("<< TEST3: INVALID CHECKSUM (COMMAND A) >>"));
    }

    void tildeJSelectsRegister1First()
    {
        Bench b;
        b.Open();
        b.Click("Command51");
        QCOMPARE(b.line->writes, (std::vector<std::string>{"\x1F\x02", "~~J"}));
        // The gap is measured on the virtual clock, so it is exactly 5 and does not depend on the
        // machine's speed.
        QCOMPARE(b.line->writeTimes[1] - b.line->writeTimes[0], std::int64_t(5));
        QVERIFY(!b.Lines().contains("1Fh 02h sent"));
    }

    void blueSnapKeypadAndModemButtonsSendTheirTexts_data()
    {
        QTest::addColumn<QString>("button");
        // Each list element is one separate write, so key P expects two.
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("connect") << "cmdBlueSnap_0" << QStringList{"$$$"};
        QTest::newRow("discover") << "cmdBlueSnap_12" << QStringList{"I,30\r"};
        QTest::newRow("disconnect") << "cmdBlueSnap_10" << QStringList{"---"};
        QTest::newRow("key F") << "cmdBlueSnap_20" << QStringList{"F10"};
        QTest::newRow("key #") << "cmdBlueSnap_32" << QStringList{"#"};
        QTest::newRow("key P") << "cmdBlueSnap_23" << QStringList{"P", "000100"};
        QTest::newRow("modem query") << "Command9" << QStringList{"AT+BGPSGT?\r"};
    }

    void blueSnapKeypadAndModemButtonsSendTheirTexts()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        Bench b;
        frmMain& w = b.Open();
        b.Click(qPrintable(button));
        std::vector<std::string> expected;
        for (const QString& s : sent)
            expected.push_back(s.toStdString());
        QCOMPARE(b.line->writes, expected);
        // Only a two-part row has a gap to measure. The comparison above has already ended the
        // test if the number of writes differs, so both indexes exist.
        if (expected.size() == 2)
            QCOMPARE(b.line->writeTimes[1] - b.line->writeTimes[0], std::int64_t(1000));
        QVERIFY(!w.Held(ConsoleRun::BlueSnapCommand));
    }

    void secondKeyDuringASendIsIgnored()
    {
        Bench b;
        frmMain& w = b.Open();
        bool clicked = false;
        b.fakes.clock.onDoEvents = [&] {
            // Waiting for the first write places the second key between P and 000100. The flag is
            // set before the click because that click may pump events and enter this hook again.
            if (!clicked && !b.line->writes.empty()) {
                clicked = true;
                b.Click("cmdBlueSnap_13");
            }
        };
        b.Click("cmdBlueSnap_23");
        b.fakes.clock.onDoEvents = nullptr;
        QVERIFY(clicked);
        QCOMPARE(b.line->writes, (std::vector<std::string>{"P", "000100"}));
        QVERIFY(!w.Held(ConsoleRun::BlueSnapCommand));
        // The same key now sends its Y, which shows that it was ignored earlier because a send was
        // in progress and not because the button does nothing.
        b.Click("cmdBlueSnap_13");
        QCOMPARE(b.line->writes.back(), std::string("Y"));
    }

    void settingsShowInTheCaptionsAndTheBytesSent_data()
    {
        QTest::addColumn<QStringList>("ini");   // PIN, short PIN, number; empty: not set
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("defaults") << QStringList{}
                                  << QStringList{"set pin to 8152", "4: set pin to 1", "ATDT5550100<CRLF>"}
                                  << QStringList{"SP,8152\r", "SP,1\r", "ATDT5550100\r\n"};
        QTest::newRow("set") << QStringList{"4321", "7", "18005550199"}
                             << QStringList{"set pin to 4321", "4: set pin to 7", "ATDT18005550199<CRLF>"}
                             << QStringList{"SP,4321\r", "SP,7\r", "ATDT18005550199\r\n"};
    }

    void settingsShowInTheCaptionsAndTheBytesSent()
    {
        QFETCH(QStringList, ini);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, sent);
        Bench b;
        // Same order as the ini column: PIN, short PIN, number. An empty list skips the loop below
        // and leaves the defaults in force.
        const char* keys[] = {kBlueSnapPinKey, kBlueSnapShortPinKey, kModemNumberKey};
        for (int i = 0; i < ini.size(); ++i)
            b.SetIni(keys[i], ini[i].toStdString());
        b.Open();
        const char* buttons[] = {"cmdBlueSnap_2", "cmdBlueSnap_11", "Command79"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(b.Btn(buttons[i])->text(), captions[i]);
            b.Click(buttons[i]);
            // Writes pile up over the three clicks, so only the latest is compared. The caption's
            // <CRLF> stands for the two real bytes 0D 0A.
            QCOMPARE(b.line->writes.back(), sent[i].toStdString());
        }
    }

    void typedMacAddressIsCheckedBeforeAnythingIsSent()
    {
        Bench b;
        b.Open();
        b.fakes.app.title = "/opt/varnel/varnel  - Version 1.0";
        b.fakes.prompts.inputs.push_back(std::string("12:34:56:78:9A:BC"));
        // Two boxes will open: the input box takes the queued text, and this answers the refusal
        // message that follows it.
        b.fakes.prompts.AnswerOk();
        b.Click("cmdBlueSnap_5");
        QVERIFY(b.line->writes.empty());
        QVERIFY(b.Lines().isEmpty());
        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(2));
        QCOMPARE(b.fakes.prompts.calls[0].text, std::string(kMacPrompt));
        QCOMPARE(b.fakes.prompts.calls[1].text, MacRefusedMessage("12:34:56:78:9A:BC"));
        QCOMPARE(b.fakes.prompts.calls[1].icon, MsgIcon::Exclamation);
        QCOMPARE(b.fakes.prompts.calls[1].title, b.fakes.app.title);

        // Twelve hex digits without colons pass. The pasted CR LF is dropped, and the command ends
        // with a single CR of its own.
        b.fakes.prompts.inputs.push_back(std::string("0006660A1B2C\r\n"));
        b.Click("cmdBlueSnap_5");
        QCOMPARE(b.line->writes, std::vector<std::string>{"SR,0006660A1B2C\r"});
    }

    void consoleStillFitsALaptopScreen()
    {
        Bench b;
        frmMain& w = b.Open();
        // Both limits are inclusive, and a failure prints the actual size as width x height.
        QVERIFY2(w.width() <= 1300 && w.height() <= 690, qPrintable(QString("%1x%2").arg(w.width()).arg(w.height())));
    }
};

QTEST_MAIN(tst_keywarden)
#include "tst_keywarden.moc"
