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
class QScrollArea;

class OstrelTab : public TabUnit, private MoneyTestControls {
public:
    // log: the traffic log's lines for lstOstrel, held by the window until this tab shows them.
    OstrelTab(const TabEnv& env, DevTools& dev, LogListWidget& log);
    ~OstrelTab() override;

    MoneyTest& Money() { return money_; }
    QTimer& timMoneyTest() { return timMoneyTest_; }

    void Shown() override;

private:
    void BuildButtons();
    void ShowRunning(bool bRunning) override;
    void SetTimerEnabled(bool bEnabled) override;
    void cmdStatus_Click();

    QScrollArea* scroll_ = nullptr;
    std::unique_ptr<Ui::OstrelButtons> buttons_;
    DevTools& dev_;
    MoneyTest money_;
    QTimer timMoneyTest_;

    std::unique_ptr<Ui::OstrelTab> ui_;
};
