#pragma once
// Factory values, the two ticket-line presets, and the guarded entry of the workspace's
// default, preset and register action buttons.
#include <functional>
#include <string>
#include <string_view>

#include "core/DefaultsSection.h"

class BusyFlag;
class BusyGuard;
class VarnelData;
class WorkspaceHost;
struct Services;

// Every line printed but the nine blank ones.
inline constexpr std::string_view NoBlankTicketLineMask =
    "YYYYYYYYYYNYYYYNYYNYYNYYYYNYYYYYYYYNYYYNYYNYYNYYYY";

inline constexpr const char* kFactoryMoneyString = "000000000000%000000%000000%0000N";

// The factory description of product p (1..99), blank-filled to 25.
std::string FactoryProductLabel(int p);

// Fills one section or every section with factory values. Each edit pane of a section closes
// (the set's notice) before its list is emptied; the ticket lines are selected one by one with
// the busy flag down, so their click handling runs.
void LoadDefaults(const Services& s, BusyFlag& busy, VarnelData& d, DefaultsSection iSection);

// Selects exactly the "Y" lines of mask in lstTicketLines (when it holds 50 entries), then lets
// go of the command's hold on the busy flag and runs the ticket-line click handling.
void ApplyTicketLinePreset(BusyGuard& busy, VarnelData& d, std::string_view mask);

// The register and workspace actions of the defaults command, handed to it by the window (core
// knows no register). An empty one does nothing; each runs under the command's busy flag.
struct DefaultsActions {
    std::function<void()> getAllFromDravin;          // get all, version request first
    std::function<void()> getCalibrationInfo;        // the calibration data, version request first
    std::function<void()> cloneACalibratedProduct;
};

// The defaults, preset and register action buttons: the busy test, the save question, then the
// action (section only for LoadDefaults).
void RunDefaultsCommand(const Services& s, WorkspaceHost& host, VarnelData& d, DefaultsSection iSection,
                        const std::string& sCaller, bool bCheckAndClearWorking, DefaultsAction iAction,
                        const DefaultsActions& actions = {});
