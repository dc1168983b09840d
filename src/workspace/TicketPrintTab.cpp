/*
 * Ties the ticket-line list, the sample ticket and the tab's buttons to the shared state. A click
 * on a line, a loaded-line notice and a visit with answers still unknown all end in
 * lstTicketLines_Click, which runs the preview in env_.state through a PreviewHost and then
 * redraws the sample or marks the window modified, as the result says. The paths differ in how
 * they treat the window's busy flag.
 */
#include "workspace/TicketPrintTab.h"

#include <QListWidget>
#include <optional>

#include "core/modLogging.h"
#include "link/LinkContext.h"
#include "platform/QtText.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"
#include "workspace/ui_TicketPrintTab.h"

namespace {

// The ticket preview's view of the window: its busy flag and its log.
class PreviewHost : public TicketPreviewHost {
public:
    PreviewHost(TabsFrame& frame, const LinkContext& ctx) : frame_(frame), ctx_(ctx) {}
    bool GetWorking() override { return frame_.GetWorking(); }
    void SetWorking() override { frame_.SetWorking(); }
    void ClearWorking() override { frame_.ClearWorking(); }
    void Log(const std::string& text) override { Log_Error(ctx_, text); }

private:
    TabsFrame& frame_;
    const LinkContext& ctx_;
};

} // namespace

TicketPrintTab::TicketPrintTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::TicketPrintTab>())
{
    ui_->setupUi(this);
    Ui::TicketPrintTab& ui = *ui_;
    ShowList(env_.data.lstTicketLines, ui.lstTicketLines, /*checkable=*/true);
    env_.data.lstTicketLines.onClick = [this] { lstTicketLines_Click(); };
    OnNotice(ModelEvent::TicketLineLoaded, [this] { RefreshTicketLinesHoldingBusy(); });

    OnDefaultsButton(ui.cmdDefaultTicketLines, DefaultsSection::TicketLines, "cmdDefaultTicketLines_Click");
    OnDefaultsButton(ui.cmdLinesMinimize, DefaultsSection::All, "cmdLinesMinimize_Click", DefaultsAction::Minimize);
    OnDefaultsButton(ui.cmdLinesNoBlanks, DefaultsSection::All, "cmdLinesNoBlanks_Click",
                     DefaultsAction::RemoveBlankLines);
    OnPress(ui.cmdSendLines, this, [this] { env_.sendButtons.cmdSendLines_Click(); });
}

// The handler captures this, so it must not stay in the shared list model once the tab is gone.
TicketPrintTab::~TicketPrintTab() { env_.data.lstTicketLines.onClick = nullptr; }

void TicketPrintTab::lstTicketLines_Click()
{
    PreviewHost host(env_.frame, env_.ctx);
    const TicketPreview::ClickResult r = env_.state.preview.lstTicketLines_Click(host);
    // The two results are tested apart: a call may redraw the sample without counting as an edit
    // of the data.
    if (r.rebuilt)
        ShowSampleTicket();
    if (r.processed)
        env_.frame.SetModified(true);
}

void TicketPrintTab::RefreshTicketLinesHoldingBusy()
{
    // The lift is made only when the flag is up. It keeps the flag down for the click, which takes
    // it itself, and its end gives the flag back to the command that held it.
    std::optional<BusyLift> lift;
    if (env_.frame.GetWorking())
        lift.emplace(env_.frame);
    lstTicketLines_Click();
}

void TicketPrintTab::Shown()
{
    // Never clear another command's busy flag: the sample ticket is rebuilt on the next visit.
    if (!env_.state.preview.AllKnown() && !env_.frame.GetWorking())
        lstTicketLines_Click();
}

void TicketPrintTab::ShowSampleTicket()
{
    QListWidget* list = ui_->lstSampleTicket;
    list->clear();
    for (const std::string& line : env_.state.preview.SampleTicket())
        list->addItem(ToQt(line));
    list->scrollToTop();
}
