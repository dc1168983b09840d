// Register action commands end to end: the real serial code, a pseudo-terminal and the register
// simulator, in real time.
#include <QtTest>

#include <filesystem>

#include "core/modINI.h"
#include "link/DravinLink.h"
#include "link/FakeCommandHost.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "platform/QtPlatform.h"
#include "platform/QtSerialPort.h"
#include "PtyRun.h"
#include "sim/PtySim.h"
#include "support/QtTestFakes.h"

namespace {

// Sends fleet time-out, totalizer and hose label commands through RegisterCommands and DravinLink,
// then compares the result code, the logged traffic or the exact bytes that reached the simulator.
// A Rig joins the parts: it writes the pseudo-terminal's path into a settings file as COM1, and
// the link opens the port named there. The prompts and output fakes belong to the test class, so a
// test can inspect them once the command has returned.
const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

QByteArray Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex(' '); }

struct Rig {
    explicit Rig(const Services& services, const std::function<void(SimRegister&)>& configure = {})
        : pump(services.pump, pty),
          ctx(Services{services.prompts, pump, services.clock, services.shell, services.system, services.output,
                       services.app})
    {
        sim.softwareVersion = "R-177 ";
        if (configure)
            configure(sim);
        ctx.app.iniFileName = ctx.app.folder + "actions-pty.ini";
        WriteINIString("Ports", "COM1", pty.DevicePath(), ctx.app.iniFileName);
    }
    // Every byte the PC wrote, once the simulator has seen `expected.size()` of them.
    std::string Written(const std::string& expected)
    {
        // The simulator may still be reading when the command returns, hence the wait. If the wait
        // gives up, whatever has arrived is returned and the caller's comparison shows what is
        // missing.
        pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= expected.size(); });
        std::string w;
        pty.With([&](SimRegister& s) { w = s.Written(); });
        return w;
    }
    // Declaration order is construction order: pty needs sim, pump needs pty, ctx needs pump, and
    // link and commands need the members above them.
    SimRegister sim;
    PtySim pty{sim, 9600};
    LinePump pump;
    QtSerialPort port;
    FakeCommandHost host;
    LinkContext ctx;
    DravinLink link{ctx, port, host, host.Data()};
    RegisterCommands commands{link, host, host.Data()};
};

}  // namespace

class tst_actions_pty : public QObject {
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

    bool Traffic(const std::string& line) const
    {
        for (const auto& l : output.lines)
            if (l.type == 0 && l.text == line)
                return true;
        return false;
    }

private slots:
    void init()
    {
        prompts = FakePrompts{};
        FailQtTestOnUnscriptedPrompts(prompts);
        output = RecordingOutput{};
        folder = BeginPtyRun("varnel-actions-pty-", app);
    }
    void cleanup() { EndPtyRun(folder); }

    // The register checks the fleet time-out's check byte and answers "O|" only to a good one.
    void fleetTimeoutWithItsCheckByte()
    {
        Rig rig(Platform());
        QVERIFY(!rig.pty.DevicePath().empty());
        QCOMPARE(rig.commands.SendFleetTimeout({}, 5, true), 0);
        QVERIFY(Traffic("SendFleetTime::O|"));
        // The explicit length 7 keeps the four zeros; without it the string would end after 05 01.
        const std::string expected =
            kSelect1 + "~V~O" + std::string("\x05\x01\0\0\0\0\xEE", 7) + kRelease;
        QCOMPARE(Hex(rig.Written(expected)), Hex(expected));
        QVERIFY(prompts.calls.empty());
        QVERIFY(!rig.port.IsOpen());
    }

    void totalizerWithThousandsCommas()
    {
        Rig rig(Platform());
        const auto sent = rig.commands.SendTotalizer({.progress = "Sending Totalizer"}, "56,789.5");
        QCOMPARE(sent.code, 0);
        QCOMPARE(sent.record.value_or(""), std::string("56789.5"));
        // The digits travel two to a byte, lowest pair first, counted in tenths: 56789.5 becomes
        // 567895, so 95 78 56, then zeros up to six bytes.
        const std::string expected =
            kSelect1 + "~V~t" + std::string("\x95\x78\x56\0\0\0", 6) + kRelease;
        QCOMPARE(Hex(rig.Written(expected)), Hex(expected));
        QVERIFY(prompts.calls.empty());
    }

    void hoseLabelsToAKivoOnTheLine()
    {
        Rig rig(Platform(), [](SimRegister& s) {
            s.behindSwitchModule = false;
            s.softwareVersion = "K-413 ";
        });
        QCOMPARE(rig.commands.SendHoseSelectionLabels({}, "ab", "tank").code, 0);
        QVERIFY2(prompts.calls.empty(), prompts.calls.empty() ? "" : prompts.calls.back().text.c_str());
        QVERIFY(Traffic("Kivo Label Command Response Valid, Command Complete."));
        // Version and status requests each get their own select and release; the label frame
        // follows with neither, so the simulator must answer unrouted. Each label is upper-cased
        // and padded to six characters: "ab" gives "AB" and four spaces.
        const std::string expected =
            kSelect1 + "~V" + kRelease + kSelect1 + "~J" + kRelease + "~sAB    TANK  ";
        QCOMPARE(Hex(rig.Written(expected)), Hex(expected));
        QVERIFY(!rig.port.IsOpen());
    }
};

QTEST_GUILESS_MAIN(tst_actions_pty)
#include "tst_actions_pty.moc"
