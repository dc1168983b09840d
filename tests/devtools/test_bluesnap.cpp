/*
 * Checks the texts behind the BlueSnap and modem buttons, first as plain strings built from a
 * button index and the device settings, then as exchanges on a ScriptedLine. That line records
 * sends, log lines and pauses on virtual time, so a test can compare a whole trace without
 * waiting. Where an address is asked for, FakePrompts holds the answer and must be filled before
 * the click runs.
 */
#include <gtest/gtest.h>

#include "devtools/BlueSnap.h"
#include "devtools/ScriptedLine.h"
#include "support/Fakes.h"

namespace {

using Texts = std::vector<std::string>;

TEST(BlueSnapTexts, EveryButtonAndKey)
{
    // The defaults supply 8152 at index 2, 1 at index 11 and 5550100 in the dial text, so a
    // changed default breaks these expectations.
    const ConsoleDeviceSettings d;
    // Index 5 has no fixed text because SendBlueSnap asks for its address first, and 33 gives an
    // empty list.
    const struct {
        int index;
        Texts texts;
    } rows[] = {
        {0, {"$$$"}}, {1, {"D\r"}}, {2, {"SP,8152\r"}}, {3, {"SX,1\r"}}, {4, {"SM,1\r"}},
        {5, {}}, {6, {"C\r"}}, {7, {"GK\r"}}, {8, {"O\r"}}, {9, {"E\r"}}, {10, {"---"}},
        {11, {"SP,1\r"}}, {12, {"I,30\r"}},
        {13, {"Y"}}, {14, {"N"}}, {15, {"T"}}, {16, {"Q"}}, {17, {"S"}}, {18, {"Z"}}, {19, {"GOGO"}},
        {20, {"F10"}}, {21, {"2"}}, {22, {"1"}}, {23, {"P", "000100"}}, {24, {"V"}}, {25, {"H"}},
        {26, {"J"}}, {27, {"C"}}, {28, {"EXEX"}}, {29, {"*"}}, {30, {"K"}}, {31, {"L"}}, {32, {"#"}},
        {33, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(BlueSnapTexts(r.index, d), r.texts) << "index " << r.index;

    EXPECT_EQ(ModemDialText(d), "ATDT5550100\r\n");
    EXPECT_EQ(ModemQueryText(), "AT+BGPSGT?\r");
    EXPECT_EQ(RemoteAddressCommand("0006660A1B2C"), "SR,0006660A1B2C\r");
}

TEST(BlueSnapTexts, SettingsInForceAreSentAndShown)
{
    const ConsoleDeviceSettings s{"4321", "7", "18005550199"};
    EXPECT_EQ(BlueSnapTexts(2, s), Texts{"SP,4321\r"});
    EXPECT_EQ(BlueSnapTexts(11, s), Texts{"SP,7\r"});
    EXPECT_EQ(ModemDialText(s), "ATDT18005550199\r\n");
    EXPECT_EQ(BlueSnapPinCaption(s), "set pin to 4321");
    EXPECT_EQ(BlueSnapShortPinCaption(s), "4: set pin to 7");
    EXPECT_EQ(ModemDialCaption(s), "ATDT18005550199<CRLF>");
}

TEST(BlueSnapTexts, MacAddressCheck)
{
    EXPECT_EQ(CheckMacAddress("0006660A1B2C"), "0006660A1B2C");
    EXPECT_EQ(CheckMacAddress("0006660A1B2C\r\n"), "0006660A1B2C");
    // A CR inside the address is dropped too, and letter case is kept. The check applies to what
    // remains, so the last case below shrinks to 000666DX, which is too short.
    EXPECT_EQ(CheckMacAddress("00066\r60a1b2c"), "0006660a1b2c");
    EXPECT_EQ(CheckMacAddress("0006660A1B2"), std::nullopt);
    EXPECT_EQ(CheckMacAddress("0006660A1B2C3"), std::nullopt);
    EXPECT_EQ(CheckMacAddress("0006660A1B2G"), std::nullopt);
    EXPECT_EQ(CheckMacAddress("000666\r\nD\r\nX"), std::nullopt);   // a second command smuggled in
}

TEST(BlueSnapClick, AddressPrompt)
{
    const ConsoleDeviceSettings d;
    struct Row {
        std::optional<std::string> answer;
        Texts sent;
        bool box;
    } rows[] = {
        {std::nullopt, {}, false},
        {std::string(), {}, false},
        {std::string("0006660A1B2C\n"), {"SR,0006660A1B2C\r"}, false},
        {std::string("12:34:56:78:9A:BC"), {}, true},
    };
    for (const auto& r : rows) {
        ScriptedLine line;
        FakePrompts prompts;
        prompts.inputs.push_back(r.answer);
        // Only the refused address brings up a box, which counts as a second prompt call below.
        if (r.box)
            prompts.AnswerOk();
        SendBlueSnap(line, prompts, "", 5, d);
        EXPECT_EQ(line.sends, r.sent);
        ASSERT_EQ(prompts.calls.size(), r.box ? 2u : 1u);
        EXPECT_EQ(prompts.calls[0].text, kMacPrompt);
        EXPECT_EQ(line.trace.empty(), r.sent.empty());
    }
}

TEST(BlueSnapClick, KeyPIsTwoSendsASecondApart)
{
    ScriptedLine line;
    FakePrompts prompts;
    SendBlueSnap(line, prompts, "", 23, {});
    EXPECT_EQ(line.trace, (Texts{"LOG P", "TX P", "LOG 000100", "TX 000100"}));
    // Pauses are kept apart from the trace, so this proves one pause of 1000 ms but not its place
    // between the sends.
    EXPECT_EQ(line.pauses, std::vector<int>{1000});
}

std::function<Texts(const std::string&)> Modem(std::string toPlus, std::string toAth)
{
    // Captured by value, since the line calls this after Modem has returned. An empty answer
    // becomes an empty chunk list, which means silence.
    return [=](const std::string& sent) {
        const std::string& a = sent == "+++" ? toPlus : toAth;
        return a.empty() ? Texts{} : Texts{a};
    };
}

TEST(ModemHangUp, ValidAnswerThenHangUp)
{
    ScriptedLine line;
    line.peer = Modem("\r\nOK\r\n", "\r\nOK\r\n");
    HangUpModem(line);
    EXPECT_EQ(line.sends, (Texts{"+++", "ATH0\r\n"}));
    EXPECT_EQ(line.trace, (Texts{"LOG SENDING <+++>", "TX +++", "LOG RESPONSE: ", "DUMP \r\nOK\r\n",
                                 "LOG RESPONSE LENGTH VALID", "LOG SENDING <ATH0> <CRLF>", "TX ATH0\r\n",
                                 "LOG RESPONSE: ", "DUMP \r\nOK\r\n"}));
}

TEST(ModemHangUp, ShortOrNoAnswerKeepsTheLine)
{
    ScriptedLine shortAnswer;
    shortAnswer.peer = Modem("OK\r\n", "");
    HangUpModem(shortAnswer);
    // Four characters instead of the six in the test above fail the length check, so ATH0 is not
    // sent.
    EXPECT_EQ(shortAnswer.sends, Texts{"+++"});
    EXPECT_EQ(shortAnswer.trace, (Texts{"LOG SENDING <+++>", "TX +++", "LOG INVALID RESPONSE LENGTH DETECTED",
                                        "LOG RESPONSE: ", "DUMP OK\r\n"}));

    ScriptedLine silent;
    HangUpModem(silent);
    EXPECT_EQ(silent.trace, (Texts{"LOG SENDING <+++>", "TX +++"}));
}

} // namespace
