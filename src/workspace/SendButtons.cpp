/*
 * Turns the send buttons into register commands, chaining them where one button covers several
 * sections. A single button leaves the busy flag to its commands, whereas send all takes the flag
 * itself and tells each command not to touch it. Send all first warns and asks, then walks a table
 * of steps, switching tabs as it goes, and ends at the first step that fails.
 */
#include "workspace/SendButtons.h"

#include <iterator>
#include <optional>

#include "core/BusyFlag.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "link/DravinLink.h"
#include "link/LinkContext.h"
#include "link/RegisterCommands.h"
#include "workspace/TabSwitch.h"

void SendButtons::cmdSendCal_Click()
{
    commands_.SendCalibrationData({.progress = "Sending Product Calibration Data"});
}

void SendButtons::cmdSendFees_Click()
{
    commands_.SendFeesAndLabels({.progress = "Sending Special Charges"});
}

void SendButtons::cmdSendHeader_Click()
{
    // The version is requested first because the header's layout depends on it; without a complete
    // answer neither header nor footer goes out.
    if (commands_.GetDravinVersion().code != kExchangeComplete)
        return;
    if (commands_.SendTicketHeader({.progress = "Sending Ticket Header", .step = 1, .steps = 2}) != kExchangeComplete)
        return;
    commands_.SendTicketFooter({.progress = "Sending Ticket Footer", .step = 2, .steps = 2});
}

void SendButtons::cmdSendLines_Click()
{
    commands_.SendTicketConfiguration({.progress = "Sending Ticket Configuration"});
}

// A 3400 system takes the labels alone, without a version request.
void SendButtons::cmdSendProductLabels_Click()
{
    // Read once, so that the version check and the decision to stop after the labels agree even if
    // the mode changes during the exchange.
    const bool b3400 = ctx_.b3400Mode;
    // The labels are sent before b3400 is tested, so a 3400 system returns here whatever the
    // result. Otherwise only a complete exchange leads on to step 2.
    if (commands_.SendProductLabels(
            {.checkVersion = !b3400, .progress = "Sending Product Labels", .step = 1, .steps = 3}) !=
            kExchangeComplete ||
        b3400)
        return;
    if (commands_.SendProductExtraLineFlags(
            {.progress = "Sending Product Description Flags", .step = 2, .steps = 3}) != kExchangeComplete)
        return;
    commands_.SendProductExtraLines({.progress = "Sending Product Descriptions", .step = 3, .steps = 3});
}

void SendButtons::cmdSendProductPricing_Click()
{
    commands_.SendProductPricing({.progress = "Sending Product Pricing"});
}

// The boxes are left showing exactly the labels that are sent.
void SendButtons::cmdSendTaxLabels_Click()
{
    // Trimming comes before padding, so spaces typed around a label do not use up its 16
    // characters. The set is updated before the command runs, as the call itself passes no label
    // text.
    data_.setTax1(PadString(Trim(data_.tax1()), 16));
    data_.setTax2(PadString(Trim(data_.tax2()), 16));
    commands_.SendTaxLabels({.progress = "Sending Tax Labels"});
}

int SendButtons::WarnOverwriteDravin()
{
    const std::string msg = "Warning: Sending all data to the Dravin will overwrite all of the exisiting Dravin "
                            "settings.\r\n\r\nDo you want to send all data to the Dravin?";
    Log_Error(ctx_, msg);
    // In developer mode no box appears: the question is logged and counts as answered with Yes.
    if (ctx_.app.developer) {
        Log_Error(ctx_, "Skipped above Prompt because gbOstrel = true::WarnOverwriteDravin() = vbYes");
        return vbYes;
    }
    return ctx_.prompts.MsgBox(msg, MsgButtons::YesNo, MsgIcon::Question, ctx_.app.title);
}

void SendButtons::cmdSendDravin_Click()
{
    Log_Error(ctx_, "cmdSendDravin_Click");
    // The test comes before the guard takes the flag, as afterwards it would see this function's
    // own hold. The press has been logged by then, even if it is refused.
    if (busy_.GetWorking())
        return;
    BusyGuard busy(busy_);
    if (!m_bWarnedNoCalOnSend) {
        WarnNoCalibration(ctx_);
        // Set before the overwrite question, so a user who answers No does not get the calibration
        // warning again at the next press.
        m_bWarnedNoCalOnSend = true;
    }
    if (WarnOverwriteDravin() != vbYes) {
        Log_Error(ctx_, "<No>");
        return;
    }
    Log_Error(ctx_, "<Yes>");
    SwitchTab(tabs_, ctx_.pump, Tab::ProductLabels);

    // Three commands that ask for the version come before the header, whose layout depends on it.
    using Sender = int (RegisterCommands::*)(CommandCall);
    // The command is held as a member function pointer, which works because all the senders share
    // one signature; the loop can then run them all alike.
    struct Step {
        std::optional<Tab> tabBefore;   // none: stay
        Sender send;
        bool bCheckVersion;
        const char* progress;
    };
    static const Step steps[] = {
        {std::nullopt, &RegisterCommands::SendProductLabels, true, "Sending Product Labels"},
        {std::nullopt, &RegisterCommands::SendProductExtraLineFlags, true, "Sending Product Description Flags"},
        {std::nullopt, &RegisterCommands::SendProductExtraLines, true, "Sending Product Descriptions"},
        {Tab::Prices, &RegisterCommands::SendProductPricing, false, "Sending Product Pricing"},
        {Tab::HeaderFooter, &RegisterCommands::SendTicketHeader, true, "Sending Ticket Header"},
        {std::nullopt, &RegisterCommands::SendTicketFooter, true, "Sending Ticket Footer"},
        {Tab::TicketPrint, &RegisterCommands::SendTicketConfiguration, false, "Sending Ticket Configuration"},
        {Tab::SpecialCharges, &RegisterCommands::SendFeesAndLabels, false, "Sending Special Charges"},
    };
    // Taken from the table, so a row added there also corrects the step count shown with the
    // progress text.
    const int iSteps = static_cast<int>(std::size(steps));
    bool allSent = true;
    for (int i = 0; i < iSteps && allSent; ++i) {
        const Step& s = steps[i];
        if (s.tabBefore)
            SwitchTab(tabs_, ctx_.pump, *s.tabBefore);
        // This function already holds the busy flag, so the command must neither test nor clear
        // it. Steps are shown from 1: the header, at index 4, is step 5 of 8.
        const CommandCall call{.checkAndClearWorking = false,
                               .checkVersion = s.bCheckVersion,
                               .progress = s.progress,
                               .step = i + 1,
                               .steps = iSteps};
        // A code above zero counts as a failure and ends the loop through allSent.
        if ((commands_.*s.send)(call) > 0) {
            Log_Error(ctx_, "*** PREVIOUS COMMAND FAILED ***");
            allSent = false;
        }
    }
    // After a failure the tab stays where it is, on the section that did not go out.
    if (allSent)
        SwitchTab(tabs_, ctx_.pump, Tab::ProductLabels);
}
