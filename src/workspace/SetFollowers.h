#pragma once
// What the window follows of the set whether or not the tabs that show it are built, so a tab
// built on its first visit looks as it would had it been built with the window: a list replaced
// by code closes its edit pane, which marks the set modified and drops the sample ticket's kept
// answer for that list; the ticket-line click handling keeps the sample ticket; the set's notices
// keep the sample header and footer.
#include <functional>
#include <string>
#include <vector>

#include "core/VarnelData.h"
#include "workspace/TabEnv.h"

class SetFollowers {
public:
    // Installs the ticket-line click handler and listens to the set's notices.
    explicit SetFollowers(const TabEnv& env);
    ~SetFollowers();
    SetFollowers(const SetFollowers&) = delete;
    SetFollowers& operator=(const SetFollowers&) = delete;

    // The ticket-line click handling: rebuilds the sample ticket (the model runs it as the
    // list's click handler).
    void lstTicketLines_Click();
    // The same for a command that holds the busy flag: it skips the busy test.
    void RefreshTicketLinesHoldingBusy();
    // Runs after the sample ticket was rebuilt (the built "Ticket Print" tab shows it).
    std::function<void()> onSampleTicket;

    // txtSampleHeaderFooter as the set's notices last left it, for a tab built now.
    const std::string& SampleHeaderFooter() const { return sampleHeaderFooter_; }

private:
    void ListReplaced(ListId list);

    TabEnv env_;
    std::string sampleHeaderFooter_;
    std::vector<Subscription> subscriptions_;
};
