#pragma once
// How the developer tabs reach the register link: one framed command through DoSendCommand,
// and raw writes to the port outside it. Nothing else in devtools calls into DravinLink.
#include <string>

#include "link/CommandFrame.h"

class DravinLink;

// A call as the developer tabs make it: no after-wait.
CommandCall DevCall(const std::string& sName, const std::string& sCommand, int iTenths, const std::string& sProgress,
                    bool bCheckVersion, int iStep = 1, int iSteps = 1, bool bWarnIfNoReturn = true);

// DoSendCommand with the call; sReply gets the reply.
int SendCall(DravinLink& link, const CommandCall& call, std::string& sReply);

// The port held for raw writes: claimed from other exchanges and opened for the session's
// life, closed and released at its end. A refused claim has logged "System busy in <caller>()".
class RawPortSession {
public:
    RawPortSession(DravinLink& link, const std::string& sCaller);
    ~RawPortSession();
    RawPortSession(const RawPortSession&) = delete;
    RawPortSession& operator=(const RawPortSession&) = delete;

    bool Claimed() const { return claimed_; }
    bool Opened() const { return opened_; }
    // The link's send path (shown in the traffic log as sent data).
    void Send(const std::string& bytes);

private:
    DravinLink& link_;
    bool claimed_ = false;
    bool opened_ = false;
};
