#include "workspace/LogListWidget.h"

#include <QScrollBar>

#include "platform/QtText.h"

LogListWidget::LogListWidget(QListWidget* list, LogLines& lines) : list_(list), lines_(lines) { lines_.Show(this); }

LogListWidget::~LogListWidget() { lines_.Hide(this); }

void LogListWidget::AddItem(const std::string& text) { list_->addItem(ToQt(text)); }

void LogListWidget::SelectLast()
{
    if (list_->count() == 0)
        return;
    QSignalBlocker block(list_);
    list_->setCurrentRow(list_->count() - 1);
    list_->scrollToBottom();
}

void LogListWidget::WidenScroll()
{
    // The widget scrolls sideways to its widest entry; make sure the bar is offered.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
