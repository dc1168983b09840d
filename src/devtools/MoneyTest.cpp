/*
 * Drives the 32-delivery run as a state machine that takes one step per timer tick. State -1 sends
 * calibration until it succeeds, states 1 to 4 pass through the one-time set-up, and states 10 to
 * 40 repeat for each delivery. Start sets the counters and runs the first step itself; after that
 * the timer handler switches the timer off, steps, and switches it on again while the state is not
 * 0. The test's own senders, apart from the preset, open a CommandFrame before their exchange, and
 * the two status checks hold the machine in place until the delivery has moved on.
 */
#include "devtools/MoneyTest.h"

#include "core/Platform.h"
#include "core/modStrings.h"
#include "devtools/DevContext.h"
#include "devtools/DevExchange.h"
#include "devtools/DevTabFrames.h"
#include "devtools/DispatchHostSenders.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"

namespace {

const std::string kBeginQuestion =
    "This test should be performed with the Dravin set to THERMAL for 32 tickets." + CRLF + CRLF +
    "32 automated deliveries will be performed.  For each delivery, as soon as the Dravin is reset turn on the" +
    CRLF + "pulser and deliver over 100 units the turn off the pulser." + CRLF + CRLF +
    "The delivery will be ended and printed automatically when flow stops, and the next delviery will start." +
    CRLF + CRLF + "Begin Test?";

// Shown when the register answers the calibration data with an "X"; the run then stays in its
// first state.
const std::string kCalibrationBolt = "Transmit failed:" + CRLF + CRLF +
                                     "You must first loosen and then tighten the 'Calibration Bolt'" + CRLF +
                                     "on the Dravin in order to send Calibration Data.";

constexpr int kDeliveries = 32;

} // namespace

void MoneyTest::cmdMoneyTestStart_Click()
{
    if (ctx_.prompts.MsgBox(kBeginQuestion, MsgButtons::YesNo, MsgIcon::Question, ctx_.app.title) != vbYes)
        return;
    controls_.ShowRunning(true);
    controls_.SetTimerEnabled(true);
    m_iMoneyTestDelivery = 1;
    // Must be set before the handler is called below: with state 0 it would take no step and leave
    // the timer off.
    m_iMoneyTestState = -1;
    iTaxFlagCalls = 0;
    timMoneyTest_Timer();
}

void MoneyTest::cmdMoneyTestEnd_Click()
{
    controls_.ShowRunning(false);
    controls_.SetTimerEnabled(false);
    m_iMoneyTestDelivery = 0;
    m_iMoneyTestState = 0;
}

void MoneyTest::timMoneyTest_Timer()
{
    // The step can let the window run, so a timer left on could start a second step inside the
    // first.
    controls_.SetTimerEnabled(false);
    if (!ctx_.host.GetWorking())
        MoneyTestStep();
    // Read after the step, because the step or the end button may have set the state to 0, and
    // then the timer has to stay off.
    if (m_iMoneyTestState != 0)
        controls_.SetTimerEnabled(true);
}

void MoneyTest::MoneyTestStep()
{
    // Kept so that the end of the step can tell whether the state was changed while an exchange
    // was under way.
    const int began = m_iMoneyTestState;
    int next = began;
    switch (began) {
    case -1:
        // A failed send keeps state -1, so calibration is sent again at the next tick until it
        // succeeds or the operator ends the test.
        next = SendMoneyTestCalibrationData(true, true) ? 1 : -1;
        break;
    case 1:
        // The pricing, charge and label steps move on whatever the outcome; of the set-up sends
        // only calibration is repeated.
        SendMoneyTestPricing(true, true);
        next = 2;
        break;
    case 2:
        SendMoneyTestSpecialCharges(true, true);
        next = 3;
        break;
    case 3:
        wb_.SendWBProductLabels(true, true);
        next = 4;
        break;
    case 4:
        // Sends nothing; it leads from the one-time set-up into state 10, where the loop for each
        // delivery begins.
        next = 10;
        break;
    case 10:
        SendMoneyTestTax1SubjectToTax2(true, true);
        next = 11;
        break;
    case 11:
        SendMoneyPreset();
        next = 20;
        break;
    case 20:
        wb_.SendWBResetRegister(true, false);
        next = 30;
        break;
    case 30:
        // Stays in state 30, asking for the status once per tick, until enough has been delivered.
        next = IsMoneyStatusVolReached() ? 31 : 30;
        break;
    case 31:
        next = IsMoneyStatusFlowStopped() ? 32 : 31;
        break;
    case 32:
        ctx_.commands.SendEndDelivery({.checkVersion = false});
        next = 33;
        break;
    case 33:
        ctx_.commands.SendFinalizeDeliveryTicket({}, 1);
        next = 40;
        break;
    case 40:
        // Delivery 31 becomes 32 and goes back to state 10; delivery 32 ends the run. The return
        // skips the assignment below, since the end handler has already set the state to 0.
        if (m_iMoneyTestDelivery >= kDeliveries) {
            cmdMoneyTestEnd_Click();
            return;
        }
        ++m_iMoneyTestDelivery;
        next = 10;
        break;
    default:
        return;
    }
    // The end button may have been pressed while the step's exchange let the window run.
    if (m_iMoneyTestState == began)
        m_iMoneyTestState = next;
}

// ---------------------------------------------------------------------------------------------
// The test's own senders

bool MoneyTest::SendMoneyTestCalibrationData(bool bCheckAndClearWorking, bool bCheckVersion)
{
    const std::string sName = "SendMoneyTestCalibrationData";
    // The frame spans the whole exchange; when it tests false, nothing is sent and the caller sees
    // a failure.
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return false;
    std::string sReply;
    if (SendCall(ctx_.link, DevCall(sName, MoneyTestCalibrationCommand(), 80, "", bCheckVersion), sReply) !=
        kExchangeComplete)
        return false;
    // A completed exchange is not yet a success: an "X" anywhere in the reply counts as a refusal.
    if (sReply.find('X') != std::string::npos) {
        ctx_.prompts.MsgBox(kCalibrationBolt, MsgButtons::OkOnly, MsgIcon::Exclamation, ctx_.app.title);
        return false;
    }
    return true;
}

// Shared path of the pricing, charge and tax senders. It returns no result, so the step machine
// cannot tell a failed send from a good one.
void MoneyTest::SendAndLog(const std::string& sName, const std::string& sCommand, int iTenths,
                           const std::string& sProgress, bool bCheckAndClearWorking, bool bCheckVersion,
                           bool bAskFirst)
{
    CommandFrame frame(ctx_.link, ctx_.host, sName, bCheckAndClearWorking);
    if (!frame)
        return;
    // The box has only an OK button: it holds the send back until it is dismissed and offers no
    // way to cancel. Special charges use it.
    if (bAskFirst)
        ctx_.prompts.MsgBox("Check this", MsgButtons::OkOnly, MsgIcon::None, "");
    std::string sReply;
    if (SendCall(ctx_.link, DevCall(sName, sCommand, iTenths, sProgress, bCheckVersion), sReply) == kExchangeComplete)
        ctx_.output.Output(sName + "::" + sReply, 0);
}

void MoneyTest::SendMoneyTestPricing(bool bCheckAndClearWorking, bool bCheckVersion)
{
    SendAndLog("SendMoneyTestPricing", MoneyTestPricingCommand(), 80, "Sending Money Test Pricing",
               bCheckAndClearWorking, bCheckVersion);
}

void MoneyTest::SendMoneyTestSpecialCharges(bool bCheckAndClearWorking, bool bCheckVersion)
{
    SendAndLog("SendMoneyTestSpecialCharges", MoneyTestSpecialChargesCommand(), 80,
               "Sending Money Test Special Charges", bCheckAndClearWorking, bCheckVersion, true);
}

void MoneyTest::SendMoneyTestTax1SubjectToTax2(bool bCheckAndClearWorking, bool bCheckVersion)
{
    // Counted before the command is built, so the first delivery sends with count 1: calls 1 to 16
    // pass false and calls 17 to 32 pass true. State 10 runs once per delivery, which keeps this
    // count in step with the delivery number.
    ++iTaxFlagCalls;
    SendAndLog("SendMoneyTestTax1SubjectToTax2", MoneyTestTaxLabelsCommand(iTaxFlagCalls >= 17), 10,
               "Send Money Test Tax1 Subject To Tax2", bCheckAndClearWorking, bCheckVersion);
}

void MoneyTest::SendMoneyPreset()
{
    ctx_.commands.SendPreset({}, MoneyPresetCommand(m_iMoneyTestDelivery));
}

bool MoneyTest::IsMoneyStatusVolReached()
{
    const auto status = ctx_.commands.GetDravinStatus({.checkVersion = false});
    // A failed status request reads as "not yet", so the state stays and the request is repeated
    // at the next tick.
    if (status.code != kExchangeComplete || !status.record)
        return false;
    const RegisterStatusRecord& s = *status.record;
    // 99.9 units keep the test waiting and 100.0 let it go on. The active check keeps a volume
    // from counting when no delivery is active.
    return s.DeliveryActive && s.Volume >= 100.0;
}

bool MoneyTest::IsMoneyStatusFlowStopped()
{
    const auto status = ctx_.commands.GetDravinStatus({.checkVersion = false});
    if (status.code != kExchangeComplete || !status.record)
        return false;
    const RegisterStatusRecord& s = *status.record;
    // Stopped flow counts only while the delivery is still active, because the next state sends
    // the command that ends it.
    return s.DeliveryActive && !s.ProductFlowing;
}
