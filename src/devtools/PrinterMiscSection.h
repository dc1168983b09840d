#pragma once
// The printer tests of the console's "Misc" tab: two receipt-printer commands, the single EXEX
// line, the EXEX sample ticket, the 512-character record, the printable-character page and the
// "Fake Tickets" frame.
#include <QWidget>
#include <memory>

namespace Ui {
class PrinterMiscSection;
}
class ConsoleHost;

class PrinterMiscSection : public QWidget {
    Q_OBJECT
public:
    explicit PrinterMiscSection(ConsoleHost& console, QWidget* parent = nullptr);
    ~PrinterMiscSection() override;

    // The next single line frame (the counter lives as long as the window).
    void cmdQRTECharsSleep_0_Click();
    void Command5_Click();
    void Command37_Click();
    void Command93_Click();
    void Command8_Click();
    void Command10_Click();

private:
    // The pause chosen in "Fake Tickets".
    int FakeTicketPause() const;

    std::unique_ptr<Ui::PrinterMiscSection> ui_;
    ConsoleHost& console_;
    int lineCounter_ = 0;
};
