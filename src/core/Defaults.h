#pragma once
// Factory values, the two ticket-line presets, and the guarded entry of the workspace's
// default, preset and register action buttons.
#include <string>
#include <string_view>

class WorkspaceHost;

// Every line printed but the nine blank ones.
inline constexpr std::string_view NoBlankTicketLineMask =
    "YYYYYYYYYYNYYYYNYYNYYNYYYYNYYYYYYYYNYYYNYYNYYNYYYY";

inline constexpr const char* kFactoryMoneyString = "000000000000%000000%000000%0000N";

// The factory description of product p (1..99), blank-filled to 25.
std::string FactoryProductLabel(int p);

// Fills section iSection (1..13) or every section (0) with factory values.
void LoadDefaults(WorkspaceHost& host, int iSection);

// Selects exactly the "Y" lines of mask in lstTicketLines (when it holds 50 entries), then
// runs the ticket-line click handling.
void ApplyTicketLinePreset(WorkspaceHost& host, std::string_view mask);

// iAction: 0 LoadDefaults(iSection), 1 "Minimize", 2 get all from the register, 3 get
// calibration data, 4 "Remove Blank Lines", 5 clone a calibrated product.
void RunDefaultsCommand(WorkspaceHost& host, int iSection, const std::string& sCaller, bool bCheckAndClearWorking,
                        int iAction);
