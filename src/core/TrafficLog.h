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
    TrafficLog(LogList& debug, LogList& ostrel) : debug_(debug), ostrel_(ostrel) {}
    void Output(const std::string& sOutput, int iType = 0) override;

private:
    void AddListItem(LogList& list, const std::string& text);
    LogList& debug_;
    LogList& ostrel_;
};
