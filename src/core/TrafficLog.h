#pragma once
// The traffic log behind frmTabs.Output: shows a text in the window's two log lists and
// appends it to the log file. The lists are reached through LogList so this runs without a window.
#include <string>

#include "core/Platform.h"

class LogList {
public:
    virtual ~LogList() = default;
    virtual void AddItem(const std::string& text) = 0;
    virtual int ListCount() const = 0;
    virtual void Clear() = 0;
    virtual void SelectLast() = 0;
    // Lets the operator scroll the list sideways to at least twice its visible width.
    virtual void WidenScroll() = 0;
};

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
