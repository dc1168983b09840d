/*
 * Builds a command call and passes it to the link, or holds the port for unframed writes: the
 * session claims, then opens, and its destructor undoes both in reverse order.
 */
#include "devtools/DevExchange.h"

#include "link/DravinLink.h"

CommandCall DevCall(const std::string& sName, const std::string& sCommand, int iTenths, const std::string& sProgress,
                    bool bCheckVersion, int iStep, int iSteps, bool bWarnIfNoReturn)
{
    CommandCall call{.checkVersion = bCheckVersion, .progress = sProgress, .step = iStep, .steps = iSteps};
    call.SetCommand(sName, sCommand, iTenths, false, bWarnIfNoReturn);
    return call;
}

int SendCall(DravinLink& link, const CommandCall& call, std::string& sReply)
{
    return link.DoSendCommand(call, sReply);
}

RawPortSession::RawPortSession(DravinLink& link, const std::string& sCaller) : link_(link)
{
    claimed_ = link_.ClaimPort(sCaller);
    if (claimed_)
        opened_ = link_.SetPort(true);
}

RawPortSession::~RawPortSession()
{
    // Without the claim the port belongs to another exchange, so it must be neither closed nor
    // released here.
    if (!claimed_)
        return;
    link_.SetPort(false);
    link_.ReleasePort();
}

void RawPortSession::Send(const std::string& bytes)
{
    if (opened_)
        link_.ExecuteSend(bytes);
}
