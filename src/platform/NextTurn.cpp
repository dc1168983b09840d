/*
 * Both functions queue the handler through the event loop instead of calling it inside the press.
 */
#include "platform/NextTurn.h"

#include <QAbstractButton>
#include <QPointer>

void RunOnNextTurn(QObject* context, QWidget* control, std::function<void()> handler)
{
    QMetaObject::invokeMethod(
        context,
        [control = QPointer<QWidget>(control), handler = std::move(handler)] {
            // The guarded pointer turns null if the control is destroyed before the queued call
            // runs, so the handler is then skipped.
            if (control && control->isEnabled())
                handler();
        },
        Qt::QueuedConnection);
}

void OnPress(QAbstractButton* button, QObject* context, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, context,
                     [button, context, handler = std::move(handler)] { RunOnNextTurn(context, button, handler); });
}
