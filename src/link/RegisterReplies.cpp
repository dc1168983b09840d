/*
 * Parses the register's version, status and delivery replies into records while logging what they
 * hold, and supplies checksum and date helpers. ParseDravinVersion has to run first: it stores the
 * version in the LinkContext, where the status parser finds the data block version that sets its
 * expected length and the delivery parsers find the register serial. Both delivery parsers check
 * their own length and then share ParseDeliveryCommon. Most layouts count positions from 1 through
 * Mid, with the echo at 1; the status reply is read from index 0, where its status byte stands.
 */
#include "link/RegisterReplies.h"

#include <cstdio>

#include "core/Bcd.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "link/LinkHost.h"
#include "link/VersionNumbers.h"

namespace {

void Out(const Services& s, const std::string& text) { s.output.Output(text, 0); }

// Positions counted from 1, as the reply layouts give them; shorter past the end.
std::string Mid(const std::string& s, std::size_t pos, std::size_t len)
{
    // substr throws when the start lies past the end, so such a position gives an empty text
    // instead. In "ABCDE", position 4 with length 3 gives "DE".
    if (pos < 1 || pos > s.size())
        return {};
    return s.substr(pos - 1, len);
}

// Puts the highest bit first, to line up with the "76543210" heading: 5 gives 00000101.
std::string Bits(unsigned char b)
{
    std::string out;
    for (int bit = 7; bit >= 0; --bit)
        out += (b >> bit) & 1 ? '1' : '0';
    return out;
}

bool AllDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Seven digits, a point and the eighth; nullopt unless all eight are digits.
std::optional<double> TenthsAmount(const std::string& eight)
{
    // Checking first keeps blanks and letters away from std::stod, which would throw or stop early
    // on them. "00012345" becomes 1234.5.
    if (eight.size() != 8 || !AllDigits(eight))
        return std::nullopt;
    return std::stod(eight.substr(0, 7) + "." + eight.substr(7, 1));
}

std::string Fixed1(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string Labelled(const std::string& label, const std::string& value)
{
    return PadString(label, 25) + value;
}

// Without a date the label is still logged, with nothing after it.
std::string DateLine(const std::string& label, const std::optional<LocalDateTime>& t)
{
    return Labelled(label, t ? FormatDateTimeAmPm(*t) : std::string());
}

const char* const kNotSetYet = "Not set yet because delivery hasn't printed ...";

// The index is the bit number. ParseDravinStatus and the first delivery status byte share these
// names, and the flags array in ParseDravinStatus must keep the same order.
const char* const kStatusNames[8] = {"Timout Elapsed", "Print Key Pressed", "Preset Pending", "Valves Open",
                                     "Product Flowing", "Delivery Active", "Ticket Pending", "Host Mode Active"};

// The fields both delivery layouts share, positions 2 to 90. The newer layout takes a start date
// only when all ten characters are digits and reports one that forms no date.
void ParseDeliveryCommon(const Services& out, const std::string& s, DeliveryFields& rec, bool newLayout)
{
    // Ten zeros mean that no date is set. In the newer layout a start date with other characters
    // also ends in the not-set line; in the older one it goes to the date branch and fails to
    // convert. StartDateText keeps the raw characters either way.
    rec.StartDateText = Mid(s, 2, 10);
    if (rec.StartDateText != "0000000000" && (!newLayout || AllDigits(rec.StartDateText))) {
        if (auto d = DateFromMMDDYYhhmm(rec.StartDateText))
            rec.StartDate = d;
        else if (newLayout)
            ShowErrorInfo(out, "ParseDravinDeliveryData04", Error{13, "Type mismatch"});
        Out(out, DateLine("Start Date =", rec.StartDate));
    } else {
        Out(out, Labelled("Start Date =", kNotSetYet));
    }

    // The finish date is treated alike in both layouts: text that forms no date is not reported,
    // and the record's date stays as it was.
    rec.FinishDateText = Mid(s, 14, 10);
    if (rec.FinishDateText != "0000000000") {
        if (auto d = DateFromMMDDYYhhmm(rec.FinishDateText))
            rec.FinishDate = d;
        Out(out, DateLine("Finish Date =", rec.FinishDate));
    } else {
        Out(out, Labelled("Finish Date =", kNotSetYet));
    }

    // Two characters are passed over between fields: the product code ends at 27 and the truck
    // number starts at 30. The same gap runs from the start date through to the flag at 90.
    rec.ProductCode = Mid(s, 26, 2);
    rec.TruckNumber = Mid(s, 30, 4);
    rec.DriverNumber = Mid(s, 36, 4);
    rec.SaleNumber = Mid(s, 42, 6);
    Out(out, Labelled("Product Code =", rec.ProductCode));
    Out(out, Labelled("Truck Number =", rec.TruckNumber));
    Out(out, Labelled("Driver Number =", rec.DriverNumber));
    Out(out, Labelled("Sale Number =", rec.SaleNumber));

    // Pointers to members let one loop fill four pairs of text and number. A further amount needs
    // a row here and two fields in DeliveryFields.
    struct Amount {
        std::size_t pos;
        std::string DeliveryFields::*text;
        double DeliveryFields::*value;
        const char* label;
    };
    const Amount amounts[] = {{50, &DeliveryFields::NetVolumeText, &DeliveryFields::NetVolume, "Net Volume ="},
                              {60, &DeliveryFields::GrossVolumeText, &DeliveryFields::GrossVolume, "Gross Volume ="},
                              {70, &DeliveryFields::NetTotalizerText, &DeliveryFields::NetTotalizer, "Net Totalizer ="},
                              {80, &DeliveryFields::GrossTotalizerText, &DeliveryFields::GrossTotalizer, "Gross Totalizer ="}};
    for (const auto& a : amounts) {
        rec.*a.text = Mid(s, a.pos, 8);
        // An amount that is not eight digits keeps its raw text but leaves the number as the
        // record had it, and that number is logged.
        if (auto v = TenthsAmount(rec.*a.text))
            rec.*a.value = *v;
        Out(out, Labelled(a.label, Fixed1(rec.*a.value)));
    }

    rec.CompensatedText = Mid(s, 90, 1);
    rec.Compensated = rec.CompensatedText == "1";
}

} // namespace

// Folds the bytes into one with exclusive or: "AB" is 41 ^ 42 hex = 03. Empty text gives one NUL
// character, so callers can read index 0 of the result without a check.
std::string XorChecksum(const std::string& text)
{
    unsigned char x = 0;
    for (char c : text)
        x ^= static_cast<unsigned char>(c);
    return std::string(1, static_cast<char>(x));
}

// Folds A5 hex into the plain checksum: "AB" gives 03 ^ A5 = A6 hex.
std::string XorChecksumA5(const std::string& text)
{
    return std::string(1, static_cast<char>(static_cast<unsigned char>(XorChecksum(text)[0]) ^ 0xA5));
}

std::string FormatDateTimeAmPm(const LocalDateTime& t)
{
    // Hours 0 and 12 both show as 12: hour 0 is 12 AM, 12 is 12 PM and 13 is 01 PM.
    int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d %s", t.month, t.day, t.year, h12, t.minute,
                  t.hour < 12 ? "AM" : "PM");
    return buf;
}

// Takes exactly ten digits and gives nullopt for a date or time that cannot exist. "0315241405" is
// March 15, 2024, 14:05.
std::optional<LocalDateTime> DateFromMMDDYYhhmm(const std::string& digits)
{
    if (digits.size() != 10 || !AllDigits(digits))
        return std::nullopt;
    auto two = [&](int at) { return (digits[at] - '0') * 10 + (digits[at + 1] - '0'); };
    LocalDateTime t;
    t.month = two(0);
    t.day = two(2);
    int yy = two(4);
    // Two-digit years as the register's clock writes them: 00-29 this century, 30-99 the last.
    t.year = yy < 30 ? 2000 + yy : 1900 + yy;
    t.hour = two(6);
    t.minute = two(8);
    t.second = 0;
    // February has 29 days here, so February 29 passes the table and is settled by the leap-year
    // test below: 2024 is accepted, 2023 refused.
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first because it indexes kDays; for month 0 or 13 the condition is
    // already true before the table is read.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1] || t.hour > 23 || t.minute > 59)
        return std::nullopt;
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap)
        return std::nullopt;
    return t;
}

// Stores the version for the later parsers and shows it in the caption and the log. The fields end
// at position 16, and one more character is required after them.
bool ParseDravinVersion(LinkContext& ctx, const std::string& sReply, LinkHost& host)
{
    if (sReply.size() >= 17) {
        ctx.registerVersion.SoftwareVersion = Mid(sReply, 2, 6);
        ctx.registerVersion.DataBlockVersion = Mid(sReply, 8, 2);
        ctx.registerVersion.RegisterNumber = Mid(sReply, 10, 1);
        ctx.registerVersion.RegisterSerial = Mid(sReply, 11, 6);
        ctx.registerVersion.Valid = true;
        const std::string caption = "Dravin version: " + ctx.registerVersion.SoftwareVersion +
                                    "  Datablock version: " + ctx.registerVersion.DataBlockVersion;
        host.SetVersionCaption(caption);
        Out(ctx, caption);
        Out(ctx, "Dravin Version Data =========");
        Out(ctx, "Software Version   :" + ctx.registerVersion.SoftwareVersion);
        Out(ctx, "Data Block Version :" + ctx.registerVersion.DataBlockVersion);
        Out(ctx, "Register Number    :" + ctx.registerVersion.RegisterNumber);
        Out(ctx, "Register Serial #  :" + ctx.registerVersion.RegisterSerial);
        return true;
    }
    // Eight characters with '8' in fourth place, outside 3400 mode, point to the wrong mode
    // setting. The flag records that the operator was told; the reply still counts as a failure.
    if (sReply.size() == 8 && sReply[3] == '8' && !ctx.b3400Mode) {
        ctx.bWrongModeReported = true;
        ctx.prompts.MsgBox("Version " + sReply + " is only valid in 3400 Dravin Mode - " + CRLF +
                                "you are currently in Stand-Alone Dravin mode." + CRLF + CRLF +
                                "Select 'Tools', then 'Options', then 'Ostrel 3400 Dravin Type'.",
                            MsgButtons::OkOnly, MsgIcon::Exclamation, ctx.app.title);
    }
    // Valid is cleared, but the version texts keep what the last full reply put there.
    ctx.registerVersion.Valid = false;
    return false;
}

// Reads a status byte, four volume bytes and, when a sixth byte is there, a checksum over those
// five. When it returns false, rec has not been touched.
bool ParseDravinStatus(const LinkContext& ctx, const std::string& sReply, RegisterStatusRecord& rec)
{
    if (sReply.empty())
        return false;
    const long d = DataBlockVersionNumber(ctx.registerVersion);
    const std::string& dbv = ctx.registerVersion.DataBlockVersion;
    if (d <= 5) {
        // Data block 5 has six bytes, earlier ones five. A longer reply is logged as an error and
        // still parsed; a shorter one ends here with a message.
        const std::size_t expected = d == 5 ? 6 : 5;
        const std::string lengthText = "Recieved " + std::to_string(sReply.size()) + ", expected " +
                                       std::to_string(expected) + " for data block " + dbv;
        if (sReply.size() > expected) {
            Log_Error(ctx, lengthText);
        } else if (sReply.size() < expected) {
            ctx.prompts.MsgBox(lengthText, MsgButtons::OkOnly, MsgIcon::Exclamation, ctx.app.title);
            return false;
        }
    } else {
        // Above data block 5 no length is enforced, so the size tests further down are what keep
        // the reads inside the reply.
        Log_Error(ctx, "UPDATE THIS CODE FOR THE DATA BLOCK VERSION: " + dbv);
    }

    if (sReply.size() >= 6) {
        rec.Checksum = sReply.substr(5, 1);
        const int computed = static_cast<unsigned char>(XorChecksum(sReply.substr(0, 5))[0]);
        const int received = static_cast<unsigned char>(rec.Checksum[0]);
        // A mismatch is logged and parsing goes on, so a return of true does not mean that the
        // checksum matched.
        if (computed != received) {
            Log_Error(ctx, "Checksum error: Checksum Of Data=" + std::to_string(computed) +
                      ", Checkum Byte=" + std::to_string(received));
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "%03d", computed);
            Out(ctx, std::string(" Checksum of ") + code + " is valid");
        }
    }

    const unsigned char b = static_cast<unsigned char>(sReply[0]);
    rec.StatusDigit = std::to_string(b).substr(0, 1);
    // The 22 blanks match the length of "Dravin Status Bytes:  ", which puts each digit over its
    // bit.
    Out(ctx, std::string(22, ' ') + "76543210");
    Out(ctx, "Dravin Status Bytes:  " + Bits(b));
    // Bit n goes to flags[n]: 28 hex has bits 3 and 5 and so sets ValvesOpen and DeliveryActive.
    bool* flags[8] = {&rec.TimeoutElapsed, &rec.PrintKeyPressed, &rec.PresetPending, &rec.ValvesOpen,
                      &rec.ProductFlowing, &rec.DeliveryActive, &rec.TicketPending, &rec.HostModeActive};
    for (int bit = 0; bit < 8; ++bit) {
        *flags[bit] = (b >> bit) & 1;
        if (*flags[bit])
            Out(ctx, "Dravin Status " + std::to_string(bit) + ": " + kStatusNames[bit]);
    }

    // The order decides when both bits are set: an active delivery wins and the state is 200. A
    // pending ticket alone gives 300, neither gives 100.
    if (rec.DeliveryActive) {
        rec.State = 200;
        rec.StateText = "Delivery Active, Waiting for Timeout, or PrintKey, or <End>";
    } else if (rec.TicketPending) {
        rec.State = 300;
        rec.StateText = "Post-Delivery, Ready for Before-Bytes, After-Bytes, and to Print";
    } else {
        rec.State = 100;
        rec.StateText = "Pre-Delivery, Ready for Start/Stop";
    }
    rec.StateText = PadString(rec.StateText, 64);
    Out(ctx, "Dravin State: " + std::to_string(rec.State) + " = " + rec.StateText);

    if (sReply.size() >= 5) {
        rec.VolumeBytes = sReply.substr(1, 4);
        const std::string volume = CurrentVolumeFromHexBytesToDecimalString(ctx, rec.VolumeBytes);
        rec.Volume = std::stod(volume);
        Out(ctx, "Dravin Status Volume: " + volume);
    }
    return true;
}

// Takes the newer layout at exactly 98 characters. Beyond the shared fields it decodes status
// bytes at positions 93 and 94; the third byte is kept in StatusBytes but not decoded.
bool ParseDravinDeliveryData04(const LinkContext& ctx, const std::string& sReply, DeliveryDataRecord& rec)
{
    if (sReply.size() != 98) {
        Out(ctx, "ParseDravinDeliveryData04 Error: Len(sLocal) = " + std::to_string(sReply.size()));
        return false;
    }
    Out(ctx, "Dravin Delivery Data:");
    rec.RawReply = sReply.substr(0, 72);

    ParseDeliveryCommon(ctx, sReply, rec, true);

    rec.StatusBytes = Mid(sReply, 93, 3);
    const unsigned char b1 = static_cast<unsigned char>(rec.StatusBytes[0]);
    const std::string header = std::string(25, ' ') + "76543210";
    Out(ctx, header);
    Out(ctx, "Delivery Status Byte 1:  " + Bits(b1));
    for (int bit = 0; bit < 8; ++bit) {
        rec.Status1Bits[bit] = (b1 >> bit) & 1;
        if (rec.Status1Bits[bit])
            Out(ctx, "Delivery Status 1-" + std::to_string(bit) + ": " + kStatusNames[bit]);
    }
    const unsigned char b2 = static_cast<unsigned char>(rec.StatusBytes[1]);
    Out(ctx, header);
    Out(ctx, "Delivery Status Byte 2:  " + Bits(b2));
    // Bits 0 and 1 are the ones picked out of the second byte; the others appear in the bit line
    // alone.
    rec.Status2Bits[0] = b2 & 1;
    rec.Status2Bits[1] = (b2 >> 1) & 1;
    if (rec.Status2Bits[0])
        Out(ctx, "Delivery Status 2-0: Power Failure During Delivery");
    if (rec.Status2Bits[1])
        Out(ctx, "Delivery Status 2-1: (> Key) Host Mode Cancelled During Delivery");

    // The serial is not read from this reply; it is the one ParseDravinVersion stored.
    rec.RegisterSerial = ctx.registerVersion.RegisterSerial;
    return true;
}

// Takes the older layout at exactly 93 characters and decodes no status bytes. Another length
// returns false without a log line and leaves rec untouched.
bool ParseDravinDeliveryData(const LinkContext& ctx, const std::string& sReply, OldDeliveryDataRecord& rec)
{
    if (sReply.size() != 93)
        return false;
    Out(ctx, "Dravin Delivery Data:");
    rec.RawReply = sReply.substr(0, 69);

    ParseDeliveryCommon(ctx, sReply, rec, false);
    rec.RegisterSerial = ctx.registerVersion.RegisterSerial;
    return true;
}

// Logs the fields of a Q reply and stores nothing. A reply of one character or none has no data
// after the echo and is passed over.
void LogQCommandResponse(const Services& out, const std::string& sReply)
{
    if (sReply.size() <= 1)
        return;
    const std::string s = sReply.substr(1);
    Out(out, std::to_string(s.size()) + " bytes in Q command response:");
    Out(out, "D command 41 bytes: " + s.substr(0, 41));
    // Both ends are inclusive and count from the first byte after the echo, so 42 to 49 is 8
    // characters. In a short reply Mid cuts or empties the later fields, and their labels are
    // still logged.
    struct Field {
        std::size_t from, to;
        const char* label;
    };
    static const Field fields[] = {
        {42, 49, "Gross volume      : "},  {50, 57, "Net volume        : "},  {58, 65, "Extended Cost     : "},
        {66, 73, "Tax 1             : "},  {74, 81, "Tax 2             : "},  {82, 89, "Product Cost      : "},
        {90, 97, "Discount          : "},  {98, 105, "Gross Totalizer   : "}, {106, 113, "Net Totalizer     : "},
        {114, 117, "Truck #           : "}, {118, 121, "Driver #          : "}, {122, 127, "Sale #            : "},
        {128, 133, "Register Serial # : "}, {134, 134, "Compensator Status: "}, {135, 144, "Start Time        : "},
        {145, 154, "End Time          : "}, {155, 155, "Print Status      : "}, {156, 161, "Software Version  : "},
    };
    for (const auto& f : fields)
        Out(out, f.label + Mid(s, f.from, f.to - f.from + 1));
}
