#pragma once
// The section numbers of the printed data report. "Print Current Tab" prints the section of
// the tab in front (ReportSectionOfTab).
#include <optional>

#include "core/Tab.h"

enum class ReportSection {
    All = 0,
    ProductLabels = 1,    // product labels and pricing, and the secondary description lines
    Prices = 2,           // product labels and pricing
    HeaderFooter = 3,     // ticket header and footer lines
    TicketPrint = 4,      // ticket printed lines and the sample ticket
    SpecialCharges = 5,
    Calibration = 6,
    Taxes = 9,
};

// The section a tab prints; nothing for the tabs without data to print (Debug, the developer
// tab, Totalizer, Kivo Only).
inline std::optional<ReportSection> ReportSectionOfTab(Tab tab)
{
    switch (tab) {
    case Tab::Debug:
    case Tab::Ostrel:
    case Tab::Totalizer:
    case Tab::Kivo:
        return std::nullopt;
    default:
        return ReportSection(static_cast<int>(tab) + 1);
    }
}
