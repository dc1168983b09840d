#include "workspace/TicketPrintTab.h"

#include <QListWidget>

#include "platform/QtText.h"
#include "ui_TicketPrintTab.h"
#include "workspace/SendButtons.h"
#include "workspace/SetFollowers.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

TicketPrintTab::TicketPrintTab(const TabEnv& env, SetFollowers& follow)
    : TabUnit(env), follow_(follow), ui_(std::make_unique<Ui::TicketPrintTab>())
{
    ui_->setupUi(this);
    Ui::TicketPrintTab& ui = *ui_;
    ShowList(env_.data.lstTicketLines, ui.lstTicketLines, /*checkable=*/true);
    ShowSampleTicket();
    follow_.onSampleTicket = [this] { ShowSampleTicket(); };

    OnDefaultsButton(ui.cmdDefaultTicketLines, DefaultsSection::TicketLines, "cmdDefaultTicketLines_Click");
    OnDefaultsButton(ui.cmdLinesMinimize, DefaultsSection::All, "cmdLinesMinimize_Click", DefaultsAction::Minimize);
    OnDefaultsButton(ui.cmdLinesNoBlanks, DefaultsSection::All, "cmdLinesNoBlanks_Click",
                     DefaultsAction::RemoveBlankLines);
    OnPress(ui.cmdSendLines, this, [this] { env_.sendButtons.cmdSendLines_Click(); });
}

TicketPrintTab::~TicketPrintTab() { follow_.onSampleTicket = nullptr; }

void TicketPrintTab::Shown()
{
    // Never clear another command's busy flag: the sample ticket is rebuilt on the next visit.
    if (!env_.state.preview.AllKnown() && !env_.frame.GetWorking())
        follow_.lstTicketLines_Click();
}

void TicketPrintTab::ShowSampleTicket()
{
    QListWidget* list = ui_->lstSampleTicket;
    list->clear();
    for (const std::string& line : env_.state.preview.SampleTicket())
        list->addItem(ToQt(line));
    list->scrollToTop();
}
