// A box stays on the screen however long the list or the line it would show; the log keeps the list whole.
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "support/BoxBounds.h"
#include "core/BoxText.h"
#include "core/modLogging.h"
#include "support/Fakes.h"

namespace {

// Numbered from 1, so the last item's number is also the count; 0 gives an empty list.
std::vector<std::string> Items(int n)
{
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i)
        items.push_back("Item " + std::to_string(i) + ".");
    return items;
}

// The rows stand on both sides of the limit: ten items are shown whole, and the eleventh already
// turns into "... and 1 more". With 99 items the line counts the 89 left out.
TEST(BoxText, AListNamesItsFirstTenAndHowManyMoreTheLogFileNamesAll)
{
    const struct {
        int count;
        std::vector<std::string> shown;   // the box's lines between head and tail
    } rows[] = {
        {0, {}},
        {1, {"Item 1."}},
        {10, Items(10)},
        {11, [] { auto s = Items(10); s.push_back("... and 1 more, listed in the log file."); return s; }()},
        {99, [] { auto s = Items(10); s.push_back("... and 89 more, listed in the log file."); return s; }()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.count);
        const ListedMessage m{"Head:", Items(r.count), "\r\n\r\nTail."};
        std::vector<std::string> box{"Head:"};
        box.insert(box.end(), r.shown.begin(), r.shown.end());
        // The tail starts with two line breaks, so an empty line comes before "Tail.", even when
        // the list is empty.
        box.insert(box.end(), {"", "Tail."});
        EXPECT_EQ(BoxLines(LogText(m.BoxText())), box);

        std::vector<std::string> log{"Head:"};
        const auto all = Items(r.count);
        log.insert(log.end(), all.begin(), all.end());
        log.insert(log.end(), {"", "Tail."});
        EXPECT_EQ(BoxLines(m.LogText()), log);
    }
}

// The dots come on top of the hundred characters, so a cut line is 103 long; exactly one hundred
// stays as it is.
TEST(BoxText, AQuotedLineKeepsItsFirstHundredCharacters)
{
    const std::string hundred(100, 'x');
    EXPECT_EQ(QuotedLine(""), "");
    EXPECT_EQ(QuotedLine(hundred), hundred);
    EXPECT_EQ(QuotedLine(hundred + "y"), hundred + "...");
    EXPECT_EQ(QuotedLine(std::string(100000, 'z')), std::string(100, 'z') + "...");
}

TEST(BoxText, TheBoxShowsTheBoundedListAndTheLogFileTakesEveryItem)
{
    FakePlatform fakes;
    // Declared after the fakes because its destructor puts the old folder back into their context,
    // which must still exist then.
    TempAppFolder dir{fakes.app};
    fakes.prompts.AnswerOk();
    ShowLoggedMessage(fakes.services, ListedMessage{"Head:", Items(99), "\r\n\r\nTail."});

    ASSERT_EQ(fakes.prompts.boxTexts().size(), 1u);
    const std::string box = fakes.prompts.boxTexts()[0];
    // Searching for both lines together with their breaks proves that the count follows the tenth
    // item directly.
    EXPECT_NE(box.find("\r\nItem 10.\r\n... and 89 more, listed in the log file.\r\n"), std::string::npos);
    EXPECT_EQ(box.find("Item 11."), std::string::npos);
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    const auto logged = dir.LoggedTexts();
    std::vector<std::string> expected{"Head:"};
    // Unlike the box, the log is expected to hold all 99 items, each in a record of its own.
    const auto all = Items(99);
    expected.insert(expected.end(), all.begin(), all.end());
    expected.push_back("Tail.");   // an empty piece makes no record
    EXPECT_EQ(logged, expected);
}

} // namespace
