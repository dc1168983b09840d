/*
 * Pins the exact bytes of the console's test frames and commands. The long frames are checked by
 * total size and by slices at computed offsets, the short ones whole. Literals with the s suffix
 * keep their zero bytes, which a plain C string would lose.
 */
#include <gtest/gtest.h>

#include "devtools/RegisterTestFrames.h"
#include "link/RegisterActions.h"

using namespace std::string_literals;

TEST(RegisterTestFrames, ExtraLineStarts)
{
    const std::string b = ExtraLineStartsTestFrame();
    ASSERT_EQ(b.size(), 199u);
    EXPECT_EQ(b.substr(0, 5), "\x62\x21\x23\x22\x23"s);
    // One letter and 99 byte pairs make 199, so product n starts at 2n - 1: product 97 is at 193,
    // and its first byte is 20h + 97 = 81h.
    EXPECT_EQ(b.substr(193), "\x81\x23\x82\x22\x83\x21"s);   // products 97, 98, 99
}

TEST(RegisterTestFrames, ExtraLines)
{
    const std::string c = ExtraLinesTestFrame();
    ASSERT_EQ(c.size(), 2501u);
    EXPECT_EQ(c.substr(0, 26), "cLine_#001...............!");
    EXPECT_EQ(c.substr(26 + 48 * 25, 25), "Line_#050...............!");
    EXPECT_EQ(c.substr(2476), "Line_#100...............!");
}

TEST(RegisterTestFrames, FakeBuffers)
{
    const std::string u = FakeBeforeBufferFrame();
    // The letter U, 13 rows of 25 columns and a closing zero byte: 1 + 325 + 1. Row numbers in the
    // offsets below count from 0.
    ASSERT_EQ(u.size(), 327u);
    EXPECT_EQ(u.substr(0, 51), "UTruckID: 999,25          DriverID: bench          ");
    EXPECT_EQ(u.substr(1 + 3 * 25, 25), "TICKET REF: 00628631001  ");
    EXPECT_EQ(u.substr(1 + 7 * 25, 25), std::string(25, ' '));
    EXPECT_EQ(u.substr(1 + 10 * 25, 50), "TERMS: COD               TANK ID: 0070            ");
    EXPECT_EQ(u.substr(1 + 12 * 25, 4), "PO: ");
    EXPECT_EQ(u.back(), '\0');

    EXPECT_EQ(FakeAfterBufferFrame(), "WPRICE/GAL:     $1.9900   PLEASE PAY TOTAL:$0.00   \0"s);
}

TEST(RegisterTestFrames, FixedFrames)
{
    std::vector<std::string> misc, tilde;
    for (const auto& f : MiscPresetFrames())
        misc.push_back(f.frame);
    for (const auto& f : TildePresetFrames())
        tilde.push_back(std::string(f.caption) + "=" + f.frame);
    EXPECT_EQ(misc, (std::vector<std::string>{"E0101000101", "E0202000101", "E1010000101"}));
    EXPECT_EQ(tilde, (std::vector<std::string>{"~E01=~E0101000111", "~E02=~E0201000111", "~E03=~E0301000111",
                                               "~E04=~E0401000111", "~E05=~E0501000111", "~E06=~E0601000111",
                                               "~E07=~E0701000111"}));
    EXPECT_EQ(SlsPrintFrame(), "\x1D\x28\x4D\x02\x00\x01\x01"s);
    // The console's fleet-time frame is the register command with the valve flag off.
    EXPECT_EQ(FleetTimeoutCommand(10, false), "\x4F\x0A\x00\x00\x00\x00\x00\xE0"s);
    // The last byte falls by as much as the second rises: 0 gives EAh, 10 gives E0h.
    EXPECT_EQ(FleetTimeoutCommand(0, false), "\x4F\x00\x00\x00\x00\x00\x00\xEA"s);
}

TEST(RegisterTestFrames, FarMemoryCommands)
{
    std::string letters;
    for (const auto& c : FarMemoryCommands())
        letters += c.letter;
    EXPECT_EQ(letters, "LGDK#CETV");
    EXPECT_EQ(FarMemoryFrame('L'), "\x08L");
    EXPECT_STREQ(FarMemoryCommands()[8].instruction, "<< V = Verify Table Value, Should be 1390H, Wait for data >>");
}

TEST(RegisterTestFrames, ClockDigits)
{
    const LocalDateTime t{2026, 3, 7, 9, 5, 4};
    // Each field takes two digits with a leading zero, from year to minute; the flag appends the
    // seconds, here 04.
    EXPECT_EQ(ClockDigits(t, false), "2603070905");
    EXPECT_EQ(ClockDigits(t, true), "260307090504");
    EXPECT_EQ("w" + ClockDigits(t, false), SetClockCommand(t));
}
