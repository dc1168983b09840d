#pragma once
// The window's state that one tab sets and another reads (members of frmTabs of these names).
#include "workspace/TicketPreview.h"

class VarnelData;

struct TabsState {
    explicit TabsState(VarnelData& data) : preview(data) {}

    // A product label was saved: the "Prices" tab refreshes its product names at its next visit.
    bool m_bPricingLabelsStale = false;
    // The sample ticket of "Ticket Print" with its kept answers for the header, the footer and the
    // pricing (the panes of those lists drop them) and its last mask.
    TicketPreview preview;
};
