#pragma once
// One register command as DoSendCommand and the register command methods take it. The caller
// says how the command runs (busy flag, version request, progress); the command method fills
// in what the command is (name, bytes, reply wait).
#include <string>

struct CommandCall {
    // ---- the caller's part ----
    // Take the busy flag for the command, and refuse it while the flag is set. A caller that
    // holds the flag itself (a chain of commands) passes false. DoSendCommand ignores it.
    bool checkAndClearWorking = true;
    // Ask for the register's version (and apply its rules) before the command.
    bool checkVersion = true;
    // The progress label's text ("..., please wait ...") and the command's place in a chain.
    std::string progress = {};
    int step = 1, steps = 1;

    // ---- the command's part ----
    std::string name = {};      // the message name: log lines, no-reply box, busy refusal
    std::string command = {};   // letter and fixed-width data
    int tenths = 0;             // reply wait, in tenths of a second
    bool waitForReset = false;  // the 1.5 s after-wait of commands that reset the register
    bool warnIfNoReturn = true; // the no-reply box

    // Sets the whole command's part, keeping the caller's.
    CommandCall& SetCommand(std::string sName, std::string sCommand, int iTenths, bool bWaitForReset = false,
                            bool bWarnIfNoReturn = true)
    {
        name = std::move(sName);
        command = std::move(sCommand);
        tenths = iTenths;
        waitForReset = bWaitForReset;
        warnIfNoReturn = bWarnIfNoReturn;
        return *this;
    }
};
