#include "devtools/ConsoleListWidget.h"

#include "platform/QtText.h"

void ConsoleListWidget::AddItem(const std::string& text) { list_->addItem(ToQt(text)); }

void ConsoleListWidget::SelectLast()
{
    if (list_->count() == 0)
        return;
    QSignalBlocker block(list_);
    list_->setCurrentRow(list_->count() - 1);
    list_->scrollToBottom();
}

void ConsoleListWidget::WidenScroll()
{
    // The view sizes its sideways range to its widest line by itself; the bar stays offered.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
