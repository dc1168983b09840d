#pragma once
// The money test: 32 automated host-mode deliveries with made-up money data, so that the
// register prints 32 tickets whose prices, taxes, discounts and special charges differ. It
// loads test calibration, pricing, special charges and product labels once, then per delivery
// sends the tax labels, presets, resets the register, waits until the operator has delivered
// 100 units and stopped the flow, ends the delivery and has its ticket printed.
//
// The window's 100 ms timer calls timMoneyTest_Timer; a step runs with the timer off, so steps
// never overlap. A tick that finds the busy flag set (another command of the window is running)
// leaves the state as it was and tries again at the next tick.
#include <string>

struct DevContext;
class DispatchHostSenders;

// The window's side of the test: its two buttons and its timer.
class MoneyTestControls {
public:
    virtual ~MoneyTestControls() = default;
    // Running: start button disabled, end button enabled; stopped: the reverse.
    virtual void ShowRunning(bool bRunning) = 0;
    virtual void SetTimerEnabled(bool bEnabled) = 0;
};

class MoneyTest {
public:
    MoneyTest(DevContext& ctx, DispatchHostSenders& wb, MoneyTestControls& controls)
        : ctx_(ctx), wb_(wb), controls_(controls)
    {
    }

    // Asks to begin; on Yes the run starts with delivery 1 and its first step runs at once.
    void cmdMoneyTestStart_Click();
    // Stops at once; an exchange under way completes, and the run stays stopped.
    void cmdMoneyTestEnd_Click();
    void timMoneyTest_Timer();

    // The preset of the current delivery, both flags on.
    void SendMoneyPreset();
    // Each asks for the status first (the kept status is reset before the request) and answers
    // False unless the request completed: with a delivery active, 100.0 units or more delivered /
    // no product flowing.
    bool IsMoneyStatusVolReached();
    bool IsMoneyStatusFlowStopped();

    // 0 stopped, else the state of the step machine (-1, 1 to 4, 10, 11, 20, 30 to 33, 40).
    int State() const { return m_iMoneyTestState; }
    // 1 to 32 while a run is on, 0 when stopped.
    int Delivery() const { return m_iMoneyTestDelivery; }

private:
    void MoneyTestStep();
    bool SendMoneyTestCalibrationData(bool bCheckAndClearWorking, bool bCheckVersion);
    void SendMoneyTestPricing(bool bCheckAndClearWorking, bool bCheckVersion);
    void SendMoneyTestSpecialCharges(bool bCheckAndClearWorking, bool bCheckVersion);
    void SendMoneyTestTax1SubjectToTax2(bool bCheckAndClearWorking, bool bCheckVersion);
    // Frame, exchange and "<name>::<reply>" in the traffic log on success.
    void SendAndLog(const std::string& sName, const std::string& sCommand, int iTenths, const std::string& sProgress,
                    bool bCheckAndClearWorking, bool bCheckVersion, bool bAskFirst = false);

    DevContext& ctx_;
    DispatchHostSenders& wb_;
    MoneyTestControls& controls_;
    int m_iMoneyTestDelivery = 0;
    int m_iMoneyTestState = 0;
    // Tax-label sends in this run: deliveries 17 on send the tax-on-tax flag "Y".
    long iTaxFlagCalls = 0;
};
