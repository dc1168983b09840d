// The console end to end: its real serial port on a pseudo-terminal, the register simulator on
// the far side: a send from the hex box with the reply shown by the receive poll, and a firmware
// load acknowledged character by character.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "core/modINI.h"
#include "core/AppPaths.h"
#include "core/PathFs.h"
#include "devtools/ConsoleProgramFolder.h"
#include "devtools/ScriptSender.h"
#include "devtools/frmMain.h"
#include "platform/QtPlatform.h"
#include "sim/PtySim.h"
#include "support/Press.h"
#include "support/ShortFileName.h"

namespace {

// A program folder with its settings file, the fakes, and the real pump and clock the serial
// port needs.
struct PtyBench : ConsoleProgramFolder {
    QtPump pump;
    QtClock clock;

    // The console with port 1 on the simulator's pseudo-terminal.
    std::unique_ptr<frmMain> Console(const PtySim& pty) { return Console(pty.DevicePath()); }
    std::unique_ptr<frmMain> Console(const std::string& device)
    {
        WriteINIString("Ports", "COM1", device, fakes.app.iniFileName);
        return std::unique_ptr<frmMain>(
            CreateConsole({fakes.prompts, pump, clock, fakes.shell, fakes.system, fakes.output, fakes.app}));
    }
};

// A device on the far side of a pseudo-terminal that talks unasked, as a UART does: paced at
// `bytesPerMs` and never held back, so what the line has no room for is lost.
class Talker {
public:
    Talker() { OpenRawPty(master_, slave_, path_); }
    ~Talker()
    {
        Finish();
        if (slave_ >= 0)
            close(slave_);
        if (master_ >= 0)
            close(master_);
    }
    const std::string& DevicePath() const { return path_; }
    // The bytes it says: a pattern that shows a gap or a repeat.
    static std::string Stream(std::size_t total)
    {
        std::string s;
        for (std::size_t i = 0; i < total; ++i)
            s += char('A' + i % 23);
        return s;
    }
    void Start(std::size_t total, int bytesPerMs)
    {
        thread_ = std::thread([this, total, bytesPerMs] {
            const std::string stream = Stream(total);
            const auto start = std::chrono::steady_clock::now();
            std::size_t offered = 0;
            while (offered < total) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start).count();
                const std::size_t due = std::min(total, std::size_t(ms) * std::size_t(bytesPerMs));
                const ssize_t n = write(master_, stream.data() + offered, due - offered);
                lost_ += (due - offered) - std::size_t(std::max<ssize_t>(n, 0));
                offered = due;
            }
        });
    }
    // Waits until it has said everything; the bytes that found no room.
    std::size_t Finish()
    {
        if (thread_.joinable())
            thread_.join();
        return lost_;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<std::size_t> lost_{0};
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
        WriteINIString("Main", "COMPort", "0", b.fakes.app.iniFileName);
        WriteINIString("Main", "COMSpeed", "3", b.fakes.app.iniFileName);
        std::unique_ptr<frmMain> console = b.Console(pty);
        QVERIFY(b.fakes.prompts.calls.empty());

        console->findChild<QLineEdit*>("txtToHexSend")->setText("1F 02 7E 56");
        Press(console->findChild<QPushButton*>("cmdSendThisHexText"));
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

    // A port number mapped to a regular file: the box gives the system's reason, not only "Unable to open".
    void portOnARegularFileSaysWhyItWillNotOpen()
    {
        PtyBench b;
        const Path path = b.fakes.app.folder + "not-a-port";
        std::ofstream(path.Fs()) << "text";
        const ShortFileName shortName(path);
        const std::string file = shortName.name();
        b.fakes.prompts.AnswerOk();
        std::unique_ptr<frmMain> console = b.Console(file);
        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(1));
        const std::string text = b.fakes.prompts.calls.front().text;
        QVERIFY2(text.find("Unable to open " + file + ": " + std::strerror(ENOTTY)) != std::string::npos, text.c_str());
    }

    // 30 KB at 160000 bit/s, half again what the line holds unread, all of it while the console
    // pauses: every byte is taken during the pause, whether the receive poll shows it or a test
    // that holds the port reads it afterwards.
    void deviceTalkingDuringAPauseLosesNothing()
    {
        constexpr std::size_t kTotal = 30000;
        constexpr int kBytesPerMs = 16;
        PtyBench b;
        Talker device;
        QVERIFY(!device.DevicePath().empty());
        WriteINIString("Main", "COMPort", "0", b.fakes.app.iniFileName);
        std::unique_ptr<frmMain> console = b.Console(device.DevicePath());
        auto* list = console->findChild<QListWidget*>("lstRx");
        std::size_t shown = 0;
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            for (int i = first; i <= last; ++i)
                if (const QString text = list->item(i)->text(); text.startsWith("RX: "))
                    shown += text.section(' ', 1, 1).toUInt();
        });

        // A send-only sequence: the receive poll's reading shows everything.
        device.Start(kTotal, kBytesPerMs);
        SendScript(*console, ConsoleScript().Send("go").Pause(2000));
        QCOMPARE(device.Finish(), std::size_t(0));
        for (int i = 0; i < 100 && shown < kTotal; ++i) {
            QThread::msleep(10);
            console->Timer1_Timer();
        }
        QCOMPARE(shown, kTotal);

        // A test holding the port: the bytes wait for its read.
        {
            auto reader = console->Port().Claim();
            QVERIFY(reader);
            device.Start(kTotal, kBytesPerMs);
            QVERIFY(console->Port().Pause(2000));
            QCOMPARE(device.Finish(), std::size_t(0));
            const Reply reply = reader->ReadCount(kTotal, {2000, 5, true});
            QCOMPARE(reply.text.size(), kTotal);
            QVERIFY(reply.text == Talker::Stream(kTotal));
        }
        QCOMPARE(shown, kTotal);
        QVERIFY(b.fakes.prompts.calls.empty());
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
        const Path image = b.fakes.app.folder + "dvx.hex";
        std::ofstream(image.Fs(), std::ios::binary) << ":020800000102F3\r\n:025FF0000102AC\r\n:00000001FF\r\n";
        WriteINIString("Main", "FirmwareFile", image.Bytes(), b.fakes.app.iniFileName);

        std::unique_ptr<frmMain> console = b.Console(pty);
        Press(console->findChild<QPushButton*>("Command6"));

        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= records.size() + 2; }));
        pty.With([&](SimRegister& s) {
            QCOMPARE(s.Written(), "u" + records + "|");
            QCOMPARE(s.firmwareLoaded, records);
        });
        auto* list = console->findChild<QListWidget*>("lstRx");
        QCOMPARE(list->item(list->count() - 2)->text(), QString("TX: 1 bytes sent"));
        QCOMPARE(list->item(list->count() - 1)->text(), QString("The new program was successfully loaded."));
        QVERIFY(b.fakes.prompts.calls.empty());
    }
};

QTEST_MAIN(tst_console_pty)
#include "tst_console_pty.moc"
