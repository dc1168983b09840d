/*
 * Runs one command exchange with the register over a serial port and serves the switch-module
 * buttons. DoSendCommand() claims the port and passes to Exchange(), which opens it, selects the
 * register, empties the input, has CheckVersion() ask for the version and adapt the command, and
 * leaves sending and waiting to SendAndWait(). The send methods report nothing back: a write that
 * failed shows to the caller only as a reply that does not come. ctx_.b3400Mode skips register
 * selection, the echo wait and the version rules. However Exchange() returns, DoSendCommand() then
 * does the closing steps.
 */
#include "link/DravinLink.h"

#include <optional>

#include "core/CalFactorCheck.h"
#include "core/PathText.h"
#include "core/modLogging.h"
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

// The calibration frame is the tilde, the letter S and 600 data bytes, 602 in all; both send
// methods hand it to CalibrationBlockRule().
bool IsCalibrationFrame(const std::string& s) { return s.size() == 602 && s.compare(0, 2, "~S") == 0; }

// A whole number from 1 to max written in digits only; nullopt for anything else.
std::optional<int> ParseWhole(const std::string& text, int max)
{
    // Seven digits reach at most 9999999, so v cannot overflow a 32-bit int, and the largest max
    // passed here, 4000000, still fits. Leading zeros count towards the seven.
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

// What came of an incomplete reply, in the traffic log.
void ShowReceived(OutputSink& output, const std::string& reply)
{
    if (reply.empty()) {
        output.Output(" Received 0 bytes", 0);
    } else {
        output.Output(" Received " + std::to_string(reply.size()) + " bytes:", 0);
        output.Output(reply, 2);
    }
}

} // namespace

ScreenText NoReplyMessage(const std::string& sFunctionString, int port, const Path& device)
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
    };
    std::string msg = sFunctionString + "() Error: NO RESPONSE FROM DRAVIN" + CRLF;
    for (const char* line : lines)
        msg += CRLF + line;
    // The port is a device file here: the operator needs its path to check it.
    return (msg + CRLF + "9. Verify COM Port " + std::to_string(port) + " (") + device +
           ") exists and you are allowed to open it, for example as a member of the dialout group";
}

// ---------------------------------------------------------------------------------------------
// Port and switch module

bool DravinLink::SetPort(bool bOpen)
{
    if (!bOpen) {
        session_.Close();
        return true;
    }

    const std::string sPort = host_.ComPort();
    const std::string sSpeed = host_.ComSpeed();
    auto report = [&](const Error& err) {
        const std::string context = "frmTabs::SetPort() Error Initializing COM Port" + CRLF + "Port=" + sPort +
                                    ", Speed=" + sSpeed + CRLF;
        // Exchange() may come here three times in developer mode, where the error is handed to
        // LogErrorInfo() instead of ShowErrorInfo().
        if (ctx_.app.developer)
            LogErrorInfo(ctx_, context, err);
        else
            ShowErrorInfo(ctx_, context, err);
    };

    // Every open is a fresh one: the register may have been switched or replugged since.
    session_.Close();
    // Both settings are parsed after the close, so a bad one leaves the port closed.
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
    // Kept for NoReplyMessage(), which names the port to the operator.
    portNumber_ = *number;
    if (const std::optional<Error> err = session_.Open(ComPortDevice(*number, ctx_.app.iniFileName), *speed)) {
        report(*err);
        return false;
    }
    return true;
}

bool DravinLink::WritePort(const std::string& bytes, const char* context)
{
    if (!session_.IsOpen()) {
        LogErrorInfo(ctx_, context, kPortNotOpen);
        return false;
    }
    // A write the port refused or gave up on did not go out: it is not logged as sent.
    return session_.Write(bytes);
}

// Logs, shows the box and returns the result code, so that a caller can end its exchange with one
// return statement.
int DravinLink::DeviceGone(const std::string& sFunctionString)
{
    Log_Error(ctx_, " Device " + PathText(session_.Device()) + " gone, exiting DoSendCommand(), return = 3");
    ReportDeviceGone(sFunctionString);
    return kNoCompleteReply;
}

void DravinLink::ReportDeviceGone(const std::string& sFunctionString)
{
    const ScreenText msg = (sFunctionString + "() Error: THE SERIAL DEVICE ") + session_.Device() + " IS GONE" + CRLF +
                           CRLF + "It was unplugged or switched off during the exchange." + CRLF +
                           "Connect it again, then repeat the command.";
    Log_Error(ctx_, LogText(msg));
    ctx_.prompts.MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Critical, ctx_.app.title);
}

void DravinLink::ExecuteSend(const std::string& sToSend)
{
    // Nothing is shown or logged as sent unless it was written.
    if (!session_.IsOpen()) {
        LogErrorInfo(ctx_, "ExecuteSend()", kPortNotOpen);
        return;
    }
    ctx_.output.Output(sToSend, 1);
    if (IsCalibrationFrame(sToSend)) {
        CalibrationBlockRule(sToSend, "ExecuteSend()");
        return;
    }
    if (WritePort(sToSend, "ExecuteSend()"))
        Log_Error(ctx_, "Sent " + std::to_string(sToSend.size()) + " bytes");
}

// "~S" first; the other 600 bytes only when the register has echoed exactly one character.
void DravinLink::CalibrationBlockRule(const std::string& sToSend, const char* context)
{
    if (!WritePort(sToSend.substr(0, 2), context))
        return;
    const std::string sent = "Sent " + std::to_string(sToSend.size()) + " bytes";
    Log_Error(ctx_, sent);
    // Gives the register time to echo the letter. The echo is only counted here, not read, so it
    // stays at the head of the reply that WaitForResponse() collects.
    Pause(250);
    const int waiting = Waiting();
    // Any count but 1 holds the data back; 0 or 2 does so without a line in the log, and the
    // exchange still goes on to wait for a reply.
    if (waiting == 1) {
        if (WritePort(sToSend.substr(2), context))
            ctx_.output.Output(sent, 1);
    } else if (waiting == 3) {
        ctx_.output.Output("Bailing, Rx too many chars to valid SendCal command ...", 0);
    }
}

void DravinLink::ExecuteAndWaitSend(const std::string& sToSend)
{
    const char* const context = "ExecuteAndWaitSend()";
    if (!session_.IsOpen()) {
        LogErrorInfo(ctx_, context, kPortNotOpen);
        return;
    }
    ctx_.output.Output(sToSend, 1);
    if (IsCalibrationFrame(sToSend)) {
        CalibrationBlockRule(sToSend, context);
        return;
    }

    std::string data;
    if (sToSend.size() == 1) {
        Log_Error(ctx_, "Send 1 byte");
        WritePort(sToSend, context);
    } else if (sToSend.size() >= 2 && sToSend[0] == '~') {
        Log_Error(ctx_, "Send tilde+cmd, doevents");
        // Only the tilde and the letter go first; the data follow once the register answers. A
        // bare "~V" leaves data empty and returns below without waiting for an echo.
        WritePort(sToSend.substr(0, 2), context);
        data = sToSend.substr(2);
    } else {
        data = sToSend;
    }

    if (data.empty()) {
        Log_Error(ctx_, "Sent---- 0 bytes");
        return;
    }

    // Not a session wait: the echo poll is bounded by its count of 1 ms polls, not by the clock,
    // and its log line names the poll that found the echo.
    Pump& pump = ctx_.pump;
    bool echoed = false;
    // Up to 2000 polls with a 1 ms sleep each, and events handled on both sides of the sleep; the
    // real time can be longer than 2 seconds.
    for (int poll = 1; poll <= 2000; ++poll) {
        pump.DoEvents();
        pump.Sleep(1);
        pump.DoEvents();
        if (Waiting() >= 1) {
            Log_Error(ctx_, "Got echo byte(s) after " + std::to_string(poll) + "ms");
            echoed = true;
            break;
        }
        if (session_.DeviceGone())
            break;
    }
    if (!echoed) {
        // Without an echo the data are not sent, and the exchange runs on to its wait for a reply.
        Log_Error(ctx_, "No command char echoed");
        return;
    }
    if (WritePort(data, context))
        Log_Error(ctx_, "Sent---- " + std::to_string(data.size()) + " bytes");
}

bool DravinLink::SelectXRM()
{
    const int index = host_.RegisterIndex();
    if (index < 0) {
        ShowLoggedMessage(ctx_, "SelectXRM(): No register selected, select Register 1 or Register 2 to continue.");
        return false;
    }
    // Index 0 sends 0x1F 0x02 and index 1 sends 0x1F 0x03, the same bytes as cmdPort1_Click() and
    // cmdPort2_Click().
    ExecuteSend(std::string("\x1F") + static_cast<char>(index + 2));
    ctx_.pump.Sleep(20);
    ctx_.pump.DoEvents();
    return true;
}

void DravinLink::DisconnectXRM()
{
    // Logged only, with no box: DoSendCommand() comes here also after SelectXRM() has failed and
    // already told the operator.
    if (host_.RegisterIndex() < 0) {
        Log_Error(ctx_, "DisconnectXRM(): No register selected, select Register 1 or Register 2 to continue.");
        return;
    }
    ExecuteSend("\xFF");
    ctx_.pump.Sleep(20);
    ctx_.pump.DoEvents();
}

void DravinLink::RawSwitchModule(const char* handler, char portByte)
{
    Log_Error(ctx_, handler);
    // The busy flag keeps the buttons out while a command holds it, and the claim below keeps them
    // out of an exchange whose caller took no flag.
    if (host_.GetWorking())
        return;
    Claim claim(*this, handler);
    if (!claim)
        return;
    BusyGuard busy(host_);
    if (SetPort(true))
        ExecuteSend(std::string("\x1F") + portByte);
    else
        Log_Error(ctx_, std::string("Unable to Set COM port, exiting ") + handler + "()");
    SetPort(false);
}

void DravinLink::cmdPort1_Click() { RawSwitchModule("cmdPort1_Click", '\x02'); }
void DravinLink::cmdPort2_Click() { RawSwitchModule("cmdPort2_Click", '\x03'); }
void DravinLink::cmdPrinter_Click() { RawSwitchModule("cmdPrinter_Click", '\x01'); }
void DravinLink::cmdPrinterFixed_Click() { RawSwitchModule("cmdPrinterFixed_Click", '\x04'); }

bool DravinLink::WaitForInput(int ms)
{
    // A lost device ends the wait early but gives false, even if bytes are still waiting.
    return session_.Wait(ms, [this] { return session_.DeviceGone() || Waiting() >= 1; }) && !session_.DeviceGone();
}

void DravinLink::Pause(int ms)
{
    // The condition never comes true, so the wait is not cut short by arriving bytes.
    session_.Wait(ms, [] { return false; });
}

bool DravinLink::ClaimPort(const std::string& sCaller)
{
    if (session_.Claim())
        return true;
    Log_Error(ctx_, "System busy in " + sCaller + "()");
    return false;
}

void DravinLink::ReleasePort() { session_.Release(); }

// ---------------------------------------------------------------------------------------------
// The exchange

int DravinLink::DoSendCommand(const CommandCall& call, std::string& sReturnString)
{
    // A second exchange, started from an event handled during a wait, is turned away here before
    // it touches the pointer, the label or the open port.
    Claim claim(*this, call.name);
    if (!claim)
        return kPortOrGateRefused;

    Pump& pump = ctx_.pump;
    // In a chain of commands the caller may already show the busy pointer; it is then left for
    // that caller to restore.
    const bool pointerWasBusy = pump.IsBusyPointer();
    pump.ShowBusyPointer();
    host_.UpdateProgress(call.progress);

    // Exchange() has many ways out, so the steps that undo its setup stand here. The route is
    // released before the port closes, since DisconnectXRM() has to send a byte.
    const int result = Exchange(call, sReturnString);

    // A device that is gone has no route to release.
    if (!ctx_.b3400Mode && !session_.DeviceGone())
        DisconnectXRM();
    SetPort(false);
    if (!pointerWasBusy)
        pump.RestorePointer();
    return result;
}

int DravinLink::Exchange(const CommandCall& call, std::string& sReturnString)
{
    // In developer mode a port that will not open is tried again, a bounded number of times.
    const int attempts = ctx_.app.developer ? 3 : 1;
    bool open = false;
    for (int attempt = 1; attempt <= attempts && !open; ++attempt) {
        if (attempt > 1)
            ctx_.pump.DoEvents();
        open = SetPort(true);
        if (!open)
            Log_Error(ctx_, " Unable to Set COM port, exiting DoSendCommand(), return = 5");
    }
    if (!open)
        return kPortOrGateRefused;

    if (!ctx_.b3400Mode) {
        if (!SelectXRM()) {
            Log_Error(ctx_, " Unable to Select XRM port, exiting DoSendCommand(), return = 1");
            return kNoRegisterChosen;
        }
        host_.UpdateProgress(call.progress);
    }

    // Bytes left from an earlier exchange would be taken for the echo in ExecuteAndWaitSend() and
    // for the start of the new reply.
    if (Waiting() > 0) {
        const std::string stale = session_.Input();
        Log_Error(ctx_, " Clearing " + std::to_string(stale.size()) + " bytes from Rx buffer:");
        ctx_.output.Output(stale, 2);
    }

    // A copy, because CheckVersion() may rewrite the command for the register it finds.
    std::string sCommand = call.command;
    if (call.checkVersion) {
        bool done = false;
        const int result = CheckVersion(call.name, sCommand, sReturnString, call.progress, done);
        // done is set when the command was "V" itself, whose answer is already in sReturnString.
        if (result != kExchangeComplete || done)
            return result;
    }
    return SendAndWait(call, sCommand, sReturnString);
}

int DravinLink::CheckVersion(const std::string& sFunctionString, std::string& sCommand, std::string& sReturnString,
                             const std::string& sProgress, bool& bDone)
{
    host_.UpdateProgress(sProgress);
    sReturnString.clear();
    if (ctx_.b3400Mode)
        ExecuteSend("V");
    else
        ExecuteAndWaitSend("~V");
    std::string reply;
    // 25 tenths allow 2.5 seconds, whatever wait the command itself has.
    const int waited = WaitForResponse("V", 25, reply);
    host_.UpdateProgress(sProgress);

    if (waited != 0) {
        // Tested before the no-reply box, so that an unplugged device gets its own message instead
        // of the cable checklist.
        if (session_.DeviceGone())
            return DeviceGone(sFunctionString);
        Log_Error(ctx_, " Unable to Get Dravin Version, exiting DoSendCommand(), return = 3");
        const ScreenText msg = NoReplyMessage(sFunctionString, portNumber_, session_.Device());
        Log_Error(ctx_, LogText(msg));
        ctx_.prompts.MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Exclamation, ctx_.app.title);
        return kNoCompleteReply;
    }

    if (ctx_.b3400Mode) {
        host_.SetVersionCaption("Dravin 3400 version: " + reply);
        ctx_.output.Output("3400 Dravin Version = " + reply, 0);
    } else {
        const std::string updateNeeded = "Unknown Dravin Version: '" + reply + "'" + CRLF +
                                         "You need to update the Varnel software to communicate with this Dravin." +
                                         CRLF + "Exiting DoSendCommand(), return = 4";
        // Has to run before the checks below, which read ctx_.registerVersion.
        if (!ParseDravinVersion(ctx_, reply, host_)) {
            // No second box when the wrong mode has already been reported.
            if (!ctx_.bWrongModeReported)
                ShowLoggedMessage(ctx_, updateNeeded);
            return kVersionNotAccepted;
        }
        // Data block versions up to 6 are accepted; 7 gets the same update message as a version
        // that could not be parsed.
        if (DataBlockVersionNumber(ctx_.registerVersion) > 6) {
            ShowLoggedMessage(ctx_, updateNeeded);
            return kVersionNotAccepted;
        }

        const std::string& sw = ctx_.registerVersion.SoftwareVersion;
        const long v = SoftwareVersionNumber(sw);
        // The rewriting steps come before VersionGatePasses(), so the gate judges the command as
        // it will be sent, not as the caller built it.
        if (IsCalibrationBlockCommand(sCommand) && reply.find("FRP") != std::string::npos) {
            // The block is rebuilt from the set, whatever the caller checked: a factor the
            // codec would turn into 1.0 stops it here too. Its dwells all go as 0, unread.
            const auto unstorable = UnstorableCalFactors(data_, /*bAlsoNoNumber=*/true);
            if (!unstorable.empty()) {
                ShowLoggedMessage(ctx_, CalFactorsNotSentText(unstorable));
                return kPortOrGateRefused;
            }
            sCommand = "S" + BuildCalibrationBlock(data_, /*bZeroDwell=*/true, ctx_.output);
        }
        // Version 147 is the dividing line: 146 and below get the shortened forms here and in the
        // next step, 147 gets both commands unchanged.
        if (IsExtraLinesCommand(sCommand) && v < 147) {
            sCommand = TrimExtraLinesToNine(sCommand);
            Log_Error(ctx_, "Dravin Version " + sw + "only supports 9 extra product lines, trimming ...");
        }
        if (IsExtraLineFlagsCommand(sCommand) && v < 147) {
            sCommand = ExtraLineFlagsToSingleLines(sCommand, [this] { ctx_.pump.DoEvents(); });
            Log_Error(ctx_, "Dravin Version " + sw + "only supports 1 extra product line per product, trimming ...");
        }
        if (!VersionGatePasses(sCommand, v)) {
            ShowLoggedMessage(ctx_, "Dravin Version " + sw + " does not support the '" + sFunctionString + "' command." +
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

int DravinLink::SendAndWait(const CommandCall& call, const std::string& sCommand, std::string& sReturnString)
{
    std::string reply;
    for (int n = 1;; ++n) {
        host_.UpdateProgress(call.progress);
        reply.clear();
        // Stays empty when no whole reply arrives; a partial one goes to the traffic log only.
        sReturnString.clear();
        if (ctx_.b3400Mode)
            ExecuteSend(sCommand);
        else
            ExecuteAndWaitSend("~" + sCommand);
        const int waited = WaitForResponse(sCommand, call.tenths, reply);
        if (waited != 0 && session_.DeviceGone()) {
            ShowReceived(ctx_.output, reply);
            return DeviceGone(call.name);
        }
        // "K" counts as complete with or without a reply, and sReturnString stays empty; only a
        // lost device, tested above, makes it fail.
        if (sCommand == "K")
            return kExchangeComplete;
        host_.UpdateProgress(call.progress);
        if (waited == 0)
            break;
        // Only a "J" with no reply at all goes round again: n from 1 to 5 continues, so it is sent
        // at most six times. A partial reply is not retried.
        if (sCommand == "J" && reply.empty() && n < 6) {
            Log_Error(ctx_, " No response to Status request, retry # " + std::to_string(n));
            continue;
        }
        Log_Error(ctx_, " No pipe received, exiting DoSendCommand(), return = 3");
        ShowReceived(ctx_.output, reply);
        if (call.warnIfNoReturn) {
            const ScreenText msg = NoReplyMessage(call.name, portNumber_, session_.Device());
            Log_Error(ctx_, LogText(msg));
            ctx_.prompts.MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Critical, ctx_.app.title);
        }
        return kNoCompleteReply;
    }

    sReturnString = reply;
    host_.UpdateProgress(call.progress);
    // The after-wait while the register resets: 1.5 s, the window running throughout.
    if (call.waitForReset && sCommand != "J")
        Pause(1500);
    host_.UpdateProgress(call.progress);
    return kExchangeComplete;
}

// Returns 0 for a complete reply and 2 for a time-out or a lost device, with whatever came in
// sReturnedString so that the caller can log it.
int DravinLink::WaitForResponse(const std::string& sCommandString, int iCommandTenthsToWait,
                                std::string& sReturnedString)
{
    int result = 2;
    std::string reply;
    // Bytes may come in pieces, so each call adds what is waiting and tests the whole text so far.
    auto take = [&] {
        if (Waiting() > 0)
            reply += session_.Input();
        return !reply.empty() && ReplyComplete(sCommandString, reply, ctx_.registerVersion);
    };
    bool complete = false;
    // A device that is gone sends nothing more: no reason to wait out the time-out.
    session_.Wait(iCommandTenthsToWait * 100, [&] {
        // Kept apart from the result of Wait(), since a lost device ends the wait as well; a reply
        // already whole still counts.
        complete = take();
        return complete || session_.DeviceGone();
    });
    if (complete) {
        result = 0;
        ctx_.output.Output(reply, 2);
        if (!sCommandString.empty() && (sCommandString[0] == 'J' || sCommandString[0] == 'Z'))
            ctx_.pump.DoEvents();
    }
    sReturnedString = reply;
    return result;
}
