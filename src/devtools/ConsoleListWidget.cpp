#include "devtools/ConsoleListWidget.h"

#include <QTimer>
#include <algorithm>

#include "platform/QtText.h"

void ConsoleListWidget::AddItem(const std::string& text)
{
    // A line end would make its row taller, and with the list's uniform rows every row: it shows
    // as the dump shows a control character (the log file keeps the bytes).
    QString shown = ToQt(text);
    shown.replace(QLatin1Char('\r'), QLatin1String("**")).replace(QLatin1Char('\n'), QLatin1String("**"));
    list_->addItem(shown);
}

void ConsoleListWidget::SelectLast()
{
    // Selecting makes the view lay out every line again, and every pass of the event loop after a
    // new line paints the list: at a line per character of a 9600-baud exchange that painting,
    // not the line, would set the pace. So the list shows its new lines at most once a frame:
    // painting is held between frames, and the last line is selected when the frame is shown.
    if (selectPending_)
        return;
    selectPending_ = true;
    const qint64 sinceShown = shown_.isValid() ? shown_.elapsed() : kFrameMs;
    if (sinceShown < kFrameMs)
        list_->setUpdatesEnabled(false);
    QTimer::singleShot(int(std::max<qint64>(0, kFrameMs - sinceShown)), list_, [this] {
        selectPending_ = false;
        shown_.start();
        list_->setUpdatesEnabled(true);
        if (list_->count() == 0)
            return;
        QSignalBlocker block(list_);
        list_->setCurrentRow(list_->count() - 1);
        list_->scrollToBottom();
    });
}

void ConsoleListWidget::WidenScroll()
{
    // The view sizes its sideways range to its widest line by itself; the bar stays offered.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
