#include "workspace/TicketPrintTab.h"

#include "link/RegisterCommands.h"
#include "ui_frmTabs.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

TicketPrintTab::TicketPrintTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    ShowList(env_.data.lstTicketLines, ui.lstTicketLines, /*checkable=*/true);
    env_.data.lstTicketLines.onClick = [this] { lstTicketLines_Click(); };
    OnNotice(ModelEvent::TicketLineLoaded, [this] { RefreshTicketLinesHoldingBusy(); });

    OnDefaultsButton(ui.cmdDefaultTicketLines, DefaultsSection::TicketLines, "cmdDefaultTicketLines_Click");
    OnDefaultsButton(ui.cmdLinesMinimize, DefaultsSection::All, "cmdLinesMinimize_Click", DefaultsAction::Minimize);
    OnDefaultsButton(ui.cmdLinesNoBlanks, DefaultsSection::All, "cmdLinesNoBlanks_Click",
                     DefaultsAction::RemoveBlankLines);
    connect(ui.cmdSendLines, &QPushButton::clicked, this, [this] { env_.commands.cmdSendLines_Click(); });
}

TicketPrintTab::~TicketPrintTab() { env_.data.lstTicketLines.onClick = nullptr; }

// The sample ticket belongs to the ticket preview, which is not built yet; the flags are in the model.
void TicketPrintTab::lstTicketLines_Click() {}
void TicketPrintTab::RefreshTicketLinesHoldingBusy() {}

bool TicketPrintTab::AnswersKnown() const
{
    const TabsState& s = env_.state;
    return s.m_bHeaderStateKnown && s.m_bFooterStateKnown && s.m_bPricingStateKnown;
}

void TicketPrintTab::Shown()
{
    // Never clear another command's busy flag: the sample ticket is rebuilt on the next visit.
    if (!AnswersKnown() && !env_.frame.GetWorking())
        lstTicketLines_Click();
}
