// The register action commands of the main window: each hands one command to DoSendCommand and
// reads the reply as far as the command needs.
#include "link/RegisterActions.h"

#include <cstdio>

#include "core/Bcd.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/VersionNumbers.h"

namespace {


bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Commas count only as thousands separators of the integer part ("56,789.5", "1,234,567"); a
// comma anywhere else (a decimal comma, "12,34") makes the text no number.
bool RemoveThousandsCommas(const std::string& s, std::string& out)
{
    // Finds the run of digits and commas around the first comma, checks its groups, then joins the
    // digits and keeps the text on either side. "56,789.5" has the run "56,789", with groups of 2
    // and 3, and gives "56789.5". Text without a comma passes unchanged, so whether it is a number
    // is still for the caller to test.
    const auto first = s.find(',');
    if (first == std::string::npos) {
        out = s;
        return true;
    }
    std::size_t start = first;
    while (start > 0 && IsDigit(s[start - 1]))
        --start;
    std::size_t end = s.find_first_not_of("0123456789,", start);
    if (end == std::string::npos)
        end = s.size();
    if (s.find(',', end) != std::string::npos)
        return false;

    std::string digits;
    std::size_t group = 0;
    bool firstGroup = true;
    // Goes one step past the run's last character so that the last group is checked like one
    // closed by a comma. The test for i == end comes first, so s[end] is not read.
    for (std::size_t i = start; i <= end; ++i) {
        if (i == end || s[i] == ',') {
            // The first group may have 1 to 3 digits, later ones exactly 3: ",123" fails on an
            // empty first group, "1234,567" on a first group of 4 and "12,34" on a last group of
            // 2.
            if (firstGroup ? (group < 1 || group > 3) : group != 3)
                return false;
            firstGroup = false;
            group = 0;
        } else {
            digits += s[i];
            ++group;
        }
    }
    out = s.substr(0, start) + digits + s.substr(end);
    return true;
}

std::string Digits2(int v)
{
    char buf[8];
    // The double remainder keeps the result within 00 to 99 for negative values too: 2031 gives
    // "31", 5 gives "05" and -1 gives "99".
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}

// Stops in mid-sentence: the callers append what was being sent, such as "Totalizer."
const std::string kCalibrationBolt = "You must first loosen and then tighten the 'Calibration Bolt'" + CRLF +
                                     "on the Dravin in order to send the ";

} // namespace

// ---------------------------------------------------------------------------------------------
// Pure helpers

TotalizerInput CheckTotalizerText(const std::string& sText)
{
    // Each refusal returns before value and text are set, so they stay 0 and empty unless every
    // check passed. Messages that quote the text show it as typed, commas included, while the
    // number tests work on the text without them.
    TotalizerInput in;
    if (sText.empty()) {
        in.refusal = "Net Totalizer Required.";
        return in;
    }
    std::string plain;
    if (!RemoveThousandsCommas(sText, plain) || !IsNumericText(plain)) {
        in.refusal = sText + " is not a valid number.";
        return in;
    }
    const double value = TextToDouble(plain).value_or(0);
    if (value < 0.1) {
        in.refusal = sText + " is not a valid number; it is too small.  Minimum = 0.1";
        return in;
    }
    if (value > 99999999999.9) {
        in.refusal = sText + " is not a valid number; it is too large.  Maximum = 99999999999.9";
        return in;
    }
    in.value = value;
    in.text = plain;
    return in;
}

std::string FleetTimeoutCommand(unsigned char time, bool bAllowNoFlowValvesClose)
{
    std::string cmd = "O";
    cmd += static_cast<char>(time);
    // Added as a single character, since appending "\x00" as a C string would add nothing; the
    // four NULs on the next line are built by count for the same reason.
    cmd += bAllowNoFlowValvesClose ? '\x01' : '\x00';
    cmd += std::string(4, '\0');
    return cmd + XorChecksumA5(cmd);
}

std::string SetClockCommand(const LocalDateTime& t)
{
    return "w" + Digits2(t.year) + Digits2(t.month) + Digits2(t.day) + Digits2(t.hour) + Digits2(t.minute);
}

std::string MultiPointCalibrationCommand(const std::vector<int>& aMPC)
{
    std::string cmd = "^";
    // Element 0 is skipped. The command is 41 characters whatever the list's size: a list of 11
    // elements sends its elements 1 to 10 and then 30 zeros.
    for (std::size_t k = 1; k <= 40; ++k)
        cmd += static_cast<char>(k < aMPC.size() ? aMPC[k] : 0);
    return cmd;
}

std::string FinalizeReplyLine(const std::string& sReply)
{
    // The code is the second character, so a shorter reply has none; "X1" would give "Delivery
    // Printed". An unlisted code also gives an empty line, which the caller takes as nothing to
    // log.
    if (sReply.size() < 2)
        return {};
    switch (sReply[1]) {
    case '0': return "Printer Error: Check Paper, Power, and Cables - then Try Again";
    case '1': return "Delivery Printed";
    case '2': return "X Command Invalid in Pump & Print Mode";
    case '3': return "X Command Invalid without Parameter";
    case '4': return "X Command Invalid - No Ticket Pending";
    case '|': return "Version 141 or earlier ==> X doesn't return a value";
    default: return {};
    }
}

void ShowTransmitFailed(const Services& s, const std::string& sReason)
{
    s.prompts.MsgBox("Transmit failed:" + CRLF + CRLF + sReason, MsgButtons::OkOnly, MsgIcon::Exclamation,
                        s.app.title);
}

// ---------------------------------------------------------------------------------------------
// The commands

int RegisterCommands::SendMultiPointCalibration(CommandCall call, const std::vector<int>& aMPC)
{
    call.SetCommand("SendMultipointCalibration", MultiPointCalibrationCommand(aMPC), 10);
    return RunCommand(link_, host_, call, [this](int iResult, const std::string& sReply) {
        // Only the last two characters are searched, so an X earlier in the reply is no refusal. A
        // reply of 2 or fewer is taken whole, because size() - 2 would wrap round for a shorter
        // one.
        const std::string tail = sReply.size() > 2 ? sReply.substr(sReply.size() - 2) : sReply;
        if (iResult == kExchangeComplete && tail.find('X') != std::string::npos)
            ShowTransmitFailed(Ctx(), kCalibrationBolt + "MPC Data.");
    });
}

int RegisterCommands::SetDravinDateTime(CommandCall call)
{
    const std::string command = SetClockCommand(Ctx().clock.Now());
    const std::string line = "Dravin Date/Time Set to " + FormatDateTimeAmPm(Ctx().clock.Now());
    call.SetCommand("SetDravinDateTime", command, 20);
    call.progress = "SetDravinDateTime";
    call.step = call.steps = 1;
    return RunCommand(link_, host_, call, [&](int iResult, const std::string&) {
        if (iResult == kExchangeComplete)
            Ctx().output.Output(line, 0);
    });
}

namespace {

int PrintTicket(DravinLink& link, LinkHost& host, CommandCall call, const std::string& sName,
                const std::string& sCommand, int iTenths, const std::string& sProgress)
{
    call.SetCommand(sName, sCommand, iTenths);
    call.progress = sProgress;
    call.step = call.steps = 1;
    // The lambda refers to this function's own parameters, so it must not be kept beyond
    // PrintTicket's return.
    return RunCommand(link, host, call, [&](int iResult, const std::string& sReply) {
        if (iResult == kExchangeComplete)
            link.Context().output.Output(sName + "::" + sReply, 0);
    });
}

// Neither the fleet time-out nor the totalizer takes the busy flag; they still keep off a port
// that another exchange holds, and then touch nothing else.
bool PortBusy(DravinLink& link, const std::string& sName)
{
    // Only looks at the claim and does not take it; on true the caller must leave without sending.
    if (!link.PortClaimed())
        return false;
    Log_Error(link.Context(), "System busy in " + sName + "()");
    return true;
}

} // namespace

int RegisterCommands::PrintDuplicate(CommandCall call)
{
    return PrintTicket(link_, host_, call, "PrintDuplicate", "Y", 600, "Printing Duplicate Ticket");
}

int RegisterCommands::PrintCalTkt(CommandCall call)
{
    return PrintTicket(link_, host_, call, "PrintCalTkt", "d", 200, "Printing Cal Ticket");
}

int RegisterCommands::PrintShiftTkt(CommandCall call)
{
    return PrintTicket(link_, host_, call, "PrintShiftTkt", "e", 300, "Printing Shift Ticket");
}

int RegisterCommands::SendFleetTimeout(CommandCall call, long ltime, bool bAllowNoFlowValvesClose)
{
    const std::string sName = "SendFleetTime";
    // The port is tested before the range, so while another exchange holds it, even a bad time-out
    // gives just the log entry and no message.
    if (PortBusy(link_, sName))
        return 0;
    // Must come before the cast to unsigned char below, which would turn 256 into 0 and send that.
    if (ltime < 0 || ltime > 255) {
        ShowLoggedMessage(Ctx(), sName + " Error:" + CRLF + CRLF + "Invalid Fleet Timeout: " + std::to_string(ltime) +
                                     " (0 to 255)");
        return 0;
    }
    host_.UpdateProgress("");
    call.SetCommand(sName, FleetTimeoutCommand(static_cast<unsigned char>(ltime), bAllowNoFlowValvesClose), 40);
    call.progress = "Sending Fleet Timeout";
    call.step = call.steps = 1;
    std::string sReply;
    // The result code is not kept: the reply is logged whatever the exchange gave, and the method
    // returns 0 on every path.
    link_.DoSendCommand(call, sReply);
    Ctx().output.Output(sName + "::" + sReply, 0);
    host_.UpdateProgress("");
    return 0;
}

void RegisterCommands::SendTimerOverride(CommandCall call, bool boolOverrideEnable)
{
    call.SetCommand("SendTimerOverride", boolOverrideEnable ? "C1" : "C0", 10);
    call.progress = std::string("Sending Tiemr Override: ") + (boolOverrideEnable ? "True" : "False");
    call.step = call.steps = 1;
    RunCommand(link_, host_, call);
}

int RegisterCommands::SendPreset(CommandCall call, const std::string& sPresetCommandString)
{
    const std::string sName = "SendPreset";
    const std::string sError = sName + " Error:" + CRLF + CRLF;
    CommandFrame frame(link_, host_, sName, call.checkAndClearWorking);
    if (!frame)
        return 0;
    if (sPresetCommandString.size() != 11 && sPresetCommandString.size() != 12) {
        ShowLoggedMessage(Ctx(), sError + "Invalid Preset Command String: " + sPresetCommandString);
        return 0;
    }
    call.SetCommand(sName, sPresetCommandString, 25);
    call.progress = "Sending Dravin Preset Command";
    call.step = call.steps = 1;
    std::string sReply;
    const int iResult = link_.DoSendCommand(call, sReply);
    if (iResult != kExchangeComplete)
        return iResult;
    // A completed exchange does not mean the preset was accepted: a reply that is not 3 characters
    // long, or one with '0' as its second, shows a message. Neither changes the value returned,
    // which is still kExchangeComplete.
    if (sReply.size() != 3) {
        ShowLoggedMessage(Ctx(), sError + "Invalid Preset Command Return String: " + sReply);
    } else if (sReply[1] == '0') {
        const std::string pc = sPresetCommandString.substr(1, 2);
        ShowLoggedMessage(Ctx(), sError + "Product Code " + pc + " is invalid." + CRLF + CRLF +
                                     "Select another product code or configure product " + pc + " correctly.");
    }
    return iResult;
}

int RegisterCommands::SendFinalizeDeliveryTicket(CommandCall call, int iCopies)
{
    call.SetCommand("SendFinalizeDeliveryTicket", "X" + std::to_string(iCopies), 200);
    call.progress = "Sending Finalize Delivery Ticket: Using default register copies";
    call.step = call.steps = 1;
    RunCommand(link_, host_, call, [this](int iResult, const std::string& sReply) {
        // The reply is read only from data block 5 and software number 141 on, and both must hold:
        // data block 5 with 140 logs nothing. The version is looked up in the callback, so a
        // version reply parsed during the exchange already counts.
        const RegisterVersionInfo& version = Ctx().registerVersion;
        if (iResult != kExchangeComplete || DataBlockVersionNumber(version) < 5 ||
            SoftwareVersionMiddleNumber(version) < 141)
            return;
        const std::string line = FinalizeReplyLine(sReply);
        if (!line.empty())
            Ctx().output.Output(line, 0);
    });
    return 0;
}

// These three always take the version request as they have always been sent, whatever the caller asks.
int RegisterCommands::SendPrintControlBytes(CommandCall call, const std::string& sBytes)
{
    // RunCommand's result is dropped here and in the two methods below: each returns 0 whatever
    // became of the command.
    call.SetCommand("SendPrintControlBytes", "i" + sBytes, 10, false, /*bWarnIfNoReturn=*/false);
    call.checkVersion = true;
    call.progress = "Sending Print Control Bytes for Host Mode";
    call.step = call.steps = 1;
    RunCommand(link_, host_, call);
    return 0;
}

int RegisterCommands::SendACommand(CommandCall call)
{
    call.SetCommand("SendACommand", "A", 25, false, /*bWarnIfNoReturn=*/false);
    call.checkVersion = false;
    call.progress = "Send Open Valves";
    call.step = call.steps = 1;
    RunCommand(link_, host_, call);
    return 0;
}

int RegisterCommands::SendEmergencyStop(CommandCall call)
{
    call.SetCommand("SendEmergencyStop", "K", 25, false, /*bWarnIfNoReturn=*/false);
    call.checkVersion = false;
    call.progress = "Sending Emergency Stop";
    call.step = call.steps = 1;
    RunCommand(link_, host_, call);
    return 0;
}

int RegisterCommands::SendEndDelivery(CommandCall call)
{
    const std::string sName = "SendEndDelivery";
    // Both exchanges inside one frame: nothing may come between the status check and "N".
    CommandFrame frame(link_, host_, sName, call.checkAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    // "J" and "N" each get their own copy of the caller's call, so the settings of one do not
    // reach the other.
    CommandCall status = call;
    status.SetCommand(sName, "J", 10, false, /*bWarnIfNoReturn=*/false);
    status.progress = "Sending J = Get_Status";
    status.step = 1;
    status.steps = 2;
    // Without a completed status exchange nothing is known of the delivery, so "N" is not sent.
    // The 0 returned here is the same as after "N" went out.
    if (link_.DoSendCommand(status, sReply) != kExchangeComplete)
        return 0;
    RegisterStatusRecord rec;
    if (!ParseDravinStatus(Ctx(), sReply, rec)) {
        Ctx().output.Output(sName + ": Unknown response: " + sReply, 0);
        return 0;
    }
    // The first reason that applies is the only one logged: product flowing with a ticket pending
    // logs "Product Flowing". "N" goes out only with no flow, a delivery active and no ticket
    // pending.
    const char* refusal = rec.ProductFlowing    ? ": Product Flowing - Cannot End Delivery"
                          : !rec.DeliveryActive ? ": Delivery Active = FALSE - Cannot End Delivery"
                          : rec.TicketPending   ? ": Ticket Pending = TRUE - Cannot End Delivery"
                                                : nullptr;
    if (refusal) {
        Ctx().output.Output(sName + refusal, 0);
        return 0;
    }
    CommandCall end = call;
    end.SetCommand(sName, "N", 200, false, /*bWarnIfNoReturn=*/false);
    // The status exchange has already carried any version request the caller wanted.
    end.checkVersion = false;
    end.progress = "Sending End Delivery";
    end.step = 2;
    end.steps = 2;
    link_.DoSendCommand(end, sReply);
    return 0;
}

QueryResult<std::string> RegisterCommands::SendTotalizer(CommandCall call, const std::string& sNetTotalizer)
{
    const std::string sName = "SendTotalizer";
    QueryResult<std::string> result;
    if (PortBusy(link_, sName)) {
        result.code = kPortOrGateRefused;
        return result;
    }
    TotalizerInput in = CheckTotalizerText(sNetTotalizer);
    // A refused text leaves the code at 0 and the record absent, so the record, not the code,
    // shows that the text passed.
    if (!in.refusal.empty()) {
        ShowTransmitFailed(Ctx(), in.refusal);
        return result;
    }
    result.record = in.text;

    host_.UpdateProgress("");
    // The command carries the number, while the caller gets the text: "1,234.5" sends 1234.5 and
    // returns "1234.5".
    call.SetCommand(sName, "t" + TotalizerToBCD(in.value), 10);
    call.checkVersion = true;
    std::string sReply;
    result.code = link_.DoSendCommand(call, sReply);
    // An X anywhere in the reply counts here, not just in its last two characters as for the
    // multi-point calibration.
    if (result.code == kExchangeComplete && sReply.find('X') != std::string::npos)
        ShowTransmitFailed(Ctx(), kCalibrationBolt + "Totalizer.");
    host_.UpdateProgress("");
    return result;
}
