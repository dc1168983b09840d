/*
 * Binds the tab's widgets to the Keywarden exchanges, which the console host runs on its line.
 * Plain exchanges pass through Run; the two transaction buttons share RunTransactions, which pairs
 * its exchange with a stop test on stopRequested_. The stop button only sets that flag, so it
 * takes effect when the test is next called. The modem settings are read once, at construction,
 * and serve both the dial button's caption and the text it sends.
 */
#include "devtools/KeywardenPage.h"

#include "core/modINI.h"
#include "devtools/ConsoleHost.h"
#include "devtools/Keywarden.h"
#include "devtools/ui_KeywardenPage.h"
#include "platform/QtText.h"

KeywardenPage::KeywardenPage(ConsoleHost& console)
    : console_(console), ui_(std::make_unique<Ui::KeywardenPage>()), settings_(ReadConsoleDeviceSettings(console.services().app.iniFileName))
{
    ui_->setupUi(this);
    ui_->Command79->setText(ToQt(ModemDialCaption(settings_)));
    ui_->cmdStopKeywardenTransactions->setEnabled(false);

    auto wire = [this](QAbstractButton* button, std::function<void(PortLine&)> exchange) {
        // The exchange is captured by value because the parameter is gone by the time the button
        // is pressed.
        console_.Wire(button, [this, exchange] { Run(exchange); });
    };
    wire(ui_->Command68, SendKeywardenAttention);
    wire(ui_->cmdGetKeywardenVersion, GetKeywardenVersion);
    wire(ui_->cmdSendKeywardenAccountRecords, SendKeywardenAccountRecords);
    wire(ui_->cmdGetKeywardenPanelText, GetKeywardenPanelText);
    wire(ui_->cmdSendKeywardenPanelText, SendKeywardenPanelText);
    wire(ui_->cmdSendKeywardenClearMemory, SendKeywardenClearMemory);
    wire(ui_->Command77, GetKeywardenSettings);
    wire(ui_->CommandKivoSWAuthxON, [](PortLine& line) { SetKeywardenSwAuth(line, true); });
    wire(ui_->CommandKivoSWAuthxOFF, [](PortLine& line) { SetKeywardenSwAuth(line, false); });
    wire(ui_->Command80, HangUpModem);
    QAbstractButton* const faults[] = {ui_->Command29, ui_->Command81, ui_->Command82, ui_->Command83, ui_->Command84,
                                       ui_->Command85, ui_->Command86, ui_->Command87, ui_->Command88};
    // faults[0] holds test 1, so Command29 runs test 1 and Command88 test 9.
    for (int test = 1; test <= 9; ++test)
        wire(faults[test - 1], [test](PortLine& line) { RunKeywardenFaultTest(line, test); });

    console_.Wire(ui_->cmdGetKeywardenTransactions, [this] { RunTransactions('C'); });
    console_.Wire(ui_->cmdGetKeywardenAllTransFromTop, [this] { RunTransactions('G'); });
    console_.Wire(ui_->cmdStopKeywardenTransactions, [this] { stopRequested_ = true; });
    console_.Wire(ui_->Command78, [this] { Command78_Click(); });
    connect(ui_->txtHCmd, &QLineEdit::returnPressed, this,
            [this] { console_.RunNext([this] { Command78_Click(); }, ui_->txtHCmd); });
    console_.Wire(ui_->Command79, [this] { console_.ExecuteSend(ModemDialText(settings_)); });
}

// Defined here, where Ui::KeywardenPage is complete; the unique_ptr cannot delete the header's
// forward-declared type.
KeywardenPage::~KeywardenPage() = default;

void KeywardenPage::Run(const std::function<void(PortLine&)>& exchange) { console_.WithLine(exchange); }

void KeywardenPage::RunTransactions(char letter)
{
    // A second run cannot start while one holds the line; it must not touch the first's stop.
    const bool first = !transactionsRunning_;
    // The flag is cleared before the run starts, or a stop pressed during the previous run would
    // end this one.
    if (first) {
        transactionsRunning_ = true;
        stopRequested_ = false;
        ui_->cmdStopKeywardenTransactions->setEnabled(true);
    }
    console_.WithLine([letter](PortLine& line) { GetKeywardenTransactions(line, letter); },
                      [this] { return stopRequested_; });
    if (first) {
        transactionsRunning_ = false;
        ui_->cmdStopKeywardenTransactions->setEnabled(false);
    }
}

void KeywardenPage::Command78_Click()
{
    // The exchange holds box by reference, so it has to finish before this handler returns.
    const std::string box = FromQt(ui_->txtHCmd->text());
    Run([&box](PortLine& line) { SendKeywardenSettings(line, box); });
}
