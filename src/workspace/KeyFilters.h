#pragma once
// The keyboard filters of the 22 edit boxes: what each accepts as typed, which letters it
// upper-cases, what Enter does, and a paste filtered as if its characters had been typed.
// Only keys that produce a character (and Enter) reach a filter; Delete, Backspace, the arrows,
// Home, End and Tab keep their usual meaning.
#include <array>
#include <string>
#include <string_view>

#include "workspace/EditPanes.h"   // PaneId

enum class FilterKind {
    Text,      // letters upper-cased, everything else as typed
    Decimal,   // digits kept below a limit with a decimal count, one point
    Digits,
    Type,      // "$" or "%"
    YesNo,     // "Y" or "N", letters upper-cased first
};

enum class EnterAction {
    None,          // Enter is dropped
    SavePane,      // runs the Save of `pane`
    PricingStep,   // FormatEditingPriceFields(priceField, no focus, format); when valid, focus `next`
    FocusNext,     // focus `next`
    SaveMoney,     // cmdSaveMoney_Click
};

struct BoxFilter {
    const char* box;
    int maxLength;          // typing limit; 0: none
    FilterKind kind;
    double below;           // Decimal: the text with a digit appended must stay below this
    int decimals;           // Decimal: at most this many digits after the point
    int pointUpTo;          // Decimal: a point is taken while the text has at most this many characters
    EnterAction enter;
    PaneId pane;            // SavePane
    int priceField;         // 1..4 for the pricing rate boxes: the PricingStep, and the formatting
                            // (FormatEditingPriceFields(priceField, no focus, format)) when the focus leaves
    const char* next;       // PricingStep, FocusNext
    bool modifiedOnKey;     // every character key marks the set modified, Enter included
    bool modifiedOnFocus;   // getting the focus marks the set modified
    bool modifiedOnEdit;    // any edit by the operator (typing, paste, Delete, cut) marks it modified
};
inline constexpr int kFilteredBoxCount = 22;

const std::array<BoxFilter, kFilteredBoxCount>& BoxFilters();
// nullptr for a box without a filter.
const BoxFilter* FindBoxFilter(std::string_view box);

inline constexpr char kEnterKey = '\r';
inline constexpr char kBackspaceKey = '\b';

enum class KeyAction {
    Insert,   // type ch (possibly upper-cased) in place of the selection
    Drop,     // nothing is typed
    Enter,    // nothing is typed; run the box's Enter action
};

struct KeyResult {
    KeyAction action = KeyAction::Drop;
    char ch = 0;
    bool markModified = false;
};

// One typed character (a Windows-1252 byte, or kEnterKey) against the box's present text and
// selection.
KeyResult FilterKey(const BoxFilter& box, const std::string& text, int selStart, int selLength, char ch);

struct PasteResult {
    std::string text;   // the box's text after the paste
    int cursor = 0;     // the caret, after the last character taken
};
// The pasted characters typed one by one in place of the selection: what the filter would refuse
// is dropped (control characters too), letters upper-cased, the maximum length kept.
PasteResult FilterPaste(const BoxFilter& box, const std::string& text, int selStart, int selLength,
                        const std::string& pasted);
