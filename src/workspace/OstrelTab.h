#pragma once
// The developer tab "Ostrel": the ruler over the traffic log list lstOstrel and the developer
// buttons (their layout in OstrelButtons.ui): register commands, test and dispatch-host senders,
// raw switch-module bytes, test-data fillers, host-mode presets and the money test with its
// 100 ms timer timMoneyTest.
#include <QTimer>
#include <memory>

#include "devtools/MoneyTest.h"
#include "workspace/LogListWidget.h"
#include "workspace/TabUnit.h"

namespace Ui {
class OstrelButtons;
class OstrelTab;
}
class DevTools;

class OstrelTab : public TabUnit, private MoneyTestControls {
public:
    // lstOstrel shows `traffic`, the traffic log's list of this tab.
    OstrelTab(const TabEnv& env, DevTools& dev, LogLines& traffic);
    ~OstrelTab() override;

    MoneyTest& Money() { return money_; }
    QTimer& timMoneyTest() { return timMoneyTest_; }

private:
    void WireButtons();
    void ShowRunning(bool bRunning) override;
    void SetTimerEnabled(bool bEnabled) override;
    void cmdStatus_Click();

    DevTools& dev_;
    MoneyTest money_;
    std::unique_ptr<Ui::OstrelButtons> buttons_;
    QTimer timMoneyTest_;
    std::unique_ptr<Ui::OstrelTab> ui_;
    std::unique_ptr<LogListWidget> log_;
};
