#pragma once
// What the window knows of a tab before it is built: its caption and the room its page takes. The
// window's fixed size comes from these declarations, so a tab built on its first visit never
// makes the window change size. A test builds every tab and checks it fits what it declares.
#include <QSize>
#include <QWidget>

#include "core/Tab.h"

class QVBoxLayout;

struct TabDeclaration {
    const char* caption;   // the tab's caption, as its form's window title
    QSize size;            // the most room the built tab asks for, in either layout
};

const TabDeclaration& DeclarationOf(Tab tab);

// A tab's page in ssTabs: the declared size until the tab is built, then the tab on it.
class TabPage : public QWidget {
public:
    explicit TabPage(Tab tab, QWidget* parent = nullptr);

    QSize sizeHint() const override { return declared_; }
    QSize minimumSizeHint() const override { return declared_; }

    // Puts the built tab on the page, filling it.
    void Hold(QWidget& tab);

private:
    QSize declared_;
    QVBoxLayout* layout_;
};
