// The real serial port against the register simulator on a pseudo-terminal. No event loop runs
// in these tests: counts and writes must work by themselves, as they do during an exchange.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QtTest>

#include <filesystem>

#include "platform/QtSerialPort.h"
#include "sim/PtySim.h"

namespace {

const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// Polls the count as the exchange does, until `n` bytes wait or five seconds pass.
int WaitForCount(QtSerialPort& port, int n)
{
    QElapsedTimer t;
    t.start();
    int count = port.InBufferCount();
    while (count < n && t.elapsed() < 5000) {
        QThread::msleep(1);
        count = port.InBufferCount();
    }
    return count;
}

}  // namespace

class tst_serialport_pty : public QObject {
    Q_OBJECT

private slots:
    void versionRequestThroughTheSwitchModule()
    {
        SimRegister sim;
        PtySim pty(sim, 9600);
        QVERIFY(!pty.DevicePath().empty());
        QtSerialPort port;
        QVERIFY(port.Open(Path(pty.DevicePath()), 9600));
        QCOMPARE(port.InBufferCount(), 0);

        port.Write(kSelect1);
        port.Write("~V");
        QCOMPARE(WaitForCount(port, 17), 17);
        QCOMPARE(port.Input(), std::string("VR-177 051123456|"));
        QCOMPARE(port.InBufferCount(), 0);

        // A frame with data: the rest goes out only after the echo.
        port.Write("~t");
        QCOMPARE(WaitForCount(port, 1), 1);
        QCOMPARE(port.Input(), std::string("t"));
        port.Write("123456");
        QCOMPARE(WaitForCount(port, 1), 1);
        QCOMPARE(port.Input(), std::string("|"));
        port.Write(kRelease);
        port.Close();
        QVERIFY(!port.IsOpen());

        const std::string written = kSelect1 + "~V~t123456" + kRelease;
        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= written.size(); }));
        pty.With([&](SimRegister& s) {
            QCOMPARE(s.Written(), written);
            QCOMPARE(s.store['t'], std::string("123456"));
            QCOMPARE(s.route(), SimRoute::None);
        });
    }

    void everyByteValueCrossesUnchanged()
    {
        SimRegister sim;
        PtySim pty(sim);
        QtSerialPort port;
        QVERIFY(port.Open(Path(pty.DevicePath()), 9600));
        std::string block(600, '\0');
        for (int i = 0; i < 600; ++i)
            block[i] = static_cast<char>(i % 256);
        port.Write(kSelect1 + "~S");
        QCOMPARE(WaitForCount(port, 1), 1);
        QCOMPARE(port.Input(), std::string("S"));
        port.Write(block);
        QCOMPARE(WaitForCount(port, 1), 1);
        QCOMPARE(port.Input(), std::string("|"));
        port.Write("~G");
        QCOMPARE(WaitForCount(port, 602), 602);
        QCOMPARE(port.Input(), "G" + block + "|");
    }

    void nonStandardSpeedOpens()
    {
        SimRegister sim;
        PtySim pty(sim);
        QtSerialPort port;
        QVERIFY(port.Open(Path(pty.DevicePath()), 10000));
        port.Write(kSelect1 + "~V");
        QCOMPARE(WaitForCount(port, 17), 17);
    }

    void missingOrBusyDeviceDoesNotOpen()
    {
        QtSerialPort port;
        QVERIFY(!port.Open(Path("/dev/varnel-no-such-port"), 9600));
        QVERIFY(!port.IsOpen());
        QCOMPARE(port.Fault(), PortFault::NotFound);

        SimRegister sim;
        PtySim pty(sim);
        QtSerialPort first;
        QVERIFY(first.Open(Path(pty.DevicePath()), 9600));
        QVERIFY(!port.Open(Path(pty.DevicePath()), 9600));
        QCOMPARE(port.Fault(), PortFault::Busy);
        first.Close();
        QVERIFY(port.Open(Path(pty.DevicePath()), 9600));
        QCOMPARE(port.Fault(), PortFault::None);
    }

    // Qt reads a device name that is not UTF-8 as another ("\xE9" as U+FFFD): the port refuses it
    // rather than open the device of that other name.
    void deviceNamedInBytesQtCannotHoldIsRefused()
    {
        SimRegister sim;
        PtySim pty(sim);
        QTemporaryDir dir;
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        std::filesystem::create_symlink(pty.DevicePath(), folder + "/tty\xEF\xBF\xBD");
        QtSerialPort port;
        QVERIFY(!port.Open(Path(folder + "/tty\xE9"), 9600));
        QVERIFY(!port.IsOpen());
        QCOMPARE(port.Fault(), PortFault::Other);
        QCOMPARE(port.OpenFaultReason(), std::string("its name is not UTF-8"));
    }

    // A closed pseudo-terminal reports as a pulled adapter does: the port says its device is gone.
    void removedDeviceIsReported()
    {
        SimRegister sim;
        sim.AddFault(SimFaultRule{SimFault::DeviceRemoved, 'V', 1, 5, 0, {}});
        PtySim pty(sim);
        QtSerialPort port;
        QVERIFY(port.Open(Path(pty.DevicePath()), 9600));
        port.Write(kSelect1 + "~V");
        QCOMPARE(WaitForCount(port, 5), 5);
        QElapsedTimer t;
        t.start();
        while (port.Fault() != PortFault::Removed && t.elapsed() < 5000) {
            port.InBufferCount();
            QThread::msleep(1);
        }
        QCOMPARE(port.Fault(), PortFault::Removed);
        QCOMPARE(port.Input(), std::string("VR-17"));
        port.Close();
        QCOMPARE(port.Fault(), PortFault::None);
        // Tests running beside this one may already have been given the freed terminal number.
        if (QFileInfo::exists(QString::fromStdString(pty.DevicePath())))
            return;
        QVERIFY(!port.Open(Path(pty.DevicePath()), 9600));
        QCOMPARE(port.Fault(), PortFault::NotFound);
    }
};

QTEST_GUILESS_MAIN(tst_serialport_pty)
#include "tst_serialport_pty.moc"
