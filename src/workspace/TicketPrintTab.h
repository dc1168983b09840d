#pragma once
// The "Ticket Print" tab: lstTicketLines (checked = printed) and the sample ticket
// (lstSampleTicket) built from it, the defaults and preset buttons and the send button. The
// ticket-line click handling and the sample ticket it builds are the window's (SetFollowers), so
// they follow the set before this tab is built; the tab shows them.
#include <memory>

#include "workspace/TabUnit.h"

namespace Ui {
class TicketPrintTab;
}
class SetFollowers;

class TicketPrintTab : public TabUnit {
public:
    TicketPrintTab(const TabEnv& env, SetFollowers& follow);
    ~TicketPrintTab() override;

    // A visit with answers not known rebuilds the sample ticket, unless a command is running.
    void Shown() override;

private:
    void ShowSampleTicket();

    SetFollowers& follow_;
    std::unique_ptr<Ui::TicketPrintTab> ui_;
};
