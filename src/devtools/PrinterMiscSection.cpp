/*
 * Connects the buttons of the "Misc" printer tests to the console. The fixed receipt-printer
 * commands are wired from a table, the others to handlers that build their bytes or script when
 * clicked and hand them to the console to send.
 */
#include "devtools/PrinterMiscSection.h"

#include "devtools/ConsoleHost.h"
#include "devtools/ExexTickets.h"
#include "devtools/ReceiptPrinter.h"
#include "devtools/ScriptSender.h"
#include "devtools/ui_PrinterMiscSection.h"

PrinterMiscSection::PrinterMiscSection(ConsoleHost& console, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PrinterMiscSection>()), console_(console)
{
    // Has to come first: it creates the widgets that the wiring below refers to.
    ui_->setupUi(this);
    WireScriptButtons(console_, *this, [] { return ReceiptPrinterButtons(ReceiptPrinterTab::Misc); });
    console_.Wire(ui_->cmdQRTECharsSleep_0, [this] { cmdQRTECharsSleep_0_Click(); });
    console_.Wire(ui_->Command5, [this] { Command5_Click(); });
    console_.Wire(ui_->Command37, [this] { Command37_Click(); });
    console_.Wire(ui_->Command93, [this] { Command93_Click(); });
    console_.Wire(ui_->Command8, [this] { Command8_Click(); });
    console_.Wire(ui_->Command10, [this] { Command10_Click(); });
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
PrinterMiscSection::~PrinterMiscSection() = default;

void PrinterMiscSection::cmdQRTECharsSleep_0_Click()
{
    // The counter moves on before the frame is built, so each click sends the number that follows
    // the last one.
    lineCounter_ = NextExexLineNumber(lineCounter_);
    console_.ExecuteSend(ExexLineFrame(ExexTestLine(lineCounter_)));
    console_.services().pump.DoEvents();
}

void PrinterMiscSection::Command5_Click() { SendScript(console_, SampleTicketScript()); }

// Falls back to choice 0 when neither of the other two options is checked.
int PrinterMiscSection::FakeTicketPause() const
{
    if (ui_->optPause_1->isChecked())
        return FakeTicketPauseMs(1);
    if (ui_->optPause_2->isChecked())
        return FakeTicketPauseMs(2);
    return FakeTicketPauseMs(0);
}

// Differs from Command93 only in the line ending, CR LF here and LF there; both use the chosen
// pause.
void PrinterMiscSection::Command37_Click() { SendScript(console_, SendFakeTicketLines("\r\n", FakeTicketPause())); }

void PrinterMiscSection::Command93_Click() { SendScript(console_, SendFakeTicketLines("\n", FakeTicketPause())); }

void PrinterMiscSection::Command8_Click() { console_.ExecuteSend(Record512()); }

void PrinterMiscSection::Command10_Click() { SendScript(console_, PrintableCharacterPage()); }
