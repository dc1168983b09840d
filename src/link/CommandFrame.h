#pragma once
// The frame every register command method runs in: the busy flag, the progress label cleared
// before and after, and the refusal while another command runs.
#include <functional>
#include <string>

class DravinLink;
class LinkHost;

class CommandFrame {
public:
    // With bCheckAndClearWorking, refuses (logging "System busy in <name>()") while the busy flag
    // is set and otherwise holds the flag until the frame ends. A refused frame touches nothing else.
    CommandFrame(LinkHost& host, const std::string& sName, bool bCheckAndClearWorking);
    ~CommandFrame();
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;

    // True when the command may run; a refused command returns 0.
    explicit operator bool() const { return !refused_; }

private:
    LinkHost& host_;
    bool holdsFlag_;
    bool refused_ = false;
};

// One command as DoSendCommand takes it.
struct CommandCall {
    std::string name;          // the message name: log lines, no-reply box, busy refusal
    std::string command;       // letter and fixed-width data
    int tenths = 0;            // reply wait
    bool waitForReset = false; // the after-wait
    std::string progress;
    int step = 1, steps = 1;
    bool checkVersion = true;
    bool warnIfNoReturn = true;
};

// The whole frame around one DoSendCommand: onResult gets the result code and the reply (it is
// not called for a busy refusal). The value is the result code, 0 for a refusal.
int RunCommand(DravinLink& link, LinkHost& host, bool bCheckAndClearWorking, const CommandCall& call,
               const std::function<void(int iResult, const std::string& sReply)>& onResult = {});
