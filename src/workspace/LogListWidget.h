#pragma once
// A list widget that shows one of the traffic log's lists for as long as it exists.
#include <QListWidget>

#include "core/LogLines.h"

class LogListWidget : public LogList {
public:
    // Shows every line `lines` holds now, then follows it.
    LogListWidget(QListWidget* list, LogLines& lines);
    ~LogListWidget() override;
    LogListWidget(const LogListWidget&) = delete;
    LogListWidget& operator=(const LogListWidget&) = delete;

    void AddItem(const std::string& text) override;
    int ListCount() const override { return list_->count(); }
    void Clear() override { list_->clear(); }
    void SelectLast() override;
    void WidenScroll() override;

private:
    QListWidget* list_;
    LogLines& lines_;
};
