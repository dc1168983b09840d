// The query decoders over reply bytes: good, short and long replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/RegisterQueries.h"

namespace {

using Lines = std::vector<std::string>;

// Filler of an exact length, for replies where only the byte count or a few fields matter.
std::string Digits(int n, char c = '0') { return std::string(std::size_t(n), c); }

// Product 1 and 99 set, every hundredth slot filled with bytes that must not be read.
std::string CalibrationReply()
{
    // The block holds 100 slots of each kind: three-byte factors from 0, two-byte dwells from 300
    // and one-byte tables from 500. Product p is at 3(p-1), 300+2(p-1) and 500+(p-1), which puts
    // product 99 at 294, 496 and 598.
    std::string data(600, '\0');
    // Two decimal digits per byte, the whole part first and then the fraction with its low byte
    // first: 01, 75, 08 reads as 01.0875.
    data.replace(0, 3, "\x01\x75\x08");          // 01.0875
    // A leading NUL would end a plain literal at once and shorten the block, so the string is
    // built with its length.
    data.replace(294, 3, std::string("\x00\x99\x09", 3));        // product 99: 00.0999
    data.replace(297, 3, "\x01\x11\x11");        // slot 100
    // Low byte first again: 56, 20 reads as 2056 tenths, 205.6.
    data.replace(300, 2, "\x56\x20");            // 205.6
    data.replace(496, 2, std::string("\x09\x00", 2));            // product 99: 000.9
    data.replace(498, 2, "\x99\x99");            // slot 100
    data[500] = 3;
    data[598] = 12;                              // product 99: "1"
    data[599] = 7;                               // slot 100
    return "G" + data + "|";
}

// Slot 100 holds plausible values rather than zeros, so a loop running one too far shows up as a
// hundredth entry and fails the size checks.
TEST(QueryDecoders, CalibrationBlockFillsNinetyNineOfEachAndSkipsTheHundredthSlot)
{
    const auto lists = DecodeCalibrationBlock(CalibrationReply());
    ASSERT_TRUE(lists);
    ASSERT_EQ(lists->factors.size(), 99u);
    ASSERT_EQ(lists->dwells.size(), 99u);
    ASSERT_EQ(lists->tables.size(), 99u);
    EXPECT_EQ(lists->factors[0], "01: 01.0875");
    EXPECT_EQ(lists->dwells[0], "01: 205.6");
    EXPECT_EQ(lists->tables[0], "01: 3");
    EXPECT_EQ(lists->factors[1], "02: 00.0000");
    EXPECT_EQ(lists->factors[98], "99: 00.0999");
    EXPECT_EQ(lists->dwells[98], "99: 000.9");
    EXPECT_EQ(lists->tables[98], "99: 1");
}

// Each decoder is tried one byte short and one byte long. The full lengths, letter and bar
// included, are 602 for calibration, 42 for the multi-point values and 2477 for the labels;
// cutting the calibration reply to 601 drops just its bar.
TEST(QueryDecoders, FixedLengthRepliesOfAnyOtherLengthDecodeToNothing)
{
    const std::string cal = CalibrationReply();
    EXPECT_FALSE(DecodeCalibrationBlock(cal.substr(0, 601)));
    EXPECT_FALSE(DecodeCalibrationBlock(cal + "|"));
    EXPECT_FALSE(DecodeMultiPointCalibration("%" + Digits(39) + "|"));
    EXPECT_FALSE(DecodeMultiPointCalibration("%" + Digits(41) + "|"));
    EXPECT_FALSE(Decode3400ProductLabels("p" + Digits(2474) + "|"));
    EXPECT_FALSE(Decode3400ProductLabels("p" + Digits(2476) + "|"));
}

TEST(QueryDecoders, MultiPointValuesAreByteValues)
{
    std::string data;
    // The last byte is 255 instead of 120 because the others stay at 117 or below and would read
    // the same through a signed char; 255 would turn into -1.
    for (int k = 1; k <= 40; ++k)
        data += static_cast<char>(k == 40 ? 255 : k * 3);
    const auto v = DecodeMultiPointCalibration("%" + data + "|");
    ASSERT_TRUE(v);
    // Here the first value is at index 0, while the record from GetMultiPointCalibration() has it
    // at index 1.
    EXPECT_EQ((*v)[0], 3);
    EXPECT_EQ((*v)[38], 117);
    EXPECT_EQ((*v)[39], 255);
}

TEST(QueryDecoders, ProductLabelsTurnNulIntoBlanks)
{
    std::string data(2475, '\0');
    data.replace(0, 9, "DIESEL #2");
    // Product 99 starts at 98*25 = 2450 and fills its 25 bytes to the end. The final byte is above
    // 127 and must come through unchanged, where a NUL would become a blank.
    data.replace(98 * 25, 25, std::string(24, 'K') + "\xC9");
    const auto labels = Decode3400ProductLabels("p" + data + "|");
    ASSERT_TRUE(labels);
    ASSERT_EQ(labels->size(), 99u);
    EXPECT_EQ((*labels)[0], "01: DIESEL #2" + std::string(16, ' '));
    EXPECT_EQ((*labels)[1], "02: " + std::string(25, ' '));
    EXPECT_EQ((*labels)[98], "99: " + std::string(24, 'K') + "\xC9");
}

// Positions count from 1 with the letter first, so the version is the six characters after it,
// trailing blank included. "V2080|" has only six characters and cannot reach position seven.
TEST(QueryDecoders, VersionNeedsPositionsTwoToSeven)
{
    EXPECT_EQ(DecodeVersion("VR-177 051123456|"), "R-177 ");
    EXPECT_EQ(DecodeVersion("V208001|"), "208001");
    EXPECT_FALSE(DecodeVersion("V2080|"));
}

struct LinesCase {
    const char* what;
    const char* name;   // the message name in a length line
    // One signature for all the decoders lets a single loop run the table: the message name first,
    // then the whole reply with its letter and bar.
    std::vector<std::string> (*decode)(const std::string&, const std::string&);
    std::string reply;
    Lines expected;
};

// DateTimeLines() takes no message name, so this adapter drops it to fit the table's signature.
Lines Date(const std::string&, const std::string& r) { return DateTimeLines(r); }

std::string Qob(int p, const char* six)
{
    std::string s = "g" + Digits(594);
    // Product p's six characters start at 6(p-1)+1, the 1 being the letter: product 99 is at 589
    // and ends just before the bar. The text must be exactly six characters, or the reply changes
    // length.
    s.replace(std::size_t(6 * (p - 1) + 1), 6, six);
    return s + "|";
}

// Two characters for each of 99 products, "01" for those listed and "00" for the rest, so the
// reply is 200 bytes long. The optional text overwrites product 2, whose pair is at index 3.
std::string Pairs(std::initializer_list<int> valid, const char* odd = nullptr)
{
    std::string s = "P";
    for (int p = 1; p <= 99; ++p)
        s += std::find(valid.begin(), valid.end(), p) != valid.end() ? "01" : "00";
    if (odd)
        s.replace(3, 2, odd);   // product 2
    return s + "|";
}

std::string HeaderFooter(std::size_t length)
{
    std::string lines;
    for (int i = 1; i <= 14; ++i)
        lines += i == 2 || i == 12 ? std::string("\0ABC", 4) + std::string(21, '\0') : "LINE " + std::string(20, char('A' + i));
    std::string r = "z" + lines + "|";
    // The natural length is 1 + 14*25 + 1 = 352; asking for 351 cuts off the bar and 353 adds a
    // second one.
    r.resize(length, '|');
    return r;
}

// Date and header replies must have their exact length; the others accept extra bytes and read
// only their own fields, so l 23 45 still gives 23 lines. Dates come as yymmddhhmm, and one that
// does not exist is shown in its raw pieces. Ticket counts are two decimal digits in one byte, so
// hex 10 means 10, not 16. QOB fields are in tenths: 000123 is 12.3. A printer type is the
// character's distance from '0', which makes ':' 10 and '=' 13.
const LinesCase kLineCases[] = {
    {"date am", "GetDravinDateTime", Date, "v2603150742|", {"Dravin Date/Time: 03/15/2026 07:42 AM"}},
    {"date pm", "GetDravinDateTime", Date, "v2612311905|", {"Dravin Date/Time: 12/31/2026 07:05 PM"}},
    {"date no date", "GetDravinDateTime", Date, "v2613450930|", {"Dravin Date/Time: 13/45/26  09:30"}},
    {"date short", "GetDravinDateTime", Date, "v260315074|", {"Error: Received 11 bytes, expecting 12 bytes"}},
    {"date long", "GetDravinDateTime", Date, "v26031507420|", {"Error: Received 13 bytes, expecting 12 bytes"}},
    {"tickets 09", "GetTicketLines", TicketLinesLines, "l\x09|", {"The previous ticket printed 9 lines"}},
    {"tickets 10", "GetTicketLines", TicketLinesLines, "l\x10|", {"The previous ticket printed 10 lines"}},
    {"tickets non-BCD", "GetTicketLines", TicketLinesLines, "l\x7C|", {"The previous ticket printed 7 lines"}},
    {"tickets long", "GetTicketLines", TicketLinesLines, "l\x23\x45|", {"The previous ticket printed 23 lines"}},
    {"tickets short", "GetTicketLines", TicketLinesLines, "l|", {"GetTicketLines: Invalid response length: 2"}},
    {"qob none", "GetQOBs", QOBLines, Qob(1, "000000"), {}},
    {"qob first", "GetQOBs", QOBLines, Qob(1, "000123"), {"Product #1 QOB = 12.3"}},
    {"qob last whole", "GetQOBs", QOBLines, Qob(99, "001000"), {"Product #99 QOB = 100"}},
    {"qob long", "GetQOBs", QOBLines, Qob(5, "999999").insert(595, "12"), {"Product #5 QOB = 99999.9"}},
    // The field's numeric value, whatever its sign or point.
    {"qob negative", "GetQOBs", QOBLines, Qob(3, "-00012"), {"Product #3 QOB = -1.2"}},
    {"qob with a point", "GetQOBs", QOBLines, Qob(4, "0012.5"), {"Product #4 QOB = 1.25"}},
    {"qob short", "GetQOBs", QOBLines, "g" + Digits(593) + "|", {"GetQOBs: Invalid response length: 595"}},
    {"products", "GetProductStatus", ProductStatusLines, Pairs({1, 99}),
     {"Valid Products: ", "--------------- ", "Product # 01", "Product # 99"}},
    {"products none", "GetProductStatus", ProductStatusLines, Pairs({}),
     {"Valid Products: ", "--------------- ", "NO VALID PRODUCTS CONFIGURED"}},
    {"products long", "GetProductStatus", ProductStatusLines, Pairs({7}).insert(199, "01"),
     {"Valid Products: ", "--------------- ", "Product # 07"}},
    {"products short", "GetProductStatus", ProductStatusLines, "P" + Digits(197) + "|", {"GetProductStatus: Invalid response length: 199"}},
    {"products not a number", "GetProductStatus", ProductStatusLines, Pairs({1}, "A1"),
     {"GetProductStatus: Unknown response: " + Pairs({1}, "A1")}},
    {"printer ready", "GetPrinterStatus", PrinterStatusLines, "I1|", {"GetPrinterStatus ==========", "Status = 1, Printer is ready"}},
    {"printer other", "GetPrinterStatus", PrinterStatusLines, "I7|", {"GetPrinterStatus ==========", "  Status = 7, contact OSTREL"}},
    {"printer long", "GetPrinterStatus", PrinterStatusLines, "I3x|", {"GetPrinterStatus ==========", "Status = 3, Printer = NO PRINTER"}},
    {"printer short", "GetPrinterStatus", PrinterStatusLines, "I|", {"GetPrinterStatus: Invalid response length: 2"}},
    {"type 10", "GetPrinterType", PrinterTypeLines, "u:|",
     {"GetPrinterType ==========", "Printer Type = ':'(10), Epson TM-88 Thermal Roll w/ Logo (i,ii,iii,iv,v)"}},
    {"type 13", "GetPrinterType", PrinterTypeLines, "u=|",
     {"GetPrinterType ==========", "Printer Type = '='(13), Datamax M4TE Thermal Roll (4-inch) w/ Margin-ed Print"}},
    {"type other", "GetPrinterType", PrinterTypeLines, "u>|",
     {"GetPrinterType ==========", "  Printer Type = >, contact OSTREL for more info"}},
    {"hostfix", "GetHostfixSetting", HostFixLines, "x2|", {"GetHostFixSetting ==========", "HOSTFIX = 2, HostFix All Commands"}},
    {"hostfix other", "GetHostfixSetting", HostFixLines, "x9|",
     {"GetHostFixSetting ==========", "  HOSTFIX Setting = 9, contact OSTREL for more info"}},
    {"header short", "GetHeaderFooter", HeaderFooterLines, HeaderFooter(351), {"GetHeaderFooter: Invalid response length: 351"}},
    {"header long", "GetHeaderFooter", HeaderFooterLines, HeaderFooter(353), {"GetHeaderFooter: Invalid response length: 353"}},
};

TEST(QueryDecoders, TrafficLogLines)
{
    // The whole list is compared, so a missing, extra or reordered line fails the case; the others
    // still run.
    for (const auto& c : kLineCases)
        EXPECT_EQ(c.decode(c.name, c.reply), c.expected) << c.what;
}

TEST(QueryDecoders, HeaderFooterMarksLinesTheRegisterDoesNotPrint)
{
    const Lines lines = HeaderFooterLines("GetHeaderFooter", HeaderFooter(352));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Header Line #1: LINE BBBBBBBBBBBBBBBBBBBB (PRINTED)");
    EXPECT_EQ(lines[1], "Header Line #2:  ABC" + std::string(21, ' ') + " (Not Printed)");
    EXPECT_EQ(lines[9], "Header Line #10: LINE KKKKKKKKKKKKKKKKKKKK (PRINTED)");
    // Ten header lines come first, so index 11 is the second footer line and numbering starts
    // again at 1 after index 9.
    EXPECT_EQ(lines[11], "Footer Line #2:  ABC" + std::string(21, ' ') + " (Not Printed)");
    EXPECT_EQ(lines[13], "Footer Line #4: LINE OOOOOOOOOOOOOOOOOOOO (PRINTED)");
}

// After a two-digit product, "m" carries five preset digits and "n" six, the last being tenths:
// 12345 is 1234.5 and 012345 is 01234.5. A reply of the wrong length still logs its raw text, and
// the version if one is given, but no product or preset. A line feed inside the reply splits the
// raw text into two logged lines, each ending in a carriage return.
TEST(QueryDecoders, PreviousProductInBothLayouts)
{
    const struct {
        std::string reply, version;
        Lines expected;
    } cases[] = {
        {"m0512345|", "R-176 ",
         {"m0512345|\r", "VERSION =  R-176 ", "PRODUCT =  05", "PRESET  =  1234.5   [0.0-9999.9]"}},
        {"n05012345|", "R-177 ",
         {"n05012345|\r", "VERSION =  R-177 ", "PRODUCT =  05", "PRESET  =  01234.5   [0.0-99999.9]"}},
        {"m051234|", "", {"m051234|\r"}},
        {"n050123456|", "R-177 ", {"n050123456|\r", "VERSION =  R-177 "}},
        {"m05\n12345|", "", {"m05\r", "12345|\r"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviousProductLines(c.reply, c.version), c.expected) << c.reply;
}

} // namespace
