#pragma once
// "Clone Existing Calibrated Product": the calibration factor, dwell factor and compensation table
// of one calibrated product copied into every product of a range.
#include <functional>
#include <string>

struct Services;
class VarnelData;

// True when product intProduct (1..99) has a calibration factor above 0 and below 2.
bool IsProductCalibrated(const VarnelData& data, int intProduct);

// What the clone needs of the main window besides the model and the boxes. An empty member is skipped.
struct CloneWindow {
    // The traffic log (frmTabs.Output).
    std::function<void(const std::string& text, int iType)> Output;
    // mbModified = True.
    std::function<void()> SetModified;
};

// Asks for the source, first and last product in three input boxes, refuses a bad answer with a
// logged message (nothing changed then), and otherwise copies the source's values, passed through
// the register encodings, into products first..last with one traffic-log line each. True when it
// copied. The calibration panes close after the copy, through the set's notices. The caller
// holds the busy flag.
bool CloneACalibratedProduct(VarnelData& data, const Services& services, const CloneWindow& window);
