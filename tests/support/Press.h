#pragma once
// Presses as the operator makes them: a command runs from the event loop, so the press returns
// at once; these let the loop take the turn that runs what was pressed.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QtTest>

// The loop's next turn for the calls queued so far.
inline void LetLoopRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// A click, and the turn that runs its command.
inline void Press(QAbstractButton* button)
{
    button->click();
    LetLoopRun();
}

// A press as a screen reader makes it: the button's press action, then the loop runs until the
// button has delivered its click.
inline void PressByScreenReader(QAbstractButton* button)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    QVERIFY(access && access->actionInterface());
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(clicked.wait());
}
