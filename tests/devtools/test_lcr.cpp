/*
 * Checks the LCR checksum, its two-byte suffix and the complete query frames built from them.
 * UpdateChecksumLCR folds bytes into a running value, GetChecksumStringForLCR turns the result
 * into the suffix, and LcrFrame puts both behind the register number and data of a query.
 */
#include <gtest/gtest.h>

#include "devtools/LcrFrames.h"

using namespace std::string_literals;

namespace {

std::int32_t Check(const std::string& bytes, std::int32_t start = 0)
{
    // Updates its first argument in place, here the local copy of start.
    UpdateChecksumLCR(start, bytes);
    return start;
}

} // namespace

TEST(LcrChecksum, Vectors)
{
    struct Case {
        std::string bytes;
        std::int32_t start, check;
    };
    // A start above FFFF is limited to FFFF, not wrapped: 70000 would wrap to 1170. The limits
    // apply only when there are bytes to fold, so -5 with no data stays -5. The last row shows
    // that the two leading 7E bytes count too.
    const Case cases[] = {
        {"abc", 0, 0x1EE4},     // not CRC-16/XMODEM's 0x9DD6: nothing is appended
        {"hello", 0, 0x0750},
        {"A", 0, 0x0041},
        {"", 1234, 1234},       // nothing to fold leaves the check as given
        {"", -5, -5},
        {"abc", -5, 0x1EE4},    // a start below 0 counts as 0
        {"abc", 70000, Check("abc", 0xFFFF)},
        {"\x7E\x7E\x01\xFF\x02\x01\x28"s, 0, 0x27A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.bytes, c.start), c.check) << c.bytes << " from " << c.start;
}

TEST(LcrChecksum, FoldsInPieces)
{
    std::int32_t check = 0;
    UpdateChecksumLCR(check, "ab");
    UpdateChecksumLCR(check, "c");
    EXPECT_EQ(check, 0x1EE4);
}

TEST(LcrChecksum, SuffixIsLowThenHighWithEscapes)
{
    // The low byte goes first, and a byte of 1B or 7E gets a 1B before it, so the suffix has two
    // to four bytes. The s keeps the NULs inside the literals.
    const std::pair<std::int32_t, std::string> cases[] = {
        {0x0000, "\x00\x00"s},
        {0x001B, "\x1B\x1B\x00"s},
        {0x1B00, "\x00\x1B\x1B"s},
        {0x7E7E, "\x1B\x7E\x1B\x7E"s},
        {0x1B1B, "\x1B\x1B\x1B\x1B"s},
        {0x27A4, "\xA4\x27"s},
    };
    for (const auto& [check, suffix] : cases)
        EXPECT_EQ(GetChecksumStringForLCR(check), suffix) << std::hex << check;
}

TEST(LcrFrames, TheTenButtons)
{
    // The sixth byte is the data length. The first five frames address register 1, the others
    // register 2.
    const std::string expected[] = {
        "\x7E\x7E\x01\xFF\x02\x01\x28\xA4\x27"s,
        "\x7E\x7E\x01\xFF\x02\x01\x23\xAF\x27"s,
        "\x7E\x7E\x01\xFF\x02\x01\x00\x8C\x27"s,
        "\x7E\x7E\x01\xFF\x02\x02\x20\x63\x85\xC8"s,
        "\x7E\x7E\x01\xFF\x02\x02\x20\x62\x84\xC8"s,
        "\x7E\x7E\x02\xFF\x02\x01\x28\xF4\x1B\x7E"s,
        "\x7E\x7E\x02\xFF\x02\x01\x23\xFF\x1B\x7E"s,
        "\x7E\x7E\x02\xFF\x02\x01\x00\xDC\x1B\x7E"s,
        "\x7E\x7E\x02\xFF\x02\x02\x00\x63\x59\x73"s,
        "\x7E\x7E\x02\xFF\x02\x02\x00\x62\x58\x73"s,
    };
    const auto& queries = LcrQueries();
    // Must hold before the loop, which indexes expected by query.
    ASSERT_EQ(queries.size(), std::size(expected));
    for (std::size_t i = 0; i < queries.size(); ++i)
        EXPECT_EQ(LcrFrame(queries[i].registerNumber, queries[i].data), expected[i]) << queries[i].control;
    EXPECT_STREQ(queries[0].caption, "LCR1 DelvSts");
    EXPECT_STREQ(queries[5].caption, "2");
}
