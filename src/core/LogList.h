#pragma once
// A window's log list as the log writers see it, so they run without a window.
#include <string>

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
