/*
 * Checks the pricing editor's logic on plain data, without a window. Opening a product splits its
 * money string into eleven box texts and makes it the current entry. Saving goes in two steps:
 * CheckPricingSave validates and formats the boxes into a result, and ApplyPricingSave writes that
 * result to the money and pricing lists. The save takes its product from the list's current entry,
 * so a pane has to be opened first.
 */
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "workspace/PricingPane.h"

namespace {

// Returns a reference, so the tests can both read a box and assign to it by name.
std::string& Box(PriceBoxes& b, PriceBox box) { return b[static_cast<std::size_t>(box)]; }

// The four rate boxes, in field order.
PriceBoxes Rates(const std::string& price, const std::string& tax1, const std::string& tax2,
                 const std::string& discount)
{
    // The other seven boxes stay empty, which the save treats as a request for their factory
    // values.
    PriceBoxes b;
    Box(b, PriceBox::Price) = price;
    Box(b, PriceBox::Tax1) = tax1;
    Box(b, PriceBox::Tax2) = tax2;
    Box(b, PriceBox::Discount) = discount;
    return b;
}

TEST(PricingPane, OpensWithEveryFieldOfTheMoneyString)
{
    VarnelData d;
    FillSet(d);
    const auto factory = OpenPricingPane(d, 0);
    ASSERT_TRUE(factory);
    const PriceBoxes expectedFactory = {"00.0000", "00.0000", "%", "00.0000", "%", "00.0000", "%", "00", "0", "0", "N"};
    EXPECT_EQ(factory->texts, expectedFactory);
    // The second special-charge box has an empty caption because the one before it covers both.
    const PriceBoxes captions = {"1: Price", "Tax #1", "Type",  "Tax #2", "Type",
                                 "Discount", "Type",   "Days",  "Special Charges 1 & 2", "",
                                 "Tax Special Charges"};
    EXPECT_EQ(factory->captions, captions);

    // After the prefix the string is cut by position: 024590 becomes 02.4590, 012500 with $
    // becomes 01.2500 and $, and the tail 1512Y gives 15 days, charges 1 and 2, and Y.
    d.lstMoneyAmounts.setText(41, "42: 024590012500$075000%001000%1512Y");
    const auto edited = OpenPricingPane(d, 41);
    ASSERT_TRUE(edited);
    const PriceBoxes expected = {"02.4590", "01.2500", "$", "07.5000", "%", "00.1000", "%", "15", "1", "2", "Y"};
    EXPECT_EQ(edited->texts, expected);
    EXPECT_EQ(edited->captions[0], "42: Price");
    EXPECT_EQ(d.lstMoneyAmounts.currentIndex(), 41);

    // Indexes run from 0 to 98, so 99 has no product and yields no pane.
    EXPECT_FALSE(OpenPricingPane(d, 99));
}

TEST(PricingPane, FormatEditingPriceFieldsChecksAndFormatsTheRates)
{
    struct Case {
        PriceBoxes boxes;
        int iField;
        bool valid;
        std::optional<PriceBox> invalid;
        PriceBoxes after;
    };
    // Field 0 means all four rates; 1 to 4 pick one in the order price, tax 1, tax 2, discount; 7
    // is none of them and passes untouched. With several bad rates the last is reported, as with
    // 150 and 200, where the discount is named. One bad rate keeps all of them unformatted, so
    // 2.459 stays as typed beside 150.
    const Case cases[] = {
        {Rates("", "", "", ""), 0, true, {}, Rates("00.0000", "00.0000", "00.0000", "00.0000")},
        {Rates("2.459", "7", "99.9999", "0"), 0, true, {}, Rates("02.4590", "07.0000", "99.9999", "00.0000")},
        {Rates("2.459", "150", "", ""), 0, false, PriceBox::Tax1, Rates("2.459", "150", "", "")},
        {Rates("", "150", "", "200"), 0, false, PriceBox::Discount, Rates("", "150", "", "200")},
        {Rates("100", "", "", ""), 0, false, PriceBox::Price, Rates("100", "", "", "")},
        {Rates("-1", "", "", ""), 0, false, PriceBox::Price, Rates("-1", "", "", "")},
        // Text that is no number is refused, not read as 0.
        {Rates("", "", "1.2.3", ""), 0, false, PriceBox::Tax2, Rates("", "", "1.2.3", "")},
        {Rates("", "", "ABC", ""), 0, false, PriceBox::Tax2, Rates("", "", "ABC", "")},
        // One field: the others are neither tested nor formatted.
        {Rates("150", "1.5", "", ""), 2, true, {}, Rates("150", "01.5000", "", "")},
        {Rates("2.459", "", "", "300"), 4, false, PriceBox::Discount, Rates("2.459", "", "", "300")},
        {Rates("2.459", "", "", ""), 7, true, {}, Rates("2.459", "", "", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes[0] + "|" + c.boxes[1] + "|" + c.boxes[3] + "|" + c.boxes[5] + " field " +
                     std::to_string(c.iField));
        // The check formats the boxes in place, so it works on a copy and the case keeps its
        // input.
        PriceBoxes boxes = c.boxes;
        const PriceFieldsCheck check = FormatEditingPriceFields(boxes, c.iField, true);
        EXPECT_EQ(check.valid, c.valid);
        EXPECT_EQ(check.invalid, c.invalid);
        EXPECT_EQ(boxes, c.after);
    }
    // With the last argument false the rates are tested but not rewritten.
    PriceBoxes unformatted = Rates("2.459", "", "", "");
    EXPECT_TRUE(FormatEditingPriceFields(unformatted, 0, false).valid);
    EXPECT_EQ(unformatted, Rates("2.459", "", "", ""));
}

struct SaveCase {
    const char* name;
    PriceBoxes boxes;
    std::string money;   // the MoneyString written; empty: nothing written
    std::optional<PriceBox> focus;
    bool warned;
};

// The two kinds of refusal differ: a bad rate names the box to focus and gives no warning, while a
// field that is too long gives a warning and no focus. Either way both list entries must stay as
// they were.
TEST(PricingPane, SaveRebuildsTheMoneyStringAndThePricingEntry)
{
    PriceBoxes typed = Rates("2.459", "", "", "");
    Box(typed, PriceBox::DiscountDays) = "7";
    const PriceBoxes full = {"2.5", "1.25", "$", "7.5", "%", "0.1", "$", "15", "1", "2", "Y"};
    PriceBoxes tooLong = Rates("", "", "", "");
    // Two characters in a one-character field would shift everything after it in the fixed-width
    // string.
    Box(tooLong, PriceBox::Tax1Type) = "%%";
    const SaveCase cases[] = {
        {"empty boxes take their factory values", Rates("", "", "", ""),
         "000000000000%000000%000000%0000N", {}, false},
        {"days zero-filled", typed, "024590000000%000000%000000%0700N", {}, false},
        {"every field", full, "025000012500$075000%001000$1512Y", {}, false},
        {"a rate out of range", Rates("", "150", "", ""), "", PriceBox::Tax1, false},
        {"a rate that is no number", Rates("", "", "", "1..5"), "", PriceBox::Discount, false},
        {"a field too long", tooLong, "", {}, true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        VarnelData d;
        FillSet(d);
        ASSERT_TRUE(OpenPricingPane(d, 4));
        const std::string moneyBefore = d.lstMoneyAmounts.entry(4), pricingBefore = d.lstPricing.entry(4);
        const PricingSave save = CheckPricingSave(d, c.boxes);
        ApplyPricingSave(d, save);
        EXPECT_EQ(save.focus, c.focus);
        EXPECT_EQ(!save.warning.empty(), c.warned);
        if (c.money.empty()) {
            EXPECT_EQ(save.outcome, SaveOutcome::Refused);
            EXPECT_EQ(d.lstMoneyAmounts.entry(4), moneyBefore);
            EXPECT_EQ(d.lstPricing.entry(4), pricingBefore);
            continue;
        }
        EXPECT_EQ(save.outcome, SaveOutcome::Saved);
        EXPECT_EQ(d.lstMoneyAmounts.entry(4), "05: " + c.money);
        // The pricing entry repeats the price from the first six digits, so 024590 must show as
        // 02.4590. Its length is fixed: 4 for the prefix, 25 for the label, 11 for the caption and
        // 7 for the price make 47.
        const std::string price = c.money.substr(0, 2) + "." + c.money.substr(2, 4);
        EXPECT_EQ(d.lstPricing.entry(4), "05: " + PadString("PRODUCT 5", 25) + " Price = $ " + price);
        EXPECT_EQ(d.lstPricing.entry(4).size(), 47u);
    }
}

TEST(PricingPane, SaveShowsTheFormattedRatesAndRefusedOnesAsTyped)
{
    VarnelData d;
    FillSet(d);
    OpenPricingPane(d, 0);
    EXPECT_EQ(CheckPricingSave(d, Rates("2.459", "", "", "")).boxes, Rates("02.4590", "00.0000", "00.0000", "00.0000"));
    EXPECT_EQ(CheckPricingSave(d, Rates("2.459", "150", "", "")).boxes, Rates("2.459", "150", "", ""));
}

TEST(PricingPane, SaveWithoutACurrentProductWritesNothing)
{
    VarnelData d;
    FillSet(d);
    OpenPricingPane(d, 3);
    // Clearing the list drops its current entry, and adding the lines again does not restore it.
    // The save must then report NoSelection instead of writing to product 4, for which the pane
    // was opened.
    d.lstMoneyAmounts.clear();   // a pricing import refills the lists under an open pane
    for (int p = 1; p <= 99; ++p)
        d.lstMoneyAmounts.add(EntryPrefix(p) + kFactoryMoneyString);
    const PricingSave save = CheckPricingSave(d, Rates("1", "", "", ""));
    EXPECT_EQ(save.outcome, SaveOutcome::NoSelection);
    ApplyPricingSave(d, save);
    EXPECT_EQ(d.lstMoneyAmounts.entry(3), "04: " + std::string(kFactoryMoneyString));
}

} // namespace
