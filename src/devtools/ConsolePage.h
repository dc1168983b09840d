#pragma once
// What the console's device pages share: wiring a button of a page's form by its control name.
#include <QAbstractButton>
#include <QWidget>
#include <functional>

#include "devtools/ConsoleHost.h"

// Connects the button named `control` on `page` through the console (see ConsoleHost::Wire). A
// name that the page's form lacks stops the program: the form and the page's table have drifted
// apart.
inline void WireNamed(ConsoleHost& console, QWidget& page, const char* control, const std::function<void()>& handler)
{
    auto* button = page.findChild<QAbstractButton*>(control);
    if (!button)
        qFatal("console page %s has no button %s", qPrintable(page.objectName()), control);
    console.Wire(button, handler);
}
