#pragma once
// The register link of the main window: the port and switch-module layer and the one command
// exchange, DoSendCommand, through which the program talks to a register.
#include <string>

#include "link/CommandCall.h"
#include "link/LinkContext.h"
#include "link/PortSession.h"
#include "link/SerialPort.h"

class LinkHost;
class VarnelData;

// Result codes of DoSendCommand.
enum : int {
    kExchangeComplete = 0,
    kNoRegisterChosen = 1,
    kNoCompleteReply = 3,
    kVersionNotAccepted = 4,
    kPortOrGateRefused = 5,
};

class DravinLink {
public:
    // ctx: the services and state of this link; data: the set whose calibration lists the
    // exchange reads when it rewrites a calibration block for an older register.
    DravinLink(LinkContext& ctx, SerialPort& port, LinkHost& host, const VarnelData& data)
        : ctx_(ctx), session_(port, ctx.pump, ctx.clock), host_(host), data_(data)
    {
    }
    DravinLink(const DravinLink&) = delete;
    DravinLink& operator=(const DravinLink&) = delete;

    // --- port and switch module ---
    bool SetPort(bool bOpen);
    void ExecuteSend(const std::string& sToSend);
    void ExecuteAndWaitSend(const std::string& sToSend);
    bool SelectXRM();
    void DisconnectXRM();

    // The developer tab's raw switch-module buttons.
    void cmdPort1_Click();
    void cmdPort2_Click();
    void cmdPrinter_Click();
    void cmdPrinterFixed_Click();

    // The port's waiting input, for the one exchange that reads the port itself (hose labels).
    int InBufferCount() { return Waiting(); }
    std::string Input() { return session_.Input(); }
    // Waits up to `ms` for input in the session's slices, the window running between them; true
    // once input waits, false when the time ran out or the device went away.
    bool WaitForInput(int ms);
    // A pause of `ms` in the session's slices, the window running between them.
    void Pause(int ms);

    LinkContext& Context() { return ctx_; }

    // --- the exchange ---
    // Sends call.command (call.name names it in messages) and waits up to call.tenths for the
    // reply, which goes to sReturnString; the value is one of the result codes above.
    int DoSendCommand(const CommandCall& call, std::string& sReturnString);
    // 0 complete, 2 not complete; sReturnedString gets what arrived either way.
    int WaitForResponse(const std::string& sCommandString, int iCommandTenthsToWait, std::string& sReturnedString);

    // One exchange holds the port at a time. Whoever opens the port outside DoSendCommand (the
    // hose-label exchange, raw printer writes) claims it first; a refused claim has logged
    // "System busy in <caller>()".
    bool ClaimPort(const std::string& sCaller);
    void ReleasePort();
    bool PortClaimed() const { return session_.Claimed(); }
    // The port reported its device gone since the last open.
    bool DeviceIsGone() const { return session_.DeviceGone(); }
    // Tells the operator the device went away during sFunctionString's exchange.
    void ReportDeviceGone(const std::string& sFunctionString);

    class Claim {
    public:
        Claim(DravinLink& link, const std::string& sCaller) : link_(link), held_(link.ClaimPort(sCaller)) {}
        ~Claim()
        {
            if (held_)
                link_.ReleasePort();
        }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        explicit operator bool() const { return held_; }

    private:
        DravinLink& link_;
        bool held_;
    };

private:
    void CalibrationBlockRule(const std::string& sToSend, const char* context);
    bool WritePort(const std::string& bytes, const char* context);
    int Waiting() { return session_.Waiting(); }
    // A port that reported its device gone ends the exchange at once; DeviceGone tells the
    // operator and gives the exchange's result.
    int DeviceGone(const std::string& sFunctionString);
    int Exchange(const CommandCall& call, std::string& sReturnString);
    void RawSwitchModule(const char* handler, char portByte);
    // The version request, parse, gate and rewrites; 0 when the command may go on (in sCommand).
    int CheckVersion(const std::string& sFunctionString, std::string& sCommand, std::string& sReturnString,
                     const std::string& sProgress, bool& bDone);
    int SendAndWait(const CommandCall& call, const std::string& sCommand, std::string& sReturnString);

    LinkContext& ctx_;
    PortSession session_;
    LinkHost& host_;
    const VarnelData& data_;
    int portNumber_ = 0;   // the port number of the last open, as the dialogs number it
};

// The caller's name and the nine checks, shown when a register does not reply; the last names
// the port number and its device.
ScreenText NoReplyMessage(const std::string& sFunctionString, int port, const Path& device);
