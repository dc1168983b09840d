// The console's texts: dump lines, chunking, totals, J replies, hex texts, converters, the
// typed-character options and the port list.
#include <gtest/gtest.h>

#include <climits>

#include "devtools/ConsoleText.h"
#include "support/Fakes.h"
#include "support/ProgramFolderEnvironment.h"

namespace {

// Appending char by char keeps a 0x00 in the string, where a std::string made from a plain C
// literal would end at it.
std::string B(std::initializer_list<int> codes)
{
    std::string s;
    for (int c : codes)
        s += static_cast<char>(c);
    return s;
}

// Each byte takes a cell of four characters after a five-character head. Hex is right-aligned
// without a leading zero, so 0x0D shows as D, and a byte that cannot be printed shows as ** in the
// text line.
TEST(ConsoleText, DumpOfJAndCR)
{
    const auto lines = DumpLines("J\r");
    EXPECT_EQ(lines[0], "DEC: 074 013 ");
    EXPECT_EQ(lines[1], "HEX:  4A   D ");
    EXPECT_EQ(lines[2], "TXT:   J  ** ");
    EXPECT_EQ(lines[3], "");
}

// Pins the edges of the printable range, 0x20 to 0x7E. 0xFF must come out as 255, so bytes have to
// be read as unsigned even where char is signed.
TEST(ConsoleText, DumpOfEveryKindOfByte)
{
    const auto lines = DumpLines(B({0x00, 0x1F, 0x20, 0x7E, 0x7F, 0xFF}));
    EXPECT_EQ(lines[0], "DEC: 000 031 032 126 127 255 ");
    EXPECT_EQ(lines[1], "HEX:   0  1F  20  7E  7F  FF ");
    EXPECT_EQ(lines[2], "TXT:  **  **       ~  **  ** ");
}

// Head and cells add up to 5 + 25 x 4 = 105 characters in all three lines, which keeps the columns
// under one another.
TEST(ConsoleText, FullChunkFillsTheRuler)
{
    const std::string chunk(25, 'A');
    for (const std::string& line : {DecLine(chunk), HexLine(chunk), TxtLine(chunk)})
        EXPECT_EQ(line.size(), 105u);
}

struct ChunkCase {
    std::size_t length;
    std::vector<std::size_t> sizes;
};

TEST(ConsoleText, ChunksOfTwentyFive)
{
    const ChunkCase cases[] = {{0, {}}, {1, {1}}, {25, {25}}, {26, {25, 1}}, {60, {25, 25, 10}}};
    for (const auto& c : cases) {
        std::string text;
        // The letters run on through the alphabet, so a chunk lost or out of order changes the
        // joined text even when the sizes are right.
        for (std::size_t i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i % 26);
        std::vector<std::size_t> sizes;
        std::string joined;
        for (const auto& chunk : ConsoleChunks(text)) {
            sizes.push_back(chunk.size());
            joined += chunk;
        }
        EXPECT_EQ(sizes, c.sizes) << c.length;
        EXPECT_EQ(joined, text);
    }
}

TEST(ConsoleText, TxAndRxLines)
{
    EXPECT_EQ(TxLine(60, false), "TX: 60 bytes");
    EXPECT_EQ(TxLine(0, true), "TX: 0 bytes sent");
    EXPECT_EQ(RxLine(5, 5), "RX: 5 bytes;   5 total");
}

// The limit itself is allowed: 29975 + 25 = 30000 stays, while 29990 + 20 = 30010 goes back to 0,
// not to the 10 left over.
TEST(ConsoleText, ReceiveTotalStartsAgainAbove30000)
{
    struct {
        long total;
        std::size_t chunk;
        long expected;
    } cases[] = {{0, 25, 25}, {29990, 20, 0}, {29975, 25, 30000}, {30000, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AddToRxTotal(c.total, c.chunk), c.expected) << c.total << "+" << c.chunk;
}

// The first byte gives the eight status bits, 0x21 being 00100001. The next four are read by their
// hex digits, 00 01 23 45 becoming 000123.45. Two bytes yield the status alone; six bytes or none
// yield no lines.
TEST(ConsoleText, JReplyIsStatusBitsAndVolume)
{
    FakePlatform fakes;
    EXPECT_EQ(JReplyLines(fakes.services, B({0x21, 0x00, 0x01, 0x23, 0x45})),
              (std::vector<std::string>{"00100001", "000123.45"}));
    EXPECT_EQ(JReplyLines(fakes.services, B({0x80, 0x01})), (std::vector<std::string>{"10000000"}));
    EXPECT_EQ(JReplyLines(fakes.services, B({0x00})), (std::vector<std::string>{"00000000"}));
    EXPECT_TRUE(JReplyLines(fakes.services, "ABCDEF").empty());
    EXPECT_TRUE(JReplyLines(fakes.services, "").empty());
}

struct HexCase {
    const char* text;
    std::string bytes;
    const char* invalid;
};

// Tokens are parted by spaces only, so a tab stays inside its token and spoils it. One bad token
// drops the whole result: "0D 123" yields no bytes, not even the 0D before it. The refused token
// is reported in capitals.
TEST(ConsoleText, HexTextToBytes)
{
    const HexCase cases[] = {
        {"1b 5a", B({0x1B, 0x5A}), ""},
        {" 0D  0A ", B({0x0D, 0x0A}), ""},
        {"1F  02 d", B({0x1F, 0x02, 0x0D}), ""},
        {"A", B({0x0A}), ""},
        {"00 ff", B({0x00, 0xFF}), ""},
        {"", "", ""},
        {"   ", "", ""},
        {"1B5A", "", "1B5A"},
        {"0D 123", "", "123"},
        // Not hexadecimal: refused, never sent as 01 or 00.
        {"1G", "", "1G"},
        {"0d zz", "", "ZZ"},
        {"0D\t0A", "", "0D\t0A"},
    };
    for (const auto& c : cases) {
        const HexTextBytes r = HexTextToBytes(c.text);
        EXPECT_EQ(r.bytes, c.bytes) << c.text;
        EXPECT_EQ(r.invalidToken, c.invalid) << c.text;
        EXPECT_EQ(r.ok(), std::string(c.invalid).empty()) << c.text;
    }
    EXPECT_EQ(InvalidHexByteMessage("1B5A"), "Error: Invalid Hex Byte in string: 1B5A");
}

// Unlike HexTextToBytes, this takes the leading hex digits and reports no error: 1G gives 1, G1
// gives 0. The result is a signed 32-bit value, so 80000000 turns negative while FFFF stays 65535.
TEST(ConsoleText, HexToLong)
{
    const std::pair<const char*, std::int32_t> cases[] = {
        {"7E", 126},       {"", 0},          {"7e", 126},         {"FFFF", 65535},        {"1G", 1},
        {"G1", 0},         {"7FFFFFFF", INT32_MAX}, {"80000000", INT32_MIN}, {"FFFFFFFF", -1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HexToLong(text), value) << text;
}

// True puts the zeros in front, false behind. Longer text is cut to its first characters, and a
// minus sign counts as one, so -5 at width 4 becomes 00-5.
TEST(ConsoleText, PadWith0s)
{
    EXPECT_EQ(PadWith0s(7, 3, true), "007");
    EXPECT_EQ(PadWith0s(7, 3, false), "700");
    EXPECT_EQ(PadWith0s(98765, 3, true), "987");
    EXPECT_EQ(PadWith0s("ABC", 3, true), "ABC");
    EXPECT_EQ(PadWith0s("", 2, false), "00");
    EXPECT_EQ(PadWith0s(-5, 4, true), "00-5");
    EXPECT_EQ(PadWith0s("X", 0, true), "");
}

TEST(ConsoleText, FirstCharacterOnly)
{
    EXPECT_EQ(ReturnASCIIFirstCharOnly("JK"), "J");
    EXPECT_EQ(ReturnASCIIFirstCharOnly(""), "");
}

// The options act on a single character only. Control comes before Esc and subtracts 0x40, so J
// (0x4A) gives 0x0A; Esc puts 0x1B in front.
TEST(ConsoleText, SendCharsOptions)
{
    struct {
        const char* typed;
        bool control, esc;
        std::string sent;
    } cases[] = {
        {"J", true, false, B({0x0A})},  {"J", true, true, B({0x0A})},    {"J", false, true, B({0x1B, 'J'})},
        {"J", false, false, "J"},       {"JK", true, true, "JK"},        {"A", true, false, B({0x01})},
        {"[", true, false, B({0x1B})},  {"a", true, false, B({0x21})},   {"@", true, false, B({0x00})},
        // No control form below "@": sent as typed.
        {"1", true, false, "1"},        {"", true, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendCharsBytes(c.typed, c.control, c.esc), c.sent) << c.typed << c.control << c.esc;
}

TEST(ConsoleText, LoopbackStringIsTenPrintablesAndCrLf)
{
    // One draw for each character: an eleventh call would read past this array.
    const double draws[] = {0.0, 0.999999, 0.5, 0.25, 0.1, 0.9, 0.3, 0.7, 0.01, 0.99};
    int i = 0;
    const std::string text = LoopbackTestText([&] { return draws[i++]; });
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text[0], ' ');
    // 0.999999 * 94 + 32 = 125.999906 must round to 126, the tilde; cutting off the fraction would
    // give 125.
    EXPECT_EQ(text[1], '~');
    EXPECT_EQ(text[2], 'O');   // 0.5 * 94 + 32 = 79
    for (int k = 0; k < 10; ++k) {
        EXPECT_GE(text[k], ' ');
        EXPECT_LE(text[k], '~');
    }
    EXPECT_EQ(text.substr(10), "\r\n");
}

// Hours 0 and 12 both show as 12, told apart by AM and PM. Only minutes and seconds keep a leading
// zero.
TEST(ConsoleText, GeneralDateTime)
{
    EXPECT_EQ(GeneralDateTime({2026, 12, 17, 9, 30, 0}), "12/17/2026 9:30:00 AM");
    EXPECT_EQ(GeneralDateTime({2027, 1, 5, 0, 4, 9}), "1/5/2027 12:04:09 AM");
    EXPECT_EQ(GeneralDateTime({2027, 1, 5, 12, 0, 0}), "1/5/2027 12:00:00 PM");
    EXPECT_EQ(GeneralDateTime({2027, 1, 5, 23, 59, 59}), "1/5/2027 11:59:59 PM");
}

Path DefaultDevice(int n) { return Path("/dev/ttyS" + std::to_string(n - 1)); }

std::vector<Path> Devices(const std::vector<std::string>& names)
{
    std::vector<Path> devices;
    for (const std::string& name : names)
        devices.emplace_back(name);
    return devices;
}

// The text ends each name with a space, the last one too. Devices without a number are sorted by
// name, whatever order they came in.
TEST(ConsoleText, PortListHighestNumberFirst)
{
    struct {
        std::vector<std::string> devices;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS11"}, "COM12 COM3 COM1 "},
        // Matched whole: the device of COM10 is not taken for COM1.
        {{"/dev/ttyS9"}, "COM10 "},
        {{"/dev/ttyS254"}, "COM255 "},
        // Beyond port 255, or no port number at all: the device's own name, after the numbered ones.
        {{"/dev/ttyS255", "/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyACM0"}, "COM1 ttyACM0 ttyS255 ttyUSB0 "},
    };
    for (const auto& c : cases) {
        const PortListText list = ListPorts(Devices(c.devices), DefaultDevice);
        EXPECT_EQ(list.text, c.text);
        EXPECT_EQ(list.count(), static_cast<int>(c.devices.size()));
    }
}

TEST(ConsoleText, PortListFollowsTheSettingsMapping)
{
    // [Ports] COM7=/dev/ttyUSB0 and COM1=/dev/ttyUSB1: the adapter shows by number; ttyS0 lost
    // its number to the setting and shows by name.
    const auto mapped = [](int n) {
        if (n == 7)
            return Path("/dev/ttyUSB0");
        if (n == 1)
            return Path("/dev/ttyUSB1");
        return DefaultDevice(n);
    };
    // COM1 does not appear because its mapped device, ttyUSB1, is not in the list.
    const PortListText list = ListPorts(Devices({"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"}), mapped);
    EXPECT_EQ(list.text, "COM7 COM3 ttyS0 ");
    EXPECT_EQ(list.names, (std::vector<std::string>{"COM7", "COM3", "ttyS0"}));
}

} // namespace
