#pragma once
// The console's traffic list as the line writer sees it.
#include <QElapsedTimer>
#include <QListWidget>

#include "core/TrafficLog.h"

class ConsoleListWidget : public LogList {
public:
    explicit ConsoleListWidget(QListWidget* list) : list_(list) {}
    void AddItem(const std::string& text) override;
    int ListCount() const override { return list_->count(); }
    void Clear() override { list_->clear(); }
    void SelectLast() override;
    void WidenScroll() override;

private:
    static constexpr qint64 kFrameMs = 50;
    QListWidget* list_;
    bool selectPending_ = false;
    QElapsedTimer shown_;   // since the list last showed its new lines
};
