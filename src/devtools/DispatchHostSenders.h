#pragma once
// The dispatch host's commands with made-up data, so that a developer can play the host against
// a register: header and footer lines, product labels with their extra lines, delivery setup
// values, the reset before a delivery and the read-back of the delivery values. Each returns the
// link's result code (0 also for a busy refusal) and passes bCheckVersion to the link unchanged.
#include <string>

struct DevContext;

class DispatchHostSenders {
public:
    explicit DispatchHostSenders(DevContext& ctx) : ctx_(ctx) {}

    int SendWBHeaderLines(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendWBFooterLines(bool bCheckAndClearWorking, bool bCheckVersion);
    // "J" first; "R" only when the status shows no delivery under way. A refused reset answers
    // 0, as an accepted one does.
    int SendWBResetRegister(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendWBGetDeliveryValues(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendWBDeliveryValues(bool bCheckAndClearWorking, bool bCheckVersion);
    // "L", "c" and "b", stopping at the first that fails; the code of the last one made.
    int SendWBProductLabels(bool bCheckAndClearWorking, bool bCheckVersion);

private:
    int SendOne(const std::string& sName, const std::string& sCommand, const std::string& sProgress,
                bool bCheckAndClearWorking, bool bCheckVersion);

    DevContext& ctx_;
};
