#pragma once
// The main window's tabs by their place in ssTabs.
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
