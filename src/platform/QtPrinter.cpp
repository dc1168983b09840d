#include "platform/QtPrinter.h"

#include <QPrintDialog>
#include <QPrinterInfo>

QPrinter& QtPrinter::Current()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (tracksDefault_) {
        const QString system = QPrinterInfo::defaultPrinterName();
        if (!system.isEmpty() && printer_->printerName() != system)
            printer_->setPrinterName(system);
    }
    return *printer_;
}

bool QtPrinter::SelectPrinter(QWidget* owner)
{
    QPrinter& printer = Current();
    // Even a cancelled choice stops the printer following the system's default.
    tracksDefault_ = false;
    QPrintDialog dialog(&printer, owner);
    // No selection and no page range: the whole report always prints.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}
