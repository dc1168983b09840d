/*
 * Shows the tab's traffic log and, in developer mode, a panel of buttons for register commands,
 * senders, raw bytes, test data and the money test. WireButtons binds the handlers once, and a
 * press then goes to the objects reached through env_ and dev_. The money test runs in a loop with
 * the tab: timer ticks go to money_, which acts on the buttons and the timer through ShowRunning
 * and SetTimerEnabled. Outside developer mode buttons_ stays null, so code that touches the
 * buttons has to allow for that.
 */
#include "workspace/OstrelTab.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/modLogging.h"
#include "devtools/DevTabButtons.h"
#include "devtools/TestDataFillers.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "platform/FixedPitchFont.h"
#include "workspace/DevTools.h"
#include "workspace/TabsFrame.h"
#include "workspace/ui_OstrelButtons.h"
#include "workspace/ui_OstrelTab.h"

namespace {

// The print-control buttons and the ten flags each sends.
struct PrintControl {
    // A pointer to member names a button without needing a form object, so the table can stand
    // outside the class; WireButtons applies it to the form it has.
    QPushButton* Ui::OstrelButtons::*button;
    const char* sBytes;
};
// The position in the string selects the flag: Command7 sets the third, Command8 the second, and
// Command16 both.
const PrintControl kPrintControls[] = {
    {&Ui::OstrelButtons::Command6, "1000000000"},  {&Ui::OstrelButtons::Command7, "0010000000"},
    {&Ui::OstrelButtons::Command8, "0100000000"},  {&Ui::OstrelButtons::Command16, "0110000000"},
    {&Ui::OstrelButtons::Command17, "0111000000"}, {&Ui::OstrelButtons::Command18, "0000100000"},
    {&Ui::OstrelButtons::Command19, "0001100000"}, {&Ui::OstrelButtons::Command20, "0111100000"},
};

} // namespace

// money_ receives this tab while buttons_, the timer and ui_ are still unbuilt, so its constructor
// must not call back into the tab. setupUi has to run before log_ is made, because it creates the
// lstOstrel widget handed to log_.
OstrelTab::OstrelTab(const TabEnv& env, DevTools& dev, LogLines& traffic)
    : TabUnit(env),
      dev_(dev),
      money_(dev.ctx, dev.wb, *this),
      ui_(std::make_unique<Ui::OstrelTab>())
{
    ui_->setupUi(this);
    log_ = std::make_unique<LogListWidget>(ui_->lstOstrel, traffic);
    ui_->lblSendLayout->setFont(FixedPitchFont());
    // The tab shows in developer mode only: seventy buttons no one else can reach are not made.
    if (env_.ctx.app.developer) {
        buttons_ = std::make_unique<Ui::OstrelButtons>();
        // Every row of buttons in view below the list.
        auto* panel = new QWidget(this);
        // The panel is a child of the tab, so Qt deletes it and its buttons along with the tab;
        // buttons_ holds only pointers to them.
        buttons_->setupUi(panel);
        layout()->addWidget(panel);
        WireButtons();
    }

    timMoneyTest_.setInterval(100);
    connect(&timMoneyTest_, &QTimer::timeout, this, [this] { money_.timMoneyTest_Timer(); });
}

// Needs buttons_ to be set up, as it is dereferenced at once. c, dev and link are references, so
// the handlers' reference captures bind the objects themselves, which must outlive the buttons.
// withVersion and noVersion are locals of this call and have to be captured by value, or a later
// press would read a dead variable.
void OstrelTab::WireButtons()
{
    const Ui::OstrelButtons& ui = *buttons_;
    RegisterCommands& c = env_.commands;
    DevTools& dev = dev_;
    DravinLink& link = dev.ctx.link;
    const CommandCall withVersion{};
    const CommandCall noVersion{.checkVersion = false};
    auto on = [this](QPushButton* button, std::function<void()> handler) {
        OnPress(button, this, std::move(handler));
    };

    // Register commands: each takes the busy flag itself.
    on(ui.cmdVersion, [&c, withVersion] { c.GetDravinVersion(withVersion); });
    on(ui.cmdStatus, [this] { cmdStatus_Click(); });
    on(ui.cmdDeliveryData, [&c, noVersion] { c.GetDravinDeliveryData(noVersion); });
    on(ui.cmdGetQOB, [&c, withVersion] { c.GetQOBs(withVersion); });
    on(ui.cmdGetHeaderFooter, [&c, withVersion] { c.GetHeaderFooter(withVersion); });
    on(ui.cmdGetPrinterType, [&c, withVersion] { c.GetPrinterType(withVersion); });
    on(ui.cmdPrinterStatus, [&c, withVersion] { c.GetPrinterStatus(withVersion); });
    on(ui.Command3, [&c, withVersion] { c.GetTicketLines(withVersion); });
    on(ui.Command11, [&c, withVersion] { c.GetPreviousProductAndPresetVolume(withVersion); });
    on(ui.cmdP, [&c, noVersion] { c.GetProductStatus(noVersion); });
    on(ui.cmdProductStatus, [&c, noVersion] { c.GetProductStatus(noVersion); });
    on(ui.Command1, [&c, withVersion] { c.PrintCalTkt(withVersion); });
    on(ui.Command2, [&c, withVersion] { c.PrintShiftTkt(withVersion); });
    on(ui.cmdDuplicate, [&c, withVersion] { c.PrintDuplicate(withVersion); });
    on(ui.Command10, [&dev] { dev.GetTicketText(false, false); });
    on(ui.Command9, [&dev] { dev.GetTicketText(true, false); });
    // The numbers in the button names are not the argument sent: cmdFinalizeDelivery1 sends 0,
    // Command5 sends 1 and cmdFinalizeDelivery2 sends 2.
    on(ui.cmdFinalizeDelivery1, [&c, withVersion] { c.SendFinalizeDeliveryTicket(withVersion, 0); });
    on(ui.Command5, [&c, withVersion] { c.SendFinalizeDeliveryTicket(withVersion, 1); });
    on(ui.cmdFinalizeDelivery2, [&c, withVersion] { c.SendFinalizeDeliveryTicket(withVersion, 2); });
    // Each handler keeps its own string copy of the row's flags, so a new row in kPrintControls is
    // enough to wire another button.
    for (const PrintControl& p : kPrintControls)
        on(ui.*p.button, [&c, noVersion, sBytes = std::string(p.sBytes)] { c.SendPrintControlBytes(noVersion, sBytes); });
    on(ui.cmdTimOvr_1, [&c, withVersion] { c.SendTimerOverride(withVersion, true); });
    on(ui.cmdTimOvr_0, [&c, withVersion] { c.SendTimerOverride(withVersion, false); });
    on(ui.Command13, [&dev] { FleetTimeoutButton(dev.ctx, 5, false); });
    on(ui.Command14, [&dev] { FleetTimeoutButton(dev.ctx, 0, false); });
    on(ui.Command15, [&dev] { FleetTimeoutButton(dev.ctx, 5, true); });
    on(ui.cmdEStop, [&c, noVersion] { c.SendEmergencyStop(noVersion); });
    on(ui.cmdEndDelivery, [&c, noVersion] { c.SendEndDelivery(noVersion); });

    // Dispatch-host and test senders.
    on(ui.cmdR, [&dev] { dev.wb.SendWBResetRegister(true, false); });
    on(ui.cmdQ, [&dev] { dev.wb.SendWBGetDeliveryValues(true, false); });
    on(ui.cmdD, [&dev] { dev.wb.SendWBDeliveryValues(true, false); });
    on(ui.cmdH, [&dev] { dev.wb.SendWBHeaderLines(true, false); });
    on(ui.cmdB, [&dev] { dev.wb.SendWBFooterLines(true, false); });
    on(ui.cmdL, [&dev] { dev.wb.SendWBProductLabels(true, false); });
    on(ui.cmdSendQOB, [&dev] { dev.senders.SendQOBs(true, true); });
    on(ui.Command4, [&dev] { dev.senders.GetSingleProductDescription(true, true); });
    on(ui.cmdExtraFlags, [&dev] { dev.senders.SendExtraLineFlags(true, true); });
    on(ui.cmdExtraLines, [&dev] { dev.senders.SendExtraLines(true, true); });
    on(ui.cmdBeforeBytes, [&dev] { dev.senders.SendBeforeBytes(true, true); });
    on(ui.cmdAfterBytes, [&dev] { dev.senders.SendAfterBytes(true, true); });
    on(ui.Command12, [&dev] { dev.senders.Command12_Click(); });
    on(ui.cmdFakeTicket, [&dev] { dev.senders.SendFakeTicket(true); });

    // Raw bytes to the switch module.
    on(ui.cmdDisconnect, [&dev] { cmdDisconnect_Click(dev.ctx); });
    on(ui.cmdEscape, [&dev] { cmdEscape_Click(dev.port, dev.ctx); });
    on(ui.cmdPrinter, [&link] { link.cmdPrinter_Click(); });
    on(ui.cmdPort1, [&link] { link.cmdPort1_Click(); });
    on(ui.cmdPort2, [&link] { link.cmdPort2_Click(); });
    on(ui.cmdPrinterFixed, [&link] { link.cmdPrinterFixed_Click(); });

    // Test data, presets, money test, console.
    on(ui.cmdSetTestCalFacs, [this] { cmdSetTestCalFacs_Click(env_.ctx, env_.frame, env_.frame, env_.data); });
    on(ui.cmdSetTestLabels, [this] { cmdSetTestLabels_Click(env_.ctx, env_.frame, env_.frame, env_.data); });
    on(ui.cmdPresetx, [&dev] { dev.presets.cmdPresetx_Click(); });
    on(ui.cmdPresety, [&dev] { dev.presets.cmdPresety_Click(); });
    on(ui.cmdMoneyTestStart, [this] { money_.cmdMoneyTestStart_Click(); });
    on(ui.cmdMoneyTestEnd, [this] { money_.cmdMoneyTestEnd_Click(); });
    on(ui.cmdVarnelV1, [&dev] { dev.cmdVarnelV1_Click(); });

    // Runs last as the starting state: the start button enabled, the end button disabled.
    ShowRunning(false);
}

// Defined here and not in the header, because destroying the unique_ptr members needs the complete
// Ui types, which the header only declares.
OstrelTab::~OstrelTab()
{
    // No tick may reach the money test once the tab is going.
    timMoneyTest_.stop();
}

void OstrelTab::cmdStatus_Click() { env_.commands.GetDravinStatus({.checkVersion = false}); }

// Keeps just one of the two money-test buttons enabled at a time; without developer mode there are
// none, and the call does nothing.
void OstrelTab::ShowRunning(bool bRunning)
{
    if (!buttons_)
        return;
    buttons_->cmdMoneyTestStart->setEnabled(!bRunning);
    buttons_->cmdMoneyTestEnd->setEnabled(bRunning);
}

// Starting a timer that already runs restarts its interval, so a repeated true puts the next tick
// a full 100 ms after that call.
void OstrelTab::SetTimerEnabled(bool bEnabled)
{
    if (bEnabled)
        timMoneyTest_.start();
    else
        timMoneyTest_.stop();
}
