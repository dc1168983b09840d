/*
 * Watches the whole application for the first paint of a top-level window and then writes the mark
 * file from the event loop. The watch belongs to the application and deletes itself after writing,
 * so no one else has to keep it.
 */
#include "platform/FirstPaintMark.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QCoreApplication& app, QString file) : QObject(&app), file_(std::move(file))
    {
        app.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            // Removed at once, so later paints cannot queue a second mark.
            qApp->removeEventFilter(this);
            // Queued, so the mark follows the whole paint (children and flush), not its start.
            QTimer::singleShot(0, this, [this] {
                QFile f(file_);
                if (f.open(QIODevice::WriteOnly))
                    f.write("painted\n");
                deleteLater();
            });
        }
        // False passes the event on; true would swallow the paint.
        return false;
    }

private:
    QString file_;
};

} // namespace

void MarkFirstPaintIfAsked(QCoreApplication& app)
{
    const QString file = qEnvironmentVariable("VARNEL_FIRST_PAINT_MARK");
    if (!file.isEmpty())
        new FirstPaintWatch(app, file);
}
