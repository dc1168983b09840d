#pragma once
// What the main window shows for a register type and developer mode, as data, so the rule can be
// checked without a window.
#include <array>
#include <string>

#include "core/Tab.h"

struct TabsLayout {
    // Tabs 0..9; tab 10 ("Kivo Only") is never touched.
    std::array<bool, 10> tabVisible{};
    bool registerChoice = false;     // "Register: " and cboRegister
    bool getAndSendAll = false;      // cmdGetDravin, cmdSendDravin
    bool extraLineEditors = false;   // both description-line editors of tab 0
    bool dateTimeButtons = false;    // cmdGetDateTime, cmdSetDateTime
    bool labels3400 = false;         // cmdGetLabels_3400, lbl24Chars
    std::string sendLabelsCaption;   // cmdSendProductLabels
};

// TabsDravinType selects the 3400 harness only when it is exactly "1".
bool Is3400Type(const std::string& sDravinType);
TabsLayout LayoutFor(bool b3400Mode, bool bOstrel);
