// The console end to end: its real serial port on a pseudo-terminal, the register simulator on
// the far side: a send from the hex box with the reply shown by the receive poll, and a firmware
// load acknowledged character by character.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "core/modINI.h"
#include "core/modMain.h"
#include "devtools/frmMain.h"
#include "platform/QtPlatform.h"
#include "sim/PtySim.h"
#include "support/QtTestFakes.h"

namespace {

// A program folder with its settings file, the fakes, and the real pump and clock the serial
// port needs.
struct PtyBench {
    QTemporaryDir dir;
    FakePlatform fakes;
    QtPump pump;
    QtClock clock;

    PtyBench()
    {
        FailQtTestOnUnscriptedPrompts(fakes.prompts);
        gsAppFolder = dir.path().toStdString() + "/";
        MakeINIFileName(fakes.system);
    }
    // The console with port 1 on the simulator's pseudo-terminal.
    std::unique_ptr<frmMain> Console(const PtySim& pty)
    {
        WriteINIString("Ports", "COM1", pty.DevicePath(), gsIniFileName);
        return std::unique_ptr<frmMain>(
            CreateConsole({fakes.prompts, pump, clock, fakes.shell, fakes.system, fakes.output}));
    }
};

} // namespace

class tst_console_pty : public QObject {
    Q_OBJECT

private slots:
    void versionRequestThroughTheSwitchModule()
    {
        PtyBench b;
        SimRegister sim;
        PtySim pty(sim, 9600);
        QVERIFY(!pty.DevicePath().empty());
        WriteINIString("Main", "COMPort", "0", gsIniFileName);
        WriteINIString("Main", "COMSpeed", "3", gsIniFileName);
        std::unique_ptr<frmMain> console = b.Console(pty);
        QVERIFY(b.fakes.prompts.calls.empty());

        console->findChild<QLineEdit*>("txtToHexSend")->setText("1F 02 7E 56");
        console->findChild<QPushButton*>("cmdSendThisHexText")->click();
        {
            auto reader = console->Port().Claim();
            QVERIFY(reader);
            QCOMPARE(reader->WaitForCount(17, {5000, 5, true}), WaitEnd::Done);
        }
        console->Timer1_Timer();

        QStringList lines;
        auto* list = console->findChild<QListWidget*>("lstRx");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        const int rx = lines.indexOf("RX: 17 bytes;   17 total");
        QVERIFY2(rx > 0, qPrintable(lines.join('\n')));
        QCOMPARE(lines[rx + 3], QString("TXT:   V   R   -   1   7   7       0   5   1   1   2   3   4   5   6   | "));
        QVERIFY(lines.contains("TX: 4 bytes sent"));
        QVERIFY(b.fakes.prompts.calls.empty());

        QVERIFY(pty.WaitUntil([](SimRegister& s) { return s.Written().size() >= 4; }));
        pty.With([](SimRegister& s) {
            QCOMPARE(s.Written(), std::string("\x1F\x02~V"));
            QCOMPARE(s.route(), SimRoute::Register1);
        });
    }

    void firmwareLoadAcknowledgedByTheRegister()
    {
        PtyBench b;
        SimRegister sim;
        sim.behindSwitchModule = false;
        sim.bootLoader = true;
        PtySim pty(sim, 9600);
        QVERIFY(!pty.DevicePath().empty());
        const std::string records = ":020800000102F3:025FF0000102AC";
        const std::string image = gsAppFolder + "dvx.hex";
        std::ofstream(image, std::ios::binary) << ":020800000102F3\r\n:025FF0000102AC\r\n:00000001FF\r\n";
        WriteINIString("Main", "FirmwareFile", image, gsIniFileName);

        std::unique_ptr<frmMain> console = b.Console(pty);
        console->findChild<QPushButton*>("Command6")->click();

        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= records.size() + 2; }));
        pty.With([&](SimRegister& s) {
            QCOMPARE(s.Written(), "u" + records + "|");
            QCOMPARE(s.firmwareLoaded, records);
        });
        auto* list = console->findChild<QListWidget*>("lstRx");
        QCOMPARE(list->item(list->count() - 1)->text(), QString("TX: 1 bytes sent"));
        QVERIFY(b.fakes.prompts.calls.empty());
    }
};

QTEST_MAIN(tst_console_pty)
#include "tst_console_pty.moc"
