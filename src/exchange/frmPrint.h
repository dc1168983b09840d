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
class Printer;
class WorkspaceHost;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // window: the busy flag the buttons set (the print command clears it after the preview).
    // owner: the main window, whose place on the screen the preview takes.
    frmPrint(WorkspaceHost& window, Printer& printer, const Services& services, QWidget* owner = nullptr);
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
    WorkspaceHost& window_;
    Printer& printer_;
    const Services services_;
};

// Shows the preview of the print temp file modally over owner. Without a print temp file (the
// report could not be written) the preview does not open and one box names the file instead.
// True when the preview was shown.
bool ShowPrintPreview(WorkspaceHost& window, Printer& printer, const Services& services, QWidget* owner);
