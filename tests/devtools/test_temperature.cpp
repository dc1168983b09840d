/*
 * Checks how a four-digit hex reply becomes a temperature and the lines shown for it. The first
 * test feeds replies straight to the parsing functions; the others run the whole query on a
 * scripted line, which answers the request after a delay, and compare what was sent and logged.
 */
#include <gtest/gtest.h>

#include "devtools/Temperature.h"
#include "devtools/ScriptedPortLine.h"

TEST(Temperature, Replies)
{
    struct Case {
        std::string reply;
        std::vector<std::string> lines;
    };
    // The values follow (n - 8192) / 32, taken in tenths, plus a half, with ties going to the even
    // tenth. For 2148h, n is 8520 and 328 / 32 = 10.25; 102.5 + 0.5 = 103, shown as 10.3. The
    // first four characters are parsed, but the message quotes the whole reply. Length is judged
    // before the digits, and a leading blank is refused.
    const Case cases[] = {
        {"2148", {"long = 8520", "double = 8520", "HEX of 2148 is a temp of 10.3"}},
        {"2000", {"long = 8192", "double = 8192", "HEX of 2000 is a temp of 0.0"}},
        {"1F00", {"long = 7936", "double = 7936", "HEX of 1F00 is a temp of -8.0"}},
        {"2140", {"long = 8512", "double = 8512", "HEX of 2140 is a temp of 10.0"}},   // 100.5 to 100
        {"2010", {"long = 8208", "double = 8208", "HEX of 2010 is a temp of 0.6"}},    // 5.5 to 6
        {"0000", {"long = 0", "double = 0", "HEX of 0000 is a temp of -256.0"}},
        {"1ffe", {"long = 8190", "double = 8190", "HEX of 1ffe is a temp of 0.0"}},    // not -0.0
        {"2148\r|", {"long = 8520", "double = 8520", "HEX of 2148\r| is a temp of 10.3"}},
        {"214", {"Not enough data to parse.."}},
        {"", {"Not enough data to parse.."}},
        {"21G8", {"Reply is not a hex number.."}},
        {" 214", {"Reply is not a hex number.."}},
        {"ZZ12", {"Reply is not a hex number.."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemperatureLines(c.reply), c.lines) << c.reply;
        // A parsed reply gives three lines and a refused one a single line, so the line count
        // tells whether a value is due.
        EXPECT_EQ(TemperatureFromReply(c.reply).has_value(), c.lines.size() == 3) << c.reply;
    }
    EXPECT_DOUBLE_EQ(*TemperatureFromReply("1F00"), -8.0);
}

TEST(Temperature, QueryReadsTheReplyAndWritesItsLines)
{
    ScriptedPortLine line;
    line.peer = [&](const std::string& b) {
        if (b == "A")
            line.Answer("2148", 300);
    };
    QueryTemperature(line);
    EXPECT_EQ(line.Of({"send"}), std::vector<std::string>{"A"});
    EXPECT_EQ(line.Of({"log", "dump"}), (std::vector<std::string>{"RESPONSE:", "2148", "long = 8520", "double = 8520",
                                                                  "HEX of 2148 is a temp of 10.3"}));
}

TEST(Temperature, ShortOrNoReplyGivesNoTemperature)
{
    for (const std::string answer : {"", "214"}) {
        ScriptedPortLine line;
        line.peer = [&](const std::string&) { line.Answer(answer, 100); };
            QueryTemperature(line);
        EXPECT_EQ(line.Logs(), (std::vector<std::string>{
                                   "INVALID RESPONSE DETECTED: " + std::to_string(answer.size()) + " BYTES",
                                   "Not enough data to parse.."}));
        // Fewer than four characters stay for the receive poll.
        EXPECT_EQ(line.ReadWaiting(), answer);
    }
}
