#pragma once
// The test console's texts that need no window: the traffic list's dump lines, the hex-text
// and number converters, the typed-character options and the port list of the port scan.
// Bytes are std::string, one char per byte (0 to 255).
#include "core/GeneralDate.h"
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "core/modStrings.h"  // HexToLong

// A sent or received text is shown 25 characters at a time.
inline constexpr std::size_t kConsoleChunk = 25;
// The receive total starts again from 0 when it passes this.
inline constexpr long kRxTotalLimit = 30000;

// The text cut into chunks of 25 characters from the front; the last may be shorter.
std::vector<std::string> ConsoleChunks(const std::string& text);

// "DEC: 074 013 ": every byte as three decimal digits and a blank.
std::string DecLine(const std::string& chunk);
// "HEX:  4A   D ": every byte in upper-case hex without leading zeros, right-aligned in three.
std::string HexLine(const std::string& chunk);
// "TXT:   J ** ": printable bytes right-aligned in three, the others as " ** ".
std::string TxtLine(const std::string& chunk);
// DEC, HEX, TXT and an empty line: the dump of one chunk.
std::array<std::string, 4> DumpLines(const std::string& chunk);

// "TX: 60 bytes", and with `sent` "TX: 60 bytes sent".
std::string TxLine(std::size_t length, bool sent);
// "RX: 5 bytes;   5 total".
std::string RxLine(std::size_t length, long total);
// The receive total after a chunk: 0 once it passes 30000.
long AddToRxTotal(long total, std::size_t length);

// The console's reading of a register's short reply after a "J" send: the first byte as eight
// binary digits, and for exactly five bytes the current volume of the last four (BCD).
// Empty for an empty chunk or one longer than five bytes. A volume that is no BCD is reported
// through s.
std::vector<std::string> JReplyLines(const Services& s, const std::string& chunk);

// The bytes that a hex text writes ("1F  02 d" -> 1F 02 0D). Tokens are the pieces between
// blanks; a token that is not one or two hexadecimal digits refuses the whole text and is named
// (upper-cased) in `invalidToken`, with `bytes` empty.
struct HexTextBytes {
    std::string bytes;
    std::string invalidToken;
    bool ok() const { return invalidToken.empty(); }
};
HexTextBytes HexTextToBytes(const std::string& hexText);
// The box that names a refused token.
std::string InvalidHexByteMessage(const std::string& token);


// The value's text cut to `lFixedLength` characters, or filled with "0" to that length in front
// (`bPrePad`) or behind.
std::string PadWith0s(const std::string& vToPad, long lFixedLength, bool bPrePad);
std::string PadWith0s(long long vToPad, long lFixedLength, bool bPrePad);

// The first character, "" for an empty text.
std::string ReturnASCIIFirstCharOnly(const std::string& charin);

// What "Send &Chars" sends for the typed text: a single character becomes its control form
// (code minus 64) with `controlChar`, or ESC and the character with `prependEsc`; a character
// below "@" has no control form and goes as typed. Any other text goes unchanged.
std::string SendCharsBytes(const std::string& typed, bool controlChar, bool prependEsc);

// The loop-back test string: 10 characters from " " to "~", then CR LF. `random01` gives
// numbers from 0 up to (not including) 1.
std::string LoopbackTestText(const std::function<double()>& random01);


// The ports of the port scan. Each device the system knows is named "COMn" for every port
// number n (1 to 255) whose device it is, highest number first, else by its file name
// ("ttyUSB0") after the numbered ones; `text` holds every name followed by one blank.
struct PortListText {
    std::vector<std::string> names;
    std::string text;
    int count() const { return static_cast<int>(names.size()); }
};
inline constexpr int kHighestScannedPort = 255;
PortListText ListPorts(const std::vector<Path>& devices, const std::function<Path(int)>& deviceOfPortNumber);
