#pragma once
// The Keywarden code lock: request frames, data blocks, reply readers and the button exchanges
// of the console's "Keywarden" tab. Standard C++ only.
#include <array>
#include <string>
#include <vector>

#include "devtools/ConsoleLine.h"

// ---- Frames and blocks ------------------------------------------------------------------

// "~~", the letter and the XorChecksum of those three characters (a copy of the letter).
std::string KeywardenFrame(char letter);
// The block's characters followed by their XorChecksum.
std::string KeywardenBlock(const std::string& data);

// Records 1 to 7 are entries i, i + 7 and i + 14.
extern const std::array<std::string, 21> KeywardenTestAccounts;
// Record 1 to 7 of the test accounts, 24 digits.
std::string KeywardenAccountRecord(int record);
// The end-of-accounts block: 24 NULs and their check, 25 NULs on the wire.
std::string KeywardenEndBlock();
// Panels 1 to 3 joined, 240 characters.
std::string KeywardenPanelStream();
// Block 1 to 10 of the panel stream (24 characters), without its check.
std::string KeywardenPanelBlock(int block);
// The settings box's text, cut to ten characters or zero-filled on the right to ten.
std::string KeywardenSettingsText(const std::string& box);

// A fault test: the line logged before each sending and what goes out after the opening.
struct KeywardenFault {
    std::string control;
    std::string caption;
    std::string logLine;
    // Tests 1 to 5: one malformed frame. Tests 6 to 9: the two blocks sent after "~~B".
    std::vector<std::string> sends;
    bool afterAccountRequest = false;
};
// Fault test 1 to 9.
KeywardenFault KeywardenFaultTest(int test);

// ---- Replies ------------------------------------------------------------------------------

// Character 3 of a reply: 1 OK, 0 error, 2 the third status, -1 anything else.
int KeywardenStatusCode(const std::string& reply);
// The status line of WaitForKeywardenResponse.
std::string KeywardenStatusLine(const std::string& reply);
// The status line of the field, SWAUTH and panel readers, to which "2" is unknown.
std::string KeywardenReaderStatusLine(const std::string& reply);
// " VERSION = " (characters 4 to 9), " SERIAL# = " (10 to 13).
std::vector<std::string> KeywardenVersionLines(const std::string& reply);
// " SETTINGS = " (characters 4 to 13).
std::vector<std::string> KeywardenSettingsLines(const std::string& reply);

// ---- Readers -------------------------------------------------------------------------------

struct KeywardenResult {
    bool ok = false;
    int status = -1;
};
// Reads and logs one reply; ok only when the lock answered "1".
KeywardenResult WaitForKeywardenResponse(ConsoleLine& line);
// The reply read (at least 4 characters), or "" after a time-out; no status rule.
std::string WaitForResponseText(ConsoleLine& line);

// ---- Exchanges: one per button ---------------------------------------------------------------

// "~~?(cksum)" (Command68): the attention frame alone.
void SendKeywardenAttention(ConsoleLine& line);
// Attention and its answer; true when the lock answered OK and the exchange may go on.
bool KeywardenOpening(ConsoleLine& line);

void GetKeywardenVersion(ConsoleLine& line);             // cmdGetKeywardenVersion
void SendKeywardenAccountRecords(ConsoleLine& line);     // cmdSendKeywardenAccountRecords
// cmdGetKeywardenTransactions ('C') and cmdGetKeywardenAllTransFromTop ('G'): repeated while the
// lock answers OK, at most maxRequests frames, and until the operator asks to stop.
constexpr int kKeywardenMaxTransactionRequests = 1000;
void GetKeywardenTransactions(ConsoleLine& line, char letter,
                              int maxRequests = kKeywardenMaxTransactionRequests);
void GetKeywardenPanelText(ConsoleLine& line);           // cmdGetKeywardenPanelText
void SendKeywardenPanelText(ConsoleLine& line);          // cmdSendKeywardenPanelText
void SendKeywardenClearMemory(ConsoleLine& line);        // cmdSendKeywardenClearMemory
void SendKeywardenSettings(ConsoleLine& line, const std::string& box);   // Command78, Enter in txtHCmd
void GetKeywardenSettings(ConsoleLine& line);            // Command77
void SetKeywardenSwAuth(ConsoleLine& line, bool on);     // CommandKivoSWAuthxON / OFF
void RunKeywardenFaultTest(ConsoleLine& line, int test); // Command29, Command81 to Command88

// The main area's "~~" (Command50) and "~~J" (Command51) buttons.
ConsoleScript KeywardenTildesScript();
ConsoleScript KeywardenTildesJScript();
