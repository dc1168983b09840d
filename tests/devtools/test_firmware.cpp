/*
 * Follows a firmware file from its raw bytes to the serial line. ReadFirmwareImage turns the text
 * into one entry per line, empty where nothing is to be sent, or into a fault with no entries at
 * all. FirmwareLoader::Send takes that image, writes "u" and then single characters, waits for a
 * "!" after each of these writes, and ends a full transfer with "|". The far end is scripted: a
 * peer callback answers what was written, and the line keeps its events and log for the checks
 * afterwards. A refused image must leave the line untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/PathFs.h"
#include "devtools/FirmwareImage.h"
#include "devtools/FirmwareLoader.h"
#include "devtools/ScriptedPortLine.h"

namespace {

// The same two data bytes, 01 02, at four addresses around the window 0800 to 5FFF: 07F0 and 6000
// fall outside it, 0800 is its first address, 5FF0 lies near its end. The last two digits bring
// the byte sum to zero modulo 256: 02+07+F0+00+01+02 gives FC, so 04.
const std::string kAt07F0 = ":0207F000010204";
const std::string kAt0800 = ":020800000102F3";
const std::string kAt5FF0 = ":025FF0000102AC";
const std::string kAt6000 = ":0260000001029B";
const std::string kEof = ":00000001FF";

// Puts the line end after the last line too. The reader must not count an empty extra line behind
// it: five joined lines give five entries.
std::string Join(const std::vector<std::string>& lines, const std::string& end = "\r\n")
{
    std::string s;
    for (const auto& l : lines)
        s += l + end;
    return s;
}

} // namespace

TEST(FirmwareImage, SendsOnlyTheProgramWindow)
{
    struct Case {
        std::string file;
        std::vector<std::string> sent;   // per line, "" for a skipped one
    };
    // The second file mixes CR LF, a lone CR and a lone LF and still gives five entries, so CR LF
    // counts as one end. Blank lines and notes may follow the end-of-file record, records may not.
    // Lower-case digits are accepted and passed on unchanged.
    const Case cases[] = {
        {Join({kAt07F0, kAt0800, kAt5FF0, kAt6000, kEof}), {"", kAt0800, kAt5FF0, "", ""}},
        // Lines without ":" are skipped and counted; any line end, the last one optional.
        {"\r\n" + kAt0800 + "\rnotes\n" + kAt5FF0 + "\n" + kEof, {"", kAt0800, "", kAt5FF0, ""}},
        {Join({"020800000102F3", kAt0800, kEof}, "\n"), {"", kAt0800, ""}},
        {Join({kAt0800, kEof, "", "notes"}), {kAt0800, "", "", ""}},
        // A non-zero extended address moves records out of the window until it is zero again.
        {Join({":020000040001F9", kAt0800, ":020000040000FA", kAt0800, kEof}), {"", "", "", kAt0800, ""}},
        {Join({":020800000102f3", kEof}), {":020800000102f3", ""}},
    };
    for (const auto& c : cases) {
        const FirmwareImage image = ReadFirmwareImage(c.file);
        EXPECT_TRUE(image.sound()) << c.file << image.fault;
        // Skipped lines keep an empty entry, so entry i still belongs to line i + 1 of the file.
        EXPECT_EQ(image.lines, c.sent) << c.file;
    }
    EXPECT_EQ(FirmwareCharacters(ReadFirmwareImage(cases[0].file)), kAt0800 + kAt5FF0);
}

TEST(FirmwareImage, RefusesTheWholeFileAtABadRecord)
{
    struct Case {
        std::string badLine;
        std::string fault;
    };
    // The rows also fix the order of the checks. ":0000000" is both too short and odd, and is
    // reported as too short; a trailing blank is reported as an odd digit count, not as a bad
    // digit. The rows about count and type carry a correct checksum, so that only the named rule
    // can fail: 03+08+00+00+01+02 is 0E, and F2 brings it to zero. Character positions count from
    // 1 at the colon, which puts the G at 11.
    const Case cases[] = {
        {":020800", "Too short for a record (7 characters)"},
        {":0000000", "Too short for a record (8 characters)"},
        {":00000001FF0", "An odd number of digits"},
        {":020800000102F4", "Checksum F4 is wrong"},
        {":030800000102F2", "Byte count 03 does not match the record's length"},
        {":020800000G02F3", "Character 11 is not a hexadecimal digit"},
        {":020800000102F3 ", "An odd number of digits"},
        {":00000006FA", "Unknown record type 06"},
        {":01000001AA54", "Record type 01 cannot hold 1 data bytes"},
        {":0100000400FB", "Record type 04 cannot hold 1 data bytes"},
    };
    for (const auto& c : cases) {
        const FirmwareImage image = ReadFirmwareImage(Join({kAt0800, "", c.badLine, kEof}));
        EXPECT_FALSE(image.sound()) << c.badLine;
        EXPECT_EQ(image.badLine, 3) << c.badLine;
        EXPECT_EQ(image.fault, c.fault) << c.badLine;
        EXPECT_TRUE(image.lines.empty());
    }
    const FirmwareImage bad = ReadFirmwareImage(Join({kAt0800, "", ":020800000102F4"}));
    EXPECT_EQ(FirmwareRefusalText(bad),
              "The firmware image was not sent: line 3 is not a sound Intel HEX record.\r\nChecksum F4 is wrong.");
}

TEST(FirmwareImage, RefusesAnImageWithoutDataOrWithoutItsEnd)
{
    // Every record here is sound: the refusal names what the image as a whole lacks, never a line
    // as a bad record.
    struct Case {
        std::string file;
        std::string fault;
    };
    const std::string noProgram = "no data record lies in the program window 0800 to 5FFF";
    // The row of raw bytes needs its explicit length 5: it starts with a NUL, and without the
    // length the string would be empty and repeat the first row. The type 02 record with 0080 puts
    // the record after it outside the window just as the type 04 record with 0001 does.
    const Case cases[] = {
        {"", "the file is empty"},
        // No records at all.
        {"\r\n\r\n", "the file holds no Intel HEX record"},
        {"Release notes\r\nversion 4.2\r\n", "the file holds no Intel HEX record"},
        {std::string("\x00\xFF\x13\x37\x7F", 5), "the file holds no Intel HEX record"},
        // Cut at a line boundary: every data record sound, the end missing.
        {Join({kAt0800, kAt5FF0}), "it has no end-of-file record (the file ends at line 2)"},
        {Join({kAt0800, "", "notes"}), "it has no end-of-file record (the file ends at line 3)"},
        // An end with nothing before it.
        {Join({kEof}), "no data record comes before the end-of-file record on line 1"},
        {Join({":020000040000FA", "", kEof}), "no data record comes before the end-of-file record on line 3"},
        // Data only outside the program window, below, above, or above 64 KB.
        {Join({kAt07F0, kAt6000, kEof}), noProgram},
        {Join({":020000040001F9", kAt0800, kEof}), noProgram},
        {Join({":0200000200807C", kAt0800, kEof}), noProgram},
        // Records after the end.
        {Join({kAt0800, kEof, kAt5FF0}), "line 3 holds a record after the end-of-file record on line 2"},
        {Join({kAt0800, kEof, "", kEof}), "line 4 holds a record after the end-of-file record on line 2"},
    };
    for (const auto& c : cases) {
        const FirmwareImage image = ReadFirmwareImage(c.file);
        EXPECT_FALSE(image.sound()) << c.file;
        EXPECT_EQ(image.fault, c.fault) << c.file;
        // Zero means that no single line is to blame, and the refusal text then gives the fault
        // alone instead of naming an unsound line.
        EXPECT_EQ(image.badLine, 0) << c.file;
        EXPECT_TRUE(image.lines.empty()) << c.file;
        EXPECT_EQ(FirmwareRefusalText(image), "The firmware image was not sent: " + c.fault + ".") << c.file;
    }
}

TEST(FirmwareImage, ReadsTheFileAsBytes)
{
    const auto path = std::filesystem::temp_directory_path() / "varnel-test-dvx.hex";
    const std::string bytes = kAt0800 + "\r\n" + kEof + "\r\n";
    // Binary mode keeps "\r\n" as two bytes on Windows too. The stream is a temporary, so the file
    // is flushed and closed at the end of this statement, before it is read back.
    std::ofstream(path, std::ios::binary) << bytes;
    Error err;
    EXPECT_EQ(ReadFirmwareFile(PathOf(path), err), bytes);
    std::filesystem::remove(path);
    EXPECT_EQ(ReadFirmwareFile(PathOf(path), err), std::nullopt);
    EXPECT_EQ(err.number, Errors::FileNotFound.number);
}

namespace {

// A register that answers "u" and every character with `ack` at once.
struct Register {
    ScriptedPortLine line;
    explicit Register(const std::string& ack = "!")
    {
        // The callback captures this, so a Register must stay where it was built: the peer of a
        // copy would still answer on the first object's line. "|" gets no answer.
        line.peer = [this, ack](const std::string& b) {
            if (b != "|")
                line.Answer(ack, 2);
        };
    }
    // Every character written after "u".
    std::string Characters() const
    {
        std::string s;
        // "|" is recorded as a "send", not a "write", so it does not show up here. Records hold
        // only a colon and hexadecimal digits, so dropping "u" cannot lose one of their
        // characters.
        for (const auto& w : line.Of({"write"}))
            if (w != "u")
                s += w;
        return s;
    }
};

std::vector<std::string> TxLines(const std::string& record)
{
    std::vector<std::string> lines;
    for (char c : record)
        lines.push_back(std::string("TX ") + c);
    return lines;
}

} // namespace

TEST(FirmwareLoader, SendsEveryCharacterAfterItsAcknowledgementThenBar)
{
    Register reg;
    FirmwareLoader loader;
    const FirmwareImage image = ReadFirmwareImage(Join({kAt07F0, kAt0800, kAt5FF0, kAt6000, kEof}));
    EXPECT_EQ(loader.Send(reg.line, image), LoadOutcome::Loaded);
    EXPECT_EQ(reg.line.Of({"write"}).front(), "u");
    EXPECT_EQ(reg.Characters(), FirmwareCharacters(image));
    EXPECT_EQ(reg.line.Of({"send"}), std::vector<std::string>{"|"});
    // Neither "u" nor "|" leaves a log line, and skipped lines leave none either.
    std::vector<std::string> expected = TxLines(kAt0800 + kAt5FF0);
    expected.push_back("The new program was successfully loaded.");
    EXPECT_EQ(reg.line.Logs(), expected);
    EXPECT_FALSE(loader.Running());
}

TEST(FirmwareLoader, EndOfFileRecordAloneTouchesNothing)
{
    Register reg;
    FirmwareLoader loader;
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kEof}))), LoadOutcome::BadImage);
    EXPECT_TRUE(reg.line.events.empty());
}

TEST(FirmwareLoader, EmptyOrBadImageTouchesNothing)
{
    Register reg;
    FirmwareLoader loader;
    // A default image has no fault and no lines, which is a different outcome from an empty file,
    // whose reading sets a fault. In both cases not even "u" or a log line may appear.
    EXPECT_EQ(loader.Send(reg.line, FirmwareImage{}), LoadOutcome::NothingToLoad);
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage("")), LoadOutcome::BadImage);
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, ":020800"}))), LoadOutcome::BadImage);
    EXPECT_TRUE(reg.line.events.empty());
}

TEST(FirmwareLoader, NoAnswerToU)
{
    // Without a peer the line stays silent, so the wait after "u" runs out before any record
    // character is written.
    ScriptedPortLine line;
    FirmwareLoader loader;
    EXPECT_EQ(loader.Send(line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::NoAnswerToU);
    EXPECT_EQ(line.Wired(), "u");
    EXPECT_EQ(line.Logs(), (std::vector<std::string>{"No response to 'u' ====> Transmit Cancelled",
                                                     "The new program was not successfully loaded."}));
    EXPECT_FALSE(loader.Running());
}

TEST(FirmwareLoader, TwoBangsAcknowledgeOneCharacter)
{
    ScriptedPortLine line;
    line.peer = [&](const std::string& b) {
        // Both bangs arrive together and count as one acknowledgement. If the second were kept for
        // later, it would cover the ":" and a "0" would follow on the wire; instead the transfer
        // stops at "u:".
        if (b == "u")
            line.Answer("!!", 5);
    };
    FirmwareLoader loader;
    EXPECT_EQ(loader.Send(line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::NoAcknowledgement);
    EXPECT_EQ(line.Wired(), "u:");
    EXPECT_EQ(line.Logs(), (std::vector<std::string>{"TX :", "No response ====> Transmit Cancelled",
                                                     "The new program was not successfully loaded."}));
}

TEST(FirmwareLoader, AnswerWithoutBangStops)
{
    Register reg("?");
    FirmwareLoader loader;
    // Something did arrive here, so the outcome differs from a timeout, and the log quotes the
    // answer.
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::NoExclamation);
    EXPECT_EQ(reg.line.Wired(), "u");
    EXPECT_EQ(reg.line.Logs(), (std::vector<std::string>{"No ! found, Response = ?",
                                                         "The new program was not successfully loaded."}));
}

TEST(FirmwareLoader, LateAcknowledgementMidRecordStops)
{
    ScriptedPortLine line;
    int acks = 0;
    // Prompt for "u" and four characters, then later than the 100 ms a character may wait.
    line.peer = [&](const std::string& b) {
        // Answers 1 to 5 cover "u" and four characters. The sixth comes after 101 ms, one too
        // late, but its character is already out, so the wire holds "u" and five characters,
        // ":0208".
        if (b != "|")
            line.Answer("!", ++acks <= 5 ? 1 : FirmwareLoader::kAcknowledgementMs + 1);
    };
    FirmwareLoader loader;
    EXPECT_EQ(loader.Send(line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::NoAcknowledgement);
    EXPECT_EQ(line.Wired(), "u" + kAt0800.substr(0, 5));
}

TEST(FirmwareLoader, ReportsProgressEveryFiftyLines)
{
    std::vector<std::string> lines(119, kAt0800);
    lines.push_back(kEof);
    Register reg;
    FirmwareLoader loader;
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join(lines))), LoadOutcome::Loaded);
    std::vector<std::string> progress;
    for (const auto& l : reg.line.Logs())
        if (l.rfind("TX ", 0) != 0)
            progress.push_back(l);
    EXPECT_EQ(progress, (std::vector<std::string>{"Working .. processing line #50", "Working .. processing line #100",
                                                  "The new program was successfully loaded."}));
    EXPECT_EQ(reg.Characters().size(), 119 * kAt0800.size());
    // The progress line follows the 50th line's last character.
    const auto logs = reg.line.Logs();
    const auto at = std::find(logs.begin(), logs.end(), "Working .. processing line #50") - logs.begin();
    // Each record has 15 characters and each character one log line, so entries 0 to 749 belong to
    // the first 50 lines and the progress line is entry 750.
    EXPECT_EQ(at, long(50 * kAt0800.size()));
}

TEST(FirmwareLoader, CancelStopsBeforeTheNextCharacter)
{
    Register reg;
    FirmwareLoader loader;
    int windows = 0;
    reg.line.onWindow = [&] {
        // The fourth window opens after "u" and three characters have gone out, so the wire ends
        // at ":02" and the fourth character is not written.
        if (++windows == 4)
            loader.Cancel();
    };
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::Cancelled);
    EXPECT_EQ(reg.Characters(), kAt0800.substr(0, 3));
    const auto logs = reg.line.Logs();
    EXPECT_EQ(std::vector<std::string>(logs.end() - 2, logs.end()),
              (std::vector<std::string>{"Cancelled by the operator ====> Transmit Cancelled",
                                        "The new program was not successfully loaded."}));
    EXPECT_TRUE(reg.line.Of({"send"}).empty());
    // A cancel left over from that transfer does not stop the next one.
    reg.line.onWindow = nullptr;
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::Loaded);
}

TEST(FirmwareLoader, ClosingConsoleCancelsWithItsReason)
{
    // The console closes while the loader waits for an acknowledgement, or before it sends "|".
    for (const std::size_t closeAt : {std::size_t(4), kAt0800.size() + 1}) {
        Register reg;
        FirmwareLoader loader;
        // Wired() includes the "u": 4 is reached after three characters, and 16 after the whole
        // 15-character record, when only "|" is left to send.
        reg.line.closing = [&] { return reg.line.Wired().size() >= closeAt; };
        EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::Cancelled);
        const auto logs = reg.line.Logs();
        EXPECT_EQ(std::vector<std::string>(logs.end() - 2, logs.end()),
                  (std::vector<std::string>{"Cancelled: the console is closing ====> Transmit Cancelled",
                                            "The new program was not successfully loaded."}));
        EXPECT_TRUE(reg.line.Of({"send"}).empty());
    }
}

TEST(FirmwareLoader, StopRequestOfTheLineCancels)
{
    Register reg;
    FirmwareLoader loader;
    // This count leaves out "u", so the stop takes effect after six characters of the record.
    reg.line.stop = [&] { return reg.Characters().size() >= 6; };
    EXPECT_EQ(loader.Send(reg.line, ReadFirmwareImage(Join({kAt0800, kEof}))), LoadOutcome::Cancelled);
    EXPECT_EQ(reg.Characters(), kAt0800.substr(0, 6));
    EXPECT_EQ(reg.line.Logs().back(), "The new program was not successfully loaded.");
    EXPECT_TRUE(reg.line.Of({"send"}).empty());
}

TEST(FirmwareLoader, SecondPressDuringATransferIsRefused)
{
    Register reg;
    FirmwareLoader loader;
    const FirmwareImage image = ReadFirmwareImage(Join({kAt0800, kEof}));
    std::vector<LoadOutcome> second;
    reg.line.onWindow = [&] {
        // Calls Send from inside the running Send of the same loader. The check for an empty list
        // limits this to one extra attempt.
        if (second.empty())
            second.push_back(loader.Send(reg.line, image));
    };
    EXPECT_EQ(loader.Send(reg.line, image), LoadOutcome::Loaded);
    EXPECT_EQ(second, std::vector<LoadOutcome>{LoadOutcome::Refused});
    // The refusal comes first in the log because the first window opens before any "TX" line is
    // written.
    EXPECT_EQ(reg.line.Logs().front(), "Send dvx.hex refused: a transfer is already running.");
    EXPECT_EQ(reg.Characters(), kAt0800);
}
