// The configuration section senders.
#include <functional>

#include "core/CalFactorCheck.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/SectionCommands.h"
#include "link/VersionNumbers.h"

LinkContext& RegisterCommands::Ctx() { return link_.Context(); }

// Window event handlers run inside this call, so a builder that yields can be interrupted between
// two entries.
void RegisterCommands::LetWindowRun() { Ctx().pump.DoEvents(); }

// Runs one section's exchange: takes the command frame, builds the text and sends it. `call` is a
// copy, so the caller's stays as it was. `build` runs before this returns, which is why the
// senders' lambdas may capture locals by reference. When the frame refuses, the result is 0 and
// `reply` is left untouched.
int RegisterCommands::SendSection(CommandCall call, const std::function<std::string()>& build, std::string* reply)
{
    CommandFrame frame(link_, host_, call.name, call.checkAndClearWorking);
    if (!frame)
        return 0;
    // Built with the frame already held, so events let in by a yielding builder are handled under
    // it, and a refused send builds nothing.
    call.command = build();
    std::string sReturn;
    const int result = link_.DoSendCommand(call, sReturn);
    if (reply)
        *reply = sReturn;
    return result;
}

int RegisterCommands::SendCalibrationData(CommandCall call)
{
    // The command text stays empty here; SendSection fills it in.
    call.SetCommand("SendCalibrationData", "", 80);
    // A factor the codec cannot store would go as 1.0: refused until the operator corrects it.
    // A command already running keeps the sender out first, as always.
    const auto unstorable = UnstorableCalibrationValues(data_, /*bAlsoNoNumber=*/true);
    if (!unstorable.empty() && !(call.checkAndClearWorking && host_.GetWorking())) {
        ShowLoggedMessage(Ctx(), CalFactorsNotSentText(unstorable));
        return kPortOrGateRefused;
    }
    std::string reply;
    const int result = SendSection(call, [&] { return CalibrationCommand(data_, Ctx().output); }, &reply);
    // A completed exchange can still be a refusal: an "X" in the reply means the register did not
    // take the data. The operator is told, but the result returned is still kExchangeComplete.
    if (result == kExchangeComplete && reply.find('X') != std::string::npos)
        Ctx().prompts.MsgBox("Transmit failed:\r\n\r\nYou must first loosen and then tighten the 'Calibration Bolt'\r\n"
                             "on the Dravin in order to send Calibration Data.",
                             MsgButtons::OkOnly, MsgIcon::Exclamation, Ctx().app.title);
    return result;
}

int RegisterCommands::SendFeesAndLabels(CommandCall call)
{
    call.SetCommand("SendFeesAndLabels", "", 80);
    return SendSection(call, [&] { return FeesAndLabelsCommand(data_, [this] { LetWindowRun(); }); });
}

// The header and footer layout follows the data block version stored before the sender runs.
int RegisterCommands::SendTicketHeader(CommandCall call)
{
    call.SetCommand("SendTicketHeader", "", 80);
    return SendSection(call, [&] {
        // The layout is chosen before DoSendCommand is called. With no version stored the number
        // is 0, so lines not marked for printing go out as their text.
        return TicketHeaderCommand(data_, DataBlockVersionNumber(Ctx().registerVersion), [this] { LetWindowRun(); });
    });
}

int RegisterCommands::SendTicketFooter(CommandCall call)
{
    call.SetCommand("SendTicketFooter", "", 80);
    // Set after the caller's settings arrive, so this sender overrides whatever checkVersion was
    // passed in.
    call.checkVersion = false;
    return SendSection(call, [&] {
        return TicketFooterCommand(data_, DataBlockVersionNumber(Ctx().registerVersion), [this] { LetWindowRun(); });
    });
}

int RegisterCommands::SendTicketConfiguration(CommandCall call)
{
    call.SetCommand("SendTicketConfiguration", "", 80);
    return SendSection(call, [&] { return TicketConfigurationCommand(data_); });
}

int RegisterCommands::SendProductLabels(CommandCall call)
{
    call.SetCommand("SendProductLabels", "", 80);
    return SendSection(call, [&] { return ProductLabelsCommand(data_, [this] { LetWindowRun(); }); });
}

int RegisterCommands::SendProductExtraLineFlags(CommandCall call)
{
    call.SetCommand("SendProductExtraLineFlags", "", 80);
    return SendSection(call, [&] {
        // Clamped inside the builder, before the flags are made: a refused frame leaves the model
        // unchanged, while a send that goes ahead leaves the clamped counts in it.
        ClampExtraLineCounts(data_);
        return ExtraLineFlagsCommand(data_, [this] { LetWindowRun(); });
    });
}

int RegisterCommands::SendProductExtraLines(CommandCall call)
{
    call.SetCommand("SendProductExtraLines", "", 80);
    return SendSection(call, [&] { return ExtraLinesCommand(data_, [this] { LetWindowRun(); }); });
}

int RegisterCommands::SendProductPricing(CommandCall call)
{
    // The longest of these commands, a letter and 99 x 32 characters or 3169 bytes, gets a larger
    // limit than the 80 used for most others.
    call.SetCommand("SendProductPricing", "", 120);
    return SendSection(call, [&] { return PricingCommand(data_, [this] { LetWindowRun(); }); });
}

int RegisterCommands::SendTaxLabels(CommandCall call)
{
    call.SetCommand("SendTaxLabels", "", 10);
    return SendSection(call, [&] { return TaxLabelsCommand(data_); });
}
