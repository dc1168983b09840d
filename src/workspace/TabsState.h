#pragma once
// The window's flags that one tab sets and another reads (members of frmTabs of these names).
struct TabsState {
    // A product label was saved: the "Prices" tab refreshes its product names at its next visit.
    bool m_bPricingLabelsStale = false;
    // The kept answers of the sample ticket ("Ticket Print") are valid for the header, the footer
    // and the pricing; the panes of those lists clear them.
    bool m_bHeaderStateKnown = false;
    bool m_bFooterStateKnown = false;
    bool m_bPricingStateKnown = false;
};
