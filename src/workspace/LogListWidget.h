#pragma once
// The traffic log's view of one list widget. The log writes from the first line on, before the tab
// that shows the list is built: until then the lines are held here, with the same count, limit and
// selection, and the list takes them over when it is shown.
#include <QListWidget>
#include <QPointer>
#include <string>
#include <vector>

#include "core/TrafficLog.h"

class LogListWidget : public LogList {
public:
    // Puts what is held in the list; every later line goes there.
    void Show(QListWidget* list);

    void AddItem(const std::string& text) override;
    int ListCount() const override;
    void Clear() override;
    void SelectLast() override;
    void WidenScroll() override;

private:
    QPointer<QListWidget> list_;
    std::vector<std::string> held_;
    int heldCurrent_ = -1;   // the row SelectLast made current, -1 for none
    bool heldWide_ = false;
};
