/*
 * Runs the clone command on lists of 99 products and compares them with lists changed by hand.
 * Each table row scripts the operator's answers; the command asks for source, first and last
 * product, then either copies the three calibration values or leaves everything as it was. Texts
 * sent to the window go to one list, and the window's calls and the panes' notices share another,
 * so their order can be checked. Two further tests cover the boxes' wording with the lists'
 * selections, and the limits of what counts as calibrated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "TempAppFolder.h"
#include "core/CloneProduct.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"
#include "support/Fakes.h"
#include "support/NoticeRecorder.h"

namespace {

using Answers = std::vector<std::optional<std::string>>;
using Lines = std::vector<std::string>;

// Product 5 is the usual source; 6 and 7 sit just outside the calibrated range, 8 just inside;
// 9 is calibrated but its dwell was damaged.
struct CalValues {
    const char* factor;
    const char* dwell;
    const char* table;
};
// Serves both the starting lists and the expected result, so a copied product is compared with the
// very values its source was filled with.
CalValues Initial(int p)
{
    switch (p) {
    case 2: return {"01.5000", "010.0", "1"};
    case 5: return {"01.2345", "123.4", "3"};
    case 6: return {"00.0000", "050.0", "2"};
    case 7: return {"02.0000", "060.0", "4"};
    case 8: return {"01.9999", "999.9", "9"};
    case 9: return {"01.1000", "??5.6", "2"};
    default: return {"00.9000", "001.5", "0"};
    }
}

// Products are added in order from 1, which puts product p at index p - 1; the tests below rely on
// that.
void Fill(VarnelData& d)
{
    for (int p = 1; p <= 99; ++p) {
        const CalValues v = Initial(p);
        d.lstCalibrationFactors.add(EntryPrefix(p) + v.factor);
        d.lstDwellFactors.add(EntryPrefix(p) + v.dwell);
        d.lstCompensationTables.add(EntryPrefix(p) + v.table);
    }
}

Lines Entries(const VarnelList& list)
{
    Lines out;
    for (const ListEntry& e : list.entries())
        out.push_back(e.text);
    return out;
}

// Three outcomes share this row: a copy has a source, a refusal has a message, and a cancel has
// neither.
struct CloneCase {
    const char* name;
    Answers answers;
    const char* message;   // the refusal, or nullptr
    int source = 0;        // a copy from source into first..last; 0 when nothing changes
    int first = 0, last = 0;
    Lines log = {};
};

const char* const kNotNumeric = "Valid Number 1-99 Required, Cancelled";
const char* const kRange = "Product 1-99 Required, Cancelled";

// The members' order matters: the folder needs the fakes' context, and the recorder needs the
// data, the event list and its flag, so those are declared first.
class Clone : public ::testing::TestWithParam<CloneCase> {
protected:
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    VarnelData data;
    Lines log = {};
    // Shared by the window's callbacks and the pane recorder; separate lists could not show which
    // came first.
    Lines events;
    CloneWindow window{
        [this](const std::string& text, int type) {
            log.push_back(text);
            events.push_back("output " + std::to_string(type));
        },
        [this] { events.push_back("modified"); },
    };
    // The calibration panes, as the set's notices reach them.
    bool panesModified = false;
    NoticeRecorder panes{data, events, panesModified};

    Clone()
    {
        fakes.app.title = "varnel  - Version 2.00.0674";
        Fill(data);
    }
};

TEST_P(Clone, CopiesOrRefuses)
{
    const CloneCase& c = GetParam();
    VarnelData expected;
    Fill(expected);
    // A source of 0 ends the loop at once, leaving the expected lists as filled. For source 5 with
    // 3 to 7, indexes 2 to 6 get product 5's values behind their own prefixes.
    for (int p = c.first; c.source && p <= c.last; ++p) {
        const CalValues v = Initial(c.source);
        expected.lstCalibrationFactors.setText(p - 1, EntryPrefix(p) + v.factor);
        expected.lstDwellFactors.setText(p - 1, EntryPrefix(p) + v.dwell);
        expected.lstCompensationTables.setText(p - 1, EntryPrefix(p) + v.table);
    }
    // The number of answers also fixes where the command must stop: "0" is refused before a second
    // box is asked for, and an answer left over fails the check below.
    fakes.prompts.inputs.assign(c.answers.begin(), c.answers.end());
    // A cancel shows no box, so an answer is scripted just for refusals.
    if (c.message)
        fakes.prompts.AnswerOk();

    EXPECT_EQ(CloneACalibratedProduct(data, fakes.services, window), c.source != 0);

    EXPECT_EQ(Entries(data.lstCalibrationFactors), Entries(expected.lstCalibrationFactors));
    EXPECT_EQ(Entries(data.lstDwellFactors), Entries(expected.lstDwellFactors));
    EXPECT_EQ(Entries(data.lstCompensationTables), Entries(expected.lstCompensationTables));
    EXPECT_EQ(log, c.log);
    EXPECT_TRUE(fakes.prompts.inputs.empty()) << "every scripted answer is asked for";
    EXPECT_TRUE(fakes.prompts.answers.empty()) << "the refusal's box is shown";

    const Lines boxes = fakes.prompts.boxTexts();
    if (c.message) {
        EXPECT_EQ(boxes, Lines{c.message});
        EXPECT_EQ(fakes.prompts.calls.back().icon, MsgIcon::Exclamation);
        EXPECT_EQ(fakes.prompts.calls.back().title, fakes.app.title);
        const Lines logged = dir.LoggedTexts();
        // The log holds each line of the message in a record of its own.
        const std::string message = c.message;
        // With no line break in the message, find gives npos and substr keeps the whole text; the
        // damaged dwell's message is cut to its first line.
        EXPECT_NE(std::find(logged.begin(), logged.end(), message.substr(0, message.find('\r'))), logged.end());
    } else {
        EXPECT_TRUE(boxes.empty());
    }
    if (c.source) {
        // One output for each product copied, then each pane cleared once however many products
        // changed, and the modified mark last. Copying to 3 through 7 thus gives five outputs,
        // three clearings and one mark.
        Lines want(c.log.size(), "output 0");
        for (const char* pane : {"ClearCompensationTableEdit", "ClearCalibrationFactorEdit", "ClearDwellFactorEdit"})
            want.push_back(pane);
        want.push_back("modified");
        EXPECT_EQ(events, want);
    } else {
        // A refusal or a cancel must not clear a pane or mark the data modified.
        EXPECT_TRUE(events.empty());
    }
}

// Answers are rounded before the range check, so 99.7 becomes 100 and is refused, and 0.3 becomes
// 0. The refusal of an uncalibrated source repeats the text as typed, "06" or "7.0", not the
// rounded number. Product 9 has a valid factor, so its row reaches the dwell check. The backslash
// in the expected text keeps its question marks and the bracket from forming a trigraph.
INSTANTIATE_TEST_SUITE_P(
    Table, Clone,
    ::testing::Values(
        CloneCase{"SourceInsideTheRange", {"5", "3", "7"}, nullptr, 5, 3, 7,
                  {"Cloning PC # 5 to 03: 01.2345, 123.4, 3", "Cloning PC # 5 to 04: 01.2345, 123.4, 3",
                   "Cloning PC # 5 to 05: 01.2345, 123.4, 3", "Cloning PC # 5 to 06: 01.2345, 123.4, 3",
                   "Cloning PC # 5 to 07: 01.2345, 123.4, 3"}},
        CloneCase{"FirstEqualsLast", {"05", "99", "99"}, nullptr, 5, 99, 99,
                  {"Cloning PC # 5 to 99: 01.2345, 123.4, 3"}},
        // 1.5 and 2.5 both give 2: halves go to the even neighbour.
        CloneCase{"HalvesRoundToEven", {"1.5", "2.5", "3.5"}, nullptr, 2, 2, 4,
                  {"Cloning PC # 2 to 02: 01.5000, 010.0, 1", "Cloning PC # 2 to 03: 01.5000, 010.0, 1",
                   "Cloning PC # 2 to 04: 01.5000, 010.0, 1"}},
        CloneCase{"JustBelowTwoIsCalibrated", {"8", "1", "1"}, nullptr, 8, 1, 1,
                  {"Cloning PC # 8 to 01: 01.9999, 999.9, 9"}},
        CloneCase{"PointThreeRoundsToZero", {"0.3"}, kRange},
        CloneCase{"NinetyNinePointSevenRoundsTo100", {"5", "99.7"}, kRange},
        CloneCase{"Zero", {"0"}, kRange},
        CloneCase{"Hundred", {"5", "1", "100"}, kRange},
        CloneCase{"NotANumber", {"abc"}, kNotNumeric},
        CloneCase{"ZeroFactorRepeatsTheAnswerAsTyped", {"06"}, "Source Product # 06 Must Be Calibrated (Cal Factor 0-1.9999), Cancelled"},
        CloneCase{"FactorTwoIsNotCalibrated", {"7.0"}, "Source Product # 7.0 Must Be Calibrated (Cal Factor 0-1.9999), Cancelled"},
        CloneCase{"DwellReadFromNoBcdIsNotCloned", {"9"},
                  "Product 09: dwell factor ??5.6 was read from a byte that is not BCD (shown as ?\?).\r\n\r\n"
                  "Correct it on the Calibration tab; nothing was cloned."},
        CloneCase{"CancelAtSource", {std::nullopt}, nullptr},
        CloneCase{"EmptySource", {""}, nullptr},
        CloneCase{"CancelAtFirst", {"5", std::nullopt}, nullptr},
        CloneCase{"CancelAtLast", {"5", "3", std::nullopt}, nullptr},
        CloneCase{"LastBeforeFirst", {"5", "7", "3"}, "First Product must be Less than or Equal To Start Product, Cancelled"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Clone, AsksTheThreeBoxesAndDropsASelectionOnAReplacedEntry)
{
    fakes.prompts.inputs = {"5", "3", "4"};
    // Index 3 is product 4, inside the range being replaced; index 10 in the other list is product
    // 11, outside it.
    data.lstCalibrationFactors.setCurrentIndexQuiet(3);
    data.lstDwellFactors.setCurrentIndexQuiet(10);

    ASSERT_TRUE(CloneACalibratedProduct(data, fakes.services, window));

    // Stops the test here if a box is missing, since the lines below index into the calls.
    ASSERT_EQ(fakes.prompts.calls.size(), 3u);
    EXPECT_EQ(fakes.prompts.calls[0].text, "Enter Product # to Clone, 1-99");
    EXPECT_EQ(fakes.prompts.calls[0].title, "Select Valid Source Product");
    EXPECT_EQ(fakes.prompts.calls[1].text, "Enter Starting Product # to Create, 1-99");
    EXPECT_EQ(fakes.prompts.calls[1].title, "Select First New Product");
    EXPECT_EQ(fakes.prompts.calls[2].text, "Enter Ending Product # to Create, 1-99");
    EXPECT_EQ(fakes.prompts.calls[2].title, "Select Last New Product");
    // As a list box's remove and insert: the selection on product 4 goes, product 11's stays.
    EXPECT_EQ(data.lstCalibrationFactors.currentIndex(), -1);
    EXPECT_EQ(data.lstDwellFactors.currentIndex(), 10);
}

// Both ends are excluded: 0.0001 and 1.9999 pass, 0 and 2 do not. A factor that is no number
// counts as uncalibrated, and so does product 100, which has no entry in the lists.
TEST(IsProductCalibrated, AboveZeroAndBelowTwo)
{
    VarnelData d;
    Fill(d);
    // Index 9 holds product 10, whose factor becomes the smallest one above zero that four
    // decimals can show.
    d.lstCalibrationFactors.setText(9, "10: 00.0001");
    d.lstCalibrationFactors.setText(10, "11: ab.cdef");
    EXPECT_TRUE(IsProductCalibrated(d, 5));
    EXPECT_FALSE(IsProductCalibrated(d, 6));
    EXPECT_FALSE(IsProductCalibrated(d, 7));
    EXPECT_TRUE(IsProductCalibrated(d, 8));
    EXPECT_TRUE(IsProductCalibrated(d, 10));
    EXPECT_FALSE(IsProductCalibrated(d, 11));
    EXPECT_FALSE(IsProductCalibrated(d, 100));
}

} // namespace
