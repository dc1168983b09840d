/*
 * Feeds literal reply strings and version numbers to the link code's parsing functions and
 * compares the results with values worked out by hand. The first tests need no state: they cover
 * checksums, version numbers and the table of commands a software version refuses. The rest use a
 * fixture whose context holds the version record, and that record steers the later parsing: the
 * data block version sets how long a status or delivery reply must be, and the register serial is
 * copied into delivery data. Parsers report through three channels, a filled record, logged lines
 * and message boxes, so a test often checks what stayed silent as well as what was said.
 */
#include "LinkFixture.h"

#include "core/modStrings.h"
#include "link/ReplyEnd.h"
#include "link/VersionGate.h"
#include "link/VersionNumbers.h"

namespace {

// Member order matters here: globals and ctx are built from fakes.services, so fakes has to be
// declared, and therefore constructed, before them. GoogleTest makes a new fixture for each test,
// so a version record set in one test is not seen by the next.
class Replies : public ::testing::Test {
protected:
    FakePlatform fakes;
    FreshAppContext globals{fakes.services};
    FakeLinkHost host;
    LinkContext ctx{fakes.services};

    std::vector<std::string> Traffic() const { return fakes.output.texts(); }
    bool TrafficHas(const std::string& line) const
    {
        auto t = Traffic();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
};

// "abc" gives 0x61 ^ 0x62 ^ 0x63 = 0x60, and starting from 0xA5 instead gives 0x60 ^ 0xA5 = 0xC5.
// Equal characters cancel, so "aa" returns the starting value, just as the empty string does. The
// last case passes its length explicitly because a plain literal would stop at the NUL.
TEST(CheckCharacters, XorFromZeroAndFromA5)
{
    struct Case {
        std::string text;
        unsigned char zero, a5;
    };
    for (const Case& c : {Case{"", 0x00, 0xA5}, Case{"abc", 0x60, 0xC5}, Case{"aa", 0x00, 0xA5},
                          Case{std::string("\x00\xFF", 2), 0xFF, 0x5A}}) {
        EXPECT_EQ(XorChecksum(c.text), std::string(1, char(c.zero))) << c.text;
        EXPECT_EQ(XorChecksumA5(c.text), std::string(1, char(c.a5))) << c.text;
    }
}

TEST_F(Replies, FourReadingsOfTheSoftwareVersion)
{
    struct Case {
        std::string sw;
        long software, all, firstThree, middle;
    };
    // The odd rows tell the four readings apart. "R-1763" has a fourth digit that only the second
    // reading keeps, giving 1763 against 176. "1R 76A" has a digit before the letter that the
    // fourth reading leaves out, giving 76 against 176. Text without digits, or no text, reads as
    // 0.
    for (const Case& c : {Case{"R-176 ", 176, 176, 176, 176}, Case{"R-1763", 176, 1763, 176, 176},
                          Case{"1R 76A", 176, 176, 176, 76}, Case{"ABCDEF", 0, 0, 0, 0},
                          Case{"", 0, 0, 0, 0}}) {
        ctx.registerVersion.SoftwareVersion = c.sw;
        EXPECT_EQ(SoftwareVersionNumber(c.sw), c.software) << c.sw;
        EXPECT_EQ(GetDravinVersionNumber(ctx.registerVersion), c.all) << c.sw;
        EXPECT_EQ(ReturnNumbersOnlyFromSoftwareVersionString(c.sw), c.firstThree) << c.sw;
        EXPECT_EQ(SoftwareVersionMiddleNumber(ctx.registerVersion), c.middle) << c.sw;
    }
    // The digits are gathered across points and letters, and reading stops after three: 1, 8, 2
    // give 182 and the final 4 is dropped.
    EXPECT_EQ(ReturnNumbersOnlyFromSoftwareVersionString("Version 1.8.2b4"), 182);
}

// Leading blanks and a minus sign are accepted and the number ends at the first other character. A
// run too long for a long is held at the limit of its sign instead of wrapping: 30 nines exceed
// even a 64-bit long, whose maximum has 19 digits.
TEST(LeadingNumberTable, LongRunsOfDigitsGiveTheNearestLong)
{
    EXPECT_EQ(LeadingNumber(" 12ab"), 12);
    EXPECT_EQ(LeadingNumber("-7"), -7);
    EXPECT_EQ(LeadingNumber(std::string(30, '9')), std::numeric_limits<long>::max());
    EXPECT_EQ(LeadingNumber("-" + std::string(300, '9')), std::numeric_limits<long>::min());
}

TEST(VersionGateTable, RecognisesCommandsByLetterAndLength)
{
    // The two versions in a row are neighbours, so a row pins the exact threshold: moving a gate
    // by one version makes one of the two checks fail.
    struct Case {
        std::string command;
        long below, from;   // refused at `below`, passes at `from`
    };
    // The length is part of the match: "t123456" is gated at 176, while "t12" further down passes
    // even at version 0. The escape commands are written as two adjacent literals because A, B and
    // C are hex digits and would otherwise be read as part of \x1B.
    for (const Case& c : {Case{"t123456", 175, 176}, Case{"h" + std::string(33, ' '), 156, 157},
                          Case{"o", 174, 175}, Case{"q" + std::string(25, ' '), 174, 175}, Case{"r", 174, 175},
                          Case{"O1234567", 173, 174}, Case{"u", 166, 167}, Case{"e", 133, 134},
                          Case{"C1", 161, 162}, Case{"i" + std::string(10, '0'), 159, 160}, Case{"g", 138, 139},
                          Case{"f", 138, 139}, Case{"w" + std::string(10, '0'), 163, 164}, Case{"v", 163, 164},
                          Case{"\x1B" "A", 167, 168}, Case{"\x1B" "B", 167, 168}}) {
        EXPECT_FALSE(VersionGatePasses(c.command, c.below)) << c.command;
        EXPECT_TRUE(VersionGatePasses(c.command, c.from)) << c.command;
    }
    // Other lengths, other letters and case differences are not gated.
    for (const char* free : {"t12", "T", "U", "\x1B" "C", "oo", "%%", "S", "V"})
        EXPECT_TRUE(VersionGatePasses(free, 0)) << free;
    // This command has a window rather than a single threshold. It is refused at 179, accepted
    // from 180 to 299, refused from 300 to 414 and accepted again at 415; the values tested are
    // the edges of those ranges.
    for (long v : {179L, 300L, 414L})
        EXPECT_FALSE(VersionGatePasses("%", v)) << v;
    for (long v : {180L, 299L, 415L})
        EXPECT_TRUE(VersionGatePasses("%", v)) << v;
}

// Whether a reply is complete depends on the command and on the version record. J needs six
// characters with data block 05 and five with 04; T needs 98 with 04 but only 93 with 03. The
// version fields are therefore set before the checks that rely on them, and reordering these lines
// changes what is tested.
TEST_F(Replies, ReplyEndsByCommand)
{
    ctx.registerVersion.DataBlockVersion = "05";
    EXPECT_FALSE(ReplyComplete("J", "12345", ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("J", "123456", ctx.registerVersion));
    ctx.registerVersion.DataBlockVersion = "04";
    EXPECT_TRUE(ReplyComplete("J", "12345", ctx.registerVersion));
    EXPECT_FALSE(ReplyComplete("T", std::string(93, '|'), ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("T", std::string(98, 'x'), ctx.registerVersion));
    ctx.registerVersion.DataBlockVersion = "03";
    EXPECT_TRUE(ReplyComplete("T", std::string(93, 'x'), ctx.registerVersion));
    ctx.registerVersion.SoftwareVersion = "R-146 ";
    // A string made only of pipes, one character short of 6555, is still incomplete, so a pipe
    // inside a Z reply must not be taken for its end. Software version 147 raises the length to
    // 8928.
    EXPECT_FALSE(ReplyComplete("Z", std::string(6554, '|'), ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("Z", std::string(6555, 'x'), ctx.registerVersion));
    ctx.registerVersion.SoftwareVersion = "R-147 ";
    EXPECT_FALSE(ReplyComplete("Z", std::string(8927, 'x'), ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("Z", std::string(8928, 'x'), ctx.registerVersion));
    EXPECT_FALSE(ReplyComplete("z", "z|" + std::string(349, 'x'), ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("z", std::string(352, 'x'), ctx.registerVersion));
    // A pipe ends the replies to u and c, yet "v12|" is not accepted for v. The long c command
    // shows that its data do not disturb the choice of rule.
    EXPECT_FALSE(ReplyComplete("v", "v12|", ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("u", "u1|", ctx.registerVersion));
    EXPECT_TRUE(ReplyComplete("c" + std::string(2500, ' '), "c|", ctx.registerVersion));
    EXPECT_FALSE(ReplyComplete("u", "u1", ctx.registerVersion));
}

TEST_F(Replies, VersionReplyOf17OrMoreFillsTheRecordAndLabel)
{
    // After the echoed V come six characters of software version, two of data block, one of
    // register number and six of serial, which takes the fields to position 16. The x behind them
    // is ignored. The blank in "R-181 " belongs to the field and must not be trimmed.
    EXPECT_TRUE(ParseDravinVersion(ctx, "VR-181 05212345?x|", host));
    EXPECT_EQ(ctx.registerVersion.SoftwareVersion, "R-181 ");
    EXPECT_EQ(ctx.registerVersion.DataBlockVersion, "05");
    EXPECT_EQ(ctx.registerVersion.RegisterNumber, "2");
    EXPECT_EQ(ctx.registerVersion.RegisterSerial, "12345?");
    EXPECT_TRUE(ctx.registerVersion.Valid);
    EXPECT_EQ(host.versionCaption, "Dravin version: R-181   Datablock version: 05");
    EXPECT_EQ(Traffic(), (std::vector<std::string>{
                             "Dravin version: R-181   Datablock version: 05", "Dravin Version Data =========",
                             "Software Version   :R-181 ", "Data Block Version :05", "Register Number    :2",
                             "Register Serial #  :12345?"}));

    // This reply has only 15 characters. Valid is cleared but the old texts stay, so code reading
    // the record has to look at Valid: SoftwareVersion still says R-181 although the last reply
    // was refused.
    EXPECT_FALSE(ParseDravinVersion(ctx, "VR-182 0521234|", host));
    EXPECT_FALSE(ctx.registerVersion.Valid);
    EXPECT_EQ(ctx.registerVersion.SoftwareVersion, "R-181 ");
    EXPECT_TRUE(fakes.prompts.calls.empty());
}

// The short reply is refused in both modes; the mode only decides whether the user is told. The
// box count staying at 1 shows that the second call adds none.
TEST_F(Replies, The3400VersionReplyShowsTheWrongModeBoxOnlyOutside3400Mode)
{
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(ParseDravinVersion(ctx, "V208001|", host));
    EXPECT_TRUE(ctx.bWrongModeReported);
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
    EXPECT_EQ(fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    ctx.b3400Mode = true;
    EXPECT_FALSE(ParseDravinVersion(ctx, "V208001|", host));
    EXPECT_EQ(fakes.prompts.calls.size(), 1u);
}

TEST_F(Replies, StatusOfDataBlock5DecodesStateVolumeAndCheckCharacter)
{
    ctx.registerVersion.DataBlockVersion = "05";
    // The length is given because the second byte is NUL. The first byte, 0x60, sets bits 6 and 5,
    // ticket pending and delivery active. The other four hold the volume as two decimal digits
    // each, the last byte being the decimals: 00 48 07 15 is 4807.15. The appended check character
    // is 0x60 ^ 0x48 ^ 0x07 ^ 0x15 = 0x3A, logged as 058.
    std::string reply = std::string("\x60\x00\x48\x07\x15", 5);
    reply += XorChecksum(reply);
    RegisterStatusRecord rec;
    ASSERT_TRUE(ParseDravinStatus(ctx, reply, rec));
    EXPECT_TRUE(rec.DeliveryActive);
    EXPECT_TRUE(rec.TicketPending);
    EXPECT_FALSE(rec.TimeoutElapsed);
    EXPECT_EQ(rec.State, 200);
    EXPECT_EQ(rec.StatusDigit, "9");
    EXPECT_EQ(rec.VolumeBytes, std::string("\x00\x48\x07\x15", 4));
    EXPECT_DOUBLE_EQ(rec.Volume, 4807.15);
    EXPECT_EQ(rec.Checksum, reply.substr(5));
    char valid[32];
    // The cast keeps a check character above 127 from being printed as a negative number where
    // char is signed. The 22 blanks in the expected log below equal the length of "Dravin Status
    // Bytes:  ", so the bit numbers stand above their bits.
    std::snprintf(valid, sizeof valid, " Checksum of %03d is valid", (unsigned char)reply[5]);
    EXPECT_EQ(Traffic(), (std::vector<std::string>{
                             valid, std::string(22, ' ') + "76543210", "Dravin Status Bytes:  01100000",
                             "Dravin Status 5: Delivery Active", "Dravin Status 6: Ticket Pending",
                             "Dravin State: 200 = " + PadString("Delivery Active, Waiting for Timeout, or PrintKey, "
                                                                "or <End>", 64),
                             "Dravin Status Volume: 004807.15"}));
}

TEST_F(Replies, StatusLengthRules)
{
    RegisterStatusRecord rec;
    ctx.registerVersion.DataBlockVersion = "05";
    // Seven characters: logged, decoded from the first six; a wrong check character is only logged.
    ASSERT_TRUE(ParseDravinStatus(ctx, std::string("\x40\x00\x00\x00\x01\x00\x00", 7), rec));
    EXPECT_TRUE(globals.Logged("Recieved 7, expected 6 for data block 05"));
    // The first five bytes give 0x40 ^ 0x01 = 65, while the sixth, read as the check character, is
    // 0. The seventh takes no part.
    EXPECT_TRUE(globals.Logged("Checksum error: Checksum Of Data=65, Checkum Byte=0"));
    EXPECT_EQ(rec.State, 300);
    // Five characters: a box, and nothing decoded.
    RegisterStatusRecord untouched;
    fakes.prompts.AnswerOk();
    EXPECT_FALSE(ParseDravinStatus(ctx, std::string("\x20\x00\x00\x00\x01", 5), untouched));
    EXPECT_EQ(fakes.prompts.boxTexts(), std::vector<std::string>{"Recieved 5, expected 6 for data block 05"});
    EXPECT_EQ(untouched.State, 0);

    ctx.registerVersion.DataBlockVersion = "04";
    // Data block 04 expects five characters, but a sixth is still compared as a check character:
    // the first five cancel to 0, which matches the trailing NUL. Status byte 0x01 sets only the
    // time-out bit and gives state 100.
    ASSERT_TRUE(ParseDravinStatus(ctx, std::string("\x01\x00\x00\x00\x01\x00", 6), rec));
    EXPECT_TRUE(globals.Logged("Recieved 6, expected 5 for data block 04"));
    EXPECT_TRUE(TrafficHas(" Checksum of 000 is valid"));
    EXPECT_EQ(rec.State, 100);
    EXPECT_TRUE(rec.TimeoutElapsed);

    ctx.registerVersion.DataBlockVersion = "06";
    // An unknown data block version is logged and the reply still accepted, even at one byte. The
    // explicit length makes this a one-character string; the empty reply below is refused.
    ASSERT_TRUE(ParseDravinStatus(ctx, std::string("\x00", 1), rec));
    EXPECT_TRUE(globals.Logged("UPDATE THIS CODE FOR THE DATA BLOCK VERSION: 06"));

    EXPECT_FALSE(ParseDravinStatus(ctx, "", rec));
}

// Builds a reply whose finish date and fields are fixed, so tests vary only the start date and the
// status bytes. Dates are written month, day, year, hour, minute with two digits each: 1231231159
// is 12/31/2023 11:59. An invalid start can be passed, as nothing is checked here.
std::string DeliveryReply(const std::string& start, const std::string& status)
{
    // Positions from 1: 2-11 start, 14-23 finish, 26-27 product, 30-33 truck, 36-39 driver,
    // 42-47 sale, 50/60/70/80 the amounts, 90 compensated, 93-95 status bytes.
    std::string r = "T" + start + "  " + "1231231159" + "  " + "07" + "  " + "0042" + "  " + "0099" + "  " +
                    "000123" + "  " + "00012345" + "  " + "00012500" + "  " + "12345678" + "  " + "23456789" +
                    "  " + "1" + "  " + status;
    // With three status bytes the text ends at position 95, and blanks fill it to the 98
    // characters that ParseDravinDeliveryData04 needs.
    r.resize(98, ' ');
    return r;
}

TEST_F(Replies, DeliveryDataOfThe98CharacterLayout)
{
    ctx.registerVersion.RegisterSerial = "654321";
    DeliveryDataRecord rec;
    ASSERT_TRUE(ParseDravinDeliveryData04(ctx, DeliveryReply("0315241405", std::string("\x21\x02\x00", 3)), rec));
    EXPECT_EQ(rec.StartDate->year, 2024);
    EXPECT_EQ(rec.FinishDate->month, 12);
    EXPECT_EQ(rec.ProductCode, "07");
    EXPECT_EQ(rec.TruckNumber, "0042");
    EXPECT_EQ(rec.DriverNumber, "0099");
    EXPECT_EQ(rec.SaleNumber, "000123");
    // Amounts carry one implied decimal, so "00012345" reads as 1234.5.
    EXPECT_DOUBLE_EQ(rec.NetVolume, 1234.5);
    EXPECT_DOUBLE_EQ(rec.GrossVolume, 1250.0);
    EXPECT_DOUBLE_EQ(rec.GrossTotalizer, 2345678.9);
    EXPECT_TRUE(rec.Compensated);
    EXPECT_TRUE(rec.Status1Bits[0]);
    EXPECT_TRUE(rec.Status1Bits[5]);
    EXPECT_FALSE(rec.Status2Bits[0]);
    EXPECT_TRUE(rec.Status2Bits[1]);
    // The serial is not in the reply; it comes from the version record set at the top of this
    // test.
    EXPECT_EQ(rec.RegisterSerial, "654321");
    // 72 is the sum of the field widths alone: 20 for the dates, 16 for product, truck, driver and
    // sale, 32 for the amounts, 1 for the compensated flag and 3 for the status bytes. The echo,
    // the gaps and the final blanks are not counted.
    EXPECT_EQ(rec.RawReply.size(), 72u);
    const auto t = Traffic();
    EXPECT_EQ(t.at(0), "Dravin Delivery Data:");
    EXPECT_EQ(t.at(1), PadString("Start Date =", 25) + "03/15/2024 02:05 PM");
    EXPECT_EQ(t.at(2), PadString("Finish Date =", 25) + "12/31/2023 11:59 AM");
    EXPECT_TRUE(TrafficHas(PadString("Net Volume =", 25) + "1234.5"));
    EXPECT_TRUE(TrafficHas("Delivery Status Byte 1:  00100001"));
    EXPECT_TRUE(TrafficHas("Delivery Status 1-0: Timout Elapsed"));
    EXPECT_TRUE(TrafficHas("Delivery Status 2-1: (> Key) Host Mode Cancelled During Delivery"));
}

// Three outcomes must stay distinct. A start of zeros is normal before printing and is only
// logged. Month 13, day 32 raises a box, but the reply is still accepted with StartDate empty. A
// reply of 97 characters is refused and leaves the caller's record as it was.
TEST_F(Replies, DeliveryStartNotSetAndInvalidStart)
{
    DeliveryDataRecord rec;
    ASSERT_TRUE(ParseDravinDeliveryData04(ctx, DeliveryReply("0000000000", std::string(3, '\0')), rec));
    EXPECT_TRUE(TrafficHas(PadString("Start Date =", 25) + "Not set yet because delivery hasn't printed ..."));
    EXPECT_FALSE(rec.StartDate);
    EXPECT_TRUE(fakes.prompts.calls.empty());

    fakes.prompts.AnswerOk();
    ASSERT_TRUE(ParseDravinDeliveryData04(ctx, DeliveryReply("1332241405", std::string(3, '\0')), rec));
    EXPECT_EQ(fakes.prompts.boxTexts(), std::vector<std::string>{"ParseDravinDeliveryData04\r\nError #13: Type mismatch"});
    EXPECT_FALSE(rec.StartDate);

    DeliveryDataRecord kept;
    kept.ProductCode = "55";
    EXPECT_FALSE(ParseDravinDeliveryData04(ctx, std::string(97, '0'), kept));
    EXPECT_EQ(kept.ProductCode, "55");
    EXPECT_TRUE(TrafficHas("ParseDravinDeliveryData04 Error: Len(sLocal) = 97"));
}

// The older layout has no status bytes, so its raw text is 69 characters, three fewer than the
// newer one. Its length must match exactly: 94 characters are refused without a log line, whereas
// the 98-character parser logs the length it got.
TEST_F(Replies, DeliveryDataOfThe93CharacterLayout)
{
    OldDeliveryDataRecord rec;
    std::string reply = DeliveryReply("0315241405", "").substr(0, 93);
    ASSERT_TRUE(ParseDravinDeliveryData(ctx, reply, rec));
    EXPECT_EQ(rec.RawReply.size(), 69u);
    EXPECT_EQ(rec.SaleNumber, "000123");
    EXPECT_DOUBLE_EQ(rec.NetTotalizer, 1234567.8);
    fakes.output.lines.clear();
    EXPECT_FALSE(ParseDravinDeliveryData(ctx, reply + "x", rec));
    EXPECT_TRUE(Traffic().empty());
}

TEST_F(Replies, QCommandResponseIsListedFieldByField)
{
    std::string body;
    // The cycling alphabet makes neighbouring characters differ, so a field cut one position off
    // shows up in the comparison. The fields checked run to 155 + 6 = 161, the end of the body;
    // the echoed Q is not counted.
    for (int i = 0; i < 161; ++i)
        body += char('A' + i % 26);
    LogQCommandResponse(fakes.services, "Q" + body);
    const auto t = Traffic();
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(t[0], "161 bytes in Q command response:");
    EXPECT_EQ(t[1], "D command 41 bytes: " + body.substr(0, 41));
    EXPECT_EQ(t[2], "Gross volume      : " + body.substr(41, 8));
    EXPECT_EQ(t[15], "Compensator Status: " + body.substr(133, 1));
    EXPECT_EQ(t[19], "Software Version  : " + body.substr(155, 6));
    fakes.output.lines.clear();
    LogQCommandResponse(fakes.services, "Q");
    EXPECT_TRUE(Traffic().empty());
}

} // namespace
