#pragma once
// The traffic log behind frmTabs.Output: shows a text in the window's two log lists and
// appends it to the log file. The lists are reached through LogList so this runs without a window.
#include <string>

#include "core/LogList.h"
#include "core/Platform.h"

class TrafficLog : public OutputSink {
public:
    // s: the clock that stamps data lines, the pump that lets the window run, the log file's services.
    TrafficLog(LogList& debug, LogList& ostrel, const Services& s) : debug_(debug), ostrel_(ostrel), s_(s) {}
    void Output(const std::string& sOutput, int iType = 0) override;

private:
    void AddListItem(LogList& list, const std::string& text);
    bool NeedsDump(const std::string& text);
    std::string Header(int iType) const;
    LogList& debug_;
    LogList& ostrel_;
    Services s_;
};
