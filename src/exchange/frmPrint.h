#pragma once
// The print preview: the data report as it will go to paper, with printing on the current
// printer, printing after choosing a printer, and closing. The print temp file is deleted on
// every way out.
#include <QDialog>
#include <memory>

#include "core/Platform.h"

namespace Ui {
class frmPrint;
}
class BusyGuard;
class Printer;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // busy: the print command's hold on the window's busy flag, let go while the operator reads;
    // the buttons take it back for printing and closing, and the command's end lets it go.
    // owner: the main window, whose place on the screen the preview takes.
    frmPrint(BusyGuard& busy, Printer& printer, const Services& services, QWidget* owner = nullptr);
    ~frmPrint() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void cmdClose_Click();
    void PrintBox();

    std::unique_ptr<Ui::frmPrint> ui_;
    BusyGuard& busy_;
    Printer& printer_;
    const Services services_;
};

// Lets go of the print command's hold on the busy flag and shows the preview of the print temp
// file modally over owner. Without a print temp file (the report could not be written) the
// preview does not open and one box names the file instead. True when the preview was shown.
bool ShowPrintPreview(BusyGuard& busy, Printer& printer, const Services& services, QWidget* owner);
