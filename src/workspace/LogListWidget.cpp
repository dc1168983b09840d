#include "workspace/LogListWidget.h"

#include <QScrollBar>

#include "platform/QtText.h"

namespace {

void SelectRow(QListWidget* list, int row)
{
    QSignalBlocker block(list);
    list->setCurrentRow(row);
    list->scrollToBottom();
}

} // namespace

void LogListWidget::Show(QListWidget* list)
{
    list_ = list;
    QStringList lines;
    lines.reserve(int(held_.size()));
    for (const std::string& line : held_)
        lines << ToQt(line);
    list->addItems(lines);
    if (heldWide_)
        WidenScroll();
    if (heldCurrent_ >= 0)
        SelectRow(list, heldCurrent_);
    held_.clear();
}

void LogListWidget::AddItem(const std::string& text)
{
    if (list_)
        list_->addItem(ToQt(text));
    else
        held_.push_back(text);
}

int LogListWidget::ListCount() const { return list_ ? list_->count() : int(held_.size()); }

void LogListWidget::Clear()
{
    if (list_)
        list_->clear();
    held_.clear();
    heldCurrent_ = -1;
}

void LogListWidget::SelectLast()
{
    if (ListCount() == 0)
        return;
    if (list_)
        SelectRow(list_, list_->count() - 1);
    else
        heldCurrent_ = int(held_.size()) - 1;
}

void LogListWidget::WidenScroll()
{
    // The widget scrolls sideways to its widest entry; make sure the bar is offered.
    if (list_)
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    else
        heldWide_ = true;
}
