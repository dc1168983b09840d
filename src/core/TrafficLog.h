#pragma once
// The traffic log behind frmTabs.Output: keeps a text in its two log lists and appends it to the
// log file. The lists are its own, so it writes before, during and after the building of the
// tabs whose list widgets show them.
#include <string>

#include "core/LogLines.h"
#include "core/Platform.h"

class TrafficLog : public OutputSink {
public:
    // s: the clock that stamps data lines, the pump that lets the window run, the log file's services.
    explicit TrafficLog(const Services& s) : s_(s) {}
    void Output(const std::string& sOutput, int iType = 0) override;

    // The lines of the "Debug" tab's list and of the developer tab's.
    LogLines& Debug() { return debug_; }
    LogLines& Ostrel() { return ostrel_; }

private:
    void AddListItem(LogList& list, const std::string& text);
    bool NeedsDump(const std::string& text);
    std::string Header(int iType) const;
    LogLines debug_;
    LogLines ostrel_;
    Services s_;
};
