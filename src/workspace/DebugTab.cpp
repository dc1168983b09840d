/*
 * Builds the tab's widgets and turns button presses into calls on the register commands or the
 * developer tools. The log widget and the clear handler work on one traffic list, which the tab
 * holds by reference like the tools, so both must outlive it. The version caption, the developer
 * button and the layout are set from outside after construction.
 */
#include "workspace/DebugTab.h"

#include "core/modLogging.h"
#include "link/RegisterCommands.h"
#include "platform/QtText.h"
#include "workspace/DevTools.h"
#include "workspace/TabsLayout.h"
#include "workspace/ui_DebugTab.h"

DebugTab::DebugTab(const TabEnv& env, DevTools& dev, LogLines& traffic)
    : TabUnit(env), dev_(dev), traffic_(traffic), ui_(std::make_unique<Ui::DebugTab>())
{
    ui_->setupUi(this);
    log_ = std::make_unique<LogListWidget>(ui_->lstDebug, traffic_);
    Ui::DebugTab& ui = *ui_;
    // The handlers capture the object behind c, not the local name, so they stay valid after the
    // constructor returns as long as env_.commands lives.
    RegisterCommands& c = env_.commands;
    // Each button runs one command method, which takes the busy flag itself.
    const CommandCall withVersion{};
    // Used for the status queries and for the stop, end and finalize commands; the other register
    // calls leave checkVersion at the struct's default.
    const CommandCall noVersion{.checkVersion = false};
    auto on = [this](QPushButton* button, std::function<void()> handler) {
        OnPress(button, this, std::move(handler));
    };

    on(ui.cmdClearDebug, [this] { cmdClearDebug_Click(); });
    on(ui.cmdGetVer, [&c, withVersion] { c.GetDravinVersion(withVersion); });
    on(ui.cmdGetStatus, [&c, noVersion] { c.GetDravinStatus(noVersion); });
    on(ui.cmdGetDateTime, [&c, withVersion] { c.GetDravinDateTime(withVersion); });
    on(ui.cmdSetDateTime, [&c, withVersion] { c.SetDravinDateTime(withVersion); });
    on(ui.cmdDebugPrintCalibration, [&c, withVersion] { c.PrintCalTkt(withVersion); });
    on(ui.cmdDebugPrintShift, [&c, withVersion] { c.PrintShiftTkt(withVersion); });
    on(ui.cmdDebugPrintDuplicate, [&c, withVersion] { c.PrintDuplicate(withVersion); });
    // The first argument picks the ticket, false for calibration and true for shift; the second
    // asks for the text file to be opened afterwards.
    on(ui.cmdDebugGetCalibration, [&dev] { dev.GetTicketText(false, true); });
    on(ui.cmdDebugGetShift, [&dev] { dev.GetTicketText(true, true); });
    on(ui.Command22, [&dev] { dev.wb.SendWBResetRegister(true, false); });
    on(ui.Command23, [&c, noVersion] { c.SendEmergencyStop(noVersion); });
    on(ui.Command24, [&c, noVersion] { c.SendEndDelivery(noVersion); });
    on(ui.Command25, [&c, noVersion] { c.GetProductStatus(noVersion); });
    on(ui.Command26, [&c, noVersion] { c.SendFinalizeDeliveryTicket(noVersion, 0); });
    on(ui.Command21, [&dev] { dev.presets.Command21_Click(); });
    on(ui.cmdVarnelV1b, [&dev] { dev.cmdVarnelV1_Click(); });
}

DebugTab::~DebugTab() = default;

void DebugTab::cmdClearDebug_Click()
{
    Log_Error(env_.ctx, "cmdClearDebug_Click");
    traffic_.Clear();
}

void DebugTab::SetVersionCaption(const std::string& sCaption) { ui_->lblVersion->setText(ToQt(sCaption)); }

void DebugTab::ShowDeveloperButton(bool bShown) { ui_->cmdVarnelV1b->setVisible(bShown); }

void DebugTab::ApplyLayout(const TabsLayout& l)
{
    ui_->cmdGetDateTime->setVisible(l.dateTimeButtons);
    ui_->cmdSetDateTime->setVisible(l.dateTimeButtons);
}
