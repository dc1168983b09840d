#pragma once
// A press returns at once: what a control starts runs on the event loop's next turn, so whoever
// pressed (a mouse release, a key, a screen reader's press action) is not held for a whole
// exchange with a device.
#include <functional>

class QAbstractButton;
class QObject;
class QWidget;

// Runs `handler` on the loop's next turn, unless `control` no longer takes presses by then (an
// earlier press's run disabled it): a press on a disabled control does nothing. Dropped when
// `context` has gone.
void RunOnNextTurn(QObject* context, QWidget* control, std::function<void()> handler);
// Each click of `button` runs `handler` so.
void OnPress(QAbstractButton* button, QObject* context, std::function<void()> handler);
