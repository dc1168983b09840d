#include "devtools/DevExchange.h"

#include "link/DravinLink.h"

int SendCall(DravinLink& link, const CommandCall& call, std::string& sReply)
{
    return link.DoSendCommand(call.name, call.command, call.tenths, call.waitForReset, sReply, call.progress,
                              call.step, call.steps, call.checkVersion, call.warnIfNoReturn);
}

RawPortSession::RawPortSession(DravinLink& link, const std::string& sCaller) : link_(link)
{
    claimed_ = link_.ClaimPort(sCaller);
    if (claimed_)
        opened_ = link_.SetPort(true);
}

RawPortSession::~RawPortSession()
{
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
