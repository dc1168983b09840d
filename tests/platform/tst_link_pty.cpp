// The register exchange end to end: DoSendCommand over the real serial code, a pseudo-terminal
// and the register simulator, in real time.
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/modINI.h"
#include "core/PathFs.h"
#include "link/DravinLink.h"
#include "link/FakeLinkHost.h"
#include "link/RegisterReplies.h"
#include "platform/QtPlatform.h"
#include "platform/QtSerialPort.h"
#include "PtyRun.h"
#include "sim/PtySim.h"
#include "support/QtTestFakes.h"
#include "support/ShortFileName.h"

namespace {

// Runs DoSendCommand against a simulated register and checks its return code, the reply text, the
// message boxes and whether the port is closed again. The link finds its port through COM1 in the
// settings file, which the Rig points at the pseudo-terminal; two tests rewrite that entry to send
// the link elsewhere. Codes seen here are 0 for a completed exchange, 3 for a register that is
// silent or gone, and 5 for a port that will not open.
const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// The simulator on a pseudo-terminal named by port 1 of the settings, and a link to it.
struct Rig {
    explicit Rig(const Services& services, const std::function<void(SimRegister&)>& configure = {}) : ctx(services)
    {
        if (configure)
            configure(sim);
        ctx.app.iniFileName = ctx.app.folder + "link-pty.ini";
        WriteINIString("Ports", "COM1", pty.DevicePath(), ctx.app.iniFileName);
    }
    // The tests unpack a Rig by structured binding, which goes by position: adding or moving a
    // member here means changing each of those lists. The order also lets pty take sim, and link
    // take ctx, port and host, already built.
    SimRegister sim;
    PtySim pty{sim, 9600};
    QtSerialPort port;
    FakeLinkHost host;
    LinkContext ctx;
    DravinLink link{ctx, port, host, host.data};
};

}  // namespace

class tst_link_pty : public QObject {
    Q_OBJECT

    FakePrompts prompts;
    RecordingOutput output;
    QtPump pump;
    QtClock clock;
    FakeShell shell;
    FakeSystem system;
    std::filesystem::path folder;
    AppContext app;

    Services Platform() { return {prompts, pump, clock, shell, system, output, app}; }

private slots:
    void init()
    {
        prompts = FakePrompts{};
        FailQtTestOnUnscriptedPrompts(prompts);
        folder = BeginPtyRun("varnel-link-pty-", app);
    }
    void cleanup() { EndPtyRun(folder); }

    void commandWithVersionCheck()
    {
        Rig rig(Platform(), [](SimRegister& s) { s.softwareVersion = "R-177 "; });
        QVERIFY(!rig.pty.DevicePath().empty());
        auto& [sim, pty, port, host, ctx, link] = rig;

        std::string reply;
        QCOMPARE(link.DoSendCommand({.progress = "p", .name = "SendTotalizer", .command = "t123456", .tenths = 20}, reply), 0);
        QCOMPARE(reply, std::string("t|"));
        QCOMPARE(ctx.registerVersion.SoftwareVersion, std::string("R-177 "));
        QVERIFY(!port.IsOpen());
        const std::string written = kSelect1 + "~V~t123456" + kRelease;
        // The command can return before the simulator has read the final release byte, so the
        // comparison waits for the full length.
        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= written.size(); }));
        // A failing QCOMPARE returns only from the lambda, but the test is still marked as failed.
        pty.With([&](SimRegister& s) { QCOMPARE(s.Written(), written); });
        QVERIFY(prompts.calls.empty());
    }

    void calibrationBlockAfterItsEcho()
    {
        Rig rig(Platform());
        auto& [sim, pty, port, host, ctx, link] = rig;

        std::string block(600, '\0');
        // Since 7 and 256 share no factor, the first 256 bytes take every value once, control
        // bytes included. At i = 73, 511 % 256 is 255, the same byte as kRelease, and it must
        // arrive as plain data.
        for (int i = 0; i < 600; ++i)
            block[i] = static_cast<char>((i * 7) % 256);
        std::string reply;
        QCOMPARE(link.DoSendCommand(
                     {.checkVersion = false, .progress = "p", .name = "SendCalibrationData", .command = "S" + block, .tenths = 80},
                     reply),
                 0);
        QCOMPARE(reply, std::string("S|"));
        // count() leaves the store as it is, whereas store['S'] would add an empty entry and make
        // the block look received.
        QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.store.count('S') > 0; }));
        pty.With([&](SimRegister& s) { QCOMPARE(s.store['S'], block); });
    }

    // This program has no GUI application: the pointer calls keep their state without a screen.
    void busyPointerWithoutAGuiApplication()
    {
        QVERIFY(!pump.IsBusyPointer());
        pump.ShowBusyPointer();
        QVERIFY(pump.IsBusyPointer());
        // The pump is shared by all tests of this class, so a pointer left busy here would carry
        // over into the next one.
        pump.RestorePointer();
        QVERIFY(!pump.IsBusyPointer());
    }

    void silentRegisterEndsWith3AndTheNoReplyBox()
    {
        // The count of -1 keeps the fault in force however often "u" is sent; a positive count is
        // used up.
        Rig rig(Platform(), [](SimRegister& s) { s.AddFault(SimFaultRule{SimFault::NoReply, 'u', -1, 0, 0, {}}); });
        auto& [sim, pty, port, host, ctx, link] = rig;

        std::string reply;
        prompts.AnswerOk();
        QCOMPARE(link.DoSendCommand({.checkVersion = false, .progress = "p", .name = "GetPrinterType", .command = "u", .tenths = 5}, reply),
                 3);
        QCOMPARE(prompts.calls.size(), std::size_t(1));
        // The expected text is built by NoReplyMessage itself, so this pins the command, port
        // number and device that the box names, not its wording.
        QCOMPARE(prompts.calls[0].text, LogText(NoReplyMessage("GetPrinterType", 1, Path(pty.DevicePath()))));
        QVERIFY(!port.IsOpen());
    }

    // A port mapped to something that is not a terminal: the box gives the system's reason.
    void portOnARegularFileSaysWhyItWillNotOpen()
    {
        Rig rig(Platform());
        auto& [sim, pty, port, host, ctx, link] = rig;
        const Path path = app.folder + "not-a-port";
        std::ofstream(path.Fs()) << "text";
        const ShortFileName shortName(path);
        const std::string file = shortName.name();
        WriteINIString("Ports", "COM1", file, app.iniFileName);

        std::string reply;
        prompts.AnswerOk();
        QCOMPARE(link.DoSendCommand({.checkVersion = false, .progress = "p", .name = "GetPrinterType", .command = "u", .tenths = 5}, reply),
                 5);
        // A regular file is not a terminal, so terminal calls on it fail with ENOTTY, whose text
        // ends the message. Comparing the whole list also proves that just one box appeared.
        QCOMPARE(prompts.boxTexts(),
                 std::vector<std::string>{"frmTabs::SetPort() Error Initializing COM Port\r\nPort=1, Speed=9600\r\n\r\n"
                                          "Error #8002: Unable to open " + file + ": " + std::strerror(ENOTTY)});
        QVERIFY(!port.IsOpen());
    }

    // The adapter pulled in the middle of a "Z" reply: the exchange ends at once with the device
    // named gone and the port closed; once it is back, the next command opens it afresh.
    void deviceRemovedMidReplyThenBack()
    {
        // With a count of 1 the fault is spent on the first "Z", so the later command meets a
        // working register.
        Rig rig(Platform(), [](SimRegister& s) { s.AddFault(SimFaultRule{SimFault::DeviceRemoved, 'Z', 1, 0, 0, {}}); });
        QVERIFY(!rig.pty.DevicePath().empty());
        auto& [sim, pty, port, host, ctx, link] = rig;

        std::string reply;
        prompts.AnswerOk();
        QCOMPARE(link.DoSendCommand({.progress = "p", .name = "GetAllFromDravin", .command = "Z", .tenths = 600}, reply),
                 3);
        QCOMPARE(prompts.calls.size(), std::size_t(1));
        const std::string gone = "GetAllFromDravin() Error: THE SERIAL DEVICE " + pty.DevicePath() + " IS GONE";
        QCOMPARE(prompts.calls[0].text.substr(0, gone.size()), gone);
        QVERIFY(!port.IsOpen());
        QVERIFY(!link.PortClaimed());

        QElapsedTimer t;
        t.start();
        bool back = false;
        // Reconnect may fail at first, so it is retried every millisecond for up to five seconds;
        // back keeps the last result for the check below.
        while (!(back = pty.Reconnect()) && t.elapsed() < 5000)
            QThread::msleep(1);
        QVERIFY(back);
        // The pseudo-terminal may come back under another path, so the settings must name the
        // current one before the next command.
        WriteINIString("Ports", "COM1", pty.DevicePath(), app.iniFileName);
        prompts.calls.clear();
        QCOMPARE(link.DoSendCommand({.progress = "p", .name = "GetPrinterType", .command = "u", .tenths = 20}, reply), 0);
        QCOMPARE(reply, std::string("u1|"));
        QVERIFY(prompts.calls.empty());
    }
};

QTEST_GUILESS_MAIN(tst_link_pty)
#include "tst_link_pty.moc"
