/*
 * Keeps the sample ticket and the sample header and footer text in step with the configuration
 * set. Notices from the set arrive in one listener, which sorts them by event, while clicks on the
 * ticket lines come through the list's own handler. Both paths end in the shared preview state
 * and, where something changed, in the modified flag.
 */
#include "workspace/SetFollowers.h"

#include <optional>

#include "core/modLogging.h"
#include "link/LinkContext.h"
#include "workspace/EditPanes.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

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

SetFollowers::SetFollowers(const TabEnv& env) : env_(env)
{
    VarnelData& d = env_.data;
    d.lstTicketLines.onClick = [this] { lstTicketLines_Click(); };
    subscriptions_.push_back(d.Listen([this](const ModelNotice& n) {
        switch (n.event) {
        case ModelEvent::ListReplaced:
            ListReplaced(n.list);
            break;
        case ModelEvent::HeaderFooterCleared:
            sampleHeaderFooter_.clear();
            break;
        case ModelEvent::HeaderFooterRefilled:
            sampleHeaderFooter_ = SampleHeaderFooterText(env_.data);
            break;
        case ModelEvent::TicketLineLoaded:
            RefreshTicketLinesHoldingBusy();
            break;
        }
    }));
}

// The click handler captures this object, so it is taken off the list before the object goes.
SetFollowers::~SetFollowers() { env_.data.lstTicketLines.onClick = nullptr; }

void SetFollowers::ListReplaced(ListId list)
{
    // The pane's clear operation, as far as it reaches beyond the pane's own controls.
    if (list == ListId::Pricing) {
        // Pricing is settled here without the pane table, and the return keeps it from being
        // handled a second time below.
        env_.frame.SetModified(true);
        env_.state.preview.ForgetPricing();
        return;
    }
    // The search does not stop at a match, so several panes on one list would each be served; a
    // list without a pane changes nothing.
    for (const PaneSpec& pane : Panes()) {
        if (pane.list != list)
            continue;
        env_.frame.SetModified(true);
        if (pane.keptAnswer == KeptAnswer::Header)
            env_.state.preview.ForgetHeader();
        else if (pane.keptAnswer == KeptAnswer::Footer)
            env_.state.preview.ForgetFooter();
    }
}

void SetFollowers::lstTicketLines_Click()
{
    PreviewHost host(env_.frame, env_.ctx);
    const TicketPreview::ClickResult r = env_.state.preview.lstTicketLines_Click(host);
    // The two results are separate: a rebuilt ticket is announced if a tab has set the callback,
    // while a processed click marks the set modified.
    if (r.rebuilt && onSampleTicket)
        onSampleTicket();
    if (r.processed)
        env_.frame.SetModified(true);
}

void SetFollowers::RefreshTicketLinesHoldingBusy()
{
    // Optional, so that the flag is lifted only if it is held. The lift lives to the end of the
    // function and so covers the whole click handling, which would otherwise meet the busy test.
    std::optional<BusyLift> lift;
    if (env_.frame.GetWorking())
        lift.emplace(env_.frame);
    lstTicketLines_Click();
}
