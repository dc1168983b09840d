/*
 * Runs the edit boxes' key rules through tables of cases, without a window. Each case looks up a
 * box's filter by name and passes it to FilterKey with the current text, the selection and one
 * character, or to FilterPaste with a whole string. Further tests read the filter table itself:
 * which boxes mark the set modified, and how Enter leads from one pricing box to the next. The
 * filters take the box state as arguments, so the cases are independent of each other and of their
 * order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "workspace/KeyFilters.h"

namespace {

// A misspelt box name in a case throws with that name, so the test fails with a clear cause
// instead of following a null pointer.
const BoxFilter& Box(const char* name)
{
    const BoxFilter* f = FindBoxFilter(name);
    if (!f)
        throw std::invalid_argument(name);
    return *f;
}

// Markers that share the result column with real characters; they work because no case expects
// character 0 or 1 to be inserted.
constexpr char kDrop = 0;
constexpr char kEnter = 1;

TEST(KeyFilters, TypedCharacters)
{
    struct Case {
        const char* box;
        std::string text;
        int selStart, selLength;
        char typed;
        char result;   // the character typed, kDrop or kEnter
    };
    // For number boxes the limit is tested on the whole text with the new character added at its
    // end: 1 then 9 reads 19, not below 2, and is dropped, while 0 then 1 reads 01 and passes.
    // Leading zeros count toward length but not value, so 0999 then 9 is 9999 and passes under
    // 10000. The selection matters for the decimal count and for a second point, since selected
    // characters are about to be replaced.
    const Case cases[] = {
        // Calibration factor: below 2, four decimals, a point after at most two characters.
        {"txtCalibrationFactor", "1.999", 5, 0, '9', '9'},
        {"txtCalibrationFactor", "1.9999", 6, 0, '9', kDrop},
        {"txtCalibrationFactor", "1", 1, 0, '9', kDrop},
        {"txtCalibrationFactor", "0", 1, 0, '1', '1'},
        {"txtCalibrationFactor", "0.5", 0, 3, '9', '9'},   // 0.59 is below 2, whatever is selected
        {"txtCalibrationFactor", "1.9999", 2, 4, '5', '5'},   // selected decimals do not count
        {"txtCalibrationFactor", "1.5", 3, 0, '-', kDrop},
        {"txtCalibrationFactor", "1.5", 3, 0, 'a', kDrop},
        {"txtCalibrationFactor", "1.5", 3, 0, '\b', '\b'},
        {"txtCalibrationFactor", "1.5", 3, 0, kEnterKey, kEnter},
        // Dwell factor: below 1000, one decimal.
        {"txtDwellFactor", "999", 3, 0, '9', kDrop},
        {"txtDwellFactor", "99.9", 4, 0, '9', kDrop},
        {"txtDwellFactor", "99", 2, 0, '.', '.'},
        {"txtDwellFactor", "999", 3, 0, '.', '.'},
        {"txtDwellFactor", "1234", 4, 0, '.', kDrop},
        // Special-charge amount: below 10000, two decimals.
        {"txtFeeAmount", "9999", 4, 0, '.', '.'},
        {"txtFeeAmount", "9999.9", 6, 0, '9', '9'},
        {"txtFeeAmount", "9999", 4, 0, '9', kDrop},
        {"txtFeeAmount", "0999", 4, 0, '9', '9'},
        // Pricing rates: below 100, four decimals.
        {"txtMoneyPrice", "12", 2, 0, '.', '.'},
        {"txtMoneyPrice", "12", 2, 0, '3', kDrop},
        {"txtMoneyPrice", "012", 3, 0, '.', kDrop},
        {"txtMoneyTax1", "1.5", 3, 0, '.', kDrop},
        {"txtMoneyTax1", "1.5", 0, 3, '.', '.'},
        {"txtMoneyTax1", "1.5", 2, 1, '.', kDrop},   // the selection keeps the point: a second one
        {"txtMoneyDiscount", "1.5", 1, 2, '.', '.'},
        {"txtMoneyTax2", "", 0, 0, kEnterKey, kEnter},
        // Type, digits, yes/no.
        {"txtMoneyTax1Type", "", 0, 0, '$', '$'},
        {"txtMoneyTax2Type", "", 0, 0, '%', '%'},
        {"txtMoneyDiscountType", "", 0, 0, 'd', kDrop},
        {"txtMoneyDiscountType", "", 0, 0, kEnterKey, kEnter},
        {"txtMoneyDiscountDays", "1", 1, 0, '5', '5'},
        {"txtMoneyDiscountDays", "", 0, 0, '.', kDrop},
        {"txtMoneyFeeNumber1", "", 0, 0, 'a', kDrop},
        {"txtCompensationTable", "", 0, 0, '7', '7'},
        {"txtCompensationTable", "", 0, 0, kEnterKey, kEnter},
        {"txtMoneyFeeTaxable", "", 0, 0, 'y', 'Y'},
        {"txtMoneyFeeTaxable", "", 0, 0, 'N', 'N'},
        {"txtMoneyFeeTaxable", "", 0, 0, 'x', kDrop},
        {"txtMoneyFeeTaxable", "", 0, 0, kEnterKey, kEnter},
        // Text: letters upper-cased, the rest as typed.
        {"txtProductLabel", "", 0, 0, 'a', 'A'},
        {"txtExtraLine", "", 0, 0, 'z', 'Z'},
        {"txtHeader", "", 0, 0, '1', '1'},
        {"txtFooter", "", 0, 0, ' ', ' '},
        {"txtFeeLabel", "", 0, 0, '#', '#'},
        {"txtFeeLabel", "", 0, 0, '\xE9', '\xE9'},   // only a to z change
        {"txtHeader", "", 0, 0, kEnterKey, kEnter},
        {"txtTax1", "", 0, 0, 'q', 'Q'},
        {"txtTax2", "", 0, 0, kEnterKey, kDrop},
    };
    for (const Case& c : cases) {
        // The typed character is printed as a number because some cases use control keys, which
        // would not be readable in the failure text.
        SCOPED_TRACE(std::string(c.box) + " '" + c.text + "' + " + std::to_string(int(c.typed)));
        const KeyResult r = FilterKey(Box(c.box), c.text, c.selStart, c.selLength, c.typed);
        // The character in the result is compared for insertions alone; a drop or an Enter is
        // judged by its action.
        if (c.result == kDrop) {
            EXPECT_EQ(r.action, KeyAction::Drop);
        } else if (c.result == kEnter) {
            EXPECT_EQ(r.action, KeyAction::Enter);
        } else {
            EXPECT_EQ(r.action, KeyAction::Insert);
            EXPECT_EQ(r.ch, c.result);
        }
    }
}

TEST(KeyFilters, OnlyTheTaxLabelsMarkTheSetModified)
{
    EXPECT_TRUE(FilterKey(Box("txtTax1"), "", 0, 0, 'a').markModified);
    // The first tax label marks the set even on Enter, which adds no text. The second does not
    // mark on a key, but on receiving focus.
    EXPECT_TRUE(FilterKey(Box("txtTax1"), "", 0, 0, kEnterKey).markModified);
    EXPECT_FALSE(FilterKey(Box("txtTax2"), "", 0, 0, 'a').markModified);
    EXPECT_TRUE(Box("txtTax2").modifiedOnFocus);
    EXPECT_TRUE(Box("txtTax1").modifiedOnEdit && Box("txtTax2").modifiedOnEdit);
    for (const BoxFilter& f : BoxFilters()) {
        // The name must begin with txtTax, so the pricing boxes such as txtMoneyTax1 are not
        // skipped and must leave the set unmarked.
        if (std::string(f.box).rfind("txtTax", 0) == 0)
            continue;
        SCOPED_TRACE(f.box);
        EXPECT_FALSE(f.modifiedOnKey || f.modifiedOnFocus || f.modifiedOnEdit);
        EXPECT_FALSE(FilterKey(f, "", 0, 0, '1').markModified);
    }
}

// Follows the next links from the price box, which relies on the chain having an end. A link to an
// unknown box makes the pointer null and fails the assertion after the loop. The last box has no
// next and so stops the loop before it is recorded, which is why it is added separately.
TEST(KeyFilters, EnterWalksThePricingRowAndSavesAtItsEnd)
{
    std::vector<std::string> walk;
    const BoxFilter* f = FindBoxFilter("txtMoneyPrice");
    while (f && f->next) {
        walk.push_back(f->box);
        f = FindBoxFilter(f->next);
    }
    ASSERT_TRUE(f);
    walk.push_back(f->box);
    const std::vector<std::string> expected = {
        "txtMoneyPrice",        "txtMoneyTax1",       "txtMoneyTax1Type",   "txtMoneyTax2",
        "txtMoneyTax2Type",     "txtMoneyDiscount",   "txtMoneyDiscountType", "txtMoneyDiscountDays",
        "txtMoneyFeeNumber1",   "txtMoneyFeeNumber2", "txtMoneyFeeTaxable"};
    EXPECT_EQ(walk, expected);
    EXPECT_EQ(f->enter, EnterAction::SaveMoney);
    int rateSteps = 0;
    for (const BoxFilter& b : BoxFilters())
        rateSteps += b.enter == EnterAction::PricingStep;
    EXPECT_EQ(rateSteps, 4);
}

TEST(KeyFilters, APasteIsFilteredLikeTyping)
{
    struct Case {
        const char* box;
        std::string text;
        int selStart, selLength;
        std::string pasted;
        std::string result;
        int cursor;
    };
    // Characters go in one at a time and refused ones are skipped, without ending the paste.
    // Pasting 150 as a price gives 15, since the 0 would make 150, and 1.2.3 gives 1.23 because
    // just the second point is lost. Length limits count the text already there: TAX #2 has 6
    // characters, so 10 of 20 fit into 16. The cursor ends after the last character accepted.
    const Case cases[] = {
        {"txtHeader", "", 0, 0, "abc 1-2", "ABC 1-2", 7},
        {"txtHeader", "HELLO WORLD", 6, 5, "there", "HELLO THERE", 11},
        {"txtHeader", "", 0, 0, "a\tb\r\nc", "ABC", 3},
        {"txtHeader", std::string(24, 'X'), 24, 0, "ab", std::string(24, 'X') + "A", 25},
        {"txtTax1", "", 0, 0, std::string(40, 'q'), std::string(16, 'Q'), 16},
        {"txtTax2", "TAX #2", 0, 0, std::string(20, 'x'), std::string(10, 'X') + "TAX #2", 10},
        {"txtMoneyPrice", "", 0, 0, "150", "15", 2},
        {"txtMoneyPrice", "", 0, 0, "$2.459x", "2.459", 5},
        {"txtMoneyTax1", "7", 0, 1, "1.5", "1.5", 3},
        {"txtCalibrationFactor", "", 0, 0, "1.23456", "1.2345", 6},
        {"txtCalibrationFactor", "", 0, 0, "1.2.3", "1.23", 4},
        {"txtMoneyFeeTaxable", "", 0, 0, "yes", "Y", 1},
        {"txtMoneyDiscountDays", "", 0, 0, "123", "12", 2},
        {"txtMoneyTax1Type", "", 0, 0, "5%", "%", 1},
        {"txtFeeAmount", "12", 2, 0, "", "12", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.pasted + "'");
        const PasteResult r = FilterPaste(Box(c.box), c.text, c.selStart, c.selLength, c.pasted);
        EXPECT_EQ(r.text, c.result);
        EXPECT_EQ(r.cursor, c.cursor);
    }
}

} // namespace
