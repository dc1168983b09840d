/*
 * Shows the print temp file in a modal dialog, wrapped as the printer would wrap it, and prints it
 * on request. ShowPrintPreview() gives up the busy flag and checks the file before the constructor
 * lays out the box and loads the text. The buttons take the flag back, print through PrintRTF()
 * and leave by accept() or reject(), which both reach done(), where the temp file is closed.
 * PrintBox() works from the text in the box, not from the file.
 */
#include "exchange/frmPrint.h"

#include <QEvent>
#include <QPrinter>
#include <filesystem>

#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/BusyFlag.h"
#include "core/modLogging.h"
#include "exchange/PrintFile.h"
#include "exchange/Printer.h"
#include "exchange/modPrinting.h"
#include "exchange/ui_frmPrint.h"
#include "platform/FixedPitchFont.h"

namespace {

constexpr int kLayoutMargin = 360;   // twips each side of the preview's lines
constexpr int kPageMargin = 720;     // twips from each edge of the paper

} // namespace

frmPrint::frmPrint(BusyGuard& busy, Printer& printer, const Services& services, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::frmPrint>()), busy_(busy), printer_(printer), services_(services)
{
    ui_->setupUi(this);
    // The report's columns need a fixed pitch.
    ui_->RichTextBox1->setFont(FixedPitchFont(9));
    // The orientation must be set before SetupRTFForPrinter(), which takes the line width from the
    // printer's page layout.
    printer_.Current().setPageOrientation(QPageLayout::Portrait);
    SetupRTFForPrinter(*ui_->RichTextBox1, printer_.Current(), kLayoutMargin, kLayoutMargin);
    if (owner)
        setGeometry(owner->geometry());
    LoadPrintFileIntoRTF(*ui_->RichTextBox1, services_.app.printFile);

    connect(ui_->Command1, &QPushButton::clicked, this, &frmPrint::Command1_Click);
    connect(ui_->Command2, &QPushButton::clicked, this, &frmPrint::Command2_Click);
    connect(ui_->cmdClose, &QPushButton::clicked, this, &frmPrint::cmdClose_Click);
}

// Covers a dialog destroyed without passing through done(), such as one that was never run.
frmPrint::~frmPrint() { ClosePrintFile(services_.app); }

void frmPrint::done(int result)
{
    ClosePrintFile(services_.app);
    QDialog::done(result);
}

void frmPrint::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui_->RichTextBox1->setFocus();
    QDialog::changeEvent(event);
}

void frmPrint::PrintBox()
{
    PrintRTF(ui_->RichTextBox1->toPlainText(), ui_->RichTextBox1->font(), printer_.Current(), kPageMargin,
             kPageMargin, kPageMargin, kPageMargin, services_);
}

void frmPrint::Command1_Click()
{
    busy_.Take();
    PrintBox();
    accept();
}

void frmPrint::Command2_Click()
{
    busy_.Take();
    if (printer_.SelectPrinter(this)) {
        PrintBox();
        accept();
    } else {
        // Without a chosen printer the preview stays open, so the flag is given back while the
        // operator reads on.
        busy_.Release();
    }
}

void frmPrint::cmdClose_Click()
{
    busy_.Take();
    reject();
}

bool ShowPrintPreview(BusyGuard& busy, Printer& printer, const Services& services, QWidget* owner)
{
    busy.Release();
    std::error_code ec;
    // With the error code overload a path that cannot be examined counts as missing instead of
    // throwing.
    if (services.app.printFile.empty() || !std::filesystem::is_regular_file(services.app.printFile.Fs(), ec)) {
        const Path& printFile = services.app.printFile;
        const ScreenText message =
            FileFaultLines("File not found", printFile.empty() ? services.app.folder + "print.tmp" : printFile);
        Log_Error(services, LogText(message));
        services.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, services.app.title);
        return false;
    }
    frmPrint preview(busy, printer, services, owner);
    preview.exec();
    return true;
}
