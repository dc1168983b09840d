/*
 * Runs the test console's window: button presses build byte texts and pass them through
 * ExecuteSend to one serial port, and a timer tick shows what has arrived. Construction builds the
 * form, adds the device pages, then loads the settings and opens the port, in that order. Handlers
 * run inside RunHandler, which counts how deep they nest, because they may yield to the event
 * loop; a close asked for meanwhile is marked on the ports and completed once the count is back at
 * zero. Tests that read their own replies claim the port first, and link-module operations add a
 * second port for the run.
 */
#include "devtools/frmMain.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <cmath>
#include <filesystem>
#include <random>

#include "core/Bcd.h"
#include "core/modINI.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "core/PathFs.h"
#include "devtools/BlueSnapSection.h"
#include "devtools/ConsoleDeviceLine.h"
#include "devtools/ConsoleText.h"
#include "devtools/DeviceKeysPage.h"
#include "devtools/DravinPage.h"
#include "devtools/FirmwarePage.h"
#include "devtools/KeywardenPage.h"
#include "devtools/KivoSection.h"
#include "devtools/LcrFrames.h"
#include "devtools/LcrPage.h"
#include "devtools/LinkModule.h"
#include "devtools/LinkModulePage.h"
#include "devtools/PrinterMiscSection.h"
#include "devtools/PrintersPage.h"
#include "devtools/RegisterExchanges.h"
#include "devtools/RegisterTestsSection.h"
#include "devtools/ui_frmMain.h"
#include "link/PortDevice.h"
#include "platform/FixedPitchFont.h"
#include "platform/NextTurn.h"
#include "platform/QtSerialPort.h"
#include "platform/QtSerialPortList.h"
#include "platform/QtText.h"

namespace {

// In force from construction until the first send that gets as far as the port; ExecuteSend then
// sets kPollAfterSendMs, and later ticks keep that interval.
constexpr int kFirstPollMs = 200;
constexpr int kPollAfterSendMs = 2000;
// Bounds the stored tab index to 0..7, so it has to agree with the number of tabs in SSTab1.
constexpr int kTabCount = 8;
constexpr int kQuorbitBaud = 9600;
// A port number, not a list index: the lists store 0 for port 1, while this setting stores 2 for
// port 2 and keeps 0 for no port.
const char* const kQuorbitPortDefault = "2";

// The link module's traffic list: its lines go to the log file and are shown nowhere.
class LogFileOnlyList : public LogList {
public:
    void AddItem(const std::string&) override {}
    int ListCount() const override { return 0; }
    void Clear() override {}
    void SelectLast() override {}
    void WidenScroll() override {}
};

// The console as a fire-and-forget script sees it: sends through the send path, lines into the
// traffic list. Such a script never waits; what comes back is the receive poll's.
class SendOnlyLine : public ConsoleLine {
public:
    SendOnlyLine(frmMain& console, const Services& services) : console_(console), services_(services) {}
    bool Send(const std::string& bytes) override { return console_.ExecuteSend(bytes); }
    // Returns at once without reading the port: no success, no text, and the caller's own poll
    // count handed back.
    LineReply Wait(const ReplyWait& w) override { return {false, {}, 0, w.polls}; }
    std::string ReadWaiting() override { return {}; }
    void Log(const std::string& line) override { console_.AddToList(line); }
    void Dump(const std::string& text) override { console_.Traffic().Dump(text); }
    void ShowReceived(const std::string& bytes) override { console_.Traffic().ShowReceived(bytes); }
    // The result of the port's Pause is dropped here, so a script has to ask Closing() to learn
    // that the console is going away.
    void Pause(int ms) override { console_.Port().Pause(ms); }
    void Yield() override { services_.pump.DoEvents(); }
    bool Closing() override { return console_.Port().Closing(); }

private:
    // Stays valid because the console owns this object through scriptLine_.
    frmMain& console_;
    const Services services_;
};

// Called from the constructor's initializer list, because list_ is built on ui_->lstRx and the
// widgets must exist by then. This relies on ui_ being declared before list_ in the class.
std::unique_ptr<Ui::frmMain> SetUp(QMainWindow* window)
{
    auto ui = std::make_unique<Ui::frmMain>();
    ui->setupUi(window);
    return ui;
}

// A stored list index: the number at the start of the text (none reads as 0), to the nearest
// whole number; nullopt outside 0..count-1.
std::optional<int> StoredIndex(const std::string& stored, int count)
{
    // Rounding comes before the range test: with a count of 8, "7.4" gives 7 and is taken, while
    // "7.6" gives 8 and is refused. A stored "-1", which is what a list without a choice saves, is
    // refused too and so loads as no choice again.
    const double n = std::nearbyint(Val(stored));
    if (n < 0 || n >= count)
        return std::nullopt;
    return static_cast<int>(n);
}

// The device a path ends at, so a [Ports] entry that names a link matches the device it names.
Path ResolvedDevice(const Path& path)
{
    // The error code form does not throw. weakly_canonical accepts a path whose last parts do not
    // exist, so an unplugged device still gives a comparable path; on an error the path is used as
    // it came.
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(path.Fs(), ec);
    return ec ? path : PathOf(resolved);
}

} // namespace

// Members are built in the order the class declares them, and each step here leans on an earlier
// one: the list needs the form, the traffic needs the list, and the port needs the traffic.
frmMain::frmMain(const Services& services, std::unique_ptr<SerialPort> port,
                 std::unique_ptr<SerialPortList> systemPorts, QWidget* parent)
    : QMainWindow(parent),
      ui_(SetUp(this)),
      services_(services),
      prompts_(services.prompts),
      pump_(services.pump),
      clock_(services.clock),
      systemPorts_(std::move(systemPorts)),
      list_(ui_->lstRx),
      traffic_(list_, services),
      port_(std::move(port), traffic_, services),
      scriptLine_(std::make_unique<SendOnlyLine>(*this, services))
{
    // A factory rather than a port, since WithLinkModule makes a new port for each run. It is a
    // public member, so another kind of port can be put in its place before a run.
    MakeQuorbitPort = [] { return std::make_unique<QtSerialPort>(); };
    ui_->lstRx->setFont(FixedPitchFont());
    ui_->lblSendLayout->setFont(FixedPitchFont());
    // The ruler starts where the list's text starts.
    ui_->lblSendLayout->setContentsMargins(ui_->lstRx->frameWidth() + 2, 0, 0, 0);

    WireControls();
    AddPages();
    Form_Load();
    // Comes after the pages and the port list are filled in, because the size hint depends on
    // them; the window cannot be resized afterwards.
    setFixedSize(sizeHint());

    Timer1.setInterval(kFirstPollMs);
    // The tick goes through RunHandler like a button press, so a close that arrives during a poll
    // waits until the poll has returned.
    connect(&Timer1, &QTimer::timeout, this, [this] { RunHandler([this] { Timer1_Timer(); }); });
    Timer1.start();
}

// Defined here because the header only declares Ui::frmMain, and deleting it through the
// unique_ptr needs the complete type.
frmMain::~frmMain() = default;

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Centres on the first show only, so a window the operator has moved stays put when it is
    // hidden and shown again.
    if (centred_)
        return;
    centred_ = true;
    // On a 1920x1080 area at 0,0 the centre is 959,539; an 800x600 window has its own centre at
    // 399,299, so it moves to 560,240.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// ---------------------------------------------------------------------------------------------
// Life cycle and settings

void frmMain::Form_Load()
{
    // SetPort returns at once while this is set. The port is therefore opened by the call at the
    // end, when both lists have their entries and their stored choice.
    bFormLoading = true;
    ui_->cboPort->clear();
    ui_->cboSpeed->clear();
    traffic_.Clear();
    // The console may run without the main window, so it names the settings file itself.
    MakeINIFileName(services_.app, services_.system);
    Log_Error(services_, "OSTREL Varnel Starting " + std::string(30, '='));
    // Reads from services_.app.iniFileName, so the file name has to be made first.
    LoadINIValues();
    bFormLoading = false;
    SetPort();
}

// Appends to the two lists without clearing them, so the caller empties them first, as Form_Load
// does. COMPort and COMSpeed hold zero-based list indexes, whereas QuorbitPort holds the port
// number itself; its range therefore runs from 0 to kComPortCount inclusive.
void frmMain::LoadINIValues()
{
    // Each number shows the device it opens, as in the options dialog.
    for (int n = 1; n <= kComPortCount; ++n)
        ui_->cboPort->addItem(QString::number(n) + "    " + PathShown(ComPortDevice(n, services_.app.iniFileName)));
    for (const char* speed : kComSpeeds)
        ui_->cboSpeed->addItem(speed);
    // A stored index outside its list chooses nothing; a tab outside the tabs shows the first.
    ui_->cboPort->setCurrentIndex(
        StoredIndex(GetINIString("Main", "COMPort", "0", services_.app.iniFileName), kComPortCount).value_or(-1));
    ui_->cboSpeed->setCurrentIndex(
        StoredIndex(GetINIString("Main", "COMSpeed", "3", services_.app.iniFileName), int(kComSpeeds.size())).value_or(-1));
    const int tab = StoredIndex(GetINIString("Main", "MainLastTab", "0", services_.app.iniFileName), kTabCount).value_or(0);
    // A tab that is in range but hidden on the form also falls back to the first one.
    ui_->SSTab1->setCurrentIndex(ui_->SSTab1->isTabVisible(tab) ? tab : 0);
    // A port number outside the list chooses no port: the link module then does not open.
    quorbitPort_ = StoredIndex(GetINIString("Main", "QuorbitPort", kQuorbitPortDefault, services_.app.iniFileName), kComPortCount + 1)
                       .value_or(0);
}

// Writes the current choices as they are, including -1 for a list without one. A QuorbitPort value
// that was refused on loading has become 0 by now and is written back as 0.
void frmMain::SaveINIValues()
{
    settings_.Write("COMPort", std::to_string(ui_->cboPort->currentIndex()));
    settings_.Write("COMSpeed", std::to_string(ui_->cboSpeed->currentIndex()));
    settings_.Write("MainLastTab", std::to_string(ui_->SSTab1->currentIndex()));
    settings_.Write("QuorbitPort", std::to_string(quorbitPort_));
}

// The depth can pass 1: a handler that yields lets another press start inside it. If a close is
// asked for at depth 2, the inner return brings the depth to 1 and nothing happens; the outer
// return brings it to 0 and closes the window.
void frmMain::RunHandler(const std::function<void()>& handler)
{
    ++handlerDepth_;
    handler();
    --handlerDepth_;
    if (handlerDepth_ == 0 && closePending_) {
        // Cleared before close(), which runs closeEvent again, this time at depth 0, so the close
        // can go through.
        closePending_ = false;
        close();
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Tested before the ports are told of the close, because a refused close must leave the run
    // and its port working.
    if (Held(ConsoleRun::InfiniteJ)) {
        prompts_.MsgBox(kInfiniteJCloseRefusal, MsgButtons::OkOnly, MsgIcon::None, "");
        event->ignore();
        return;
    }
    // A handler is still on its way: it hears the close at its next wait or send, and the
    // window goes when it has returned.
    port_.BeginClose();
    // Set only while a link-module operation runs; that operation waits on its own port and would
    // not notice a close announced on the console's port alone.
    if (quorbitLine_)
        quorbitLine_->BeginClose();
    if (handlerDepth_ > 0) {
        closePending_ = true;
        event->ignore();
        return;
    }
    // The order matters: the timer stops before the port closes, so no tick meets a closed port,
    // and closed() comes last because it ends the loop in ShowConsoleOver, after which the owner
    // resumes.
    Timer1.stop();
    port_.Close();
    SaveINIValues();
    event->accept();
    emit closed();
}

// ---------------------------------------------------------------------------------------------
// Port, send path and receive poll

void frmMain::SetPort()
{
    if (bFormLoading)
        return;
    const int port = ui_->cboPort->currentIndex();
    const int speed = ui_->cboSpeed->currentIndex();
    if (port < 0 || speed < 0)
        return;
    // The list index is zero-based and device numbers start at 1, so index 0 opens
    // ComPortDevice(1). The speed index picks a text from kComSpeeds, the array that filled the
    // list.
    port_.Use(ComPortDevice(port + 1, services_.app.iniFileName), std::stoi(kComSpeeds.at(speed)));
}

bool frmMain::ExecuteSend(const std::string& sToSend)
{
    const int port = ui_->cboPort->currentIndex();
    const int speed = ui_->cboSpeed->currentIndex();
    // A missing choice gives no message: the focus moves to the list that needs one, and the false
    // result stops handlers that send in several steps.
    if (port < 0) {
        ui_->cboPort->setFocus();
        return false;
    }
    if (speed < 0) {
        ui_->cboSpeed->setFocus();
        return false;
    }
    // The poll stays off while the send shows and writes, and comes next 2000 ms after it.
    const bool polling = Timer1.isActive();
    Timer1.stop();
    // The send opens the port itself, so a device that will not open gives one box.
    port_.Choose(ComPortDevice(port + 1, services_.app.iniFileName), std::stoi(kComSpeeds.at(speed)));
    const bool sent = port_.Send(sToSend);
    Timer1.setInterval(kPollAfterSendMs);
    // Restarted only if it was running on entry. A send made inside a tick finds it stopped and
    // leaves the restart to the end of that tick, which then uses the new interval.
    if (polling && !port_.Closing())
        Timer1.start();
    return sent;
}

// One tick of the poll or of the port scan. The timer is stopped for the length of the tick, since
// a scan step yields and a second tick could otherwise start inside the first. It is started again
// at the end even if it was stopped on entry, except when the port is closing.
void frmMain::Timer1_Timer()
{
    Timer1.stop();
    if (bPortScanRunning) {
        ScanStep();
    } else {
        port_.PollTick();
        // Forgets the last scan's result, so that the next scan compares against an empty list and
        // shows its ports even if they have not changed.
        sLastPortList.clear();
    }
    // The flag lasts until the end of the next tick at the latest, whoever set it.
    traffic_.bDumpViaLogger = false;
    if (!port_.Closing())
        Timer1.start();
}

// An empty result stands both for an empty text and for a refused one, so callers test for empty
// and skip the send.
std::string frmMain::HexTextToBytes(const std::string& hexText)
{
    // The leading :: picks the free function; without it the name would find this member.
    const HexTextBytes converted = ::HexTextToBytes(hexText);
    if (!converted.ok()) {
        prompts_.MsgBox(InvalidHexByteMessage(converted.invalidToken), MsgButtons::OkOnly, MsgIcon::None, "");
        return {};
    }
    return converted.bytes;
}

// ---------------------------------------------------------------------------------------------
// Controls

void frmMain::RunNext(const std::function<void()>& handler, QWidget* control)
{
    // The handler is captured by copy, because it runs after this call has returned.
    RunOnNextTurn(this, control, [this, handler] { RunHandler(handler); });
}

void frmMain::Wire(QAbstractButton* button, void (frmMain::*handler)())
{
    Wire(button, [this, handler] { (this->*handler)(); });
}

void frmMain::Wire(QAbstractButton* button, const std::function<void()>& handler)
{
    OnPress(button, this, [this, handler] { RunHandler(handler); });
}

// True means that the test ran, not that it passed. The claim is moved into the local line object,
// so it is held for the length of the test and no longer.
bool frmMain::WithLine(const std::function<void(PortLine&)>& test, const std::function<bool()>& stop)
{
    auto reader = port_.Claim();
    if (!reader) {
        AddToList("Port busy: another test is reading it");
        return false;
    }
    ConsoleDeviceLine line(
        port_, std::move(*reader), traffic_, services_,
        [this] {
            // SetPort returns nothing and does nothing without a chosen port and speed, so the
            // answer is taken from the port itself.
            SetPort();
            return port_.IsOpen();
        },
        [this](const std::string& bytes) { return ExecuteSend(bytes); }, stop);
    test(line);
    return true;
}

// Claims the console's port through WithLine first, which also keeps two link-module runs from
// overlapping; a single quorbitLine_ pointer is therefore enough. The list, traffic and port of
// the module are locals that live for this run.
bool frmMain::WithLinkModule(const std::function<void(PortLine&, PortLine&)>& run)
{
    return WithLine([&](PortLine& line) {
        LogFileOnlyList hidden;
        ConsoleTraffic traffic(hidden, services_);
        ConsolePort port(MakeQuorbitPort(), traffic, services_);
        quorbitLine_ = &port;
        // A close may have begun before quorbitLine_ was set, when closeEvent could not reach this
        // port, so the state is carried over by hand.
        if (port_.Closing())
            port.BeginClose();
        // The claim is dereferenced without a test because the port was made a few lines above and
        // nothing else can hold it yet.
        ConsoleDeviceLine module(port, *port.Claim(), traffic, services_, [this, &port] {
            // With port number 0 the module's line reports that it did not open, and no device is
            // looked up.
            return quorbitPort_ > 0 && port.Use(ComPortDevice(quorbitPort_, services_.app.iniFileName), kQuorbitBaud);
        });
        run(line, module);
        // Cleared before the local port it points to is destroyed, so closeEvent cannot use a dead
        // pointer.
        quorbitLine_ = nullptr;
    });
}

// When the console's port is busy the operation does not run, and sSendString stays as the caller
// passed it.
void frmMain::NoDeliveryPrintLine(std::string& sSendString)
{
    WithLinkModule([&](PortLine& line, PortLine& module) { ::NoDeliveryPrintLine(line, module, sSendString); });
}

bool frmMain::WaitForMemoPostTicketIn()
{
    // Stays false if the operation could not run, so the caller cannot tell a busy port from a
    // message that did not come.
    bool signalled = false;
    WithLinkModule([&](PortLine& line, PortLine& module) { signalled = ::WaitForMemoPostTicketIn(line, module); });
    return signalled;
}

// Inserts just before the closing spacer: a row holding only the spacer has count 1, so the
// section goes to index 0; the next one finds count 2 and goes to index 1, right of the first.
void frmMain::AddSection(QBoxLayout* row, QWidget* section)
{
    // Each row of a tab ends in a spacer: the sections keep their own width, left to right.
    row->insertWidget(row->count() - 1, section, 0, Qt::AlignTop);
}

// The order of calls is the left-to-right order within a row, so rowMisc2 shows
// PrinterMiscSection, LinkModulePage, then FirmwarePage. The layout gives the sections a Qt
// parent, which deletes them with the window. They are built before Form_Load has read the
// settings or opened the port.
void frmMain::AddPages()
{
    AddSection(ui_->rowKeywarden, new KeywardenPage(*this));
    AddSection(ui_->rowMisc1, new BlueSnapSection(*this));
    AddSection(ui_->row3400, new DeviceKeysPage(*this));
    AddSection(ui_->rowLCR, new LcrPage(*this));
    AddSection(ui_->rowDravin, new DravinPage(*this));
    AddSection(ui_->rowMisc1, new RegisterTestsSection(*this));
    AddSection(ui_->rowPrinters1, new PrintersPage(*this));
    AddSection(ui_->rowMisc2, new PrinterMiscSection(*this));
    AddSection(ui_->rowPrinters2, new KivoSection(*this));
    AddSection(ui_->rowMisc2, new LinkModulePage(*this));
    AddSection(ui_->rowMisc2, new FirmwarePage(*this));
}

void frmMain::WireControls()
{
    auto* u = ui_.get();
    // Each choice of the operator's (a click in the list, a key, the wheel) runs SetPort once,
    // so a device that is not there gives one box; choosing the entry already chosen opens its
    // device again when it went away meanwhile.
    connect(u->cboPort, &QComboBox::activated, this, [this](int) { RunHandler([this] { SetPort(); }); });
    connect(u->cboSpeed, &QComboBox::activated, this, [this](int) { RunHandler([this] { SetPort(); }); });
    // Enter in a send box sends, even while the port scan has disabled the buttons.
    connect(u->txtToSend, &QLineEdit::returnPressed, this,
            [this, u] { RunNext([this] { cmdSendThisText_Click(); }, u->txtToSend); });
    connect(u->txtToHexSend, &QLineEdit::returnPressed, this,
            [this, u] { RunNext([this] { cmdSendThisHexText_Click(); }, u->txtToHexSend); });
    // "E&xit" is the window's cancel button.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Goes through click(), so Escape takes the same path as a press and does nothing while
    // cmdExit is disabled.
    connect(esc, &QShortcut::activated, u->cmdExit, &QAbstractButton::click);

    Wire(u->cmdSendThisText, &frmMain::cmdSendThisText_Click);
    Wire(u->cmdSendThisHexText, &frmMain::cmdSendThisHexText_Click);
    Wire(u->Command94, &frmMain::Command94_Click);
    Wire(u->cmdExit, &frmMain::cmdExit_Click);

    Wire(u->cmdPrinter, &frmMain::cmdPrinter_Click);
    Wire(u->cmdRegister1, &frmMain::cmdRegister1_Click);
    Wire(u->cmdRegister2, &frmMain::cmdRegister2_Click);
    Wire(u->cmdAuxiliary, &frmMain::cmdAuxiliary_Click);
    Wire(u->cmdDisconnect, &frmMain::cmdDisconnect_Click);
    Wire(u->Command106, &frmMain::Command106_Click);
    Wire(u->cmdJ, &frmMain::cmdJ_Click);
    Wire(u->Command2, &frmMain::Command2_Click);
    Wire(u->Command27, &frmMain::Command27_Click);
    Wire(u->Command35, &frmMain::Command35_Click);
    Wire(u->Command36, &frmMain::Command36_Click);
    Wire(u->cmdformfeed, &frmMain::cmdformfeed_Click);
    Wire(u->Command48, &frmMain::Command48_Click);
    Wire(u->Command50, &frmMain::Command50_Click);
    Wire(u->Command51, &frmMain::Command51_Click);

    Wire(u->Command24, &frmMain::Command24_Click);
    Wire(u->Command23, &frmMain::Command23_Click);
    Wire(u->Command13, &frmMain::Command13_Click);
    Wire(u->Command14, &frmMain::Command14_Click);
    Wire(u->Command15, &frmMain::Command15_Click);
    Wire(u->Command16, &frmMain::Command16_Click);
    Wire(u->Command17, &frmMain::Command17_Click);
    Wire(u->Command18, &frmMain::Command18_Click);
    Wire(u->Command21, &frmMain::Command21_Click);
    Wire(u->Command22, &frmMain::Command22_Click);
    Wire(u->Command19, &frmMain::Command19_Click);
    Wire(u->Command20, &frmMain::Command20_Click);
    Wire(u->Command113, &frmMain::Command113_Click);
    Wire(u->Command115, &frmMain::Command115_Click);
    Wire(u->Command12, &frmMain::Command12_Click);
    Wire(u->Command26, &frmMain::Command26_Click);

    Wire(u->cmdListPorts, &frmMain::cmdListPorts_Click);
    Wire(u->cmdLoopBackTest, &frmMain::cmdLoopBackTest_Click);
    Wire(u->cmdRemovePhantomUSBSerialPorts, &frmMain::cmdRemovePhantomUSBSerialPorts_Click);
}

// ---------------------------------------------------------------------------------------------
// Check and factor encodings of the device pages

void frmMain::UpdateChecksumLCR(std::int32_t& lchecksum, const std::string& sSend) { ::UpdateChecksumLCR(lchecksum, sSend); }

std::string frmMain::GetChecksumStringForLCR(std::int32_t lSum) { return ::GetChecksumStringForLCR(lSum); }

std::string frmMain::CalFactorToHexString(double& dFactor) { return CalFactorToBCD(dFactor); }

std::string frmMain::DwellFactorToHexString(double& dFactor) { return DwellToBCD(dFactor); }

// ---------------------------------------------------------------------------------------------
// Manual sends

void frmMain::cmdSendThisText_Click()
{
    ExecuteSend(SendCharsBytes(FromQt(ui_->txtToSend->text()), ui_->chkControlChar->checkState() == Qt::Checked,
                               ui_->chkescape->checkState() == Qt::Checked));
}

void frmMain::SetHexToSend(const std::string& hexText) { ui_->txtToHexSend->setText(ToQt(hexText)); }

void frmMain::SendHexText(const std::string& hexText)
{
    // The text passes through the box and is read back from it, so the operator sees what is sent
    // and can send it again with the button.
    SetHexToSend(hexText);
    cmdSendThisHexText_Click();
}

void frmMain::cmdSendThisHexText_Click()
{
    const std::string text = FromQt(ui_->txtToHexSend->text());
    if (text.empty())
        return;
    const std::string bytes = HexTextToBytes(text);
    if (!bytes.empty())
        ExecuteSend(bytes);
}

void frmMain::Command94_Click() { traffic_.Clear(); }

// Runs inside RunHandler, so this close() meets a depth of at least 1 and is put off; RunHandler
// closes the window when the handler has returned.
void frmMain::cmdExit_Click() { close(); }

// ---------------------------------------------------------------------------------------------
// Switch module and raw bytes: fixed bytes through the send path; replies are the poll's.

namespace {
// Takes unsigned codes so that values above 7Fh, such as FFh, can be written without a cast in the
// braces, where a plain char could refuse them as narrowing.
std::string Bytes(std::initializer_list<unsigned char> codes)
{
    std::string s;
    for (unsigned char c : codes)
        s += static_cast<char>(c);
    return s;
}
} // namespace

void frmMain::cmdPrinter_Click()
{
    ExecuteSend(Bytes({0x1F, 0x01}));
    AddToList("1Fh 01h sent");
}

void frmMain::cmdRegister1_Click()
{
    ExecuteSend(Bytes({0x1F, 0x02}));
    AddToList("1Fh 02h sent");
}

void frmMain::cmdRegister2_Click()
{
    ExecuteSend(Bytes({0x1F, 0x03}));
    AddToList("1Fh 03h sent");
}

void frmMain::cmdAuxiliary_Click()
{
    ExecuteSend(Bytes({0x1F, 0x04}));
    AddToList("1Fh 04h sent");
}

void frmMain::cmdDisconnect_Click()
{
    ExecuteSend(Bytes({0xFF}));
    AddToList("FFh sent");
}

void frmMain::Command106_Click()
{
    // The same byte as cmdDisconnect_Click, with a yield in place of the line in the list.
    ExecuteSend(Bytes({0xFF}));
    pump_.DoEvents();
}

void frmMain::cmdJ_Click() { ExecuteSend("J"); }
void frmMain::Command2_Click() { ExecuteSend(Bytes({0x1B})); }
void frmMain::Command27_Click() { ExecuteSend(Bytes({0x0D})); }
void frmMain::Command35_Click() { ExecuteSend(Bytes({0x0A})); }
void frmMain::Command36_Click() { ExecuteSend(Bytes({0x0D, 0x0A})); }
void frmMain::cmdformfeed_Click() { ExecuteSend(Bytes({0x0C})); }

void frmMain::Command48_Click()
{
    // The form feed, held as hex text.
    const std::string bytes = HexTextToBytes("0C");
    if (!bytes.empty())
        ExecuteSend(bytes);
}

void frmMain::Command50_Click() { ExecuteSend("~~"); }

void frmMain::Command51_Click()
{
    // Register 1 on the switch module, then the code-lock frame once the module has switched.
    if (!ExecuteSend(Bytes({0x1F, 0x02})))
        return;
    pump_.Sleep(5);
    // The pause follows only a frame that went out; its result is not needed because nothing is
    // sent after it.
    if (ExecuteSend("~~J"))
        port_.Pause(100);
}

// The pass-through forms: one count byte 01 (then the CR it passes on), or two bytes 01 02 and a CR.
void frmMain::Command24_Click() { ExecuteSend(Bytes({0x1F, 0x09, 0x01, 0x0D})); }
void frmMain::Command23_Click() { ExecuteSend(Bytes({0x1F, 0x0A, 0x01, 0x02, 0x0D})); }
void frmMain::Command13_Click() { ExecuteSend(Bytes({0x1F, 0x0F, 0x01, 0x0D})); }
void frmMain::Command14_Click() { ExecuteSend(Bytes({0x1F, 0x10, 0x01, 0x02, 0x0D})); }
void frmMain::Command15_Click() { ExecuteSend(Bytes({0x1F, 0x11, 0x01, 0x0D})); }
void frmMain::Command16_Click() { ExecuteSend(Bytes({0x1F, 0x12, 0x01, 0x02, 0x0D})); }
void frmMain::Command17_Click() { ExecuteSend(Bytes({0x1F, 0x13, 0x01, 0x0D})); }
void frmMain::Command18_Click() { ExecuteSend(Bytes({0x1F, 0x14, 0x01, 0x02, 0x0D})); }
void frmMain::Command21_Click() { ExecuteSend(Bytes({0x1F, 0x15})); }
void frmMain::Command22_Click() { ExecuteSend(Bytes({0x1F, 0x16})); }
void frmMain::Command19_Click() { ExecuteSend(Bytes({0x1F, 0x17})); }
void frmMain::Command20_Click() { ExecuteSend(Bytes({0x1F, 0x18})); }

// Sends the switch code and the mode character separately, 5 ms apart: for '*' that is 1Fh 07h,
// then 2Ah. If the first send fails the mode character is held back, as it would reach a module
// that has not switched.
void frmMain::AuxToRegister1(char mode)
{
    // The std::string is needed: adding a char to a bare literal would move the pointer instead of
    // appending.
    AddToList(std::string("AUX TO R1 = ") + mode);
    if (!ExecuteSend(Bytes({0x1F, 0x07})))
        return;
    pump_.DoEvents();
    pump_.Sleep(5);
    ExecuteSend(std::string(1, mode));
    pump_.DoEvents();
}

void frmMain::Command113_Click() { AuxToRegister1('*'); }
void frmMain::Command115_Click() { AuxToRegister1('+'); }

void frmMain::Command12_Click()
{
    // The count byte 02 covers the two bytes of the second send, ESC and 'h'.
    if (!ExecuteSend(Bytes({0x1F, 0x09, 0x02})))
        return;
    for (int i = 0; i < 9; ++i)
        pump_.DoEvents();
    pump_.Sleep(5);
    ExecuteSend(Bytes({0x1B, 'h'}));
}

void frmMain::ShortPause()
{
    pump_.DoEvents();
    pump_.Sleep(10);
    pump_.DoEvents();
}

void frmMain::Command26_Click()
{
    // Sent one entry at a time with a short pause between them, stopping at the first failure. The
    // last entry opens a pass-through whose count and data follow in the next send.
    const std::vector<std::string> test = {Bytes({0x1F, 0x01}),
                                           "THIS IS A TEST LINE 1 CRLF" + CRLF,
                                           "THIS IS A TEST LINE 2 CRLF" + CRLF,
                                           "THIS IS A TEST LINE 3 CRLF" + CRLF + CRLF,
                                           "THIS IS A TEST LINE 4 FF" + CRLF,
                                           Bytes({0xFF}),
                                           Bytes({0x1F, 0x09})};
    for (const std::string& bytes : test) {
        if (!ExecuteSend(bytes))
            return;
        ShortPause();
    }
    // Completes the 1Fh 09h sent last: count 01, then the form feed as the one byte passed on.
    if (!ExecuteSend(Bytes({0x01, 0x0C})))
        return;
    // The printer's status every five seconds, until the console closes or a send fails.
    for (;;) {
        if (!ExecuteSend(Bytes({0x1F, 0x01})))
            return;
        ShortPause();
        if (!ExecuteSend(Bytes({0x10, 0x04, 0x05})))
            return;
        pump_.DoEvents();
        // Runs the poll by hand to show the reply now, since the sends above have just put the
        // next timed tick 2000 ms away.
        Timer1_Timer();
        pump_.DoEvents();
        // This loop keeps the handler depth above zero, so the window cannot go until it ends; a
        // false result here is how it hears of the close.
        if (!port_.Pause(5000))
            return;
        pump_.DoEvents();
        pump_.DoEvents();
    }
}

// ---------------------------------------------------------------------------------------------
// Port detection and loop-back

int frmMain::EnumSerialPorts(std::string& sPortNames)
{
    // Both the system's devices and the configured ones are resolved before they are compared. A
    // configured link to /dev/ttyUSB0 thus matches the listed /dev/ttyUSB0.
    std::vector<Path> devices;
    for (const Path& device : systemPorts_->Devices())
        devices.push_back(ResolvedDevice(device));
    const PortListText ports =
        ListPorts(devices, [this](int n) { return ResolvedDevice(ComPortDevice(n, services_.app.iniFileName)); });
    sPortNames = ports.text;
    return ports.count();
}

void frmMain::EnableButtons(bool bEnable)
{
    // A run's stop button (property followsRun) is enabled while its run goes, whatever the scan does.
    for (QAbstractButton* button : findChildren<QPushButton*>())
        if (!button->property("followsRun").toBool())
            button->setEnabled(bEnable);
    // Set whatever the loop did, because this button is the one that stops the scan.
    ui_->cmdListPorts->setEnabled(true);
    pump_.DoEvents();
    repaint();
}

// Rewrites the list only when the names differ from the last step: going from "COM3 COM1 " to
// "COM1 " clears and refills it, while an unchanged result leaves it alone. An empty result at the
// start of a scan equals the cleared sLastPortList, so it changes nothing either.
void frmMain::ScanStep()
{
    std::string names;
    const int count = EnumSerialPorts(names);
    if (names == sLastPortList)
        return;
    sLastPortList = names;
    list_.Clear();
    AddToList("Testing COM Ports ...");
    if (!names.empty() && count >= 1) {
        // Works on a copy, because GetToken takes each name off the front of the text it is given;
        // the loop ends when nothing is left.
        std::string rest = names;
        while (!rest.empty())
            AddToList(GetToken(rest, ' '));
    }
    pump_.DoEvents();
    repaint();
}

void frmMain::cmdListPorts_Click()
{
    if (!bPortScanRunning) {
        // Only the flag starts the scan; the work is done by ScanStep at the timer's ticks. It is
        // set before EnableButtons, which yields, so a tick arriving there already scans instead
        // of polling the port.
        bPortScanRunning = true;
        ui_->cmdListPorts->setText("Stop COM Port Test");
        EnableButtons(false);
    } else {
        bPortScanRunning = false;
        AddToList("Testing Complete.");
        ui_->cmdListPorts->setText("Auto-Detect COM Ports ");
        EnableButtons(true);
    }
}

void frmMain::cmdLoopBackTest_Click()
{
    AddToList("Sending test string, make sure the RX is the same as the TX:");
    const LocalDateTime now = clock_.Now();
    // Seeds from the tick count mixed with the time of day in milliseconds, so that repeated tests
    // send different text. 01:02:03 gives 3723 seconds, or 3723000; the day's largest value,
    // 86399000, still fits an int.
    std::mt19937 generator(static_cast<unsigned>(clock_.TickMs()) ^
                           static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 1000));
    std::uniform_real_distribution<double> random01(0.0, 1.0);
    ExecuteSend(LoopbackTestText([&] { return random01(generator); }));
    pump_.DoEvents();
}

void frmMain::cmdRemovePhantomUSBSerialPorts_Click()
{
    prompts_.MsgBox("Remove Phantom Ports is under development.", MsgButtons::OkOnly, MsgIcon::None, "");
}

// ---------------------------------------------------------------------------------------------
// The two ways in

frmMain* CreateConsole(const Services& services, QWidget* parent)
{
    // The caller owns the window, unless a parent is given, which then deletes it.
    return new frmMain(services, std::make_unique<QtSerialPort>(), std::make_unique<QtSerialPortList>(), parent);
}

void ShowConsoleOver(QWidget& owner, ConsoleOwner& host, const Services& services,
                     std::unique_ptr<SerialPort> port, std::unique_ptr<SerialPortList> systemPorts)
{
    // Must come before the console is built, because its constructor already opens a port,
    // possibly the same one.
    host.ReleasePortForConsole();
    {
        frmMain console(services, std::move(port), std::move(systemPorts), &owner);
        console.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        // closed() is emitted only for a close that went through, so one that is refused or put
        // off leaves the loop running.
        QObject::connect(&console, &frmMain::closed, &loop, &QEventLoop::quit);
        console.show();
        loop.exec();
    }
    // Outside the block on purpose: the console and its port have been destroyed by the time the
    // owner resumes.
    host.ResumeAfterConsole();
}

void ShowConsoleOver(QWidget& owner, ConsoleOwner& host, const Services& services)
{
    ShowConsoleOver(owner, host, services, std::make_unique<QtSerialPort>(), std::make_unique<QtSerialPortList>());
}
