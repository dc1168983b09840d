/*
 * Splits a hex file into lines, checks the ones that begin with ":" and keeps the text of those
 * the loader is to send. ReadFirmwareImage runs each such line through Decode and follows the
 * extended address records to know where later records lie. The first fault ends the reading and
 * leaves an image with a reason but no lines, so a half-checked image cannot be sent.
 * FirmwareCharacters and FirmwareRefusalText then serve the two outcomes, the sound image and the
 * refused one.
 */
#include "devtools/FirmwareImage.h"

#include "core/SafeFile.h"
#include "core/modStrings.h"

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A line end closes a line even when it is blank, so an index plus one is the line number an
// editor shows. Text after the last line end counts as a line, but a closing line end adds no
// empty one: "a\r\nb\r\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& s)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            // CR LF is taken as one line end; counted as two, it would add an empty line and shift
            // every later line number.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += s[i];
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// Only the low eight bits are shown: 10 gives "0A".
std::string Hex2(unsigned v)
{
    const char* digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 0xF], digits[v & 0xF]};
}

// A record's bytes, or the reason it is not one.
struct Record {
    std::vector<unsigned> bytes;   // count, address high, address low, type, data..., checksum
    std::string fault;
};

// The checks build on each other: length, digits, byte count, checksum, then type. The first
// failure sets the fault and ends the work. The character at index 0 is not examined, as the
// caller has already found the ":" there.
Record Decode(const std::string& line)
{
    Record r;
    // The shortest record is ":" and five bytes, which makes 11 characters, as in ":00000001FF".
    // This also guarantees that bytes[0] and bytes[3] exist below.
    if (line.size() < 11) {
        r.fault = "Too short for a record (" + std::to_string(line.size()) + " characters)";
        return r;
    }
    if ((line.size() - 1) % 2 != 0) {
        r.fault = "An odd number of digits";
        return r;
    }
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int hi = HexDigit(line[i]), lo = HexDigit(line[i + 1]);
        if (hi < 0 || lo < 0) {
            // The position counts from 1 and includes the colon: a bad first digit at index 1 is
            // reported as character 2.
            r.fault = "Character " + std::to_string(hi < 0 ? i + 1 : i + 2) + " is not a hexadecimal digit";
            return r;
        }
        r.bytes.push_back(unsigned(hi * 16 + lo));
    }
    const unsigned count = r.bytes[0], type = r.bytes[3];
    // The count covers the data bytes only; the other five are the count itself, two address
    // bytes, the type and the checksum.
    if (r.bytes.size() != count + 5) {
        r.fault = "Byte count " + Hex2(count) + " does not match the record's length";
        return r;
    }
    unsigned sum = 0;
    for (unsigned b : r.bytes)
        sum += b;
    // The checksum byte is part of the sum and brings it to a multiple of 256: 00 + 00 + 00 + 01 +
    // FF is 256, so the remainder is 0.
    if (sum % 256 != 0) {
        r.fault = "Checksum " + Hex2(r.bytes.back()) + " is wrong";
        return r;
    }
    // Indexed by record type, so the test for a type above 5 has to come before the lookup.
    static const int kTypeLength[] = {-1, 0, 2, 4, 2, 4};   // data records may have any length
    if (type > 5)
        r.fault = "Unknown record type " + Hex2(type);
    else if (kTypeLength[type] >= 0 && count != unsigned(kTypeLength[type]))
        r.fault = "Record type " + Hex2(type) + " cannot hold " + std::to_string(count) + " data bytes";
    return r;
}

} // namespace

FirmwareImage ReadFirmwareImage(const std::string& sFile)
{
    FirmwareImage image;
    // Returns a copy of the image, ready for the caller to return. A line number is given only
    // when the record on that line is itself malformed.
    const auto refuse = [&image](std::string fault, int badRecordLine = 0) {
        image.badLine = badRecordLine;
        image.fault = std::move(fault);
        image.lines.clear();
        return image;
    };
    if (sFile.empty())
        return refuse("the file is empty");
    unsigned long base = 0;   // from the extended address records
    int endLine = 0;          // the end-of-file record's line
    bool data = false;        // any data record
    bool program = false;     // a data record that is sent
    bool records = false;     // any line that claims to be a record
    for (const std::string& line : SplitLines(sFile)) {
        // The entry is added before the line is judged, so the size is the current line number and
        // a skipped line stays as an empty entry.
        image.lines.emplace_back();
        if (line.empty() || line[0] != ':')
            continue;
        const int number = int(image.lines.size());
        records = true;
        const Record r = Decode(line);
        if (!r.fault.empty())
            return refuse(r.fault, number);
        // A second end-of-file record is refused here too. The record may be well formed, so no
        // bad line is set and the text names both lines.
        if (endLine != 0)
            return refuse("line " + std::to_string(number) + " holds a record after the end-of-file record on line " +
                          std::to_string(endLine));
        const unsigned type = r.bytes[3];
        data = data || type == 0;
        if (type == 1)
            endLine = number;
        const unsigned address = r.bytes[1] * 256 + r.bytes[2];
        // Both types replace the base instead of adding to it: type 2 with data 1000 gives 10000
        // hex, and so does type 4 with data 0001. A later one holding 0000 sets the base back to
        // zero, and records in the window are kept again.
        if (type == 2)
            base = (r.bytes[4] * 256ul + r.bytes[5]) << 4;
        else if (type == 4)
            base = (r.bytes[4] * 256ul + r.bytes[5]) << 16;
        // The type plays no part in this test, but only a data record counts towards having a
        // program to send.
        if (base == 0 && address >= kProgramWindowStart && address < kProgramWindowEnd) {
            image.lines.back() = line;
            program = program || type == 0;
        }
    }
    // A file of no records at all, or an image cut at a line boundary, must not pass for a program.
    if (!records)
        return refuse("the file holds no Intel HEX record");
    if (endLine == 0)
        return refuse("it has no end-of-file record (the file ends at line " + std::to_string(image.lines.size()) + ")");
    if (!data)
        return refuse("no data record comes before the end-of-file record on line " + std::to_string(endLine));
    // Only the window's records are sent: data all outside it would load an empty program.
    if (!program)
        return refuse("no data record lies in the program window 0800 to 5FFF");
    return image;
}

// Skipped lines are empty and add nothing; the kept ones still have their leading ":".
std::string FirmwareCharacters(const FirmwareImage& image)
{
    std::string all;
    for (const auto& record : image.lines)
        all += record;
    return all;
}

std::optional<std::string> ReadFirmwareFile(const Path& sPath, Error& err)
{
    return ReadWholeFile(sPath, err);
}

std::string FirmwareRefusalText(const FirmwareImage& image)
{
    const std::string head = "The firmware image was not sent: ";
    if (image.badLine == 0)
        return head + image.fault + ".";
    return head + "line " + std::to_string(image.badLine) + " is not a sound Intel HEX record." + CRLF + image.fault + ".";
}
