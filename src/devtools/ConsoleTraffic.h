#pragma once
// The console's traffic list lstRx: every line the console shows (AddToList), the dumps of
// what is sent and received, the receive total and the reading of "J" replies.
#include <string>

#include "core/Platform.h"
#include "core/TrafficLog.h"

class ConsoleTraffic {
public:
    // The list holds at most this many lines: the next one empties it first.
    static constexpr int kMaxLines = 4001;

    ConsoleTraffic(LogList& list, const Services& services) : list_(list), services_(services) {}

    // One line in the list and in the log file (after the date and time).
    void AddToList(const std::string& text);
    // The DEC, HEX, TXT and empty lines of a text of up to 25 characters.
    void AddHexAndAsciiToList(const std::string& sIn);
    // Only its DEC line.
    void AddAsciiOnlyToList(const std::string& sIn);
    // One chunk as the dump lines, or as one plain line while bDumpViaLogger is set.
    void ShowChunk(const std::string& chunk);

    // A received text chunk by chunk ("RX:" line, dump, J reading); sInput is empty afterwards.
    void ProcessInput(std::string& sInput);
    // What a reader shows of the bytes it took: an empty line, then ProcessInput. Nothing for "".
    void ShowReceived(std::string text);

    // A text's ASC and HEX lines and the text without NULs (the device tests' dumps).
    void Dump(const std::string& text);

    // "C&lear": the list emptied and the receive total back to 0.
    void Clear();

    // Received characters since the last send or "C&lear", back to 0 above 30000.
    long lRxTotalBytes = 0;
    // The last send began with "J": received chunks of five or fewer bytes are read as a status.
    bool bJCommandPending = false;
    // Chunks are shown as plain text lines (the timing tests); every receive-poll tick clears it.
    bool bDumpViaLogger = false;
    // While bWatchReply is set, each received chunk sets bGotReply, and bGotHReply when it begins with "H".
    bool bWatchReply = false;
    bool bGotReply = false;
    bool bGotHReply = false;

private:
    void MakeRoom();

    LogList& list_;
    const Services services_;
};
