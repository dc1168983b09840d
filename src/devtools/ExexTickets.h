#pragma once
// Ticket text for a ticket-printing device: the EXEX line protocol, the EXEX packet with its
// seven-block sample ticket, the 17-line fake ticket, the 512-character record and the
// printable-character page. Standard C++ only.
#include <string>
#include <vector>

#include "devtools/ConsoleLine.h"

// "*", the length byte, the line (the length counts the whole line with its line end).
std::string ExexLineFrame(const std::string& line);
// "Line # ", the number with at least two digits, LF.
std::string ExexTestLine(int number);
// The closing frame: a line of ten line feeds.
std::string ExexClosingFrame();
// The number of test lines typed in txtLines: rounded, 0 for no number or less, at most 32767.
int ExexLineCount(const std::string& text);
// The single-line button's next line number; it starts again at 1 after 32767.
int NextExexLineNumber(int counter);

// The line-protocol ticket (cmdQRTECharsSleep(1)): "EXEX", one frame per test line, the closing
// frame and "#", each answered by the device before the next goes out. A device that does not
// answer within answerTimeoutMs ends the exchange with a line in the console list. The caller
// holds the console's receive poll off around it. True when every answer came.
constexpr int kExexAnswerTimeoutMs = 5000;
bool RunExexTicket(ConsoleLine& line, int lines, bool pauseFor295, int answerTimeoutMs = kExexAnswerTimeoutMs);

// "EXEX*", the count byte and the data (at most 255 bytes).
std::string ExexPacket(const std::string& data);
// The listing lines of a packet: each byte as hex right-aligned in two characters and a blank,
// twenty to a line; the last line is logged even when empty.
std::vector<std::string> ExexPacketListing(const std::string& packet);
// SendEXEXPacket: list, send, then 2000 ms for the printer to print it.
ConsoleScript SendEXEXPacket(const std::string& data);

// The data of the seven sample-ticket blocks (Command5).
std::vector<std::string> SampleTicketBlocks();
ConsoleScript SampleTicketScript();

// SendFakeTicketLines: the 17 lines, each with the line end, then the pause (0: none).
ConsoleScript SendFakeTicketLines(const std::string& lineEnd, int pauseMs);
// The pause chosen by the "Fake Tickets" options (0 to 2).
int FakeTicketPauseMs(int selectedOption);

// The 512-character record (Command8).
std::string Record512();
// The printable-character page (Command10): 13 lines, 1750 ms apart.
ConsoleScript PrintableCharacterPage();
