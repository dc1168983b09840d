/*
 * Translates between a product's fixed-width money entry and the eleven pane boxes, with kBoxes as
 * the one description of where each field sits. OpenPricingPane makes the entry current and cuts
 * it into texts. CheckPricingSave formats the rates, joins the fields again for that current entry
 * and returns the result without touching the lists. ApplyPricingSave is the separate step that
 * writes it, so a refused save changes nothing.
 */
#include "workspace/PricingPane.h"

#include "core/modStrings.h"
#include "workspace/FieldFormat.h"

namespace {

constexpr double kMaxRate = 99.9999;
constexpr const char* kRatePattern = "00.0000";
// Four characters of number prefix, such as 03 with colon and blank, plus the 32 of the fields.
constexpr std::size_t kMoneyEntryLength = 36;

// Rows must stand in PriceBox order, because PriceBoxOf indexes the table by the enum and the save
// appends fields row by row. The columns leave no gap: Tax1 at 7 with width 6 puts Tax1Type at 13.
// The widths add up to 32.
const std::array<PriceBoxSpec, kPriceBoxCount> kBoxes = {{
    {PriceBox::Price, "txtMoneyPrice", "lbl_ThisMoneyPrice", 7, 1, 6, 1, nullptr},
    {PriceBox::Tax1, "txtMoneyTax1", "lbl_ThisMoneyTax1", 7, 7, 6, 2, nullptr},
    {PriceBox::Tax1Type, "txtMoneyTax1Type", "lbl_ThisMoneyTax1Type", 1, 13, 1, 0, "%"},
    {PriceBox::Tax2, "txtMoneyTax2", "lbl_ThisMoneyTax2", 7, 14, 6, 3, nullptr},
    {PriceBox::Tax2Type, "txtMoneyTax2Type", "lbl_ThisMoneyTax2Type", 1, 20, 1, 0, "%"},
    {PriceBox::Discount, "txtMoneyDiscount", "lbl_ThisMoneyDiscount", 7, 21, 6, 4, nullptr},
    {PriceBox::DiscountType, "txtMoneyDiscountType", "lbl_ThisMoneyDiscountType", 1, 27, 1, 0, "%"},
    {PriceBox::DiscountDays, "txtMoneyDiscountDays", "lbl_ThisMoneyDiscountDays", 2, 28, 2, 0, nullptr},
    {PriceBox::FeeNumber1, "txtMoneyFeeNumber1", "lbl_ThisMoneyFee", 1, 30, 1, 0, "0"},
    {PriceBox::FeeNumber2, "txtMoneyFeeNumber2", nullptr, 1, 31, 1, 0, "0"},
    {PriceBox::FeeTaxable, "txtMoneyFeeTaxable", "lbl_ThisMoneyFeeTaxable", 1, 32, 1, 0, "N"},
}};

constexpr PriceBox kRateBoxes[] = {PriceBox::Price, PriceBox::Tax1, PriceBox::Tax2, PriceBox::Discount};

std::string& At(PriceBoxes& boxes, PriceBox box) { return boxes[static_cast<std::size_t>(box)]; }

bool Selected(int iField, const PriceBoxSpec& boxSpec) { return iField == 0 || iField == boxSpec.rateField; }

// A box of blanks holds nothing, like an empty one.
bool IsEmpty(const std::string& text) { return Trim(text).empty(); }

} // namespace

const std::array<PriceBoxSpec, kPriceBoxCount>& PriceBoxSpecs() { return kBoxes; }

const PriceBoxSpec& PriceBoxOf(PriceBox box) { return kBoxes[static_cast<std::size_t>(box)]; }

std::optional<PricingOpening> OpenPricingPane(VarnelData& data, int r)
{
    VarnelList& money = data.lstMoneyAmounts;
    if (r < 0 || r >= money.count())
        return std::nullopt;
    // CheckPricingSave works on this current index, so the entry opened here is the one a save
    // overwrites.
    money.setCurrentIndexQuiet(r);
    PricingOpening o;
    for (const PriceBoxSpec& boxSpec : kBoxes) {
        // Adding 4 skips the number prefix. A rate field 012345 is then shown as 01.2345, the
        // point being absent from the stored text.
        const std::string field = money.mid(r, boxSpec.column + 4, boxSpec.width);
        At(o.texts, boxSpec.box) = boxSpec.rateField ? field.substr(0, 2) + "." + (field.size() > 2 ? field.substr(2) : "")
                                               : field;
    }
    const char* const captions[kPriceBoxCount] = {
        "", "Tax #1", "Type", "Tax #2", "Type", "Discount", "Type", "Days", "Special Charges 1 & 2", "",
        "Tax Special Charges",
    };
    for (int i = 0; i < kPriceBoxCount; ++i)
        o.captions[static_cast<std::size_t>(i)] = captions[i];
    At(o.captions, PriceBox::Price) = std::to_string(r + 1) + ": Price";
    return o;
}

PriceFieldsCheck FormatEditingPriceFields(PriceBoxes& boxes, int iField, bool bSetFormat)
{
    PriceFieldsCheck check;
    // This pass only tests, so one bad box leaves the others unformatted too. It does not stop at
    // the first: the last bad box is the one reported.
    for (PriceBox box : kRateBoxes) {
        if (!Selected(iField, PriceBoxOf(box)))
            continue;
        const std::string& text = At(boxes, box);
        if (IsEmpty(text))
            continue;
        const auto v = NumericValue(text);
        if (!v || *v < 0 || *v > kMaxRate) {
            check.valid = false;
            check.invalid = box;
        }
    }
    if (!bSetFormat || !check.valid)
        return check;
    for (PriceBox box : kRateBoxes) {
        if (!Selected(iField, PriceBoxOf(box)))
            continue;
        std::string& text = At(boxes, box);
        const auto v = NumericValue(text);
        // A box without a number is emptied here and then fails the length test below, where the
        // pattern itself serves as the text for zero: a blank rate ends as 00.0000.
        text = v ? FormatToPattern(*v, kRatePattern) : std::string();
        if (text.size() != 7)
            text = kRatePattern;
    }
    return check;
}

PricingSave CheckPricingSave(const VarnelData& data, const PriceBoxes& boxes)
{
    PricingSave save;
    save.boxes = boxes;
    const int r = data.lstMoneyAmounts.currentIndex();
    // The entry must exist in both lists, since a save replaces the money line and the pricing
    // line together.
    if (r < 0 || r >= data.lstMoneyAmounts.count() || r >= data.lstPricing.count()) {
        save.outcome = SaveOutcome::NoSelection;
        return save;
    }
    // The outcome is Refused by default, so the early returns below only add their reason.
    save.index = r;
    const PriceFieldsCheck check = FormatEditingPriceFields(save.boxes, 0, true);
    if (!check.valid) {
        save.focus = check.invalid;
        return save;
    }

    // With r = 2 and a price of 01.2345 the text begins 03: 012345; discount days 5 become 05, and
    // an empty tax type is stored as a percent sign.
    std::string s = EntryPrefix(r + 1);
    for (const PriceBoxSpec& boxSpec : kBoxes) {
        const std::string& text = At(save.boxes, boxSpec.box);
        if (boxSpec.rateField)
            s += RemoveString(text, ".");
        else if (boxSpec.box == PriceBox::DiscountDays)
            s += PadWithZeros(text, 2);
        else
            s += text.empty() && boxSpec.whenEmpty ? boxSpec.whenEmpty : text;
    }
    // A wrong length would shift every later field of the register's pricing record.
    if (s.size() != kMoneyEntryLength) {
        save.warning = "cmdSaveMoney_Click: pricing text '" + s + "' has an invalid length of " +
                       std::to_string(s.size()) + " characters instead of 36, not saved";
        return save;
    }
    // Padding or cutting to 29 characters puts the price part at column 30, where
    // RefreshPricingLabels in the tab picks it up again.
    std::string label = r < data.lstProductLabels.count() ? data.lstProductLabels.mid(r, 1, 29) : std::string();
    label.resize(29, ' ');
    save.moneyEntry = s;
    // Offsets 4 to 9 are the six price digits behind the prefix, so 012345 reads 01.2345 again.
    save.pricingEntry = label + " Price = $ " + s.substr(4, 2) + "." + s.substr(6, 4);
    save.outcome = SaveOutcome::Saved;
    return save;
}

std::string RateRefusedText(const std::string& boxName) { return NumberRefusedText(boxName, kMaxRate, kRatePattern); }

void ApplyPricingSave(VarnelData& data, const PricingSave& save)
{
    // Both lists are tested before either is written, so the money line and the pricing line
    // cannot end up half updated by an index that fits only one.
    if (save.outcome != SaveOutcome::Saved || save.index < 0 || save.index >= data.lstMoneyAmounts.count() ||
        save.index >= data.lstPricing.count())
        return;
    data.lstMoneyAmounts.setText(save.index, save.moneyEntry);
    data.lstPricing.setText(save.index, save.pricingEntry);
}
