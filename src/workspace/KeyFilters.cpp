/*
 * Decides which characters each filtered edit box accepts, using one table row per box.
 * FindBoxFilter gets the row, FilterKey judges one character against the box's text and selection,
 * and FilterPaste feeds pasted characters through FilterKey one by one. No state is kept and no
 * widget is touched: the caller carries out the result. Only FilterPaste tests maxLength.
 */
#include "workspace/KeyFilters.h"

#include "core/DataRecords.h"
#include "core/modStrings.h"

namespace {

using K = FilterKind;
using E = EnterAction;

constexpr BoxFilter TextBox(const char* box, int maxLength, PaneId pane)
{
    return {box, maxLength, K::Text, 0, 0, 0, E::SavePane, pane, 0, nullptr, false, false, false};
}

// The limits work together: txtFeeAmount, below 10000 with 2 decimals, can reach "9999.99", which
// is exactly its 7 characters.
constexpr BoxFilter DecimalBox(const char* box, int maxLength, double below, int decimals, int pointUpTo, PaneId pane)
{
    return {box, maxLength, K::Decimal, below, decimals, pointUpTo, E::SavePane, pane, 0, nullptr, false, false, false};
}

constexpr BoxFilter RateBox(const char* box, int field, const char* next)
{
    return {box, 7, K::Decimal, 100, 4, 2, E::PricingStep, PaneId{}, field, next, false, false, false};
}

constexpr BoxFilter StepBox(const char* box, int maxLength, FilterKind kind, const char* next)
{
    return {box, maxLength, kind, 0, 0, 0, E::FocusNext, PaneId{}, 0, next, false, false, false};
}

// The row count must match kFilteredBoxCount: missing rows would have a null box name, which the
// comparison in FindBoxFilter cannot take.
const std::array<BoxFilter, kFilteredBoxCount> kBoxes = {{
    TextBox("txtProductLabel", 25, PaneId::ProductLabel),
    TextBox("txtExtraLine", 25, PaneId::ExtraLine),
    RateBox("txtMoneyPrice", 1, "txtMoneyTax1"),
    RateBox("txtMoneyTax1", 2, "txtMoneyTax1Type"),
    StepBox("txtMoneyTax1Type", 1, K::Type, "txtMoneyTax2"),
    RateBox("txtMoneyTax2", 3, "txtMoneyTax2Type"),
    StepBox("txtMoneyTax2Type", 1, K::Type, "txtMoneyDiscount"),
    RateBox("txtMoneyDiscount", 4, "txtMoneyDiscountType"),
    StepBox("txtMoneyDiscountType", 1, K::Type, "txtMoneyDiscountDays"),
    StepBox("txtMoneyDiscountDays", 2, K::Digits, "txtMoneyFeeNumber1"),
    StepBox("txtMoneyFeeNumber1", 1, K::Digits, "txtMoneyFeeNumber2"),
    StepBox("txtMoneyFeeNumber2", 1, K::Digits, "txtMoneyFeeTaxable"),
    {"txtMoneyFeeTaxable", 1, K::YesNo, 0, 0, 0, E::SaveMoney, PaneId{}, 0, nullptr, false, false, false},
    TextBox("txtHeader", 25, PaneId::Header),
    TextBox("txtFooter", 25, PaneId::Footer),
    TextBox("txtFeeLabel", 15, PaneId::FeeLabel),
    DecimalBox("txtFeeAmount", 7, 10000, 2, 4, PaneId::FeeAmount),
    DecimalBox("txtCalibrationFactor", 7, 2, 4, 2, PaneId::CalibrationFactor),
    DecimalBox("txtDwellFactor", 5, 1000, 1, 3, PaneId::DwellFactor),
    {"txtCompensationTable", 1, K::Digits, 0, 0, 0, E::SavePane, PaneId::CompensationTable, 0, nullptr, false, false,
     false},
    // The tax labels: as long as the data file and the register keep them.
    {"txtTax1", vrn::TaxLabelsRecord::TaxLen, K::Text, 0, 0, 0, E::None, PaneId{}, 0, nullptr, true, false, true},
    {"txtTax2", vrn::TaxLabelsRecord::TaxLen, K::Text, 0, 0, 0, E::None, PaneId{}, 0, nullptr, false, true, true},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only a to z change; accented Windows-1252 letters stay as typed.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool Accepted(const BoxFilter& box, const std::string& text, int selStart, int selLength, char ch)
{
    if (ch == kBackspaceKey)
        return true;
    switch (box.kind) {
    case K::Text: return true;
    case K::Digits: return IsDigit(ch);
    case K::Type: return ch == '$' || ch == '%';
    // Lower-case letters pass only because FilterKey upper-cases them before calling this.
    case K::YesNo: return ch == 'Y' || ch == 'N';
    case K::Decimal: break;
    }
    // The digit is tested as if added at the end, wherever the caret is. For txtFeeAmount, "999"
    // and 9 give 9999, accepted; "1000" and 5 give 10005, refused.
    if (IsDigit(ch))
        return Val(text + ch) < box.below && !HasMaxDecimals(text, selLength, box.decimals);
    if (ch != '.')
        return false;
    // In "12.34" the point is at position 2. A selection from 1 of length 2 covers it, so a new
    // point is accepted; one starting at 3 does not.
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return static_cast<int>(text.size()) <= box.pointUpTo;
    // A second point only in place of the first one.
    return selLength > 0 && static_cast<int>(point) >= selStart && static_cast<int>(point) < selStart + selLength;
}

} // namespace

const std::array<BoxFilter, kFilteredBoxCount>& BoxFilters() { return kBoxes; }

const BoxFilter* FindBoxFilter(std::string_view box)
{
    for (const BoxFilter& f : kBoxes)
        if (box == f.box)
            return &f;
    return nullptr;
}

KeyResult FilterKey(const BoxFilter& box, const std::string& text, int selStart, int selLength, char ch)
{
    KeyResult r;
    // Set before any test, so a refused character or a dropped Enter also reports the mark.
    r.markModified = box.modifiedOnKey;
    if (ch == kEnterKey) {
        r.action = box.enter == EnterAction::None ? KeyAction::Drop : KeyAction::Enter;
        return r;
    }
    if (box.kind == K::Text || box.kind == K::YesNo)
        ch = UpperAscii(ch);
    if (Accepted(box, text, selStart, selLength, ch)) {
        r.action = KeyAction::Insert;
        r.ch = ch;
    }
    return r;
}

PasteResult FilterPaste(const BoxFilter& box, const std::string& text, int selStart, int selLength,
                        const std::string& pasted)
{
    PasteResult r{text, 0};
    const int size = static_cast<int>(text.size());
    // Start and length are clamped to the text, so the replace below stays in range: for 5
    // characters, start 3 and length 9 become 3 and 2.
    int start = selStart < 0 ? 0 : (selStart > size ? size : selStart);
    int length = selLength < 0 ? 0 : (selLength > size - start ? size - start : selLength);
    for (char c : pasted) {
        // As a signed char, bytes from 0x80 up would be negative and be dropped as control
        // characters. Carriage returns are skipped here, so a paste cannot trigger the Enter
        // action.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        const KeyResult k = FilterKey(box, r.text, start, length, c);
        if (k.action != KeyAction::Insert)
            continue;
        // The selected characters are about to go, so they do not count: with a limit of 7, a full
        // box with 2 selected has room.
        if (box.maxLength > 0 && static_cast<int>(r.text.size()) - length >= box.maxLength)
            continue;
        // The first accepted character replaces the selection and later ones are inserted after
        // it. If none is accepted, the selected text stays.
        r.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), 1, k.ch);
        ++start;
        length = 0;
    }
    r.cursor = start;
    return r;
}
