#pragma once
// The pricing pane of the "Prices" tab: eleven boxes, one per field of a product's MoneyString.
// Opening it from an lstMoneyAmounts entry, the check and format of the four rate boxes
// (FormatEditingPriceFields), and the Save that rebuilds the MoneyString and the lstPricing entry.
#include <array>
#include <optional>
#include <string>

#include "core/VarnelData.h"
#include "workspace/EditPanes.h"   // SaveOutcome

enum class PriceBox {
    Price,
    Tax1,
    Tax1Type,
    Tax2,
    Tax2Type,
    Discount,
    DiscountType,
    DiscountDays,
    FeeNumber1,
    FeeNumber2,
    FeeTaxable,
};
inline constexpr int kPriceBoxCount = 11;

// The pane's Save button and the names its handlers log on entry.
inline constexpr const char* kPricingSaveButton = "cmdSaveMoney";
inline constexpr const char* kPricingClickHandler = "lstPricing_Click";
inline constexpr const char* kPricingSaveHandler = "cmdSaveMoney_Click";
using PriceBoxes = std::array<std::string, kPriceBoxCount>;

struct PriceBoxSpec {
    PriceBox box;
    const char* name;        // "txtMoneyPrice"
    const char* label;       // its caption label; nullptr for the second charge number (shared)
    int maxLength;           // typing limit
    int column;              // first MoneyString character (1-based)
    int width;               // MoneyString characters
    int rateField;           // 1..4 for the rate boxes (shown with a point after two digits), else 0
    const char* whenEmpty;   // what the Save stores for an empty box; nullptr: stored as it is
};
const std::array<PriceBoxSpec, kPriceBoxCount>& PriceBoxSpecs();
const PriceBoxSpec& PriceBoxOf(PriceBox box);

struct PricingOpening {
    PriceBoxes texts;
    PriceBoxes captions;   // per box's label; empty for the second charge number
};
// lstPricing_Click: makes r the current entry of lstMoneyAmounts (without a click) and answers
// what the boxes and labels show; nullopt when lstMoneyAmounts has no entry r.
std::optional<PricingOpening> OpenPricingPane(VarnelData& data, int r);

struct PriceFieldsCheck {
    bool valid = true;
    std::optional<PriceBox> invalid;   // the last invalid rate box: where the focus goes
};
// iField 0: the four rate boxes; 1..4: one of them; another value tests nothing. A box is
// invalid when it holds text that is not a number, or a number outside 0..99.9999; an empty box
// is not. When every selected box is valid and bSetFormat is set, each becomes "00.0000"-style.
PriceFieldsCheck FormatEditingPriceFields(PriceBoxes& boxes, int iField, bool bSetFormat);

struct PricingSave {
    SaveOutcome outcome = SaveOutcome::Refused;
    PriceBoxes boxes;                   // the boxes after the Save's formatting
    std::optional<PriceBox> focus;      // refused for a rate: the box to focus
    std::string warning;                // refused for its length: the traffic-log line
    int index = -1;
    std::string moneyEntry;             // lstMoneyAmounts: "nn: " and the 32-character MoneyString
    std::string pricingEntry;           // lstPricing: label entry, " Price = $ " and the price
};
// cmdSaveMoney_Click's check and build, for the current entry of lstMoneyAmounts.
PricingSave CheckPricingSave(const VarnelData& data, const PriceBoxes& boxes);
// The status line's words for a rate box that the Save refused, the box named boxName.
std::string RateRefusedText(const std::string& boxName);
// Writes a Saved result into both lists; anything else does nothing.
void ApplyPricingSave(VarnelData& data, const PricingSave& save);
