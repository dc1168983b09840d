#pragma once
// The test console: a serial test bench for the register and the devices around it, with a
// port of its own. Its buttons build byte texts and hand them to ExecuteSend; the receive
// poll Timer1 shows what comes back. Handlers that must see a reply themselves claim the port
// from Port() (see ConsolePort.h) instead of reading it directly.
#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Platform.h"
#include "core/modINI.h"
#include "devtools/ConsoleHost.h"
#include "devtools/ConsoleListWidget.h"
#include "devtools/ConsolePort.h"
#include "devtools/ConsoleTraffic.h"
#include "devtools/PortLine.h"
#include "link/SerialPort.h"
#include "link/SerialPortList.h"

namespace Ui {
class frmMain;
}
class QAbstractButton;
class QBoxLayout;

class frmMain : public QMainWindow, public ConsoleHost {
    Q_OBJECT
public:
    // `port` is the console's own serial port; `systemPorts` lists the devices for the port scan.
    frmMain(const Services& services, std::unique_ptr<SerialPort> port,
            std::unique_ptr<SerialPortList> systemPorts, QWidget* parent = nullptr);
    ~frmMain() override;

    ConsolePort& Port() { return port_; }
    ConsoleTraffic& Traffic() { return traffic_; }
    // The boxes, dialogs, pump and clock the console runs on (device pages use them too).
    const Services& services() const override { return services_; }
    // The console's writes to the settings file (a failure is told once per streak).
    SettingsWriter& settings() override { return settings_; }

    // --- public operations -------------------------------------------------------------------
    // The port scan's list: the number of ports, their names in `sPortNames` ("COM3 COM1 ").
    int EnumSerialPorts(std::string& sPortNames);
    // Every button but "Auto-Detect COM Ports " and the stop buttons of runs, which follow their run.
    void EnableButtons(bool bEnable);
    void LoadINIValues();
    void SaveINIValues();
    // The single send path of every button. Nothing happens without a chosen port and speed.
    // True when the bytes went out: a button that sends more than once stops at the first send
    // that did not, so a missing device gives one box.
    bool ExecuteSend(const std::string& sToSend) override;
    void AddHexAndAsciiToList(const std::string& sIn) { traffic_.AddHexAndAsciiToList(sIn); }
    void AddAsciiOnlyToList(const std::string& sIn) { traffic_.AddAsciiOnlyToList(sIn); }
    void ProcessInput(std::string& sInput, bool /*bAll*/ = true) { traffic_.ProcessInput(sInput); }
    void AddToList(const std::string& text) override { traffic_.AddToList(text); }
    // The send path as a fire-and-forget script sees it (ScriptSender.h).
    ConsoleLine& ScriptLine() override { return *scriptLine_; }
    void SetHexToSend(const std::string& hexText) override;
    void SendHexText(const std::string& hexText) override;
    // Opens the console's port on the chosen number and speed (reopens only when they changed).
    void SetPort();
    // The bytes of a hex text; "" after the invalid-byte box.
    std::string HexTextToBytes(const std::string& hexText);
    // The LCR frames' check: folds bytes into the running check, and the escaped bytes that
    // follow a frame.
    void UpdateChecksumLCR(std::int32_t& lchecksum, const std::string& sSend);
    std::string GetChecksumStringForLCR(std::int32_t lSum);
    // Calibration (3 bytes) and dwell (2 bytes) factors as the calibration block carries them;
    // a value out of range becomes 1.0, in the caller's variable too.
    std::string CalFactorToHexString(double& dFactor);
    std::string DwellFactorToHexString(double& dFactor);

    // The receive poll: one tick (also run by handlers that drive it themselves).
    void Timer1_Timer();
    QTimer Timer1;

    // Runs a handler so that closing the console waits for it: a close asked for meanwhile
    // makes the console's waits and sends stop, and the window closes once the handler returns.
    // Every control of the console is connected through Wire().
    void RunHandler(const std::function<void()>& handler);
    // A press of `control` (a click, a key, a screen reader's action) returns at once: RunHandler
    // runs on the event loop's next turn, while the control still takes presses (NextTurn.h).
    void RunNext(const std::function<void()>& handler, QWidget* control) override;
    void Wire(QAbstractButton* button, void (frmMain::*handler)());
    // The same for a device page's button.
    void Wire(QAbstractButton* button, const std::function<void()>& handler) override;

    // Runs a test that reads its own replies with the console's line: the port claimed for it,
    // opened with the chosen number and speed by Open(). While another test holds the port, the
    // console says so in the list and the test does not run. `stop` is the test's stop request.
    // False when the test did not run.
    bool WithLine(const std::function<void(PortLine&)>& test, const std::function<bool()>& stop = {}) override;
    // The link module on the second serial port (the `Quorbit` port, 9600 baud 8N1, its number
    // in setting QuorbitPort): the console's own port is handed over while they run, and their
    // progress goes to the log file only. NoDeliveryPrintLine leaves the line as printed (25
    // characters); WaitForMemoPostTicketIn is true when the module's "X" message came.
    void NoDeliveryPrintLine(std::string& sSendString);
    bool WaitForMemoPostTicketIn();
    // Runs a link-module operation with the console's line (claimed as WithLine does) and the
    // module's, over a port made for the run by MakeQuorbitPort. False when it did not run.
    bool WithLinkModule(const std::function<void(PortLine& line, PortLine& module)>& run) override;
    std::function<std::unique_ptr<SerialPort>()> MakeQuorbitPort;
    // Puts a device page's section into a row of a tab of SSTab1 (the rows are the form's), to
    // the right of what is there.
    void AddSection(QBoxLayout* row, QWidget* section);

    // --- window state ------------------------------------------------------------------------
    bool bFormLoading = false;
    bool bPortScanRunning = false;
    std::string sLastPortList;
    // The pages' runs the console knows of are held through ConsoleHost::Hold.

    // --- handlers ----------------------------------------------------------------------------
    void cmdSendThisText_Click();
    void cmdSendThisHexText_Click();
    void Command94_Click();
    void cmdExit_Click();
    // Switch module and raw bytes.
    void cmdPrinter_Click();
    void cmdRegister1_Click();
    void cmdRegister2_Click();
    void cmdAuxiliary_Click();
    void cmdDisconnect_Click();
    void Command106_Click();
    void cmdJ_Click();
    void Command2_Click();
    void Command27_Click();
    void Command35_Click();
    void Command36_Click();
    void cmdformfeed_Click();
    void Command48_Click();
    void Command50_Click();
    void Command51_Click();
    void Command24_Click();
    void Command23_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command21_Click();
    void Command22_Click();
    void Command19_Click();
    void Command20_Click();
    void Command113_Click();
    void Command115_Click();
    void Command12_Click();
    void Command26_Click();
    // Port detection.
    void cmdListPorts_Click();
    void cmdLoopBackTest_Click();
    void cmdRemovePhantomUSBSerialPorts_Click();

signals:
    // The window has closed (after its settings were written).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void WireControls();
    // The device pages, each a unit of its own, put into their tabs.
    void AddPages();
    void ScanStep();
    void AuxToRegister1(char mode);
    // Yield, pause 10 ms, yield.
    void ShortPause();

    std::unique_ptr<Ui::frmMain> ui_;
    const Services services_;
    SettingsWriter settings_{services_};
    Prompts& prompts_;
    Pump& pump_;
    Clock& clock_;
    std::unique_ptr<SerialPortList> systemPorts_;
    ConsoleListWidget list_;
    ConsoleTraffic traffic_;
    ConsolePort port_;
    std::unique_ptr<ConsoleLine> scriptLine_;
    int handlerDepth_ = 0;
    bool closePending_ = false;
    bool centred_ = false;
    int quorbitPort_ = 0;                    // the link module's port number, 0 for none
    ConsolePort* quorbitLine_ = nullptr;     // the link module's port while an operation runs
};

// The console with the real serial port and port list.
frmMain* CreateConsole(const Services& services, QWidget* parent = nullptr);

// The main window as the console it shows over itself sees it.
class ConsoleOwner {
public:
    virtual ~ConsoleOwner() = default;
    // Stop the window's timer and close its port if it is open: the console takes the line.
    virtual void ReleasePortForConsole() = 0;
    // The console has closed: start the timer again. The port stays closed until the next command.
    virtual void ResumeAfterConsole() = 0;
};

// "Show Varnel v 1.0": the console modal over `owner` on the given port, between the owner's
// release and resumption of its own port. Returns once the console has closed.
void ShowConsoleOver(QWidget& owner, ConsoleOwner& host, const Services& services,
                     std::unique_ptr<SerialPort> port, std::unique_ptr<SerialPortList> systemPorts);
// The same with the real serial port and port list.
void ShowConsoleOver(QWidget& owner, ConsoleOwner& host, const Services& services);
