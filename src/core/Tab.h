#pragma once
// The main window's tabs by their place in ssTabs with every tab shown (a hidden tab leaves the bar).
enum class Tab {
    ProductLabels = 0,   // "Product Labels"
    Prices = 1,          // "Prices"
    HeaderFooter = 2,    // "Ticket Header/Footer"
    TicketPrint = 3,     // "Ticket Print"
    SpecialCharges = 4,  // "Special Charges"
    Calibration = 5,     // "Calibration"
    Debug = 6,           // "Debug"
    Ostrel = 7,          // the developer tab
    Taxes = 8,           // "Taxes"
    Totalizer = 9,       // "Totalizer"
    Kivo = 10,           // "Kivo Only"
};
inline constexpr int kTabCount = 11;

// The window that shows the tabs: what the workspace's loaders and senders and the developer
// tools' fillers ask of it.
class TabHost {
public:
    virtual ~TabHost() = default;
    // Brings the tab to the front (a tab already in front stays as it is).
    virtual void ShowTab(Tab tab) = 0;
};
