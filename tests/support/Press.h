#pragma once
// Presses as the operator makes them: a command runs from the event loop, so the press returns
// at once; these let the loop take the turn that runs what was pressed.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

// The loop's next turn for the calls queued so far.
inline void LetLoopRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// A click, and the turn that runs its command.
inline void Press(QAbstractButton* button)
{
    button->click();
    LetLoopRun();
}
