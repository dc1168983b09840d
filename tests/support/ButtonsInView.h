#pragma once
// For Qt Test programs: whether a page shows every one of its buttons whole, and what its
// buttons are called, for the tests of crowded pages.
#include <QAbstractScrollArea>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

// The buttons of a shown page that are not wholly in view, each with the reason: cut off by the
// page or by a widget or scroll view between them, or inside a view that scrolls sideways.
inline QStringList ButtonsOutOfView(const QWidget& page)
{
    QStringList out;
    for (const QPushButton* button : page.findChildren<QPushButton*>()) {
        const QString name = button->objectName();
        if (!button->isVisible()) {
            out << name + " hidden";
            continue;
        }
        for (const QWidget* w = button; w != &page; w = w->parentWidget()) {
            const QWidget* parent = w->parentWidget();
            const QRect shown(button->mapTo(parent, QPoint(0, 0)), button->size());
            if (!parent->rect().contains(shown))
                out << name + " cut off by " + parent->objectName() + " " + parent->metaObject()->className();
            const auto* view = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            if (view && view->viewport() == parent && view->horizontalScrollBar()->maximum() > 0)
                out << name + " in a view that scrolls sideways";
        }
    }
    return out;
}

// Every button of the page as "objectName<TAB>caption", sorted.
inline QStringList ButtonNamesAndCaptions(const QWidget& page)
{
    QStringList out;
    for (const QPushButton* button : page.findChildren<QPushButton*>())
        out << button->objectName() + '\t' + button->text();
    out.sort();
    return out;
}

// The lines of a text file in the tests' folder (empty lines dropped).
inline QStringList TestFileLines(const QString& relativePath)
{
    QFile file(QT_TESTCASE_SOURCEDIR "/" + relativePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}
