// Get all: the whole configuration but the calibration block and the tax setup, from the register
// in one "Z" reply.
#include "core/modLogging.h"
#include "link/AllDataReply.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterQueries.h"
#include "link/RegisterReplies.h"
#include "link/VersionNumbers.h"

// Fetches the register's whole "Z" reply and hands back the decoded record without touching the
// workspace lists. The reply is decoded only after DoSendCommand reports it complete, and the
// record reaches show only after it has decoded. A reply that does not decode is logged with its
// size and returned as kNoCompleteReply.
QueryResult<AllDataReply> RegisterCommands::GetAllFromDravin(CommandCall call, const ShowRecord<AllDataReply>& show)
{
    const char* name = "GetAllFromDravin";
    CommandFrame frame(link_, host_, name, call.checkAndClearWorking);
    if (!frame)
        return {};
    if (!m_bWarnedNoCalOnGet) {
        WarnNoCalibration(Ctx());
        m_bWarnedNoCalOnGet = true;
    }
    call.SetCommand(name, "Z", 200);
    call.progress = "Retrieving All Data";
    call.step = call.steps = 1;
    std::string reply;
    QueryResult<AllDataReply> result;
    result.code = link_.DoSendCommand(call, reply);
    if (result.code != kExchangeComplete)
        return result;   // the exchange has reported it

    // Read after the exchange, because DoSendCommand can run its version request first and the
    // reply's layout is chosen from these numbers.
    const RegisterVersionInfo& version = Ctx().registerVersion;
    result.record = DecodeAllDataReply(reply, GetDravinVersionNumber(version), DataBlockVersionNumber(version));
    if (!result.record) {
        Ctx().output.Output(InvalidLengthLine(name, reply.size()), 0);
        result.code = kNoCompleteReply;
        return result;
    }
    // An empty show is allowed; the caller then gets the record through the result alone.
    if (show)
        show(*result.record);
    return result;
}

// The text is logged before the developer test, so the log holds it even when no box appears.
void WarnNoCalibration(const Services& s)
{
    const std::string msg = "Warning: This function does not include the Calibration Data.\r\n\r\n"
                            "To send or receive the Calibration data use the options on the Calibration Tab.";
    Log_Error(s, msg);
    if (s.app.developer) {
        Log_Error(s, "Skipped above Prompt because gbOstrel = true");
        return;
    }
    s.prompts.MsgBox(msg, MsgButtons::OkOnly, MsgIcon::Information, s.app.title);
    Log_Error(s, "<OK>");
}
