/*
 * Asks the register for its settings and records, and turns the replies into lists, records or
 * traffic-log lines. A query method puts a command letter into its CommandCall and gives it to
 * RunCommand with a callback, which passes a complete reply to a decoder or parser. Queries that
 * merely log go through LogQuery; those returning a QueryResult fill its record inside the
 * callback, and the product labels go straight into the shared list. In the decoders here index 0
 * is the echoed command, so data starts at index 1. They keep no state, so they can be called in
 * any order.
 */
#include "link/RegisterQueries.h"

#include <algorithm>
#include <cstdio>

#include "core/Bcd.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "link/CommandFrame.h"
#include "link/CommandHost.h"
#include "link/DravinLink.h"
#include "link/RegisterCommands.h"
#include "link/RegisterReplies.h"
#include "link/VersionNumbers.h"

namespace {

// A reply reaches position `last` when that position and the end mark after it are there.
bool Reaches(const std::string& sReply, std::size_t last) { return sReply.size() > last; }

// Passes the lines on in order. An empty list writes nothing, as when QOBLines finds no quantity.
void Log(OutputSink& out, const std::vector<std::string>& lines)
{
    for (const auto& l : lines)
        out.Output(l, 0);
}

// One row of a code table: CodeLines compares code with the reply character and returns text word
// for word.
struct CodeText {
    char code;
    const char* text;
};

// A heading and the text of the code at position 2, or the fallback "<prefix><c><suffix>".
std::vector<std::string> CodeLines(const std::string& sName, const std::string& sReply, const char* heading,
                                   std::initializer_list<CodeText> table, const char* prefix, const char* suffix)
{
    // Echo, code and end mark are the least that will do. A shorter reply is reported by its
    // length before index 1 is read.
    if (!Reaches(sReply, 2))
        return {InvalidLengthLine(sName, sReply.size())};
    const char c = sReply[1];
    for (const auto& t : table)
        if (t.code == c)
            return {heading, t.text};
    // An unlisted code is shown as it came: printer status '7' gives "  Status = 7, contact
    // OSTREL".
    return {heading, prefix + std::string(1, c) + suffix};
}

// A number as the register's own listings write it: no trailing zeros ("12.3", "100").
std::string PlainNumber(double value)
{
    char buf[32];
    // Fifteen significant digits hide the binary rounding of a division by ten, so 123 / 10 prints
    // as 12.3. The g format also drops trailing zeros, so 1000 / 10 prints as 100.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

} // namespace

std::string InvalidLengthLine(const std::string& sName, std::size_t length)
{
    return sName + ": Invalid response length: " + std::to_string(length);
}

std::optional<CalibrationLists> DecodeCalibrationBlock(const std::string& sReply)
{
    if (sReply.size() != 602)
        return std::nullopt;
    // With the echo cut off, index 0 of data is the first byte of entry 1's factor; the offsets in
    // the loop count from there.
    const std::string data = sReply.substr(1, 600);
    CalibrationLists out;
    // The block is three runs with room for 100 entries: 300 bytes of factors at 0, 200 of dwells
    // at 300 and 100 of tables at 500. The last slot of each run is passed over, so entry 99 has
    // its factor at 294 to 296, its dwell at 496 and 497 and its table at 598.
    for (int p = 1; p <= 99; ++p) {
        out.factors.push_back(EntryPrefix(p) + CalFactorFromBCD(data.substr(3 * p - 3, 3)));
        out.dwells.push_back(EntryPrefix(p) + DwellFromBCD(data.substr(298 + 2 * p, 2)));
        out.tables.push_back(EntryPrefix(p) + CompTableFromByte(static_cast<unsigned char>(data[499 + p])));
    }
    return out;
}

std::optional<std::array<int, 40>> DecodeMultiPointCalibration(const std::string& sReply)
{
    if (sReply.size() != 42)
        return std::nullopt;
    std::array<int, 40> out{};
    // The cast gives 0 to 255; where char is signed, a byte of 200 would otherwise be stored as
    // -56. Index k skips the echo, and k = 40 stops just before the end mark at index 41.
    for (int k = 1; k <= 40; ++k)
        out[k - 1] = static_cast<unsigned char>(sReply[k]);
    return out;
}

std::optional<std::vector<std::string>> Decode3400ProductLabels(const std::string& sReply)
{
    // 99 labels of 25 characters make 2475; the echo and the end mark bring the reply to 2477.
    if (sReply.size() != 2477)
        return std::nullopt;
    std::vector<std::string> out;
    // Label 1 starts at index 1 and label 99 at 2451, ending at 2475 just before the end mark. NUL
    // characters in a label become blanks in its entry.
    for (int p = 1; p <= 99; ++p)
        out.push_back(EntryPrefix(p) + ReplaceChar(sReply.substr(25 * (p - 1) + 1, 25), '\0', " "));
    return out;
}

std::optional<std::string> DecodeVersion(const std::string& sReply)
{
    // The echo and the six version characters make seven. No end mark is asked for here, unlike in
    // the decoders that use Reaches.
    if (sReply.size() < 7)
        return std::nullopt;
    return sReply.substr(1, 6);
}

std::vector<std::string> DateTimeLines(const std::string& sReply)
{
    if (sReply.size() != 12)
        return {"Error: Received " + std::to_string(sReply.size()) + " bytes, expecting 12 bytes"};
    // The register sends the year first, while DateFromMMDDYYhhmm wants the month first: data
    // "2403150930" is handed over as "0315240930" and logged as 03/15/2024 09:30 AM.
    const std::string yy = sReply.substr(1, 2), mm = sReply.substr(3, 2), dd = sReply.substr(5, 2),
                      hh = sReply.substr(7, 2), nn = sReply.substr(9, 2);
    // Digits that form no date are shown as they came.
    const auto t = DateFromMMDDYYhhmm(mm + dd + yy + hh + nn);
    // With month 13 in the same data the fallback applies and the line ends in "13/15/24  09:30",
    // with the two-digit year and the 24-hour time unchanged.
    return {"Dravin Date/Time: " + (t ? FormatDateTimeAmPm(*t) : mm + "/" + dd + "/" + yy + "  " + hh + ":" + nn)};
}

// Gives the raw reply first, split at line feeds, then the version if it is known, then the
// product and preset. A reply that fits neither layout below still leaves its raw lines in the
// log.
std::vector<std::string> PreviousProductLines(const std::string& sReply, const std::string& sVersion)
{
    std::vector<std::string> out;
    std::string rest = sReply;
    // The loop relies on GetToken taking each returned piece out of rest; otherwise it would not
    // end.
    while (!rest.empty())
        out.push_back(GetToken(rest, '\n') + "\r");
    if (!sVersion.empty())
        out.push_back("VERSION =  " + sVersion);
    // Echo, two product digits, five preset digits and the end mark make 9. The preset comes in
    // tenths without a point: "m0512345" gives product 05 and preset 1234.5.
    if (sReply.size() == 9 && sReply.find('m') != std::string::npos) {
        out.push_back("PRODUCT =  " + sReply.substr(1, 2));
        out.push_back("PRESET  =  " + sReply.substr(3, 4) + "." + sReply.substr(7, 1) + "   [0.0-9999.9]");
    } else if (sReply.size() == 10 && sReply.find('n') != std::string::npos) {
        // This layout has one more preset digit, so the point moves by one: "n05123456" gives
        // product 05 and preset 12345.6.
        out.push_back("PRODUCT =  " + sReply.substr(1, 2));
        out.push_back("PRESET  =  " + sReply.substr(3, 5) + "." + sReply.substr(8, 1) + "   [0.0-99999.9]");
    }
    return out;
}

std::vector<std::string> TicketLinesLines(const std::string& sName, const std::string& sReply)
{
    if (!Reaches(sReply, 2))
        return {InvalidLengthLine(sName, sReply.size())};
    // A BCD byte: its two hexadecimal digits read as a decimal number.
    char hex[3];
    // A byte of 25 hex becomes "25" and so means 25 lines, not 37. The cast matters where char is
    // signed: 95 hex would otherwise widen to FFFFFF95, and the three-character buffer would keep
    // just "FF".
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(sReply[1]));
    return {"The previous ticket printed " + std::to_string(LeadingNumber(hex)) + " lines"};
}

std::vector<std::string> QOBLines(const std::string& sName, const std::string& sReply)
{
    // 99 fields of six characters fill indexes 1 to 594, and the end mark must follow at 595.
    if (!Reaches(sReply, 6 * 99 + 1))
        return {InvalidLengthLine(sName, sReply.size())};
    std::vector<std::string> out;
    for (int p = 1; p <= 99; ++p) {
        // The field counts tenths: "000123" is logged as 12.3. Products at zero are left out, so a
        // reply with zeros throughout gives no lines.
        const double tenths = Val(sReply.substr(6 * (p - 1) + 1, 6));
        if (tenths != 0)
            out.push_back("Product #" + std::to_string(p) + " QOB = " + PlainNumber(tenths / 10));
    }
    return out;
}

std::vector<std::string> ProductStatusLines(const std::string& sName, const std::string& sReply)
{
    // Echo, 99 pairs and the end mark need at least 200 characters.
    if (!Reaches(sReply, 2 * 99 + 1))
        return {InvalidLengthLine(sName, sReply.size())};
    std::vector<std::string> out = {"Valid Products: ", "--------------- "};
    for (int p = 1; p <= 99; ++p) {
        const std::string pair = sReply.substr(2 * p - 1, 2);
        // Leading blanks are allowed, so " 5" passes the test. A single pair that is blank or not
        // numeric rejects the whole reply: the products gathered so far are dropped, and one line
        // with the raw reply is returned instead.
        const std::size_t first = pair.find_first_not_of(' ');
        if (first == std::string::npos || !IsNumericText(pair.substr(first)))
            return {sName + ": Unknown response: " + sReply};
        if (LeadingNumber(pair) >= 1)
            out.push_back("Product # " + PadWithZeros(p, 2));
    }
    // Two lines are the heading alone, meaning that no pair reached 1. This count must follow any
    // change to the heading.
    if (out.size() == 2)
        out.push_back("NO VALID PRODUCTS CONFIGURED");
    return out;
}

std::vector<std::string> PrinterStatusLines(const std::string& sName, const std::string& sReply)
{
    return CodeLines(sName, sReply, "GetPrinterStatus ==========",
                     {{'0', "Status = 0, Printer is out of paper"},
                      {'1', "Status = 1, Printer is ready"},
                      {'2', "Status = 2, Printer error, check printer"},
                      {'3', "Status = 3, Printer = NO PRINTER"}},
                     "  Status = ", ", contact OSTREL");
}

std::vector<std::string> PrinterTypeLines(const std::string& sName, const std::string& sReply)
{
    // The codes run on past '9' in character order: ':' is 10, ';' is 11, '<' is 12 and '=' is 13,
    // the distance of the character from '0'.
    return CodeLines(
        sName, sReply, "GetPrinterType ==========",
        {{'0', "Printer Type = 0, OSTREL Impact Printer"},
         {'1', "Printer Type = 1, Epson TM-295"},
         {'2', "Printer Type = 2, 100% Epson POS Compatible Thermal"},
         {'3', "Printer Type = 3, No Printer (NONE)"},
         {'4', "Printer Type = 4, Zebra RW-420 Thermal"},
         {'5', "Printer Type = 5, Cognitive Blaster Thermal v1"},
         {'6', "Printer Type = 6, Epson TM-U220 Impact Roll"},
         {'7', "Printer Type = 7, Fujitsu FP-460 Thermal Roll w/ Black Mark Sensor & Logo"},
         {'8', "Printer Type = 8, Citizen CT-S310 Thermal Roll w/ Logo"},
         {'9', "Printer Type = 9, Citizen CT-S601/CT-S651 Thermal Roll w/ Logo"},
         {':', "Printer Type = ':'(10), Epson TM-88 Thermal Roll w/ Logo (i,ii,iii,iv,v)"},
         {';', "Printer Type = ';'(11), Cognitive Blaster Thermal v2 with Black Mark Sensor"},
         {'<', "Printer Type = '<'(12), Fieldtek Mobile RT43 BlueTooth Thermal Roll (4-inch) w/ Margin-ed Print"},
         {'=', "Printer Type = '='(13), Datamax M4TE Thermal Roll (4-inch) w/ Margin-ed Print"}},
        "  Printer Type = ", ", contact OSTREL for more info");
}

std::vector<std::string> HostFixLines(const std::string& sName, const std::string& sReply)
{
    return CodeLines(sName, sReply, "GetHostFixSetting ==========",
                     {{'0', "HOSTFIX = 0, HostFix Disabled"},
                      {'1', "HOSTFIX = 1, HostFix Varnel Commands Only"},
                      {'2', "HOSTFIX = 2, HostFix All Commands"}},
                     "  HOSTFIX Setting = ", ", contact OSTREL for more info");
}

std::vector<std::string> HeaderFooterLines(const std::string& sName, const std::string& sReply)
{
    // 14 lines of 25 characters make 350; echo and end mark bring it to 352.
    if (sReply.size() != 352)
        return {InvalidLengthLine(sName, sReply.size())};
    std::vector<std::string> out;
    for (int i = 1; i <= 14; ++i) {
        const std::string line = sReply.substr(25 * (i - 1) + 1, 25);
        // A NUL in first place marks a line that is not printed. The raw line has to be tested,
        // because in the logged text NULs show as blanks and look like a line that begins with a
        // space.
        const bool printed = line[0] != '\0';
        out.push_back((i <= 10 ? "Header Line #" + std::to_string(i) : "Footer Line #" + std::to_string(i - 10)) +
                      ": " + ReplaceChar(line, '\0', " ") + (printed ? " (PRINTED)" : " (Not Printed)"));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The query methods

namespace {

using LinesOf = std::function<std::vector<std::string>(const std::string& sName, const std::string& sReply)>;

// A query whose complete reply only goes, as `lines` reads it, into the traffic log.
int LogQuery(DravinLink& link, LinkHost& host, const CommandCall& call, const LinesOf& lines)
{
    // The callback holds references to link, call and lines, so RunCommand has to be done with it
    // before returning. A failed exchange logs nothing here; the caller sees it in the returned
    // code.
    return RunCommand(link, host, call, [&](int iResult, const std::string& sReply) {
        if (iResult == kExchangeComplete)
            Log(link.Context().output, lines(call.name, sReply));
    });
}

// The queries with a fixed progress text: step 1 of 1.
CommandCall& FixedProgress(CommandCall& call, const char* progress)
{
    // Changes the caller's own call and hands it back, which lets the query methods do this inside
    // the argument list of RunCommand or LogQuery.
    call.progress = progress;
    call.step = call.steps = 1;
    return call;
}

} // namespace

// Sends c in 3400 mode and G otherwise, and decodes both replies the same way. The record stays
// empty when the exchange fails or the block has the wrong length, so callers must test the record
// and not just the code.
QueryResult<CalibrationLists> RegisterCommands::GetCalibrationInfo(CommandCall call,
                                                                  const ShowRecord<CalibrationLists>& show)
{
    const char* name = "GetCalibrationInfo";
    const bool b3400 = Ctx().b3400Mode;
    call.SetCommand(name, b3400 ? "c" : "G", 80);
    // In 3400 mode the version check is dropped even if the caller asked for it; otherwise the
    // caller's choice stands.
    call.checkVersion = call.checkVersion && !b3400;
    QueryResult<CalibrationLists> result;
    result.code = RunCommand(link_, host_, call, [&](int iResult, const std::string& sReply) {
        if (iResult != kExchangeComplete)
            return;
        result.record = DecodeCalibrationBlock(sReply);
        if (!result.record) {
            Log(Ctx().output, {InvalidLengthLine(name, sReply.size())});
            return;
        }
        // The callback show is optional. It runs before RunCommand returns and works on the record
        // just stored in result.
        if (show)
            show(*result.record);
    });
    return result;
}

// Fills the record with 41 numbers so that index k holds MPC value k. A failed exchange or a reply
// of the wrong length leaves it empty.
QueryResult<std::vector<int>> RegisterCommands::GetMultiPointCalibration(CommandCall call)
{
    const char* name = "GetMultipointCalibration";
    call.SetCommand(name, "%", 10);
    QueryResult<std::vector<int>> result;
    result.code = RunCommand(link_, host_, call, [&](int iResult, const std::string& sReply) {
        if (iResult != kExchangeComplete)
            return;
        const auto values = DecodeMultiPointCalibration(sReply);
        if (!values) {
            Log(Ctx().output, {InvalidLengthLine(name, sReply.size())});
            return;
        }
        // Element 0 is a filler. Copying from begin() + 1 moves the decoder's element 0 to index 1
        // and its element 39 to index 40.
        std::vector<int> aMPC(41, 0);
        std::copy(values->begin(), values->end(), aMPC.begin() + 1);
        result.record = std::move(aMPC);
    });
    return result;
}

int RegisterCommands::Get3400ProductLabels(CommandCall call)
{
    const char* name = "Get3400ProductLabels";
    call.SetCommand(name, "p", 100);
    return RunCommand(link_, host_, call, [&](int iResult, const std::string& sReply) {
        if (iResult != kExchangeComplete)
            return;
        // Decoding comes before the list is touched, so a reply of the wrong length leaves the
        // present labels as they were.
        const auto labels = Decode3400ProductLabels(sReply);
        if (!labels) {
            Log(Ctx().output, {InvalidLengthLine(name, sReply.size())});
            return;
        }
        data_.ReplaceLists({{ListId::ProductLabels}, PanesClose::AfterRefill}, [&] {
            VarnelList& list = data_.lstProductLabels;
            list.clear();
            // The window gets a turn after every fifth entry, 19 times in all. Code that runs in
            // such a turn can find the list half filled.
            for (int p = 1; p <= 99; ++p) {
                list.add((*labels)[p - 1]);
                if (p % 5 == 0)
                    LetWindowRun();
            }
            host_.SetModified(true);
        });
    });
}

// Serves callers directly and as the first step of GetPreviousProductAndPresetVolume. A complete
// reply that is too short is logged by its length and leaves the record empty.
QueryResult<std::string> RegisterCommands::GetDravinVersion(CommandCall call)
{
    const char* name = "GetDravinVersion";
    call.SetCommand(name, "V", 80);
    QueryResult<std::string> result;
    result.code = RunCommand(link_, host_, FixedProgress(call, "Retrieving Dravin Version"),
                      [&](int iResult, const std::string& sReply) {
                          if (iResult != kExchangeComplete)
                              return;
                          result.record = DecodeVersion(sReply);
                          if (!result.record)
                              Log(Ctx().output, {InvalidLengthLine(name, sReply.size())});
                      });
    return result;
}

int RegisterCommands::GetDravinDateTime(CommandCall call)
{
    call.SetCommand("GetDravinDateTime", "v", 20);
    return LogQuery(link_, host_, FixedProgress(call, "GetDravinDateTime"),
                    [](const std::string&, const std::string& sReply) { return DateTimeLines(sReply); });
}

// Makes two exchanges, the version first, because it decides the command letter of the second. If
// the first one fails, its code is returned and the second is not sent.
int RegisterCommands::GetPreviousProductAndPresetVolume(CommandCall call)
{
    // A failed version request has told the operator already; the device may be gone.
    const auto version = GetDravinVersion();
    if (version.code != kExchangeComplete)
        return version.code;
    // A complete version reply that was too short to decode counts as an unknown version: ver is
    // empty, m is sent and no VERSION line is logged.
    const std::string ver = version.record.value_or("");
    // From 177 up the query is n, whose reply carries six preset digits; 176 and below get m with
    // five. PreviousProductLines tells them apart by length, 10 against 9, and by the letter.
    const bool wide = !ver.empty() && ReturnNumbersOnlyFromSoftwareVersionString(ver) >= 177;
    call.SetCommand("GetPreviousProductAndPresetVolume", wide ? "n" : "m", 20);
    return LogQuery(link_, host_, FixedProgress(call, "Getting PC and Preset"),
                    [&ver](const std::string&, const std::string& sReply) { return PreviousProductLines(sReply, ver); });
}

int RegisterCommands::GetTicketLines(CommandCall call)
{
    call.SetCommand("GetTicketLines", "l", 40);
    return LogQuery(link_, host_, FixedProgress(call, "Getting Ticket Lines"), TicketLinesLines);
}

int RegisterCommands::GetQOBs(CommandCall call)
{
    call.SetCommand("GetQOBs", "g", 40, /*bWaitForReset=*/true);
    return LogQuery(link_, host_, FixedProgress(call, "Requesting Dravin Quantity on Board"), QOBLines);
}

// Picks the parser by the data block version in the context, so that version has to belong to the
// connected register. The older layout is 93 characters long, the newer one 98.
QueryResult<DeliveryDataRecord> RegisterCommands::GetDravinDeliveryData(CommandCall call)
{
    call.SetCommand("GetDravinDeliveryData", "T", 40);
    QueryResult<DeliveryDataRecord> result;
    result.code = RunCommand(link_, host_, FixedProgress(call, "Retrieving Dravin Delivery Data"),
                      [&](int iResult, const std::string& sReply) {
                          if (iResult != kExchangeComplete)
                              return;
                          bool parsed;
                          if (DataBlockVersionNumber(Ctx().registerVersion) <= 3) {
                              // The old layout is parsed for its log lines alone. Its record type
                              // is not the one returned, so the result's record stays empty even
                              // after a successful parse.
                              OldDeliveryDataRecord old;
                              parsed = ParseDravinDeliveryData(Ctx(), sReply, old);
                          } else {
                              DeliveryDataRecord rec;
                              parsed = ParseDravinDeliveryData04(Ctx(), sReply, rec);
                              // The record is handed on after a successful parse only, so a
                              // refused reply leaves the result empty.
                              if (parsed)
                                  result.record = std::move(rec);
                          }
                          if (parsed)
                              LetWindowRun();
                      });
    return result;
}

int RegisterCommands::GetProductStatus(CommandCall call)
{
    call.SetCommand("GetProductStatus", "P", 40);
    return LogQuery(link_, host_, FixedProgress(call, "Getting Product Status"), ProductStatusLines);
}

// The printer and header/footer queries always ask for the version first.
int RegisterCommands::GetPrinterStatus(CommandCall call)
{
    call.SetCommand("GetPrinterStatus", "I", 80);
    // Overrules whatever checkVersion the caller put into the call.
    call.checkVersion = true;
    return LogQuery(link_, host_, FixedProgress(call, "Getting Printer Status"), PrinterStatusLines);
}

int RegisterCommands::GetPrinterType(CommandCall call)
{
    call.SetCommand("GetPrinterType", "u", 80);
    call.checkVersion = true;
    return LogQuery(link_, host_, FixedProgress(call, "Getting Printer Type"), PrinterTypeLines);
}

int RegisterCommands::GetHostFixSetting(CommandCall call)
{
    call.SetCommand("GetHostfixSetting", "x", 10);
    return LogQuery(link_, host_, FixedProgress(call, "Getting HOSTFIX Setting"), HostFixLines);
}

int RegisterCommands::GetHeaderFooter(CommandCall call)
{
    call.SetCommand("GetHeaderFooter", "z", 80);
    call.checkVersion = true;
    return LogQuery(link_, host_, FixedProgress(call, "Getting Header/Footer"), HeaderFooterLines);
}

// Tells RunCommand not to warn when nothing comes back; the callback logs the result code of a
// failed exchange instead, and the caller finds the record empty.
QueryResult<RegisterStatusRecord> RegisterCommands::GetDravinStatus(CommandCall call)
{
    const char* name = "GetDravinStatus";
    call.SetCommand(name, "J", 10, false, /*bWarnIfNoReturn=*/false);
    QueryResult<RegisterStatusRecord> result;
    result.code = RunCommand(link_, host_, FixedProgress(call, "Retrieving Dravin Status"),
                      [&](int iResult, const std::string& sReply) {
                          if (iResult != kExchangeComplete) {
                              Log(Ctx().output, {std::string(name) + ": Check the return value for the J command: "
                                                                     "iReturned = " +
                                                 std::to_string(iResult)});
                              return;
                          }
                          RegisterStatusRecord rec;
                          // False covers an empty reply and, for data blocks up to 5, one that is
                          // too short. The raw reply is then logged as it came.
                          if (ParseDravinStatus(Ctx(), sReply, rec))
                              result.record = std::move(rec);
                          else
                              Log(Ctx().output, {std::string(name) + ": Unknown response: " + sReply});
                      });
    return result;
}
