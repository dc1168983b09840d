#pragma once
// The "Ticket Print" tab: lstTicketLines (checked = printed) and the sample ticket
// (lstSampleTicket) built from it, the defaults and preset buttons and the send button.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class TicketPrintTab;
}

class TicketPrintTab : public TabUnit {
public:
    explicit TicketPrintTab(const TabEnv& env);
    ~TicketPrintTab() override;

    // The ticket-line click handling: rebuilds the sample ticket (the model runs it as the
    // list's click handler).
    void lstTicketLines_Click();
    // A visit with answers not known rebuilds the sample ticket, unless a command is running.
    void Shown() override;

private:
    // The same for a command that holds the busy flag: it skips the busy test.
    void RefreshTicketLinesHoldingBusy();
    void ShowSampleTicket();

    std::unique_ptr<Ui::TicketPrintTab> ui_;
};
