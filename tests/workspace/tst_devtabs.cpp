// The "Debug" and developer tabs in the main window: each button sends its command to the
// simulated register on the in-memory port; "Show Varnel v 1.0" hands the line to the console
// and takes it back; the money test's timer.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "core/modINI.h"
#include "devtools/ScriptedPort.h"
#include "devtools/frmMain.h"
#include "link/test_sections_fixture.h"
#include "sim/MemoryPort.h"
#include "sim/SimHostModeRows.h"
#include "support/ButtonsInView.h"
#include "workspace/DevTools.h"
#include "workspace/OstrelTab.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"
#include "support/Press.h"

namespace {

using Frames = std::vector<std::string>;

// The window in developer mode, loaded, over the in-memory port to a simulated register that
// knows the developer tabs' commands.
struct DevWindow {
    WorkspaceEnv env;
    SimRegister sim;
    // Needs the register above it, since its initializer adds the host-mode commands to it.
    std::shared_ptr<SimPulser> pulser = AddHostModeRows(sim);
    // Only observes the port; the window owns it.
    MemoryPort* port = nullptr;
    std::unique_ptr<frmTabs> w;

    explicit DevWindow(const std::string& version = "")
    {
        // Settings and developer mode must be in place before the window is constructed, because
        // the developer buttons are made only in that mode.
        env.setIni("TabsLastXRMPort", "0");
        env.setIni("TabsDravinType", "0");
        env.fakes.app.developer = true;
        if (!version.empty())
            sim.softwareVersion = version;
        auto p = std::make_unique<MemoryPort>(sim, env.fakes.clock);
        // The address is taken before ownership moves into the window; afterwards p is empty.
        port = p.get();
        w = std::make_unique<frmTabs>(env.fakes.services, std::move(p));
        // Ticket text files go into the test's own folder instead of the user's documents.
        w->Dev().ticketText.documentsFolder = env.path("Documents");
        w->show();
        // The developer works on the developer tab.
        w->ShowTab(Tab::Ostrel);
    }
    void Click(const char* button) { Press(Ctl<QPushButton>(*w, button)); }
    // What went out from the first byte on: every frame the register took in, and the raw bytes.
    Frames FramesSent() const { return sim.frames(); }
};

// Bytes as two hex digits separated by spaces, so 0x1F 0x01 reads "1f 01" in a failure message.
std::string Hex(const std::string& bytes) { return QByteArray::fromStdString(bytes).toHex(' ').toStdString(); }

// A row: the buttons clicked, the operator's answers, and the frames the register receives
// (each expected frame is the start of the one sent: letter and the arguments that matter).
struct Row {
    std::vector<const char*> clicks;
    Frames frames;
    std::deque<int> answers = {};
    std::deque<FakePrompts::Input> inputs = {};
    std::string version = {};
};

} // namespace

// Lets a Row travel in a test data column. The macro has to stand outside the namespace and after
// the complete type.
Q_DECLARE_METATYPE(Row)

class TestDevTabs : public QObject {
    Q_OBJECT
private slots:
    void eachButtonSendsItsCommand_data();
    void eachButtonSendsItsCommand();
    void rawSwitchModuleButtons_data();
    void rawSwitchModuleButtons();
    void escapeOnAClosedPortWritesNothing();
    void ticketTextButtonsOpenTheFileOnlyFromTheDebugTab();
    void testDataFillersFillTheListsAndMarkModified();
    void buttonWhileBusySendsNothing();
    void clearEmptiesOnlyTheDebugList();
    void consoleTakesThePortAndGivesItBack();
    void moneyTestRunsOnItsTimer();
    void tabShowsAllItsButtons();
    void noDeveloperButtonsOutsideDeveloperMode();
};

void TestDevTabs::eachButtonSendsItsCommand_data()
{
    QTest::addColumn<Row>("row");
    // The row's name identifies it in the test output, so two rows for the same kind of command
    // can still be told apart.
    auto add = [](const char* name, Row row) { QTest::newRow(name) << row; };
    // "Debug" tab.
    add("cmdGetVer", {{"cmdGetVer"}, {"V"}});
    add("cmdGetStatus", {{"cmdGetStatus"}, {"J"}});
    add("cmdGetDateTime", {{"cmdGetDateTime"}, {"V", "v"}});
    add("cmdSetDateTime", {{"cmdSetDateTime"}, {"V", "w"}});
    add("cmdDebugPrintCalibration", {{"cmdDebugPrintCalibration"}, {"V", "d"}});
    add("cmdDebugPrintShift", {{"cmdDebugPrintShift"}, {"V", "e"}});
    add("cmdDebugPrintDuplicate", {{"cmdDebugPrintDuplicate"}, {"V", "Y"}});
    add("cmdDebugGetCalibration", {{"cmdDebugGetCalibration"}, {"V", "j"}});
    add("cmdDebugGetShift", {{"cmdDebugGetShift"}, {"V", "k"}});
    // The status is read first and the reset follows it; the order is part of what the row checks.
    add("Command22 reset", {{"Command22"}, {"J", "R"}});
    add("Command23 valves", {{"Command23"}, {"K"}});
    // No delivery under way: the status alone, no "N".
    add("Command24 end delivery", {{"Command24"}, {"J"}});
    add("Command25 products", {{"Command25"}, {"P"}});
    // This tab sends the ticket command without a version query, whereas the developer tab's "X0"
    // row expects "V" before it.
    add("Command26 host-mode ticket", {{"Command26"}, {"X0"}});
    // The simulated register knows no product 07: the preset goes out and its refusal is shown.
    add("Command21 typed product", {{"Command21"}, {"E0700000001"}, {vbYes, vbOK}, {"7"}});
    // Developer tab.
    add("cmdVersion", {{"cmdVersion"}, {"V"}});
    add("cmdStatus", {{"cmdStatus"}, {"J"}});
    add("cmdDeliveryData", {{"cmdDeliveryData"}, {"T"}});
    add("cmdGetQOB", {{"cmdGetQOB"}, {"V", "g"}});
    // The arguments are spelled out here, so the values sent are checked along with the letter.
    add("cmdSendQOB", {{"cmdSendQOB"}, {"V", "f010001010002"}});
    add("cmdGetHeaderFooter", {{"cmdGetHeaderFooter"}, {"V", "z"}});
    add("cmdGetPrinterType", {{"cmdGetPrinterType"}, {"V", "u"}});
    add("cmdPrinterStatus", {{"cmdPrinterStatus"}, {"V", "I"}});
    add("Command3 ticket lines", {{"Command3"}, {"V", "l"}});
    add("Command4 product description", {{"Command4"}, {"V", "p"}});
    add("cmdP", {{"cmdP"}, {"P"}});
    add("cmdProductStatus", {{"cmdProductStatus"}, {"P"}});
    add("Command1 cal ticket", {{"Command1"}, {"V", "d"}});
    add("Command2 shift ticket", {{"Command2"}, {"V", "e"}});
    add("cmdDuplicate", {{"cmdDuplicate"}, {"V", "Y"}});
    add("Command10 cal text", {{"Command10"}, {"V", "j"}});
    add("Command9 shift text", {{"Command9"}, {"V", "k"}});
    // The next three rows differ in the digit after "X" alone, so the digit has to be part of the
    // expected start.
    add("cmdFinalizeDelivery1", {{"cmdFinalizeDelivery1"}, {"V", "X0"}});
    add("Command5", {{"Command5"}, {"V", "X1"}});
    add("cmdFinalizeDelivery2", {{"cmdFinalizeDelivery2"}, {"V", "X2"}});
    // In the "i" rows the pattern of ones and zeros is what tells the buttons apart, so each is
    // written out in full.
    add("Command6", {{"Command6"}, {"V", "i1000000000"}});
    add("Command7", {{"Command7"}, {"V", "i0010000000"}});
    add("Command8", {{"Command8"}, {"V", "i0100000000"}});
    add("Command16", {{"Command16"}, {"V", "i0110000000"}});
    add("Command17", {{"Command17"}, {"V", "i0111000000"}});
    add("Command18", {{"Command18"}, {"V", "i0000100000"}});
    add("Command19", {{"Command19"}, {"V", "i0001100000"}});
    add("Command20", {{"Command20"}, {"V", "i0111100000"}});
    add("cmdTimOvr on", {{"cmdTimOvr_1"}, {"V", "C1"}});
    add("cmdTimOvr off", {{"cmdTimOvr_0"}, {"V", "C0"}});
    // These three rows check the letter alone; the differences named in their titles are not
    // compared.
    add("Command13 fleet 5 flow", {{"Command13"}, {"V", "O"}});
    add("Command14 fleet 0 flow", {{"Command14"}, {"V", "O"}});
    add("Command15 fleet 5 no flow", {{"Command15"}, {"V", "O"}});
    add("cmdEStop", {{"cmdEStop"}, {"K"}});
    add("cmdEndDelivery", {{"cmdEndDelivery"}, {"J"}});
    add("cmdR", {{"cmdR"}, {"J", "R"}});
    add("cmdQ", {{"cmdQ"}, {"Q"}});
    add("cmdD", {{"cmdD"}, {"D"}});
    add("cmdH", {{"cmdH"}, {"H"}});
    add("cmdB", {{"cmdB"}, {"B"}});
    // The order here is labels, lines, flags with no version query, unlike the labels send button,
    // which sends flags before lines and asks before each.
    add("cmdL", {{"cmdL"}, {"L", "c", "b"}});
    add("cmdExtraFlags", {{"cmdExtraFlags"}, {"V", "b"}});
    add("cmdExtraLines", {{"cmdExtraLines"}, {"cLine_#_001:"}});
    add("cmdBeforeBytes", {{"cmdBeforeBytes"}, {"U"}});
    add("cmdAfterBytes", {{"cmdAfterBytes"}, {"W"}});
    // One opening frame, ten "q" frames and one closing frame, twelve in all.
    add("Command12 pass thru", {{"Command12"}, {"o", "q", "q", "q", "q", "q", "q", "q", "q", "q", "q", "r"}});
    // Nothing is sent, but the queued OK must be used up, which proves that a box was shown.
    add("cmdPresety before any preset", {{"cmdPresety"}, {}, {vbOK}});
}

void TestDevTabs::eachButtonSendsItsCommand()
{
    QFETCH(Row, row);
    // Every row gets its own window and register, so no state from one button reaches the next.
    DevWindow t(row.version);
    t.env.fakes.prompts.answers = row.answers;
    t.env.fakes.prompts.inputs = row.inputs;

    for (const char* button : row.clicks)
        t.Click(button);

    const Frames sent = t.FramesSent();
    // The sizes are compared first; a mismatch ends the function, so the loop cannot index past
    // the expected frames.
    QCOMPARE(sent.size(), row.frames.size());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "E0700000001" accepts any frame that begins so.
    for (std::size_t i = 0; i < sent.size(); ++i)
        QVERIFY2(sent[i].rfind(row.frames[i], 0) == 0, (std::to_string(i) + ": " + sent[i]).c_str());
    // An answer left over would mean that an expected prompt never came up.
    QVERIFY(t.env.fakes.prompts.answers.empty());
    // Whatever the command did, it has to end with the busy flag released and the port closed.
    QVERIFY(!t.w->GetWorking());
    QVERIFY(!t.port->IsOpen());
}

void TestDevTabs::rawSwitchModuleButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("cmdPrinter") << "cmdPrinter" << "1f 01";
    QTest::newRow("cmdPort1") << "cmdPort1" << "1f 02";
    QTest::newRow("cmdPort2") << "cmdPort2" << "1f 03";
    QTest::newRow("cmdPrinterFixed") << "cmdPrinterFixed" << "1f 04";
    QTest::newRow("cmdDisconnect") << "cmdDisconnect" << "ff";
}

void TestDevTabs::rawSwitchModuleButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, bytes);
    DevWindow t;
    t.Click(button.toLatin1().constData());
    // These bytes are not framed commands, so the raw output is compared, and the frame list below
    // must stay empty.
    QCOMPARE(Hex(t.sim.Written()), bytes.toStdString());
    QVERIFY(t.sim.frames().empty());
    QVERIFY(!t.w->GetWorking());
    QVERIFY(!t.port->IsOpen());
}

void TestDevTabs::escapeOnAClosedPortWritesNothing()
{
    DevWindow t;
    t.Click("cmdEscape");
    // Escape goes out only on a port that is already open. The button does not open one for it,
    // and the log says why nothing was sent.
    QVERIFY(t.sim.Written().empty());
    QVERIFY(t.env.logText().find("cmdEscape_Click: COM port not open, <esc> not sent") != std::string::npos);
}

void TestDevTabs::ticketTextButtonsOpenTheFileOnlyFromTheDebugTab()
{
    DevWindow t;
    t.Click("Command10");
    // Both tabs send the same command for this text, so the difference lies in what happens to the
    // file afterwards.
    QVERIFY(t.env.fakes.shell.opened.empty());
    t.Click("cmdDebugGetCalibration");
    QCOMPARE(t.env.fakes.shell.opened.size(), std::size_t(1));
    t.Click("Command9");
    t.Click("cmdDebugGetShift");
    // The developer tab's button sent its command too, yet the count rose by one only, from the
    // Debug tab's button.
    QCOMPARE(t.env.fakes.shell.opened.size(), std::size_t(2));
    // Four clicks give four pairs of version query and command, which shows that every button did
    // its exchange.
    QCOMPARE(t.FramesSent(), (Frames{"V", "j", "V", "j", "V", "k", "V", "k"}));
}

void TestDevTabs::testDataFillersFillTheListsAndMarkModified()
{
    DevWindow t;
    // Cleared first, so that the flag seen below can come only from the filler.
    t.w->mbModified = false;
    t.Click("cmdSetTestCalFacs");
    QVERIFY(t.w->mbModified);
    QCOMPARE(Ctl<QTabWidget>(*t.w, "ssTabs")->currentIndex(), int(Tab::Calibration));
    // Index 12 is the thirteenth entry; the first four characters are its number prefix and are
    // skipped.
    QCOMPARE(t.w->Data().lstCalibrationFactors.entry(12).substr(4), std::string("01.0300"));

    t.Click("cmdSetTestLabels");
    QCOMPARE(Ctl<QTabWidget>(*t.w, "ssTabs")->currentIndex(), int(Tab::ProductLabels));
    QCOMPARE(t.w->Data().ExtraLineStart[5], std::int16_t(5));
    QCOMPARE(t.w->Data().ExtraLineCount[5], std::int16_t(1));
    // The fillers change the workspace alone; sending is left to the operator.
    QVERIFY(t.sim.Written().empty());
}

void TestDevTabs::buttonWhileBusySendsNothing()
{
    DevWindow t;
    t.w->SetWorking();
    // The list mixes framed commands, raw bytes, multi-step sequences, a data filler and the
    // console, as each kind has its own way into the busy check.
    for (const char* button : {"cmdGetStatus", "cmdStatus", "Command13", "cmdDisconnect", "cmdR", "Command12",
                               "cmdSendQOB", "cmdSetTestCalFacs", "cmdVarnelV1"})
        t.Click(button);
    QVERIFY(t.sim.Written().empty());
    QVERIFY(t.env.logText().find("System busy in GetDravinStatus()") != std::string::npos);
    // The test set the flag itself, so it also releases it before the window is destroyed.
    t.w->ClearWorking();
}

void TestDevTabs::clearEmptiesOnlyTheDebugList()
{
    DevWindow t;
    t.w->Output("a line");
    // The list must hold something first, or the check for an empty list would prove nothing.
    QVERIFY(Ctl<QListWidget>(*t.w, "lstDebug")->count() > 0);
    // The other list's count is remembered, since the same output may have reached it and clearing
    // must leave it alone.
    const int ostrel = Ctl<QListWidget>(*t.w, "lstOstrel")->count();
    t.Click("cmdClearDebug");
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstDebug")->count(), 0);
    QCOMPARE(Ctl<QListWidget>(*t.w, "lstOstrel")->count(), ostrel);
    QVERIFY(t.env.logText().find("cmdClearDebug_Click") != std::string::npos);
}

void TestDevTabs::consoleTakesThePortAndGivesItBack()
{
    for (const char* button : {"cmdVarnelV1", "cmdVarnelV1b"}) {
        DevWindow t;
        std::vector<Path> devices{Path("/dev/ttyS0")};
        // These values start out as the wrong answers. If the code inside the console never runs,
        // the checks at the end fail instead of passing by accident.
        bool mainPortOpenMeanwhile = true;
        bool busyMeanwhile = false;
        bool consoleModal = false;
        std::vector<Path> consoleOpens;
        // Replaces the way the window shows its console, so that the console gets a scripted port
        // and a fixed device list.
        t.w->Dev().showConsole = [&](QWidget& owner, ConsoleOwner& host, const Services& s) {
            auto port = std::make_unique<ScriptedPort>(t.env.fakes.clock);
            ScriptedPort* line = port.get();
            // Queued before the console opens, because showing it blocks in its own event loop;
            // the timer then fires inside that loop.
            QTimer::singleShot(0, [&, line] {
                auto* console = qobject_cast<frmMain*>(QApplication::activeModalWidget());
                QVERIFY(console);
                consoleModal = console->isModal() && console->parentWidget() == t.w.get();
                mainPortOpenMeanwhile = t.port->IsOpen();
                busyMeanwhile = t.w->GetWorking();
                // Copied while the console is still open, since the scripted port belongs to the
                // console and may be gone after it closes.
                consoleOpens = line->opens;
                // Ends the modal loop, which lets the blocked call return and the window take its
                // line back.
                console->findChild<QPushButton*>("cmdExit")->click();
            });
            ShowConsoleOver(owner, host, s, std::move(port), std::make_unique<FixedPortList>(devices));
        };
        // The window's port is open (as in a command) when the button is pressed.
        QVERIFY(t.port->Open(Path("/dev/ttyS0"), 9600));

        t.Click(button);

        QVERIFY(consoleModal);
        // The main port has to be closed while the console is up, as both use the same device, and
        // the busy flag keeps the window's own commands out.
        QVERIFY(!mainPortOpenMeanwhile);
        QVERIFY(busyMeanwhile);
        QCOMPARE(consoleOpens, std::vector<Path>{Path("/dev/ttyS0")});
        QVERIFY(!t.w->GetWorking());
        // The next command opens the window's port again.
        t.Click("cmdStatus");
        QCOMPARE(t.FramesSent(), Frames{"J"});
    }
}

void TestDevTabs::moneyTestRunsOnItsTimer()
{
    DevWindow t;
    auto* start = Ctl<QPushButton>(*t.w, "cmdMoneyTestStart");
    auto* end = Ctl<QPushButton>(*t.w, "cmdMoneyTestEnd");
    QVERIFY(start->isEnabled());
    // Start and End are enabled in turn, never both, here and at each later stage of the test.
    QVERIFY(!end->isEnabled());
    QTimer& timer = t.w->Ostrel().timMoneyTest();
    QVERIFY(!timer.isActive());

    // Starting asks for confirmation, so the answer is queued before the click.
    t.env.fakes.prompts.answers = {vbYes};
    Press(start);
    QVERIFY(!start->isEnabled());
    QVERIFY(end->isEnabled());
    // The first step has run (the test calibration data went out) and the timer carries the rest.
    const Frames sent = t.sim.frames();
    // Some frame beginning with 'S' is enough; its position among the others is not fixed here.
    QVERIFY(std::any_of(sent.begin(), sent.end(), [](const std::string& f) { return f.rfind('S', 0) == 0; }));
    QVERIFY(timer.isActive());
    QCOMPARE(timer.interval(), 100);
    QCOMPARE(t.w->Ostrel().Money().Delivery(), 1);

    Press(end);
    QVERIFY(start->isEnabled());
    QVERIFY(!end->isEnabled());
    QVERIFY(!timer.isActive());
    // Ending puts the run back to state 0 as well as stopping the timer, so a new start begins
    // from the beginning.
    QCOMPARE(t.w->Ostrel().Money().State(), 0);
}

// In a window that fits a 1366x768 screen, the tab shows all its buttons whole at once, none
// scrolled away; they keep their names and captions.
void TestDevTabs::tabShowsAllItsButtons()
{
    DevWindow t;
    QVERIFY(t.w->width() <= 1366 && t.w->height() <= 768);
    // Pending layout events must be handled before the buttons are measured, or their positions
    // would not be final.
    QCoreApplication::processEvents();
    const QWidget& page = *Ctl(*t.w, "tabOstrel");
    QVERIFY(Ctl<QTabWidget>(*t.w, "ssTabs")->currentWidget()->isAncestorOf(&page));
    QCOMPARE(ButtonsOutOfView(page), QStringList());
    // The fixture file lists name and caption of each button, so a renamed, missing or added
    // button shows up as a difference.
    QCOMPARE(ButtonNamesAndCaptions(page), TestFileLines("fixtures/developer-tab-buttons.txt"));
}

// Without developer mode the tab stays out of the bar and its buttons are never made, so no
// shortcut, focus chain or search over the window finds one.
void TestDevTabs::noDeveloperButtonsOutsideDeveloperMode()
{
    // Built by hand because DevWindow switches developer mode on.
    WorkspaceEnv env;
    env.setIni("TabsDravinType", "0");
    frmTabs w(env.fakes.services);
    w.show();
    // The page object exists and can be asked for, but it is not in the tab bar, which indexOf
    // reports as -1.
    QCOMPARE(Ctl<QTabWidget>(w, "ssTabs")->indexOf(&w.TabAt(Tab::Ostrel)), -1);
    QCOMPARE(ButtonNamesAndCaptions(w.TabAt(Tab::Ostrel)), QStringList());
    const QStringList developerButtons = TestFileLines("fixtures/developer-tab-buttons.txt");
    // With an empty file the loop below would pass without looking for a single button.
    QVERIFY(!developerButtons.isEmpty());
    for (const QString& line : developerButtons) {
        // Name and caption are separated by a tab; the first field is the object name.
        const QString name = line.section('\t', 0, 0);
        QVERIFY2(!w.findChild<QPushButton*>(name), qPrintable(name));
    }
}

// Supplies main with the application object that the widgets need. The moc file is included below
// because the test class, with its Q_OBJECT, is declared in this source file.
QTEST_MAIN(TestDevTabs)
#include "tst_devtabs.moc"
