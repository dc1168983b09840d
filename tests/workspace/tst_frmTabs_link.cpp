// The main window talking to a register: its get-all, send-all and send buttons over the
// simulator, on the in-memory port with virtual time and once over a pseudo-terminal.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <optional>

#include "core/VarnelData.h"
#include "core/modINI.h"
#include "link/RegisterReplies.h"
#include "link/SectionCommands.h"
#include "link/test_sections_fixture.h"
#include "platform/QtPlatform.h"
#include "sim/MemoryPort.h"
#include "sim/PtySim.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"
#include "support/Press.h"

using namespace sections;

namespace {

// In the pseudo-terminal test these two bytes come before the first frame and kRelease is the last
// byte of the exchange. The simulator's frames() leaves both out, so only a check on the raw
// written bytes can see them.
const std::string kSelect1("\x1F\x02", 2);
const std::string kRelease("\xFF", 1);

// Register 1 chosen.
void PrepareSettings(const WorkspaceEnv& env) { env.setIni("TabsLastXRMPort", "0"); }

// The window, loaded, over the in-memory port to a simulated register.
struct LinkedWindow {
    // Declaration order matters here: members are destroyed in reverse, so the window and the port
    // it owns go first, while the simulator and the environment's clock that the port was built
    // with still exist.
    WorkspaceEnv env;
    SimRegister sim;
    // Not owned: the window holds the port, so this pointer is good only as long as w keeps the
    // window alive.
    MemoryPort* port = nullptr;
    std::unique_ptr<frmTabs> w;

    // Type "1" puts both ends in 3400 mode, the window through its setting and the simulator
    // through mode3400. The two must agree, or the window would talk one way to a register that
    // answers the other.
    explicit LinkedWindow(const char* dravinType = "0")
    {
        PrepareSettings(env);
        // Written before the window is constructed, so that the setting is in place when the
        // window loads.
        env.setIni("TabsDravinType", dravinType);
        sim.mode3400 = std::string(dravinType) == "1";
        auto p = std::make_unique<MemoryPort>(sim, env.fakes.clock);
        // Taken before the move, because p is null once the window has received it.
        port = p.get();
        w = std::make_unique<frmTabs>(env.fakes.services, std::move(p));
        w->show();
    }
    void Click(const char* button) { Press(Ctl<QPushButton>(*w, button)); }
    std::string Letters() const { return FrameLetters(sim); }
    // Counts matches of a piece of text anywhere in the log, not whole lines. The search resumes
    // one character after each hit, so overlapping matches count too: "aa" is found twice in
    // "aaa".
    int LogCount(const std::string& line) const
    {
        const std::string log = env.logText();
        int n = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
};

// Turns raw bytes into spaced hex, such as "1f 02", so that a failed QCOMPARE prints control bytes
// legibly.
QByteArray Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex(' '); }

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name, which then runs once per row with a new LinkedWindow.
class TestFrmTabsLink : public QObject {
    Q_OBJECT
private slots:
    void sendAllSendsEverySection();
    void getAllFillsTheListsFromTheRegister();
    void eachButtonSendsItsSections_data();
    void eachButtonSendsItsSections();
    void labelsButtonOf3400SendsTheLabelsAlone();
    void pressThroughTheAccessibilityInterfaceReturnsAtOnce();
    void buttonWhileBusySendsNothing_data();
    void buttonWhileBusySendsNothing();
    void closingClosesAnOpenPort();
    void sendButtonOverAPseudoTerminal();
    void hoseLabelsButtonShowsTheLabelsAsSent();
    void totalizerButtonSendsTheBoxAndShowsItBack();
    void productLabelsButtonOf3400GetsTheLabels();
};

void TestFrmTabsLink::sendAllSendsEverySection()
{
    LinkedWindow t;
    FillFixture(t.w->Data());
    // Start away from the first tab, so that finding index 0 at the end proves the command moved
    // there itself.
    Ctl<QTabWidget>(*t.w, "ssTabs")->setCurrentIndex(5);
    // Answers are given in the order the boxes appear, so swapping these two would answer the
    // wrong question.
    t.env.fakes.prompts.answers = {vbOK, vbYes};   // the calibration warning, then overwrite: Yes

    t.Click("cmdSendDravin");

    // Eight sections go out in a fixed order, L b c M H B a F, with a version request before L, b,
    // c and H only. M, B, a and F follow the section before them directly.
    QCOMPARE(t.Letters(), std::string("VLVbVcMVHBaF"));
    const VarnelData& d = t.w->Data();
    const std::vector<std::string> expected = {ProductLabelsCommand(d), ExtraLineFlagsCommand(d),
                                               ExtraLinesCommand(d),    PricingCommand(d),
                                               TicketHeaderCommand(d, 5), TicketFooterCommand(d, 5),
                                               TicketConfigurationCommand(d), FeesAndLabelsCommand(d)};
    std::vector<std::string> frames;
    // Version requests are dropped so that the remaining frames line up one to one with the
    // expected commands, whole text included and not just the letter.
    for (const auto& f : t.sim.frames())
        if (f != "V")
            frames.push_back(f);
    QVERIFY(frames == expected);
    // What the register keeps is the operator's set.
    QCOMPARE(t.sim.store['L'].substr(0, 25), Pad("DIESEL #2", 25));
    // Amounts travel as digits without a decimal point: the leading 001250 is the fee that the
    // get-all test sees listed as 0012.50.
    QCOMPARE(t.sim.store['F'].substr(0, 12), std::string("001250010000"));

    // Exactly the two boxes answered above; a further one would mean an unplanned question to the
    // operator.
    QCOMPARE(t.env.fakes.prompts.calls.size(), std::size_t(2));
    QCOMPARE(Ctl<QTabWidget>(*t.w, "ssTabs")->currentIndex(), 0);
    QVERIFY(!t.w->GetWorking());
    QVERIFY(Ctl<QWidget>(*t.w, "cboRegister")->isEnabled());
    QVERIFY(!t.port->IsOpen());
}

void TestFrmTabsLink::getAllFillsTheListsFromTheRegister()
{
    LinkedWindow t;
    VarnelData src;
    FillFixture(src);
    // The store is keyed by section letter and holds the text after it, so each command built from
    // the fixture loses its first character here.
    t.sim.store['M'] = PricingCommand(src).substr(1);
    t.sim.store['F'] = FeesAndLabelsCommand(src).substr(1);
    t.sim.store['L'] = ProductLabelsCommand(src).substr(1);
    t.sim.store['H'] = TicketHeaderCommand(src, 5).substr(1);
    t.sim.store['B'] = TicketFooterCommand(src, 5).substr(1);
    t.sim.store['a'] = TicketConfigurationCommand(src).substr(1);
    t.sim.store['b'] = ExtraLineFlagsCommand(src).substr(1);
    t.sim.store['c'] = ExtraLinesCommand(src).substr(1);
    // Must hold before the click: unsaved changes would bring up another box, and the check for
    // mbModified at the end would prove nothing.
    QVERIFY(!t.w->mbModified);
    t.env.fakes.prompts.AnswerOk();   // the calibration warning

    t.Click("cmdGetDravin");

    // One version request and a single Z bring in every section, unlike sending, which takes a
    // frame per section.
    QCOMPARE(t.Letters(), std::string("VZ"));
    // Nothing unsaved, so the only box is the calibration warning.
    QCOMPARE(t.env.fakes.prompts.calls.size(), std::size_t(1));
    const VarnelData& d = t.w->Data();
    auto* labels = Ctl<QListWidget>(*t.w, "lstProductLabels");
    QCOMPARE(labels->count(), 99);
    QCOMPARE(labels->item(0)->text(), QString::fromStdString("01: " + Pad("DIESEL #2", 25)));
    // Entries are indexed from zero but numbered from one, so index 6 carries the prefix "07: ".
    QCOMPARE(d.lstProductLabels.entry(6), "07: " + Pad("HEATING OIL", 25));
    QCOMPARE(d.lstMoneyAmounts.entry(0), "01: " + kPricedMoney);
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstPricing")->item(0)->text(),
             QString::fromStdString("01: " + Pad("DIESEL #2", 25) + " Price = $ 01.2345"));
    // The cast is needed because QCOMPARE wants both sides to have the same type.
    QCOMPARE(d.ExtraLineStart[7], std::int16_t(12));
    QCOMPARE(d.ExtraLineCount[7], std::int16_t(3));
    QCOMPARE(d.lstExtraLines.entry(11), "012: " + Pad("TAX EXEMPT", 25));
    auto* header = Ctl<QListWidget>(*t.w, "lstHeader");
    QCOMPARE(header->item(0)->text(), QString::fromStdString("01: " + Pad("ACME FUEL CO", 25)));
    QCOMPARE(header->item(0)->checkState(), Qt::Checked);
    QCOMPARE(header->item(1)->checkState(), Qt::Unchecked);   // not printed: sent without its text
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstTicketLines")->item(11)->checkState(), Qt::Checked);    // line 12
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstTicketLines")->item(10)->checkState(), Qt::Unchecked);  // line 11
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstFeeAmounts")->item(0)->text(), QString("01: 0012.50"));
    QCOMPARE(d.lstFeeLabels.entry(8), "09: " + Pad("AFTER HOURS", 15));

    // Data fetched from the register counts as unsaved until the operator stores it.
    QVERIFY(t.w->mbModified);
    QVERIFY(!t.w->GetWorking());
    QCOMPARE(Ctl<QTabWidget>(*t.w, "ssTabs")->currentIndex(), 0);
}

// Each tab's button reaches the register with its own sections (after the version requests).
void TestFrmTabsLink::eachButtonSendsItsSections_data()
{
    // The letters column is the complete traffic of one click. Pricing and ticket configuration
    // ask for the version here, though in send-all they go out without a request of their own.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("letters");
    QTest::newRow("labels and descriptions") << "cmdSendProductLabels" << "VLVbVc";
    QTest::newRow("pricing") << "cmdSendProductPricing" << "VM";
    QTest::newRow("header and footer") << "cmdSendHeader" << "VVHB";
    QTest::newRow("ticket configuration") << "cmdSendLines" << "Va";
    QTest::newRow("special charges") << "cmdSendFees" << "VF";
    QTest::newRow("calibration") << "cmdSendCal" << "VS";
    QTest::newRow("tax setup") << "cmdSendTaxLabels" << "Vh";
    QTest::newRow("get calibration") << "cmdGetCal" << "VG";
}

void TestFrmTabsLink::eachButtonSendsItsSections()
{
    QFETCH(QString, button);
    QFETCH(QString, letters);
    LinkedWindow t;
    // The temporary byte array lives until the end of this statement, which keeps the pointer
    // valid for the whole click.
    t.Click(button.toLatin1().constData());
    QCOMPARE(QString::fromStdString(t.Letters()), letters);
    QVERIFY(!t.w->GetWorking());
    // A single tab's button asks nothing, unlike send-all with its two boxes.
    QVERIFY(t.env.fakes.prompts.calls.empty());
}

void TestFrmTabsLink::labelsButtonOf3400SendsTheLabelsAlone()
{
    LinkedWindow t("1");
    QVERIFY(t.w->Context().b3400Mode);
    t.Click("cmdSendProductLabels");
    // In 3400 mode there is no version request, and the b and c sections that the same button
    // otherwise sends are left out.
    QCOMPARE(t.Letters(), std::string("L"));
    QVERIFY(t.sim.frames() == std::vector<std::string>{ProductLabelsCommand(t.w->Data())});
    QVERIFY(!t.w->GetWorking());
}

void TestFrmTabsLink::pressThroughTheAccessibilityInterfaceReturnsAtOnce()
{
    LinkedWindow t;
    auto* send = Ctl<QPushButton>(*t.w, "cmdSendFees");
    // What the register had heard when the press was over (this slot runs after the wiring's).
    std::optional<std::size_t> heardWhenPressed;
    // Slots run in the order they were connected, so this one reads the frame count after the
    // window's own handler has returned. An empty optional would mean the click never arrived,
    // which a plain zero could not tell apart.
    QObject::connect(send, &QAbstractButton::clicked, t.w.get(), [&] { heardWhenPressed = t.sim.frames().size(); });
    PressByScreenReader(send);
    // Zero frames at this point shows that the handler only scheduled the send; the traffic starts
    // once the event loop runs below.
    QCOMPARE(heardWhenPressed, std::optional<std::size_t>(0));
    LetLoopRun();
    QVERIFY(!t.sim.frames().empty());
    QVERIFY(!t.w->GetWorking());
}

void TestFrmTabsLink::buttonWhileBusySendsNothing_data()
{
    QTest::addColumn<QString>("button");
    for (const char* b : {"cmdSendDravin", "cmdGetDravin", "cmdGetCal", "cmdSendProductLabels", "cmdSendProductPricing",
                          "cmdSendHeader", "cmdSendLines", "cmdSendFees", "cmdSendCal", "cmdSendTaxLabels"})
        QTest::newRow(b) << b;
}

void TestFrmTabsLink::buttonWhileBusySendsNothing()
{
    QFETCH(QString, button);
    LinkedWindow t;
    // Stands in for another command in progress, since no exchange is really under way.
    t.w->SetWorking();
    t.Click(button.toLatin1().constData());
    QVERIFY(t.sim.Written().empty());
    // The refusal comes before the port is touched: it is not even opened.
    QVERIFY(t.port->opens.empty());
    QVERIFY(t.env.fakes.prompts.calls.empty());
    QVERIFY(t.w->GetWorking());   // another command's flag stays
    // This button runs three senders in turn, and each finds the busy flag and logs its own
    // refusal, so one click leaves three different lines, once each.
    if (button == "cmdSendProductLabels") {
        for (const char* sender : {"SendProductLabels", "SendProductExtraLineFlags", "SendProductExtraLines"})
            QCOMPARE(t.LogCount(std::string("System busy in ") + sender + "()"), 1);
    }
}

void TestFrmTabsLink::totalizerButtonSendsTheBoxAndShowsItBack()
{
    LinkedWindow t;
    auto* box = Ctl<QLineEdit>(*t.w, "txtTotalizerNet");
    // The thousands separator is there to be dropped: "1,234.5" comes back in the box as "1234.5".
    box->setText("1,234.5");
    t.Click("cmdSendTotalizers");
    QCOMPARE(t.Letters(), std::string("Vt"));
    QCOMPARE(t.sim.frames().back().substr(0, 1), std::string("t"));
    QCOMPARE(box->text(), QString("1234.5"));
    QVERIFY(t.env.fakes.prompts.calls.empty());
    QVERIFY(!t.w->GetWorking());
}

void TestFrmTabsLink::hoseLabelsButtonShowsTheLabelsAsSent()
{
    LinkedWindow t;
    // The simulated register is set up before the click, so the command meets this version and
    // wiring from its first request.
    t.sim.behindSwitchModule = false;
    t.sim.softwareVersion = "K-413 ";
    auto* stage1 = Ctl<QLineEdit>(*t.w, "txtKivoStage1Label");
    auto* stage2 = Ctl<QLineEdit>(*t.w, "txtKivoStage2Label");
    stage1->setText("ab");
    stage2->setText("tank");
    t.Click("cmdSendKivoStageLabels");
    // Each label is upper-cased and padded to six characters, then the two are joined: "ab" gives
    // "AB" and four spaces, "tank" gives "TANK" and two, twelve in all. The boxes then show the
    // padded text, not what was typed.
    QCOMPARE(t.sim.store['s'], std::string("AB    TANK  "));
    QCOMPARE(stage1->text(), QString("AB    "));
    QCOMPARE(stage2->text(), QString("TANK  "));
    QVERIFY(t.env.fakes.prompts.calls.empty());
    QVERIFY(!t.w->GetWorking());
}

void TestFrmTabsLink::productLabelsButtonOf3400GetsTheLabels()
{
    LinkedWindow t("1");
    t.Click("cmdGetLabels_3400");
    QCOMPARE(t.Letters(), std::string("p"));
    QCOMPARE(t.w->Data().lstProductLabels.count(), 99);
    QVERIFY(t.env.fakes.prompts.calls.empty());
    QVERIFY(!t.w->GetWorking());
}

void TestFrmTabsLink::closingClosesAnOpenPort()
{
    LinkedWindow t;
    QVERIFY(t.port->Open(Path("/dev/ttyS0"), 9600));
    // Closing leaves the window object alive in t.w, so the port can still be asked for its state
    // on the next line.
    QVERIFY(t.w->close());
    QVERIFY(!t.port->IsOpen());
}

// The real serial code: port 1 is the pseudo-terminal by its key in section "Ports".
void TestFrmTabsLink::sendButtonOverAPseudoTerminal()
{
    WorkspaceEnv env;
    QtPump pump;
    QtClock clock;
    // Only the pump and clock are real, because bytes through a pseudo-terminal take real time;
    // prompts, shell, system and output stay fakes.
    const Services real{env.fakes.prompts, pump, clock, env.fakes.shell, env.fakes.system, env.fakes.output, env.fakes.app};

    SimRegister sim;
    PtySim pty(sim, 9600);
    QVERIFY(!pty.DevicePath().empty());
    // The device path exists only once the pseudo-terminal is open, and the key must be written
    // before the window is built.
    WriteINIString("Ports", "COM1", pty.DevicePath(), env.fakes.app.iniFileName);
    PrepareSettings(env);
    // No port is passed in, so the window uses its own serial port.
    frmTabs w(real);
    w.show();
    FillFixture(w.Data());

    Press(Ctl<QPushButton>(w, "cmdSendFees"));

    const std::string fees = FeesAndLabelsCommand(w.Data());
    // A tilde opens each frame, and the select and release bytes wrap the whole exchange once, not
    // each frame.
    const std::string expected = kSelect1 + "~V~" + fees + kRelease;
    // The bytes arrive some time after the click, so wait for the expected length. Waiting on
    // length and not content lets a wrong byte show up in the hex comparison below.
    QVERIFY(pty.WaitUntil([&](SimRegister& s) { return s.Written().size() >= expected.size(); }));
    std::string written;
    std::vector<std::string> frames;
    // Copied out here and compared afterwards, because a failing Qt Test macro returns from the
    // function it stands in and would leave only this lambda.
    pty.With([&](SimRegister& s) {
        written = s.Written();
        frames = s.frames();
    });
    QCOMPARE(Hex(written), Hex(expected));
    QVERIFY(frames == (std::vector<std::string>{"V", fees}));
    QVERIFY(env.fakes.prompts.calls.empty());
    QVERIFY(!w.GetWorking());
}

// Supplies main() with an application object for the widgets. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFrmTabsLink)
#include "tst_frmTabs_link.moc"
