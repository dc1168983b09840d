#pragma once
// The frame every register command method runs in: the busy flag, the progress label cleared
// before and after, and the refusal while another command runs.
#include <functional>
#include <optional>
#include <string>

#include "core/BusyFlag.h"

#include "link/CommandCall.h"

class DravinLink;
class LinkHost;

class CommandFrame {
public:
    // With bCheckAndClearWorking, refuses (logging "System busy in <name>()") while the busy flag
    // is set and otherwise holds the flag until the frame ends. A refused frame touches nothing else.
    CommandFrame(DravinLink& link, LinkHost& host, const std::string& sName, bool bCheckAndClearWorking);
    ~CommandFrame();
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;

    // True when the command may run; a refused command returns 0.
    explicit operator bool() const { return !refused_; }

private:
    LinkHost& host_;
    bool refused_ = false;
    std::optional<BusyGuard> busy_;   // cleared after the progress label
};

// The whole frame around one DoSendCommand (call.checkAndClearWorking decides the busy flag):
// onResult gets the result code and the reply (it is not called for a busy refusal). The value
// is the result code, 0 for a refusal.
int RunCommand(DravinLink& link, LinkHost& host, const CommandCall& call,
               const std::function<void(int iResult, const std::string& sReply)>& onResult = {});
