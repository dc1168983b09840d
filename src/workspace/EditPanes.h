#pragma once
// The ten edit panes under the configuration lists, as data, and the rules of their click (what
// the pane shows when it opens) and of their Save (check and format, or refuse). A window handler
// reads the boxes, calls the rule, and writes the result into the model or shows the message.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/VarnelData.h"

enum class PaneId {
    ProductLabel,
    ExtraLine,
    ExtraProductLine,
    Header,
    Footer,
    FeeLabel,
    FeeAmount,
    CalibrationFactor,
    DwellFactor,
    CompensationTable,
};
inline constexpr int kPaneCount = 10;

enum class PaneKind {
    Text,         // written as typed, blank-filled or cut to the entry's width
    Number,       // checked against a range and written in a fixed pattern
    LineChoice,   // the two drop-downs of a product's extra description lines
};

// What the window refreshes after a Save that stored its value.
enum class AfterSave {
    Nothing,
    PricingLabelsStale,   // the "Prices" tab shows new product names at its next visit
    SampleHeaderFooter,   // UpdateSampleHeaderFooter
};

// The ticket preview's kept answer that the pane's click and its clear operation drop.
enum class KeptAnswer { None, Header, Footer };

struct PaneSpec {
    PaneId id;
    ListId list;
    const char* box;             // the edit box; the start drop-down of the line-choice pane
    const char* box2;            // the end drop-down, else nullptr
    const char* caption;         // caption label, nullptr when the pane has none
    const char* caption2;        // the end drop-down's caption label, else nullptr
    const char* saveButton;
    const char* clickHandler;    // logged on entry: "lstHeader_Click"
    const char* saveHandler;     // logged on entry: "cmdSaveHeader_Click"
    const char* clearOperation;  // "ClearHeaderEdit": disables the controls, empties box and
                                 // caption, marks the set modified, drops keptAnswer
    int maxLength;               // typing limit of the box; 0 for the drop-downs
    PaneKind kind;
    int width;                   // Text: the entry's value columns
    const char* pattern;         // Number: the value's layout, also its zero value
    double maxValue;             // Number: accepted 0..maxValue; below 0 means no range check
    AfterSave afterSave;
    KeptAnswer keptAnswer;       // also: the click does nothing while gbFillingLists is set, and
                                 // refreshes the sample header and footer
};

const std::array<PaneSpec, kPaneCount>& Panes();
const PaneSpec& Pane(PaneId id);

// What the pane shows when its list's current entry is clicked.
struct PaneOpening {
    std::string caption;
    std::string text;         // the edit box
    std::string caption2;     // line-choice pane: the end caption
    int start = -1;           // line-choice pane: selections in the two drop-downs (-1: none)
    int end = -1;
};
// nullopt when the list has no current entry.
std::optional<PaneOpening> OpenPane(PaneId id, const VarnelData& data);

// The items of both drop-downs of the line-choice pane: "{none}", then each extra description
// line's 25 columns ("{blank}" for an all-blank line); an item's index is the line number.
std::vector<std::string> ExtraLineChoices(const VarnelData& data);

// The pane's controls when Save is pressed.
struct PaneInput {
    std::string text;   // the edit box
    int start = -1;     // line-choice pane: the drop-downs' selected indexes (-1: none)
    int end = -1;
};

enum class SaveOutcome {
    Saved,         // apply it, refresh (afterSave), close the pane
    Refused,       // nothing changes, the pane stays open; show message when there is one
    NoSelection,   // the list has no current entry (a refill): close the pane, write nothing
};

struct PaneSave {
    PaneId pane{};
    SaveOutcome outcome = SaveOutcome::Refused;
    std::string message;   // a refusal the operator is shown; empty for a silent refusal
    std::string boxText;   // the box's text after the Save (number panes reformat it)
    int index = -1;        // the entry written
    std::string entry;     // its new text in the list's fixed layout
    int product = 0;       // line-choice pane: ExtraLineStart/ExtraLineCount(product) become
    int start = 0;         // start and count
    int count = 0;
};

// The Save's check and format, against the current entry of the pane's list.
PaneSave CheckPaneSave(PaneId id, const VarnelData& data, const PaneInput& input);
// The status line's words for a number pane's refused Save, its box named boxName: the pane's
// range, or all that its pattern holds when it has none.
std::string NumberPaneRefusedText(PaneId id, const std::string& boxName);
// Writes a Saved result into the model: the entry (check state kept), the line pair, and for an
// extra description line the rebuilt per-product summary. Anything else does nothing.
void ApplyPaneSave(VarnelData& data, const PaneSave& save);

// The two refusals of the line-choice pane.
extern const char* const kNoEndLineMessage;
extern const char* const kEndBeforeStartMessage;
