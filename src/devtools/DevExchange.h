#pragma once
// How the developer tabs reach the register link: one framed command through DoSendCommand,
// and raw writes to the port outside it. Nothing else in devtools calls into DravinLink.
#include <string>

#include "link/CommandFrame.h"

class DravinLink;

// DoSendCommand with the call's arguments; sReply gets the reply.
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
