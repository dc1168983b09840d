/*
 * Checks how a text given to TrafficLog::Output reaches two lists, Debug and Ostrel, and the log
 * file. The second argument picks the heading in the file: 1 for TX, 2 for RX, and none when it is
 * left out. Text is cut at line breaks and at 100 characters, or turned into a hex dump when it
 * holds unprintable bytes. Lists and file treat breaks and blanks differently, so most tests check
 * both.
 */
#include <gtest/gtest.h>

#include "TempAppFolder.h"
#include "core/TrafficLog.h"
#include "support/Fakes.h"

namespace {

// The order of the members matters: log is built on fakes.services, and the two references are
// bound to lists inside log.
struct Traffic : ::testing::Test {
    FakePlatform fakes;
    TempAppFolder dir{fakes.app};
    TrafficLog log{fakes.services};
    const LogLines& debug = log.Debug();
    const LogLines& ostrel = log.Ostrel();
};

} // namespace

TEST_F(Traffic, EmptyTextProducesNothing)
{
    log.Output("", 1);
    EXPECT_TRUE(debug.Items().empty());
    EXPECT_TRUE(dir.LoggedTexts().empty());
}

TEST_F(Traffic, MessageGoesToBothListsAndTheFile)
{
    log.Output("ABC");
    EXPECT_EQ(debug.Items(), std::vector<std::string>{"ABC"});
    EXPECT_EQ(ostrel.Items(), std::vector<std::string>{"ABC"});
    EXPECT_EQ(dir.LoggedTexts(), std::vector<std::string>{"ABC"});
    // The newest line is the selected one, counted from 0.
    EXPECT_EQ(debug.Selected(), 0);
}

// 2477 bytes make 24 full lines and one of 77. Each line gives two records in the file, a heading
// and the text, hence 50, with the last heading at index 48.
TEST_F(Traffic, SentTextIsCutIntoCountedLinesOf100)
{
    std::string sent;
    for (int i = 0; i < 2477; ++i)
        sent.push_back(char('a' + i % 26));
    log.Output(sent, 1);
    ASSERT_EQ(debug.Items().size(), 25u);
    EXPECT_EQ(debug.Items()[24], sent.substr(2400));
    auto records = dir.LoggedTexts();
    ASSERT_EQ(records.size(), 50u);
    EXPECT_EQ(records[0], "12/17/2026 9:30:00 AM ***  TX: Bytes 1-100 of 2477");
    EXPECT_EQ(records[1], sent.substr(0, 100));
    EXPECT_EQ(records[2], "12/17/2026 9:30:00 AM ***  TX: Bytes 101-200 of 2477");
    EXPECT_EQ(records[48], "12/17/2026 9:30:00 AM ***  TX: Bytes 2401-2477 of 2477");
}

// The total of 117 includes the line breaks, but the running positions skip them and count an
// empty line as one, so they end at 111. The hundred letters fill a line exactly, and the break
// behind them yields one more empty record. The lists leave empty lines out.
TEST_F(Traffic, LineBreaksSplitLinesAndEmptyLinesAreLoggedAsBlanks)
{
    fakes.clock.start.hour = 15;
    std::string hundred(100, 'h');
    log.Output("one\r\n\r\ntwo\r\n" + hundred + "\r\nend", 2);
    EXPECT_EQ(debug.Items(), (std::vector<std::string>{"one", "two", hundred, "end"}));
    auto records = dir.LoggedTexts();
    std::vector<std::string> expected = {
        "12/17/2026 3:30:00 PM *** RX: Bytes 1-3 of 117",     "one",
        "12/17/2026 3:30:00 PM *** RX: Bytes 4-4 of 117",     "",
        "12/17/2026 3:30:00 PM *** RX: Bytes 5-7 of 117",     "two",
        "12/17/2026 3:30:00 PM *** RX: Bytes 8-107 of 117",   hundred,
        "12/17/2026 3:30:00 PM *** RX: Bytes 108-108 of 117", "",
        "12/17/2026 3:30:00 PM *** RX: Bytes 109-111 of 117", "end",
    };
    EXPECT_EQ(records, expected);
}

// One unprintable byte turns the whole text into hex. A dump line holds 33 bytes of five
// characters each, 165 in all, so 40 bytes leave 7 for a second line. The file's record lacks the
// blank at the end.
TEST_F(Traffic, UnprintableBytesSelectTheHexDump)
{
    log.Output(std::string("V\0|", 3), 2);
    EXPECT_EQ(debug.Items(), std::vector<std::string>{"0x56 0x00 0x7C "});
    EXPECT_EQ(dir.LoggedTexts(), (std::vector<std::string>{"12/17/2026 9:30:00 AM *** RX: Bytes 3", "0x56 0x00 0x7C"}));

    std::string reply(40, '\x81');
    log.Output(reply, 0);
    ASSERT_EQ(debug.Items().size(), 3u);
    EXPECT_EQ(debug.Items()[1].size(), 165u);
    EXPECT_EQ(debug.Items()[2], "0x81 0x81 0x81 0x81 0x81 0x81 0x81 ");
    EXPECT_EQ(dir.LoggedTexts().back(), "0x81 0x81 0x81 0x81 0x81 0x81 0x81");
}

TEST_F(Traffic, OnlyBytesOutside32To126SelectTheHexDump)
{
    const struct {
        char byte;
        std::string shown;
    } cases[] = {
        {'\x00', "0x41 0x00 0x42 "}, {'\x1F', "0x41 0x1F 0x42 "}, {'\x20', "A B"},
        {'\x7E', "A~B"},             {'\x7F', "0x41 0x7F 0x42 "}, {'\x81', "0x41 0x81 0x42 "},
    };
    for (const auto& c : cases) {
        // The cast keeps 0x81 from showing as a negative number in the failure message.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.byte)));
        // The list would otherwise still hold the line of the case before.
        log.Debug().Clear();
        log.Output(std::string{'A', c.byte, 'B'});
        EXPECT_EQ(debug.Items(), std::vector<std::string>{c.shown});
    }
}

// The two new lines take Debug to 1002 entries. Both lists are then emptied, Ostrel too with its
// three, and after the whole text, or "b" would remain.
TEST_F(Traffic, ListsAreEmptiedPast1000Entries)
{
    for (int i = 0; i < 1000; ++i)
        log.Debug().AddItem("x");
    log.Ostrel().AddItem("y");
    log.Output("a\r\nb");
    EXPECT_TRUE(debug.Items().empty());
    EXPECT_TRUE(ostrel.Items().empty());
    log.Output("next");
    EXPECT_EQ(debug.Items(), std::vector<std::string>{"next"});
}

// A lone \r or \n does not select the hex dump either, though both lie below 32.
TEST_F(Traffic, LoneLineBreaksStayOutOfTheListsAndSplitTheRecord)
{
    log.Output("a\rb\nc");
    EXPECT_EQ(debug.Items(), std::vector<std::string>{"abc"});
    EXPECT_EQ(dir.LoggedTexts(), (std::vector<std::string>{"a", "bc"}));
}

// Show replaces what the view held, "stale" here, and carries the selection over. AddItem alone
// does not select, so 0 still points at "before".
TEST_F(Traffic, ListShownLaterStartsWithTheLinesKeptThenFollows)
{
    log.Output("before");
    log.Debug().AddItem("unselected");
    MemoryList view;
    view.items = {"stale"};
    log.Debug().Show(&view);
    EXPECT_EQ(view.items, (std::vector<std::string>{"before", "unselected"}));
    EXPECT_EQ(view.selected, 0);

    log.Output("after");
    EXPECT_EQ(view.items, (std::vector<std::string>{"before", "unselected", "after"}));
    EXPECT_EQ(view.selected, 2);
    // Clearing the list empties the attached view as well.
    log.Debug().Clear();
    EXPECT_TRUE(view.items.empty());

    // A null pointer detaches the view; the list itself goes on collecting.
    log.Debug().Show(nullptr);
    log.Output("unseen");
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(log.Debug().Items(), std::vector<std::string>{"unseen"});
}
