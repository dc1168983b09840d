/*
 * Keeps the progress label, and the busy flag when asked, for the length of one command.
 * RunCommand() builds the frame, sends through DoSendCommand() and calls onResult before the frame
 * ends.
 */
#include "link/CommandFrame.h"

#include "core/modLogging.h"
#include "link/DravinLink.h"
#include "link/LinkHost.h"

CommandFrame::CommandFrame(DravinLink& link, LinkHost& host, const std::string& sName, bool bCheckAndClearWorking)
    : host_(host)
{
    if (bCheckAndClearWorking) {
        if (host_.GetWorking()) {
            Log_Error(link.Context(), "System busy in " + sName + "()");
            refused_ = true;
            return;
        }
        busy_.emplace(host_);
    }
    host_.UpdateProgress("");
}

CommandFrame::~CommandFrame()
{
    // The label belongs to the command that is running, so a refused frame leaves it alone.
    if (refused_)
        return;
    host_.UpdateProgress("");
}

int RunCommand(DravinLink& link, LinkHost& host, const CommandCall& call,
               const std::function<void(int iResult, const std::string& sReply)>& onResult)
{
    CommandFrame frame(link, host, call.name, call.checkAndClearWorking);
    if (!frame)
        return 0;
    std::string sReply;
    const int iResult = link.DoSendCommand(call, sReply);
    if (onResult)
        onResult(iResult, sReply);
    return iResult;
}
