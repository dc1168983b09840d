#pragma once
// What a screen reader announces for each edit box and drop-down of the main window: the field
// it edits, also while the caption label beside it is empty (a closed pane).
#include <array>
#include <string>
#include <utility>
#include <vector>

class QWidget;

inline constexpr int kNamedFieldCount = 30;
// (control, accessible name)
const std::array<std::pair<const char*, const char*>, kNamedFieldCount>& FieldNames();
// Names every control of the table under window; returns the table's names that match no control
// there, so a renamed control is caught instead of left unnamed.
std::vector<std::string> NameFields(QWidget& window);
