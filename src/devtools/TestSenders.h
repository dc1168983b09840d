#pragma once
// The developer tab's test senders: the pass-through print test, and commands filled with
// made-up data that exercise the register's buffers, its printer and its extra-line tables.
// Each runs in the command frame (busy flag, progress label) and hands its command to
// DoSendCommand under its own name; the fake ticket writes raw bytes to the printer instead.
#include <functional>
#include <string>

struct DevContext;

class TestSenders {
public:
    explicit TestSenders(DevContext& ctx);

    // True when the register's status digit is "1" (for "q": on any of the ten lines).
    bool SendoCommand(bool bCheckAndClearWorking, bool bCheckVersion);
    bool SendqCommand(bool bCheckAndClearWorking, bool bCheckVersion);
    bool SendrCommand(bool bCheckAndClearWorking, bool bCheckVersion);
    // "pass thru": o, then q only when o succeeded, then r only when q did.
    void Command12_Click();

    // The link's result code (0 also for a busy refusal).
    int GetSingleProductDescription(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendQOBs(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendExtraLineFlags(bool bCheckAndClearWorking, bool bCheckVersion);
    // These three never ask for the version, whatever bCheckVersion says.
    int SendExtraLines(bool bCheckAndClearWorking, bool bCheckVersion);
    // Always 0.
    int SendBeforeBytes(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendAfterBytes(bool bCheckAndClearWorking, bool bCheckVersion);

    // "40 Line Tkt": the switch module's printer port, 40 lines 500 ms apart (the window does
    // not run meanwhile), the release. Always 0.
    int SendFakeTicket(bool bCheckAndClearWorking);

    // Uniform in [0, 1): the product drawn by GetSingleProductDescription. Seeded once from
    // the system's entropy source.
    std::function<double()> Random;

private:
    bool PassThroughEnd(const std::string& sName, char letter, const std::string& sTitle, int iTenths,
                        const std::string& sPrefix, const std::string& sSuccess, bool bCheckAndClearWorking,
                        bool bCheckVersion);
    int Send(const std::string& sName, const std::string& sCommand, int iTenths, bool bWaitForReset,
             const std::string& sProgress, bool bCheckAndClearWorking, bool bCheckVersion,
             const std::function<void(const std::string& sReply)>& onComplete = {});

    DevContext& ctx_;
};
