// The configuration section senders and the tabs' send buttons.
#include <functional>

#include "core/CalFactorCheck.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "core/modStrings.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/SectionCommands.h"
#include "link/VersionNumbers.h"

namespace {

const Yield kYield = [] { thePump().DoEvents(); };

// A sender's frame: the busy test, then the section built (nothing is built for a refusal) and
// sent. The value is the exchange's result, 0 for a refusal; the reply goes to `reply`.
int SendSection(DravinLink& link, LinkHost& host, bool bCheckAndClearWorking, const char* name, int tenths,
                bool bCheckVersion, int iStep, int iSteps, const std::string& sProgress,
                const std::function<std::string()>& build, std::string* reply = nullptr)
{
    CommandFrame frame(host, name, bCheckAndClearWorking);
    if (!frame)
        return 0;
    const std::string command = build();
    std::string sReturn;
    const int result = link.DoSendCommand(name, command, tenths, false, sReturn, sProgress, iStep, iSteps,
                                          bCheckVersion, true);
    if (reply)
        *reply = sReturn;
    return result;
}

} // namespace

int RegisterCommands::SendCalibrationData(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                          const std::string& sProgress)
{
    // A factor the codec cannot store would go as 1.0: refused until the operator corrects it.
    // A command already running keeps the sender out first, as always.
    const auto unstorable = UnstorableCalFactors(host_.Data(), /*bAlsoNoNumber=*/true);
    if (!unstorable.empty() && !(bCheckAndClearWorking && host_.GetWorking())) {
        ShowLoggedMessage(UnstorableCalFactorText(unstorable.front()) + CRLF + CRLF +
                          "Correct it on the Calibration tab; the calibration data were not sent.");
        return kPortOrGateRefused;
    }
    std::string reply;
    const int result = SendSection(link_, host_, bCheckAndClearWorking, "SendCalibrationData", 80, bCheckVersion,
                                   iStep, iSteps, sProgress, [&] { return CalibrationCommand(host_.Data()); }, &reply);
    if (result == kExchangeComplete && reply.find('X') != std::string::npos)
        thePrompts().MsgBox("Transmit failed:\r\n\r\nYou must first loosen and then tighten the 'Calibration Bolt'\r\n"
                            "on the Dravin in order to send Calibration Data.",
                            MsgButtons::OkOnly, MsgIcon::Exclamation, gsAppTitle);
    return result;
}

int RegisterCommands::SendFeesAndLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                        const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendFeesAndLabels", 80, bCheckVersion, iStep, iSteps,
                       sProgress, [&] { return FeesAndLabelsCommand(host_.Data(), kYield); });
}

// The header and footer layout follows the data block version stored before the sender runs.
int RegisterCommands::SendTicketHeader(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                       const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendTicketHeader", 80, bCheckVersion, iStep, iSteps,
                       sProgress, [&] { return TicketHeaderCommand(host_.Data(), DataBlockVersionNumber(), kYield); });
}

int RegisterCommands::SendTicketFooter(bool bCheckAndClearWorking, bool /*bCheckVersion*/, int iStep, int iSteps,
                                       const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendTicketFooter", 80, false, iStep, iSteps, sProgress,
                       [&] { return TicketFooterCommand(host_.Data(), DataBlockVersionNumber(), kYield); });
}

int RegisterCommands::SendTicketConfiguration(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                              const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendTicketConfiguration", 80, bCheckVersion, iStep,
                       iSteps, sProgress, [&] { return TicketConfigurationCommand(host_.Data()); });
}

int RegisterCommands::SendProductLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                        const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendProductLabels", 80, bCheckVersion, iStep, iSteps,
                       sProgress, [&] { return ProductLabelsCommand(host_.Data(), kYield); });
}

int RegisterCommands::SendProductExtraLineFlags(bool bCheckAndClearWorking, bool bCheckVersion, int iStep,
                                                int iSteps, const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendProductExtraLineFlags", 80, bCheckVersion, iStep,
                       iSteps, sProgress, [&] {
                           ClampExtraLineCounts(host_.Data());
                           return ExtraLineFlagsCommand(host_.Data(), kYield);
                       });
}

int RegisterCommands::SendProductExtraLines(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                            const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendProductExtraLines", 80, bCheckVersion, iStep,
                       iSteps, sProgress, [&] { return ExtraLinesCommand(host_.Data(), kYield); });
}

int RegisterCommands::SendProductPricing(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                         const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendProductPricing", 120, bCheckVersion, iStep, iSteps,
                       sProgress, [&] { return PricingCommand(host_.Data(), kYield); });
}

int RegisterCommands::SendTaxLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                    const std::string& sProgress)
{
    return SendSection(link_, host_, bCheckAndClearWorking, "SendTaxLabels", 10, bCheckVersion, iStep, iSteps,
                       sProgress, [&] { return TaxLabelsCommand(host_.Data()); });
}

// ---------------------------------------------------------------------------------------------
// The send buttons. They neither log nor test the busy flag: their senders do.

void RegisterCommands::cmdSendCal_Click()
{
    SendCalibrationData(true, true, 1, 1, "Sending Product Calibration Data");
}

void RegisterCommands::cmdSendFees_Click()
{
    SendFeesAndLabels(true, true, 1, 1, "Sending Special Charges");
}

void RegisterCommands::cmdSendHeader_Click()
{
    std::string sVersion;
    if (GetDravinVersion(true, true, sVersion) != kExchangeComplete)
        return;
    if (SendTicketHeader(true, true, 1, 2, "Sending Ticket Header") != kExchangeComplete)
        return;
    SendTicketFooter(true, true, 2, 2, "Sending Ticket Footer");
}

void RegisterCommands::cmdSendLines_Click()
{
    SendTicketConfiguration(true, true, 1, 1, "Sending Ticket Configuration");
}

// A 3400 system takes the labels alone, without a version request.
void RegisterCommands::cmdSendProductLabels_Click()
{
    if (SendProductLabels(true, !gb3400Mode, 1, 3, "Sending Product Labels") != kExchangeComplete || gb3400Mode)
        return;
    if (SendProductExtraLineFlags(true, true, 2, 3, "Sending Product Description Flags") != kExchangeComplete)
        return;
    SendProductExtraLines(true, true, 3, 3, "Sending Product Descriptions");
}

void RegisterCommands::cmdSendProductPricing_Click()
{
    SendProductPricing(true, true, 1, 1, "Sending Product Pricing");
}

// The boxes are left showing exactly the labels that are sent.
void RegisterCommands::cmdSendTaxLabels_Click()
{
    VarnelData& d = host_.Data();
    d.setTax1(PadString(Trim(d.tax1()), 16));
    d.setTax2(PadString(Trim(d.tax2()), 16));
    SendTaxLabels(true, true, 1, 1, "Sending Tax Labels");
}
