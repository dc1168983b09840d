#pragma once
// The traffic log's view of one list widget.
#include <QListWidget>

#include "core/TrafficLog.h"

class LogListWidget : public LogList {
public:
    explicit LogListWidget(QListWidget* list) : list_(list) {}
    void AddItem(const std::string& text) override;
    int ListCount() const override { return list_->count(); }
    void Clear() override { list_->clear(); }
    void SelectLast() override;
    void WidenScroll() override;

private:
    QListWidget* list_;
};
