#include "platform/QtPrinter.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>

#include "core/modSystem.h"
#include "platform/QtText.h"

namespace {

const char* const kPdfFilter = "PDF files (*.pdf)|*.pdf";

// A file name typed without an extension prints to "<name>.pdf". The name is completed in the
// dialog's own file box as its Print button is pressed, before the dialog checks the file and
// asks about overwriting it, so that question concerns the file that is written. (The name is
// UTF-8 here: only its '/' and '.' are looked at.)
void AddPdfExtensionOnPrint(QPrintDialog& dialog)
{
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (!file || !buttons)
        return;
    QObject::connect(buttons, &QDialogButtonBox::clicked, file, [buttons, file](QAbstractButton* button) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && file->isEnabled() && !file->text().isEmpty())
            file->setText(PathToQt(WithDefaultExtension(PathFromQt(file->text()), kPdfFilter)));
    });
}

} // namespace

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
    AddPdfExtensionOnPrint(dialog);
    return dialog.exec() == QDialog::Accepted;
}
