#pragma once
// The console's "Printers" tab: receipt and slip printer commands and test pages, the EXEX
// line-protocol ticket, the Bluetooth printer test and the label-printer tests.
#include <QWidget>
#include <memory>

namespace Ui {
class PrintersPage;
}
class ConsoleHost;

class PrintersPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintersPage(ConsoleHost& console, QWidget* parent = nullptr);
    ~PrintersPage() override;

    // "DM M4TE Sample": the sample ticket file of the settings, or one the operator picks.
    void Command117_Click();
    // The line-protocol ticket of txtLines lines.
    void cmdQRTECharsSleep_1_Click();
    // "FT RT43-BT".
    void Command67_Click();

private:
    std::unique_ptr<Ui::PrintersPage> ui_;
    ConsoleHost& console_;
};
