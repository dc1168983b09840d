// Every decoder of a register reply. The first byte picks the decoder (and, with its top bit,
// whether the rest is the reply as it stands or bytes laid over a reply of the decoder's own
// length, so the long fixed replies are reached too). Properties: no decoder crashes or reads
// past the reply; a refused reply changes nothing; what a decoder accepts has the widths its
// users rely on; a calibration block decodes to lists that encode back to the same bytes.
#include <cstdio>

#include "FakeLinkHost.h"
#include "core/Bcd.h"
#include "core/VarnelData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "link/AllDataReply.h"
#include "link/CalibrationBlock.h"
#include "link/HoseLabels.h"
#include "link/LinkContext.h"
#include "link/RegisterQueries.h"
#include "link/RegisterReplies.h"
#include "link/ReplyEnd.h"

namespace {

// An absent time becomes "-", which no present time can produce, so setting or clearing a date
// shows up when two Fields texts are compared.
std::string Of(const std::optional<LocalDateTime>& t)
{
    if (!t)
        return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%d", t->year, t->month, t->day, t->hour, t->minute, t->second);
    return buf;
}

// Every field of a record as one text, to tell whether a parser touched it.
std::string Fields(const DeliveryFields& r)
{
    std::string s = r.RawReply + "|" + r.StartDateText + "|" + r.FinishDateText + "|" + r.ProductCode + "|" +
                    r.TruckNumber + "|" + r.DriverNumber + "|" + r.SaleNumber + "|" + r.NetVolumeText + "|" +
                    r.GrossVolumeText + "|" + r.NetTotalizerText + "|" + r.GrossTotalizerText + "|" +
                    r.CompensatedText + "|" + r.RegisterSerial + "|" + Of(r.StartDate) + "|" + Of(r.FinishDate);
    for (double v : {r.NetVolume, r.GrossVolume, r.NetTotalizer, r.GrossTotalizer})
        s += "|" + std::to_string(v);
    return s + (r.Compensated ? "|1" : "|0");
}

std::string Fields(const DeliveryDataRecord& r)
{
    // The cast selects the DeliveryFields overload; without it this function would call itself
    // without end.
    std::string s = Fields(static_cast<const DeliveryFields&>(r)) + "|" + r.StatusBytes;
    for (bool b : r.Status1Bits)
        s += b ? '1' : '0';
    for (bool b : r.Status2Bits)
        s += b ? '1' : '0';
    return s;
}

std::string Fields(const RegisterStatusRecord& r)
{
    std::string s = r.StatusDigit + "|" + r.StateText + "|" + r.VolumeBytes + "|" + r.Checksum + "|" +
                    std::to_string(r.State) + "|" + std::to_string(r.Volume) + "|";
    for (bool b : {r.TimeoutElapsed, r.PrintKeyPressed, r.PresetPending, r.ValvesOpen, r.ProductFlowing,
                   r.DeliveryActive, r.TicketPending, r.HostModeActive})
        s += b ? '1' : '0';
    return s;
}

// Valid is not part of the text, so the version case checks that flag separately.
std::string Fields(const RegisterVersionInfo& v)
{
    return v.SoftwareVersion + "|" + v.DataBlockVersion + "|" + v.RegisterNumber + "|" + v.RegisterSerial;
}

// A record with something in every field, so that any write shows.
template <class Record>
Record Filled()
{
    Record r;
    r.RawReply = r.StartDateText = r.ProductCode = r.RegisterSerial = "before";
    r.NetVolume = 12.5;
    return r;
}

// Both half-bytes must be decimal digits: 0x19 passes, 0x1A does not. The unsigned parameter
// matters, because a plain char of 0x99 may be negative and its right shift would then give a
// negative number that passes the first test.
bool IsBcd(unsigned char b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; }

// Decoded calibration lists encode back to the block's own bytes wherever those bytes are
// values the encoders can produce.
void CheckCalibrationRoundTrip(const std::string& reply, const CalibrationLists& lists)
{
    FUZZ_CHECK(lists.factors.size() == 99 && lists.dwells.size() == 99 && lists.tables.size() == 99);
    VarnelData d;
    for (int p = 0; p < 99; ++p) {
        // Each entry starts with a four-character product prefix. A factor such as 01.0000 adds
        // seven characters, giving 11 with the point at index 6; a dwell such as 000.0 adds five,
        // giving 9 with the point at index 7. A table entry has one character after the prefix.
        FUZZ_CHECK(lists.factors[p].size() == 11 && lists.factors[p][6] == '.');
        FUZZ_CHECK(lists.dwells[p].size() == 9 && lists.dwells[p][7] == '.');
        FUZZ_CHECK(lists.tables[p].size() == 5);
        d.lstCalibrationFactors.add(lists.factors[p]);
        d.lstDwellFactors.add(lists.dwells[p]);
        d.lstCompensationTables.add(lists.tables[p]);
    }
    // Drops the echo letter in front and the end mark behind, leaving 600 of the 602 bytes. The
    // caller passes only replies that decoded, which it has already checked to be exactly 602
    // long.
    const std::string block = reply.substr(1, 600);
    RecordingOutput out;
    const std::string rebuilt = BuildCalibrationBlock(d, false, out);
    FUZZ_CHECK(rebuilt.size() == 600);
    for (int p = 0; p < 99; ++p) {
        // The block holds three areas indexed by product: three bytes each from 0, two each from
        // 300 and one each from 500. For p = 98 these are bytes 294 to 296, 496 to 497 and 598.
        // The bytes between the areas belong to no product and are not compared.
        const std::string cal = block.substr(3 * p, 3);
        // In range: 00.0000 to 01.9999, so an integer byte of 0x00 or 0x01.
        const bool calOk = IsBcd(cal[0]) && IsBcd(cal[1]) && IsBcd(cal[2]) && static_cast<unsigned char>(cal[0]) <= 0x01;
        // Bytes 01 23 45 must come back unchanged. 02 00 00 is out of range and 01 2A 00 is not
        // BCD, so neither is compared, though both still have to decode and encode without a
        // crash.
        if (calOk)
            FUZZ_CHECK(rebuilt.substr(3 * p, 3) == cal);
        const std::string dwell = block.substr(300 + 2 * p, 2);
        if (IsBcd(dwell[0]) && IsBcd(dwell[1]))
            FUZZ_CHECK(rebuilt.substr(300 + 2 * p, 2) == dwell);
        // Read as unsigned so that a byte such as 0xFF is 255 and is left out, instead of passing
        // the comparison as a negative number.
        const unsigned char table = static_cast<unsigned char>(block[500 + p]);
        if (table <= 9)
            FUZZ_CHECK(static_cast<unsigned char>(rebuilt[500 + p]) == table);
    }
}

} // namespace

// After the first byte, the next 14 bytes fill the register's version strings and two more give
// the version number; the chosen case draws from what remains. An input that ends early leaves
// those strings short or empty and the number 0, so decoders also meet a register whose version is
// not known.
int FuzzReplies(const std::uint8_t* data, std::size_t size)
{
    FakePlatform& fakes = FuzzEnvironment();
    LinkContext ctx(fakes.services);
    FuzzInput in(data, size);
    const std::uint8_t pick = in.Byte();
    ctx.registerVersion.SoftwareVersion = in.Bytes(6);
    ctx.registerVersion.DataBlockVersion = in.Bytes(2);
    ctx.registerVersion.RegisterSerial = in.Bytes(6);
    const long version = in.Word() % 400;
    // The top bit also counts in pick % 21, yet either half of the byte range reaches all 21
    // cases. For example, 0x02 runs case 2 on a patched reply and 0x80, which is 128, runs the
    // same case on the raw bytes.
    const bool raw = pick & 0x80;

    // Over a reply of the given length (echo letter first, end mark last) from an offset.
    auto reply = [&](std::size_t length, char echo) {
        // Both ways of building a reply end with Rest(), which uses up the input, so a case that
        // needs other values has to draw them before calling this.
        if (raw || length == 0)
            return in.Rest();
        std::string r(length, '\0');
        r.front() = echo;
        r.back() = '|';
        const std::size_t at = in.Word() % length;
        const std::string patch = in.Rest();
        // Stops at the end of the reply instead of wrapping or growing it, so the length stays
        // what the decoder expects. With length 17 and offset 15, a five-byte patch changes only
        // bytes 15 and 16. The echo letter and the end mark can be overwritten too.
        for (std::size_t i = 0; i < patch.size() && at + i < length; ++i)
            r[at + i] = patch[i];
        return r;
    };

    switch (pick % 21) {
    case 0: {
        FakeLinkHost host;
        // Taken before parsing, because the parser writes into this same context. The fields
        // already hold fuzzed text, so even a partial write by a refused reply is likely to show.
        const std::string before = Fields(ctx.registerVersion);
        const std::string r = reply(17, 'V');
        if (!ParseDravinVersion(ctx, r, host)) {
            FUZZ_CHECK(Fields(ctx.registerVersion) == before && !ctx.registerVersion.Valid);
            FUZZ_CHECK(host.versionCaption.empty());
        } else {
            FUZZ_CHECK(ctx.registerVersion.SoftwareVersion.size() == 6 && ctx.registerVersion.RegisterSerial.size() == 6);
        }
        break;
    }
    case 1: {
        RegisterStatusRecord rec;
        // Marker texts make it visible if a refused reply clears these fields, which would go
        // unnoticed had they started empty.
        rec.StatusDigit = rec.StateText = "before";
        const std::string before = Fields(rec);
        if (!ParseDravinStatus(ctx, reply(6, '\0'), rec))
            FUZZ_CHECK(Fields(rec) == before);
        else
            FUZZ_CHECK((rec.State == 100 || rec.State == 200 || rec.State == 300) && rec.StateText.size() == 64);
        break;
    }
    case 2: {
        // The record starts with marker values and is captured before the parse, so a parser that
        // stores some fields and then refuses the reply fails the comparison.
        auto rec = Filled<DeliveryDataRecord>();
        const std::string before = Fields(rec);
        const std::string r = reply(98, '\0');
        if (!ParseDravinDeliveryData04(ctx, r, rec))
            FUZZ_CHECK(Fields(rec) == before);
        else
            FUZZ_CHECK(rec.RawReply.size() == 72 && rec.StatusBytes.size() == 3);
        break;
    }
    case 3: {
        auto rec = Filled<OldDeliveryDataRecord>();
        const std::string before = Fields(rec);
        if (!ParseDravinDeliveryData(ctx, reply(93, '\0'), rec))
            FUZZ_CHECK(Fields(rec) == before);
        else
            FUZZ_CHECK(rec.RawReply.size() == 69);
        break;
    }
    case 4:
        // Nothing is returned to compare; the case passes if logging the reply finishes without a
        // crash.
        LogQCommandResponse(fakes.services, reply(162, 'Q'));
        break;
    case 5: {
        // The reply's length depends on the version number. Adding one puts the end mark at index
        // AllDataEnd(version), straight after the data.
        const std::string r = reply(AllDataEnd(version) + 1, 'Z');
        const long dataBlock = static_cast<long>(in.Byte() % 8);
        const auto decoded = DecodeAllDataReply(r, version, dataBlock);
        // Decoding must succeed for exactly the replies AllDataReplyWhole accepts, so the two
        // cannot drift apart.
        FUZZ_CHECK(decoded.has_value() == AllDataReplyWhole(r, version));
        if (decoded) {
            for (const auto& m : decoded->money)
                FUZZ_CHECK(m.size() == 32 && ValidifyPriceValues(m) == m);
            for (const auto& l : decoded->productLabels)
                FUZZ_CHECK(l.size() == 25 && l.find('\0') == std::string::npos);
            for (const auto& l : decoded->extraLines)
                FUZZ_CHECK(l.size() == 25);
            for (const auto& l : decoded->feeLabels)
                FUZZ_CHECK(l.size() == 15);
            for (std::size_t p = 0; p < 99; ++p) {
                const int s = decoded->extraLineStart[p], c = decoded->extraLineCount[p];
                // Start and count are either both zero, meaning no extra lines, or both set. 5
                // with 2 passes; 0 with 3 fails.
                FUZZ_CHECK(s >= 0 && s <= 100 && c >= 0 && c <= 100 && (s == 0) == (c == 0));
            }
        }
        break;
    }
    case 6: {
        const std::string money = ValidifyPriceValues(in.Rest());
        FUZZ_CHECK(ValidifyPriceValues(money) == money);
        break;
    }
    case 7: {
        const std::string r = reply(602, 'G');
        const auto lists = DecodeCalibrationBlock(r);
        // Length alone decides acceptance here: a raw reply of 601 or 603 bytes must be refused,
        // and one of 602 must decode whatever its bytes are.
        FUZZ_CHECK(lists.has_value() == (r.size() == 602));
        if (lists)
            CheckCalibrationRoundTrip(r, *lists);
        break;
    }
    case 8: {
        const std::string r = reply(42, '%');
        const auto values = DecodeMultiPointCalibration(r);
        FUZZ_CHECK(values.has_value() == (r.size() == 42));
        if (values)
            for (int k = 0; k < 40; ++k)
                FUZZ_CHECK((*values)[k] == static_cast<unsigned char>(r[k + 1]));
        break;
    }
    case 9: {
        const std::string r = reply(2477, 'p');
        const auto labels = Decode3400ProductLabels(r);
        // 2477 is 99 labels of 25 bytes plus the echo letter and the end mark. Each decoded label
        // is 29 long, its 25 characters behind the four-character product prefix.
        FUZZ_CHECK(labels.has_value() == (r.size() == 2477));
        if (labels)
            for (const auto& l : *labels)
                FUZZ_CHECK(l.size() == 29 && l.find('\0') == std::string::npos);
        break;
    }
    case 10: {
        const std::string r = reply(17, 'V');
        const auto v = DecodeVersion(r);
        // Seven bytes are enough, the echo letter and six version characters, so a reply cut off
        // after them still yields a version. The patched reply is always 17 long; only raw input
        // tests the shorter ones.
        FUZZ_CHECK(v.has_value() == (r.size() >= 7) && (!v || v->size() == 6));
        break;
    }
    case 11:
        DateTimeLines(reply(12, 'v'));
        break;
    case 12:
        PreviousProductLines(reply(40, 'x'), in.Text());
        break;
    case 13:
        TicketLinesLines("Fuzz", reply(52, 'y'));
        break;
    case 14:
        // Six bytes for each of 99 products plus the echo letter and the end mark, 596 in all; the
        // next case has two bytes per product, 200 in all.
        QOBLines("Fuzz", reply(6 * 99 + 2, 'g'));
        break;
    case 15:
        ProductStatusLines("Fuzz", reply(2 * 99 + 2, 'k'));
        break;
    case 16:
        PrinterStatusLines("Fuzz", reply(8, 'a'));
        PrinterTypeLines("Fuzz", reply(4, 'u'));
        break;
    case 17:
        HostFixLines("Fuzz", reply(16, 'n'));
        HeaderFooterLines("Fuzz", reply(352, 'z'));
        break;
    case 18: {
        const std::string command = in.Text();
        const std::string r = in.Rest();
        const std::size_t fixed = FixedReplyLength(command, ctx.registerVersion);
        // A fixed length of 0 means the command has none, and the reply is complete once it
        // contains an end mark. Otherwise only the size counts: with a fixed length of 42, 41
        // bytes are incomplete even if one of them is the mark's character.
        FUZZ_CHECK(ReplyComplete(command, r, ctx.registerVersion) == (fixed ? r.size() >= fixed : r.find('|') != std::string::npos));
        break;
    }
    case 19: {
        const std::string block = HoseLabelsBlock(in.Text(), in.Text());
        // The block must be 12 bytes whatever the length of the two texts, which can be empty or
        // up to 255 characters.
        FUZZ_CHECK(block.size() == 12);
        CheckLabelCommandReply(in.Text());
        CheckLabelsReply(block, in.Rest());
        break;
    }
    case 20: {
        // Can return fewer than ten characters, and they need not be digits; such text may be
        // refused, and the ranges are checked only for a time that was accepted.
        const std::string digits = in.Bytes(10);
        const auto t = DateFromMMDDYYhhmm(digits);
        if (t) {
            FUZZ_CHECK(t->month >= 1 && t->month <= 12 && t->day >= 1 && t->day <= 31 && t->hour <= 23 &&
                       t->minute <= 59);
            FUZZ_CHECK(FormatDateTimeAmPm(*t).size() == 19);
        }
        break;
    }
    }
    fakes.output.lines.clear();
    return 0;
}
