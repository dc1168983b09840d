#pragma once
// A log list's lines as the traffic log keeps them. The log writes here whether or not a window
// shows them yet; a list widget shown later starts with every line kept, then follows each change.
#include <string>
#include <vector>

#include "core/LogList.h"

class LogLines : public LogList {
public:
    LogLines() = default;
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void AddItem(const std::string& text) override;
    int ListCount() const override { return int(items_.size()); }
    void Clear() override;
    void SelectLast() override;
    void WidenScroll() override;

    // `view` shows the lines from now on (one view at a time; nullptr for none). It is given the
    // lines kept so far in the order that leaves it as it would be had it followed them all along.
    void Show(LogList* view);
    // `view` stops showing the lines, unless a newer view shows them by now.
    void Hide(const LogList* view);

    const std::vector<std::string>& Items() const { return items_; }
    // The row selected, -1 for none.
    int Selected() const { return selected_; }

private:
    std::vector<std::string> items_;
    int selected_ = -1;
    bool widened_ = false;
    LogList* view_ = nullptr;
};
