// The register exchange end to end: DoSendCommand over the real serial code, a pseudo-terminal
// and the register simulator, in real time.
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <filesystem>

#include "core/modINI.h"
#include "core/modMain.h"
#include "link/DravinLink.h"
#include "link/FakeLinkHost.h"
#include "link/RegisterReplies.h"
#include "platform/QtPlatform.h"
#include "platform/QtSerialPort.h"
#include "PtyRun.h"
#include "sim/PtySim.h"
#include "support/Fakes.h"

namespace {

const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// The simulator on a pseudo-terminal named by port 1 of the settings, and a link to it.
struct Rig {
    explicit Rig(const std::function<void(SimRegister&)>& configure = {})
    {
        if (configure)
            configure(sim);
        gsIniFileName = gsAppFolder + "link-pty.ini";
        WriteINIString("Ports", "COM1", pty.DevicePath(), gsIniFileName);
    }
    SimRegister sim;
    PtySim pty{sim, 9600};
    QtSerialPort port;
    FakeLinkHost host;
    DravinLink link{port, host};
};

}  // namespace

class tst_link_pty : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    RecordingOutput output;
    QtPump pump;
    QtClock clock;
    std::filesystem::path folder;

private slots:
    void init()
    {
        prompts = FakePrompts{};
        folder = BeginPtyRun("varnel-link-pty-", {&prompts, &pump, &clock, nullptr, nullptr, &output});
    }
    void cleanup() { EndPtyRun(folder); }

    void commandWithVersionCheck()
    {
        Rig rig([](SimRegister& s) { s.softwareVersion = "R-177 "; });
        QVERIFY(!rig.pty.DevicePath().empty());
        auto& [sim, pty, port, host, link] = rig;

        std::string reply;
        QCOMPARE(link.DoSendCommand("SendTotalizer", "t123456", 20, false, reply, "p", 1, 1, true, true), 0);
        QCOMPARE(reply, std::string("t|"));
        QCOMPARE(gRegisterVersion.SoftwareVersion, std::string("R-177 "));
        QVERIFY(!port.IsOpen());
        const std::string written = kSelect1 + "~V~t123456" + kRelease;
        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= written.size(); }));
        pty.With([&](SimRegister& s) { QCOMPARE(s.Written(), written); });
        QVERIFY(prompts.calls.empty());
    }

    void calibrationBlockAfterItsEcho()
    {
        Rig rig;
        auto& [sim, pty, port, host, link] = rig;

        std::string block(600, '\0');
        for (int i = 0; i < 600; ++i)
            block[i] = static_cast<char>((i * 7) % 256);
        std::string reply;
        QCOMPARE(link.DoSendCommand("SendCalibrationData", "S" + block, 80, false, reply, "p", 1, 1, false, true), 0);
        QCOMPARE(reply, std::string("S|"));
        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.store.count('S') > 0; }));
        pty.With([&](SimRegister& s) { QCOMPARE(s.store['S'], block); });
    }

    void silentRegisterEndsWith3AndTheNoReplyBox()
    {
        Rig rig([](SimRegister& s) { s.AddFault(SimFaultRule{SimFault::NoReply, 'u', -1, 0, 0, {}}); });
        auto& [sim, pty, port, host, link] = rig;

        std::string reply;
        QCOMPARE(link.DoSendCommand("GetPrinterType", "u", 5, false, reply, "p", 1, 1, false, true), 3);
        QCOMPARE(prompts.calls.size(), std::size_t(1));
        QCOMPARE(prompts.calls[0].text, NoReplyMessage("GetPrinterType"));
        QVERIFY(!port.IsOpen());
    }

    // The adapter pulled in the middle of a "Z" reply: the exchange ends at once with the device
    // named gone and the port closed; once it is back, the next command opens it afresh.
    void deviceRemovedMidReplyThenBack()
    {
        SimRegister sim;
        sim.AddFault(SimFaultRule{SimFault::DeviceRemoved, 'Z', 1, 0, 0, {}});
        PtySim pty(sim);
        QVERIFY(!pty.DevicePath().empty());
        gsIniFileName = gsAppFolder + "link-pty.ini";
        WriteINIString("Ports", "COM1", pty.DevicePath(), gsIniFileName);
        QtSerialPort port;
        FakeLinkHost host;
        DravinLink link(port, host);

        std::string reply;
        QCOMPARE(link.DoSendCommand("GetAllFromDravin", "Z", 600, false, reply, "p", 1, 1, true, true), 3);
        QCOMPARE(prompts.calls.size(), std::size_t(1));
        const std::string gone = "GetAllFromDravin() Error: THE SERIAL DEVICE " + pty.DevicePath() + " IS GONE";
        QCOMPARE(prompts.calls[0].text.substr(0, gone.size()), gone);
        QVERIFY(!port.IsOpen());
        QVERIFY(!link.PortClaimed());

        QElapsedTimer t;
        t.start();
        bool back = false;
        while (!(back = pty.Reconnect()) && t.elapsed() < 5000)
            QThread::msleep(1);
        QVERIFY(back);
        WriteINIString("Ports", "COM1", pty.DevicePath(), gsIniFileName);
        prompts.calls.clear();
        QCOMPARE(link.DoSendCommand("GetPrinterType", "u", 20, false, reply, "p", 1, 1, true, true), 0);
        QCOMPARE(reply, std::string("u1|"));
        QVERIFY(prompts.calls.empty());
    }
};

QTEST_GUILESS_MAIN(tst_link_pty)
#include "tst_link_pty.moc"
