#pragma once
// The current printer over Qt's printing support: the system's default print queue until the
// operator confirms another choice in the standard printer dialog, that choice for the rest of
// the run. On Linux the queues are the CUPS queues the desktop sees; the dialog also offers
// printing to a PDF file.
#include <QPrinter>
#include <memory>

#include "exchange/Printer.h"

class QtPrinter : public Printer {
public:
    QPrinter& Current() override;
    bool SelectPrinter(QWidget* owner) override;

private:
    std::unique_ptr<QPrinter> printer_;   // made on first use: it needs the application object
    bool tracksDefault_ = true;           // follows the system's default until a choice is made
};
