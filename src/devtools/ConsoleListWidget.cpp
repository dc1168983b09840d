#include "devtools/ConsoleListWidget.h"

#include "platform/QtText.h"

void ConsoleListWidget::AddItem(const std::string& text) { list_->addItem(ToQt(text)); }

void ConsoleListWidget::SelectLast()
{
    // Selecting makes the view lay out every line again, which at one selection per line falls
    // behind a fast line. The operator sees the selection only when the window is painted, so it
    // is made once, when the event loop next runs.
    if (selectPending_)
        return;
    selectPending_ = true;
    QMetaObject::invokeMethod(
        list_,
        [this] {
            selectPending_ = false;
            if (list_->count() == 0)
                return;
            QSignalBlocker block(list_);
            list_->setCurrentRow(list_->count() - 1);
            list_->scrollToBottom();
        },
        Qt::QueuedConnection);
}

void ConsoleListWidget::WidenScroll()
{
    // The view sizes its sideways range to its widest line by itself; the bar stays offered.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
