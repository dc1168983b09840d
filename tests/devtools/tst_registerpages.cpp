// The console's LCR, Dravin and register-test buttons offscreen, on a scripted peer and the
// virtual clock.
#include <algorithm>

#include "devtools/ConsoleBench.h"

using namespace std::string_literals;
using Writes = std::vector<std::string>;

class tst_registerpages : public QObject {
    Q_OBJECT

private slots:
    void fixedFramesGoOutInOnePiece()
    {
        Bench b;
        frmMain& w = b.Open();
        QVERIFY2(w.width() <= 1300 && w.height() <= 690, "fits a 1366x768 screen");

        b.Click("cmdLCR2DeliveryStatus");
        b.Combo("cbofleet")->setCurrentIndex(10);
        b.Click("cmdfleettime");
        b.Click("Command100");
        b.Click("cmdetesta");
        b.Click("Command60");
        b.Click("Command108");
        b.Click("cmdSLSI");
        // The whole list is compared, so a frame split over two writes would fail. Seven buttons
        // were clicked and six writes came, so one of them sends nothing.
        QCOMPARE(b.line->writes, (Writes{"\x7E\x7E\x02\xFF\x02\x01\x28\xF4\x1B\x7E"s, "\x4F\x0A\x00\x00\x00\x00\x00\xE0"s,
                                         "\x08L", "E0101000101", "~E0101000111", "\x1D\x28\x4D\x02\x00\x01\x01"s}));
        const QStringList lines = b.Lines();
        QVERIFY(lines.contains("<< L = Get Last Transacion, Wait for | >>"));
        QCOMPARE(lines.count("E0101000101"), 1);   // the preset's own line after its dump
        QCOMPARE(lines.last(), QString("SLS PRINT LINE - send 25 chars, 1 char at a time"));
        QVERIFY(lines.contains("SLS PRINT LINE - P, WAIT FOR ECHO"));

        // The public encodings the pages share.
        std::int32_t check = 0;
        // These are the first seven bytes of the status frame above. Their check value 0x7EF4 goes
        // out low byte first, F4 then 7E, with 1B put ahead of the 7E: the three bytes that end
        // that frame.
        w.UpdateChecksumLCR(check, "\x7E\x7E\x02\xFF\x02\x01\x28"s);
        QCOMPARE(check, 0x7EF4);
        QCOMPARE(w.GetChecksumStringForLCR(check), "\xF4\x1B\x7E"s);
        double factor = 2.5;
        // The factor is passed by reference: 2.5 is replaced by 1.0 in the caller's variable, and
        // the bytes returned are those of 1.0.
        QCOMPARE(w.CalFactorToHexString(factor), "\x01\x00\x00"s);
        QCOMPARE(factor, 1.0);
        factor = 12.3;
        // 12.3 becomes the digits 0123, two to a byte and low byte first: 23 01.
        QCOMPARE(w.DwellFactorToHexString(factor), "\x23\x01"s);
    }

    void mThenEReadsItsRepliesItself()
    {
        Bench b;
        frmMain& w = b.Open();
        b.line->script.push_back({"m", "m0201505|", 40});
        // The E command carries the digits of the m reply: "m0201505|" gives "E" + "0201505" +
        // "101". Were they not carried over, this entry would not match and the test would get no
        // answer.
        b.line->script.push_back({"E0201505101", "E|", 30});
        b.Click("Command25");
        QCOMPARE(b.line->writes, (Writes{"m", "\x1F\x02", "E0201505101"}));
        const QStringList tail = b.Lines().mid(b.Lines().size() - 8);
        QCOMPARE(tail, QStringList({"", "TX 1 byte: m", "RX 9 bytes: m0201505|", "", "TX 11 bytes: E0201505101",
                                    "RX 2 bytes: E|", "", "'m E' TEST COMPLETE"}));
        // The receive poll left the replies to the test.
        w.Timer1_Timer();
        // The poll was just run by hand, so a reply byte left on the port would show up here as an
        // "RX: " line.
        QVERIFY(!b.Lines().join('\n').contains("RX: "));
        QVERIFY(w.Timer1.isActive());
    }

    void temperatureQueryShowsTheReplysTemperature()
    {
        Bench b;
        b.Open();
        b.line->script.push_back({"A", "2148", 300});
        b.Click("Command92");
        QCOMPARE(b.line->written(), "A"s);
        QCOMPARE(b.Lines().last(), QString("HEX of 2148 is a temp of 10.3"));
        QVERIFY(!b.console->Held(ConsoleRun::TemperatureQuery));
    }

    void kivoHandshakeAndTimingRunOnTheConsolesLine()
    {
        Bench b;
        b.Open();
        b.line->script.push_back({"~s", "s", 20});
        b.Click("Command90");
        QCOMPARE(b.line->writes, (Writes{"~s", "261217093000"}));   // the virtual clock's date and time
        QVERIFY(b.Lines().contains("Continue! s was found!"));

        // A silent register: twenty missed echoes, then the summary.
        b.Click("Command76");
        QCOMPARE(b.Lines().last(), QString("w TRIALS: 20, NO RESPONSES: 0, MIN-RESPONSE:999, MAX-RESPONSE:0"));
        QCOMPARE(b.Lines().filter(", NO ECHO #").size(), 20);
    }

    void infiniteJKeepsTheConsoleOpenUntilStopJ()
    {
        Bench b;
        frmMain& w = b.Open();
        w.show();
        QSignalSpy closed(&w, &frmMain::closed);
        // After the first byte, 00 01 23 45 are read as two digits a byte, 00012345, with the
        // point before the last two: "000123.45" below.
        b.line->script.push_back({"J", "\x21\x00\x01\x23\x45"s, 8});
        // "Stop J" with no loop running changes nothing.
        b.Click("Command119");
        QVERIFY(b.line->writes.empty() && !w.Held(ConsoleRun::InfiniteJ));
        int passes = 0;
        bool refusedWhileRunning = false;
        // Each pass rests after its release (FF): the operator acts at the rest's first sleep.
        b.fakes.clock.onSleep = [&](int) {
            // FF is sent once per pass, so a count equal to passes means that the next release has
            // not gone out yet or that this one was already dealt with. The code below thus runs
            // once per pass.
            if (std::count(b.line->writes.begin(), b.line->writes.end(), "\xFF") == passes)
                return;
            if (++passes == 1) {
                b.fakes.prompts.AnswerOk();
                w.close();
                refusedWhileRunning = w.isVisible() && w.Held(ConsoleRun::InfiniteJ);
            } else {
                b.Click("Command119");
            }
        };
        b.Click("Command61");
        b.fakes.clock.onSleep = nullptr;
        QVERIFY(refusedWhileRunning);
        QCOMPARE(b.fakes.prompts.boxTexts(), std::vector<std::string>{"Must cancel Infinite J first"});
        // Two passes of three writes each. Stop J was clicked in the second rest, right after its
        // FF, and that pass still sends 1F 03 and J before the loop ends.
        QCOMPARE(b.line->writes, (Writes{"\xFF", "\x1F\x02", "J", "\xFF", "\x1F\x03", "J"}));
        QVERIFY(b.Lines().contains("000123.45"));   // each status shown as the poll shows it
        QVERIFY(!w.Held(ConsoleRun::InfiniteJ));
        QCOMPARE(closed.count(), 0);

        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(tst_registerpages)
#include "tst_registerpages.moc"
