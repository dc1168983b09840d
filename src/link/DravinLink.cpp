#include "link/DravinLink.h"

#include <optional>

#include "core/Platform.h"
#include "core/modLogging.h"
#include "core/modMain.h"
#include "core/modStrings.h"
#include "link/CalibrationBlock.h"
#include "link/LinkHost.h"
#include "link/PortDevice.h"
#include "link/RegisterReplies.h"
#include "link/ReplyEnd.h"
#include "link/VersionGate.h"
#include "link/VersionNumbers.h"

namespace {


// Errors of the serial device as the messages number them.
const Error kInvalidPortNumber{8002, "Invalid port number"};
const Error kPortNotOpen{8012, "The device is not open"};
const Error kInvalidSpeed{380, "Invalid property value"};
const Error kPortInUse{8005, "the port is in use by another program"};

bool IsCalibrationFrame(const std::string& s) { return s.size() == 602 && s.compare(0, 2, "~S") == 0; }

// A whole number from 1 to max written in digits only; nullopt for anything else.
std::optional<int> ParseWhole(const std::string& text, int max)
{
    if (text.empty() || text.size() > 7)
        return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < 1 || v > max)
        return std::nullopt;
    return v;
}

// Why a port would not open, in words the operator can act on.
Error OpenError(PortFault fault, const std::string& device)
{
    const std::string head = "Unable to open " + device;
    switch (fault) {
    case PortFault::NotFound:
        return {kInvalidPortNumber.number, head + ": no such device (is the cable or USB adapter plugged in?)"};
    case PortFault::PermissionDenied:
        return {kInvalidPortNumber.number,
                head + ": permission denied (add your user to the dialout group, then log out and in again)"};
    case PortFault::Busy:
        return {kPortInUse.number, head + ": " + kPortInUse.description};
    default:
        return {kInvalidPortNumber.number, head};
    }
}

// What came of an incomplete reply, in the traffic log.
void ShowReceived(const std::string& reply)
{
    if (reply.empty()) {
        theOutput().Output(" Received 0 bytes", 0);
    } else {
        theOutput().Output(" Received " + std::to_string(reply.size()) + " bytes:", 0);
        theOutput().Output(reply, 2);
    }
}

void Pause100msProcessing()
{
    Pump& pump = thePump();
    pump.DoEvents();
    pump.Sleep(50);
    pump.DoEvents();
    pump.Sleep(50);
    pump.DoEvents();
}

} // namespace

std::string NoReplyMessage(const std::string& sFunctionString)
{
    static const char* const lines[] = {
        "1. Verify the Dravin is NOT in a Menu",
        "2. Verify the Dravin is NOT in Calibration Mode",
        "3. Verify the Dravin is NOT in Calibration Menu Mode",
        "4. Verify the serial cable is a straight-through serial cable",
        "5. Verify the serial cable is connected securely AT BOTH ENDS",
        "6. Verify the Dravin 'Register #' in the Varnel is correct",
        "7. Verify the Varnel COM Port selected in TOOLS \x96 OPTIONS is correct",
        "8. Verify the Varnel COM Speed selected in TOOLS - OPTIONS is 9600",
        "9. Verify the COM Port selected exists:",
        "Check: Control Panel \x96> System -> Hardware -> Device Manager -> Ports (COM & LPT)",
    };
    std::string msg = sFunctionString + "() Error: NO RESPONSE FROM DRAVIN" + CRLF;
    for (const char* line : lines)
        msg += CRLF + line;
    return msg;
}

// ---------------------------------------------------------------------------------------------
// Port and switch module

bool DravinLink::SetPort(bool bOpen)
{
    if (!bOpen) {
        if (port_.IsOpen())
            port_.Close();
        return true;
    }

    const std::string sPort = host_.ComPort();
    const std::string sSpeed = host_.ComSpeed();
    auto report = [&](const Error& err) {
        const std::string context = "frmTabs::SetPort() Error Initializing COM Port" + CRLF + "Port=" + sPort +
                                    ", Speed=" + sSpeed + CRLF;
        if (gbOstrel)
            LogErrorInfo(context, err);
        else
            ShowErrorInfo(context, err);
    };

    if (port_.IsOpen())
        port_.Close();
    const auto number = ParseWhole(sPort, 100);
    const auto speed = ParseWhole(sSpeed, 4000000);
    if (!number) {
        report(kInvalidPortNumber);
        return false;
    }
    if (!speed) {
        report(kInvalidSpeed);
        return false;
    }
    const std::string device = ComPortDevice(*number);
    device_ = device;
    deviceGone_ = false;
    if (!port_.Open(device, *speed)) {
        report(OpenError(port_.Fault(), device));
        return false;
    }
    return true;
}

bool DravinLink::WritePort(const std::string& bytes, const char* context)
{
    if (!port_.IsOpen()) {
        LogErrorInfo(context, kPortNotOpen);
        return false;
    }
    // A device that is gone takes nothing; the exchange is ending.
    NoteDeviceGone();
    if (deviceGone_)
        return false;
    port_.Write(bytes);
    NoteDeviceGone();
    return true;
}

int DravinLink::Waiting()
{
    if (!port_.IsOpen())
        return 0;
    const int count = port_.InBufferCount();
    NoteDeviceGone();
    return count;
}

void DravinLink::NoteDeviceGone()
{
    if (port_.Fault() == PortFault::Removed)
        deviceGone_ = true;
}

int DravinLink::DeviceGone(const std::string& sFunctionString)
{
    Log_Error(" Device " + device_ + " gone, exiting DoSendCommand(), return = 3");
    const std::string msg = sFunctionString + "() Error: THE SERIAL DEVICE " + device_ + " IS GONE" + CRLF + CRLF +
                            "It was unplugged or switched off during the exchange." + CRLF +
                            "Connect it again, then repeat the command.";
    Log_Error(msg);
    thePrompts().MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Critical, gsAppTitle);
    return kNoCompleteReply;
}

void DravinLink::ExecuteSend(const std::string& sToSend)
{
    // Nothing is shown or logged as sent unless it was written.
    if (!port_.IsOpen()) {
        LogErrorInfo("ExecuteSend()", kPortNotOpen);
        return;
    }
    theOutput().Output(sToSend, 1);
    if (IsCalibrationFrame(sToSend)) {
        CalibrationBlockRule(sToSend, "ExecuteSend()");
        return;
    }
    if (WritePort(sToSend, "ExecuteSend()"))
        Log_Error("Sent " + std::to_string(sToSend.size()) + " bytes");
}

// "~S" first; the other 600 bytes only when the register has echoed exactly one character.
void DravinLink::CalibrationBlockRule(const std::string& sToSend, const char* context)
{
    if (!WritePort(sToSend.substr(0, 2), context))
        return;
    const std::string sent = "Sent " + std::to_string(sToSend.size()) + " bytes";
    Log_Error(sent);
    for (int i = 0; i < 10; ++i)
        thePump().Sleep(25);
    const int waiting = Waiting();
    if (waiting == 1) {
        if (WritePort(sToSend.substr(2), context))
            theOutput().Output(sent, 1);
    } else if (waiting == 3) {
        theOutput().Output("Bailing, Rx too many chars to valid SendCal command ...", 0);
    }
}

void DravinLink::ExecuteAndWaitSend(const std::string& sToSend)
{
    const char* const context = "ExecuteAndWaitSend()";
    if (!port_.IsOpen()) {
        LogErrorInfo(context, kPortNotOpen);
        return;
    }
    theOutput().Output(sToSend, 1);
    if (IsCalibrationFrame(sToSend)) {
        CalibrationBlockRule(sToSend, context);
        return;
    }

    std::string data;
    if (sToSend.size() == 1) {
        Log_Error("Send 1 byte");
        WritePort(sToSend, context);
    } else if (sToSend.size() >= 2 && sToSend[0] == '~') {
        Log_Error("Send tilde+cmd, doevents");
        WritePort(sToSend.substr(0, 2), context);
        data = sToSend.substr(2);
    } else {
        data = sToSend;
    }

    if (data.empty()) {
        Log_Error("Sent---- 0 bytes");
        return;
    }

    Pump& pump = thePump();
    bool echoed = false;
    for (int poll = 1; poll <= 2000; ++poll) {
        pump.DoEvents();
        pump.Sleep(1);
        pump.DoEvents();
        if (Waiting() >= 1) {
            Log_Error("Got echo byte(s) after " + std::to_string(poll) + "ms");
            echoed = true;
            break;
        }
        if (deviceGone_)
            break;
    }
    if (!echoed) {
        Log_Error("No command char echoed");
        return;
    }
    if (WritePort(data, context))
        Log_Error("Sent---- " + std::to_string(data.size()) + " bytes");
}

bool DravinLink::SelectXRM()
{
    const int index = host_.RegisterIndex();
    if (index < 0) {
        ShowLoggedMessage("SelectXRM(): No register selected, select Register 1 or Register 2 to continue.");
        return false;
    }
    ExecuteSend(std::string("\x1F") + static_cast<char>(index + 2));
    thePump().Sleep(20);
    thePump().DoEvents();
    return true;
}

void DravinLink::DisconnectXRM()
{
    if (host_.RegisterIndex() < 0) {
        Log_Error("DisconnectXRM(): No register selected, select Register 1 or Register 2 to continue.");
        return;
    }
    ExecuteSend("\xFF");
    thePump().Sleep(20);
    thePump().DoEvents();
}

void DravinLink::RawSwitchModule(const char* handler, char portByte)
{
    Log_Error(handler);
    if (host_.GetWorking())
        return;
    Claim claim(*this, handler);
    if (!claim)
        return;
    host_.SetWorking();
    if (SetPort(true))
        ExecuteSend(std::string("\x1F") + portByte);
    else
        Log_Error(std::string("Unable to Set COM port, exiting ") + handler + "()");
    SetPort(false);
    host_.ClearWorking();
}

void DravinLink::cmdPort1_Click() { RawSwitchModule("cmdPort1_Click", '\x02'); }
void DravinLink::cmdPort2_Click() { RawSwitchModule("cmdPort2_Click", '\x03'); }
void DravinLink::cmdPrinter_Click() { RawSwitchModule("cmdPrinter_Click", '\x01'); }
void DravinLink::cmdPrinterFixed_Click() { RawSwitchModule("cmdPrinterFixed_Click", '\x04'); }

bool DravinLink::ClaimPort(const std::string& sCaller)
{
    if (claimed_) {
        Log_Error("System busy in " + sCaller + "()");
        return false;
    }
    claimed_ = true;
    return true;
}

void DravinLink::ReleasePort() { claimed_ = false; }

// ---------------------------------------------------------------------------------------------
// The exchange

int DravinLink::DoSendCommand(const std::string& sFunctionString, const std::string& sIncomingCommandString,
                              int iTargetTenthsOfSeconds, bool bWaitForReset, std::string& sReturnString,
                              const std::string& sProgress, int /*iStep*/, int /*iSteps*/, bool bCheckVersion,
                              bool bWarnIfNoReturn)
{
    Claim claim(*this, sFunctionString);
    if (!claim)
        return kPortOrGateRefused;

    Pump& pump = thePump();
    const bool pointerWasBusy = pump.IsBusyPointer();
    pump.ShowBusyPointer();
    host_.UpdateProgress(sProgress);

    const int result = Exchange(sFunctionString, sIncomingCommandString, iTargetTenthsOfSeconds, bWaitForReset,
                                sReturnString, sProgress, bCheckVersion, bWarnIfNoReturn);

    // A device that is gone has no route to release.
    if (!gb3400Mode && !deviceGone_)
        DisconnectXRM();
    SetPort(false);
    if (!pointerWasBusy)
        pump.RestorePointer();
    return result;
}

int DravinLink::Exchange(const std::string& sFunctionString, const std::string& sIncomingCommandString,
                         int iTargetTenthsOfSeconds, bool bWaitForReset, std::string& sReturnString,
                         const std::string& sProgress, bool bCheckVersion, bool bWarnIfNoReturn)
{
    // In developer mode a port that will not open is tried again, a bounded number of times.
    const int attempts = gbOstrel ? 3 : 1;
    bool open = false;
    for (int attempt = 1; attempt <= attempts && !open; ++attempt) {
        if (attempt > 1)
            thePump().DoEvents();
        open = SetPort(true);
        if (!open)
            Log_Error(" Unable to Set COM port, exiting DoSendCommand(), return = 5");
    }
    if (!open)
        return kPortOrGateRefused;

    if (!gb3400Mode) {
        if (!SelectXRM()) {
            Log_Error(" Unable to Select XRM port, exiting DoSendCommand(), return = 1");
            return kNoRegisterChosen;
        }
        host_.UpdateProgress(sProgress);
    }

    if (Waiting() > 0) {
        const std::string stale = port_.Input();
        Log_Error(" Clearing " + std::to_string(stale.size()) + " bytes from Rx buffer:");
        theOutput().Output(stale, 2);
    }

    std::string sCommand = sIncomingCommandString;
    if (bCheckVersion) {
        bool done = false;
        const int result = CheckVersion(sFunctionString, sCommand, sReturnString, sProgress, done);
        if (result != kExchangeComplete || done)
            return result;
    }
    return SendAndWait(sFunctionString, sCommand, iTargetTenthsOfSeconds, bWaitForReset, sReturnString, sProgress,
                       bWarnIfNoReturn);
}

int DravinLink::CheckVersion(const std::string& sFunctionString, std::string& sCommand, std::string& sReturnString,
                             const std::string& sProgress, bool& bDone)
{
    host_.UpdateProgress(sProgress);
    sReturnString.clear();
    if (gb3400Mode)
        ExecuteSend("V");
    else
        ExecuteAndWaitSend("~V");
    std::string reply;
    const int waited = WaitForResponse("V", 25, reply);
    host_.UpdateProgress(sProgress);

    if (waited != 0) {
        if (deviceGone_)
            return DeviceGone(sFunctionString);
        Log_Error(" Unable to Get Dravin Version, exiting DoSendCommand(), return = 3");
        const std::string msg = NoReplyMessage(sFunctionString);
        Log_Error(msg);
        thePrompts().MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Exclamation, gsAppTitle);
        return kNoCompleteReply;
    }

    if (gb3400Mode) {
        host_.SetVersionCaption("Dravin 3400 version: " + reply);
        theOutput().Output("3400 Dravin Version = " + reply, 0);
    } else {
        const std::string updateNeeded = "Unknown Dravin Version: '" + reply + "'" + CRLF +
                                         "You need to update the Varnel software to communicate with this Dravin." +
                                         CRLF + "Exiting DoSendCommand(), return = 4";
        if (!ParseDravinVersion(reply, host_)) {
            if (!gbWrongModeReported)
                ShowLoggedMessage(updateNeeded);
            return kVersionNotAccepted;
        }
        if (DataBlockVersionNumber() > 6) {
            ShowLoggedMessage(updateNeeded);
            return kVersionNotAccepted;
        }

        const std::string& sw = gRegisterVersion.SoftwareVersion;
        const long v = SoftwareVersionNumber(sw);
        if (IsCalibrationBlockCommand(sCommand) && reply.find("FRP") != std::string::npos)
            sCommand = "S" + BuildCalibrationBlock(host_.Data(), /*bZeroDwell=*/true);
        if (IsExtraLinesCommand(sCommand) && v < 147) {
            sCommand = TrimExtraLinesToNine(sCommand);
            Log_Error("Dravin Version " + sw + "only supports 9 extra product lines, trimming ...");
        }
        if (IsExtraLineFlagsCommand(sCommand) && v < 147) {
            sCommand = ExtraLineFlagsToSingleLines(sCommand);
            Log_Error("Dravin Version " + sw + "only supports 1 extra product line per product, trimming ...");
        }
        if (!VersionGatePasses(sCommand, v)) {
            ShowLoggedMessage("Dravin Version " + sw + " does not support the '" + sFunctionString + "' command." +
                              CRLF + CRLF + "Contact the factory for an Dravin Software Update: return = 5");
            return kPortOrGateRefused;
        }
    }

    if (sCommand == "V") {
        sReturnString = reply;
        bDone = true;
    }
    return kExchangeComplete;
}

int DravinLink::SendAndWait(const std::string& sFunctionString, const std::string& sCommand,
                            int iTargetTenthsOfSeconds, bool bWaitForReset, std::string& sReturnString,
                            const std::string& sProgress, bool bWarnIfNoReturn)
{
    std::string reply;
    for (int n = 1;; ++n) {
        host_.UpdateProgress(sProgress);
        reply.clear();
        sReturnString.clear();
        if (gb3400Mode)
            ExecuteSend(sCommand);
        else
            ExecuteAndWaitSend("~" + sCommand);
        const int waited = WaitForResponse(sCommand, iTargetTenthsOfSeconds, reply);
        if (waited != 0 && deviceGone_) {
            ShowReceived(reply);
            return DeviceGone(sFunctionString);
        }
        if (sCommand == "K")
            return kExchangeComplete;
        host_.UpdateProgress(sProgress);
        if (waited == 0)
            break;
        if (sCommand == "J" && reply.empty() && n < 6) {
            Log_Error(" No response to Status request, retry # " + std::to_string(n));
            continue;
        }
        Log_Error(" No pipe received, exiting DoSendCommand(), return = 3");
        ShowReceived(reply);
        if (bWarnIfNoReturn) {
            const std::string msg = NoReplyMessage(sFunctionString);
            Log_Error(msg);
            thePrompts().MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Critical, gsAppTitle);
        }
        return kNoCompleteReply;
    }

    sReturnString = reply;
    host_.UpdateProgress(sProgress);
    if (bWaitForReset && sCommand != "J") {
        for (int i = 0; i < 15; ++i)
            Pause100msProcessing();
    }
    host_.UpdateProgress(sProgress);
    return kExchangeComplete;
}

int DravinLink::WaitForResponse(const std::string& sCommandString, int iCommandTenthsToWait,
                                std::string& sReturnedString)
{
    int result = 2;
    std::string reply;
    auto take = [&] {
        if (Waiting() > 0)
            reply += port_.Input();
        return !reply.empty() && ReplyComplete(sCommandString, reply);
    };
    Pump& pump = thePump();
    for (int poll = 0; poll < iCommandTenthsToWait; ++poll) {
        // Each tenth is looked at halfway too: a reply complete by then is taken 50 ms sooner,
        // and the whole wait stays as long.
        pump.DoEvents();
        pump.Sleep(50);
        pump.DoEvents();
        bool complete = take();
        if (!complete && !deviceGone_) {
            pump.Sleep(50);
            pump.DoEvents();
            complete = take();
        }
        // A device that is gone sends nothing more: no reason to wait out the time-out.
        if (!complete && deviceGone_)
            break;
        if (complete) {
            result = 0;
            theOutput().Output(reply, 2);
            if (!sCommandString.empty() && (sCommandString[0] == 'J' || sCommandString[0] == 'Z'))
                thePump().DoEvents();
            break;
        }
    }
    sReturnedString = reply;
    return result;
}
