/*
 * Builds the frames and data blocks of the Keywarden lock's protocol and runs the exchanges that
 * use them. An exchange starts with KeywardenOpening, which sends the attention frame and goes on
 * only after an OK; each further step likewise depends on the answer to the one before. SendFrame
 * logs and sends, while WaitForKeywardenResponse or ReadLockReply reads and judges the answer.
 * Some exchanges end with a send and leave its answer unread. The fault tests use the same path
 * with deliberately malformed frames.
 */
#include "devtools/Keywarden.h"

#include "core/modStrings.h"
#include "link/RegisterReplies.h"

// Read as three groups of seven: a record takes the entry at the same place in each group. The
// entries are eight characters long, which gives a record its 24 bytes.
const std::array<std::string, 21> KeywardenTestAccounts = {
    "00583716", "00416295", "00739148", "00962573", "00739148", "00218459", "00739148",
    "00000123", "00000987", "00000212", "00000000", "00000232", "00000333", "00000222",
    "00000001", "00000010", "00000100", "00000011", "00000101", "00000111", "00000000",
};

// The checksum covers the two tildes as well as the letter.
std::string KeywardenFrame(char letter)
{
    std::string frame = "~~";
    frame += letter;
    return frame + XorChecksum(frame);
}

std::string KeywardenBlock(const std::string& data) { return data + XorChecksum(data); }

// Records count from 1 to 7. Record 1 joins entries 0, 7 and 14 into "005837160000012300000001".
// Outside that range at() throws; record 8, for instance, would need entry 21, one past the end.
std::string KeywardenAccountRecord(int record)
{
    const auto i = static_cast<size_t>(record - 1);
    return KeywardenTestAccounts.at(i) + KeywardenTestAccounts.at(i + 7) + KeywardenTestAccounts.at(i + 14);
}

// As long as an account record but all NUL bytes; it closes the account data.
std::string KeywardenEndBlock() { return KeywardenBlock(std::string(24, '\0')); }

// Three panels padded to 80 characters make 240, which is exactly ten blocks of 24.
std::string KeywardenPanelStream()
{
    std::string stream;
    for (int n = 1; n <= 3; ++n)
        stream += PadString(std::string(20, ' ') + "ENTRY PANEL " + std::to_string(n), 80);
    return stream;
}

// Blocks count from 1 to 10 and ignore panel borders: block 4 starts at offset 72, so it holds the
// last 8 characters of panel 1 and the first 16 of panel 2.
std::string KeywardenPanelBlock(int block) { return KeywardenPanelStream().substr(size_t(block - 1) * 24, 24); }

// The result is always ten characters: longer text is cut, shorter text is filled with zeros on
// the right, so "123" becomes "1230000000" and an empty box ten zeros.
std::string KeywardenSettingsText(const std::string& box)
{
    if (box.size() >= 10)
        return box.substr(0, 10);
    return box + std::string(10 - box.size(), '0');
}

// Each case gives the button's name, its caption, the log line and what to send. A final true
// marks data blocks that go out only after the account request was accepted.
KeywardenFault KeywardenFaultTest(int test)
{
    const std::string record = KeywardenTestAccounts[0] + KeywardenTestAccounts[1] + KeywardenTestAccounts[2];
    const std::string nuls(24, '\0');
    switch (test) {
    // The checksum is computed over the shortened text, so the missing tilde is the frame's only
    // fault.
    case 1: return {"Command29", "Test 1: Missing Tilde", "<< TEST1: MISSING TILDE (COMMAND A) >>",
                    {"~A" + XorChecksum("~A")}};
    case 2: return {"Command81", "Test 2: Invalid Command ", "<< TEST2: INVALID COMMAND (COMMAND 7) >>",
                    {KeywardenFrame('7')}};
    // Ends in a fixed "n" where a computed checksum belongs.
    case 3: return {"Command82", "Test 3: Invalid CheckSum", "<< TEST3: INVALID CHECKSUM (COMMAND A) >>",
                    {"~~An"}};
    case 4: return {"Command83", "Test 4: Missing Command", "<< TEST4: MISSING COMMAND (NO COMMAND) >>",
                    {KeywardenBlock("~~")}};
    case 5: return {"Command84", "Test 5: Missing CheckSum", "<< TEST5: MISSING CHECKSUM (COMMAND A) >>",
                    {"~~A"}};
    // The checksum matches the 23 bytes sent, so only the length is wrong; the block of NULs after
    // it is complete.
    case 6: return {"Command85", "Test 6: Missing Data Byte", "<< TEST6: too few data bytes >>",
                    {KeywardenBlock(record.substr(0, 23)), KeywardenBlock(nuls)}, true};
    case 7: return {"Command86", "Test 7: Bad Data Checksum", "<< TEST7: bad data checksum >>",
                    {record + "X", nuls + "X"}, true};
    case 8: return {"Command87", "Test 8: Missing Data Checksum", "<< TEST8: no data checksum >>",
                    {record, nuls}, true};
    // Here the account record is good and the fault lies in the closing block, one NUL short.
    case 9: return {"Command88", "Test 9: Missing Data Terminator Byte",
                    "<< TEST10: too few data terminator bytes >>",
                    {KeywardenBlock(record), KeywardenBlock(nuls.substr(0, 23))}, true};
    }
    // An unknown number gives an entry with nothing to send, which RunKeywardenFaultTest takes as
    // a reason to do nothing.
    return {};
}

// ---- Replies ----------------------------------------------------------------------------------

namespace {

// The status is the third character. A shorter reply gives NUL, which matches no status and so
// ends up as -1.
char StatusChar(const std::string& reply) { return reply.size() >= 3 ? reply[2] : '\0'; }

// Characters from..from+count-1 (1-based), as far as the reply goes.
std::string Field(const std::string& reply, size_t from, size_t count)
{
    // The length test keeps substr from throwing on a start beyond the reply; a field that is only
    // partly there comes back shortened.
    return reply.size() >= from ? reply.substr(from - 1, count) : std::string();
}

std::string Unknown(const std::string& reply)
{
    std::string line = "UNKNOWN KEYWARDEN RESPONSE CHAR: ";
    if (reply.size() >= 3)
        line += reply[2];
    return line;
}

} // namespace

// -1 covers both an unexpected character and a reply too short to have a status.
int KeywardenStatusCode(const std::string& reply)
{
    switch (StatusChar(reply)) {
    case '1': return 1;
    case '0': return 0;
    case '2': return 2;
    }
    return -1;
}

std::string KeywardenStatusLine(const std::string& reply)
{
    switch (KeywardenStatusCode(reply)) {
    case 1: return "KEYWARDEN RESPONDED WITH OK";
    case 0: return "KEYWARDEN RESPONDED WITH ERROR!";
    case 2: return "KEYWARDEN RESPONDED WITH 2!";
    }
    return Unknown(reply);
}

// Unlike KeywardenStatusLine, this has no text for status 2 and reports it as an unknown
// character.
std::string KeywardenReaderStatusLine(const std::string& reply)
{
    switch (KeywardenStatusCode(reply)) {
    case 1: return "KEYWARDEN RESPONDED WITH OK";
    case 0: return "KEYWARDEN RESPONDED WITH ERROR!";
    }
    return Unknown(reply);
}

// The version is characters 4 to 9 and the serial number 10 to 13, so a reply of nine characters
// shows the version and an empty serial number.
std::vector<std::string> KeywardenVersionLines(const std::string& reply)
{
    return {" VERSION = " + Field(reply, 4, 6), " SERIAL# = " + Field(reply, 10, 4)};
}

std::vector<std::string> KeywardenSettingsLines(const std::string& reply)
{
    return {" SETTINGS = " + Field(reply, 4, 10)};
}

// ---- Readers ----------------------------------------------------------------------------------

namespace {

// About two seconds for the lock to answer; the short settle lets a longer reply finish.
constexpr ReplyWait kLockWait{4, 20, 100, 20};
constexpr ReplyWait kPanelBlockWait{4, 100, 20, 0};

// The byte count tells a silent lock, 0 bytes, from one whose reply did not come in full.
void LogTimeOut(ConsoleLine& line, int waiting)
{
    line.Log("INVALID RESPONSE DETECTED: " + std::to_string(waiting) + " BYTES");
}

enum class Fields { None, Version, Settings };

// The readers that stop at the first reply other than "1" without handing it on.
bool ReadLockReply(ConsoleLine& line, const ReplyWait& w, Fields fields = Fields::None)
{
    const LineReply r = line.Wait(w);
    if (!r.arrived) {
        LogTimeOut(line, r.waiting);
        return false;
    }
    line.Log("RESPONSE:");
    line.Dump(r.bytes);
    line.Log(KeywardenReaderStatusLine(r.bytes));
    const bool ok = KeywardenStatusCode(r.bytes) == 1;
    // Fields are listed only after an OK; in any other reply those positions are not taken for a
    // version or settings.
    if (ok && fields != Fields::None)
        for (const auto& l : fields == Fields::Version ? KeywardenVersionLines(r.bytes)
                                                       : KeywardenSettingsLines(r.bytes))
            line.Log(l);
    return ok;
}

// The frame is listed before it goes out, so the log shows it ahead of any answer.
void SendFrame(ConsoleLine& line, const std::string& frame)
{
    line.Log("SENDING:");
    line.Dump(frame);
    line.Send(frame);
}

void Breathe(ConsoleLine& line)
{
    line.Pause(5);
    line.Yield();
}

const std::string kAccountsTitle = "<< BEGIN SEND KEYWARDEN ACCT DATA (COMMAND B: n ACCOUNTS) >>";

} // namespace

// Differs from ReadLockReply in passing longer replies on through ShowReceived and in returning
// the status code. After an OK it already breathes once, and callers that continue do so again
// before their next send.
KeywardenResult WaitForKeywardenResponse(ConsoleLine& line)
{
    KeywardenResult result;
    const LineReply r = line.Wait(kLockWait);
    if (r.arrived) {
        line.Log("RESPONSE:");
        line.Dump(r.bytes);
        line.Log(KeywardenStatusLine(r.bytes));
        result.status = KeywardenStatusCode(r.bytes);
        result.ok = result.status == 1;
        // A reply longer than the bare status also counts as received data.
        if (r.bytes.size() > 4)
            line.ShowReceived(r.bytes);
    } else {
        LogTimeOut(line, r.waiting);
    }
    if (result.ok)
        Breathe(line);
    return result;
}

// Returns the raw reply without judging its status; an empty string means that no full reply came.
std::string WaitForResponseText(ConsoleLine& line)
{
    const LineReply r = line.Wait({4, 20, 100, 10});
    if (!r.arrived) {
        LogTimeOut(line, r.waiting);
        return {};
    }
    line.Log("RESPONSE:");
    line.Dump(r.bytes);
    return r.bytes;
}

// ---- Exchanges --------------------------------------------------------------------------------

void SendKeywardenAttention(ConsoleLine& line)
{
    line.Log("<< SEND ~~?(cksum) >>");
    SendFrame(line, KeywardenFrame('?'));
}

// False means the lock did not answer the attention frame with OK, and callers then send nothing
// more.
bool KeywardenOpening(ConsoleLine& line)
{
    SendKeywardenAttention(line);
    if (!WaitForKeywardenResponse(line).ok)
        return false;
    Breathe(line);
    return true;
}

void GetKeywardenVersion(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    line.Log("<< GET KEYWARDEN VERSION (COMMAND A) >>");
    SendFrame(line, KeywardenFrame('A'));
    // The result is not needed, as this is the last step; the reader has logged the outcome
    // itself.
    ReadLockReply(line, kLockWait, Fields::Version);
}

void GetKeywardenSettings(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    line.Log("<< GET SETTINGS (COMMAND I) >>");
    SendFrame(line, KeywardenFrame('I'));
    ReadLockReply(line, kLockWait, Fields::Settings);
}

namespace {

// "~~B" and then the blocks, each sent only while every earlier one was answered OK.
void SendAccountBlocks(ConsoleLine& line, const std::vector<std::string>& blocks, const std::string& blockLine)
{
    line.Log(kAccountsTitle);
    SendFrame(line, KeywardenFrame('B'));
    // No data block goes out unless the lock accepted the request.
    if (!WaitForKeywardenResponse(line).ok)
        return;
    Breathe(line);
    for (const auto& block : blocks) {
        line.Log(blockLine);
        SendFrame(line, block);
        if (!WaitForKeywardenResponse(line).ok)
            return;
        Breathe(line);
    }
}

} // namespace

void SendKeywardenAccountRecords(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    std::vector<std::string> blocks;
    // Seven records and the closing block make eight blocks, each with its own checksum.
    for (int r = 1; r <= 7; ++r)
        blocks.push_back(KeywardenBlock(KeywardenAccountRecord(r)));
    blocks.push_back(KeywardenEndBlock());
    SendAccountBlocks(line, blocks, "<< SEND KEYWARDEN DATA 24 bytes + checksum >>");
}

void GetKeywardenTransactions(ConsoleLine& line, char letter, int maxRequests)
{
    if (!KeywardenOpening(line))
        return;
    line.Log(std::string("<< SEND ~~") + letter + "(cksum) (Request Transactions) >>");
    // A lock that answers OK without end must not hold the console: the run has a ceiling
    // and the operator can stop it between requests.
    for (int sent = 1;; ++sent) {
        SendFrame(line, KeywardenFrame(letter));
        if (!WaitForKeywardenResponse(line).ok)
            return;
        Breathe(line);
        // Looked at only after an OK. If the limit is reached at the same moment, the operator's
        // stop is the one logged.
        if (line.StopRequested()) {
            line.Log("<< TRANSACTION REQUESTS STOPPED BY THE OPERATOR AFTER " + std::to_string(sent) + " >>");
            return;
        }
        // The count is tested after sending, so at least one request goes out whatever the limit;
        // with a limit of 3 the third OK ends the run.
        if (sent >= maxRequests) {
            line.Log("<< TRANSACTION REQUESTS STOPPED AT THE LIMIT OF " + std::to_string(maxRequests) + " >>");
            return;
        }
    }
}

// Returns as soon as the request is sent; the lock's answer is not read here.
void GetKeywardenPanelText(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    line.Log("<< SEND ~~D(cksum) (Request Panels) >>");
    SendFrame(line, KeywardenFrame('D'));
}

void SendKeywardenPanelText(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    line.Log("<< BEGIN SEND KEYWARDEN PANEL TEXT (COMMAND E: 3 PANELS) >>");
    SendFrame(line, KeywardenFrame('E'));
    if (!ReadLockReply(line, kLockWait))
        return;
    line.Log("<< SEND KEYWARDEN PANELS 24 BYTES + CHKSUM at a time >>");
    // Ten blocks use up the 240 characters of the panel stream. Any reply other than OK ends the
    // run, leaving the later blocks unsent.
    for (int k = 1; k <= 10; ++k) {
        line.Log("<< SEND PANEL DATA .. 24 bytes + chksum (chunk " + std::to_string(k) + ") >>");
        SendFrame(line, KeywardenBlock(KeywardenPanelBlock(k)));
        if (!ReadLockReply(line, kPanelBlockWait))
            return;
    }
}

void SendKeywardenClearMemory(ConsoleLine& line)
{
    if (!KeywardenOpening(line))
        return;
    line.Log("<< SEND ~~F(cksum) >>");
    SendFrame(line, KeywardenFrame('F'));
}

void SendKeywardenSettings(ConsoleLine& line, const std::string& box)
{
    if (!KeywardenOpening(line))
        return;
    // Brought to ten characters first, so the log line shows exactly the text that is sent.
    const std::string settings = KeywardenSettingsText(box);
    line.Log("<< SEND ~~H(cksum) >>");
    SendFrame(line, KeywardenFrame('H'));
    if (!WaitForKeywardenResponse(line).ok)
        return;
    Breathe(line);
    line.Log("<< SEND {Settings=" + settings + "}(cksum) >>");
    SendFrame(line, KeywardenBlock(settings));
}

void SetKeywardenSwAuth(ConsoleLine& line, bool on)
{
    if (!KeywardenOpening(line))
        return;
    line.Log(on ? "<< SET KEYWARDEN SWAUTH (AUTHX) ON 'x' >>" : "<< SET KEYWARDEN SWAUTH (AUTHX) OFF 'y' >>");
    SendFrame(line, KeywardenFrame(on ? 'x' : 'y'));
    ReadLockReply(line, kLockWait);
}

void RunKeywardenFaultTest(ConsoleLine& line, int test)
{
    const KeywardenFault fault = KeywardenFaultTest(test);
    // The order matters: an unknown test number ends here before even the attention frame is sent.
    if (fault.sends.empty() || !KeywardenOpening(line))
        return;
    if (fault.afterAccountRequest) {
        // The second block goes out only if the lock answers the faulty first one with OK; in test
        // 9 the first block is good and the second carries the fault.
        SendAccountBlocks(line, fault.sends, fault.logLine);
        return;
    }
    line.Log(fault.logLine);
    // Tests without the account request have a single frame, and its answer is not waited for.
    SendFrame(line, fault.sends.front());
}

ConsoleScript KeywardenTildesScript() { return ConsoleScript().Send("~~"); }

// Only builds the steps; nothing is sent until the script is run. "~~J" goes without a checksum,
// unlike the frames from KeywardenFrame.
ConsoleScript KeywardenTildesJScript()
{
    return ConsoleScript().Send("\x1F\x02").Pause(5).Send("~~J").Pause(100);
}
