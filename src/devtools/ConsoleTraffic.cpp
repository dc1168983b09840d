/*
 * Writes console lines to the list and the log, and breaks received bytes into chunks that are
 * counted, dumped and, while a J reply is pending, read as a status. ShowReceived leads into
 * ProcessInput, which passes each chunk to ShowChunk; the public flags steer how a chunk is shown
 * and what is noted about it.
 */
#include "devtools/ConsoleTraffic.h"

#include "core/modLogging.h"
#include "core/modStrings.h"
#include "devtools/ConsoleText.h"

void ConsoleTraffic::MakeRoom()
{
    if (list_.ListCount() >= kMaxLines)
        list_.Clear();
}

void ConsoleTraffic::AddToList(const std::string& text)
{
    MakeRoom();
    list_.AddItem(text);
    Log_Error(services_, GeneralDateTime(services_.clock.Now()) + " " + text);
    list_.SelectLast();
    list_.WidenScroll();
}

void ConsoleTraffic::AddHexAndAsciiToList(const std::string& sIn)
{
    for (const std::string& line : DumpLines(sIn))
        AddToList(line);
}

void ConsoleTraffic::AddAsciiOnlyToList(const std::string& sIn) { AddToList(DecLine(sIn)); }

void ConsoleTraffic::ShowChunk(const std::string& chunk)
{
    if (bDumpViaLogger) {
        // The logger is handed the list itself and bypasses AddToList, so room is made here.
        MakeRoom();
        LogAsciiToList(services_, chunk, list_);
    } else {
        AddHexAndAsciiToList(chunk);
    }
}

void ConsoleTraffic::Dump(const std::string& text)
{
    MakeRoom();
    LogHexAndAsciiToList(services_, text, list_);
}

void ConsoleTraffic::ProcessInput(std::string& sInput)
{
    for (const std::string& chunk : ConsoleChunks(sInput)) {
        // Counted first, so the total in the RX line includes this chunk.
        lRxTotalBytes = AddToRxTotal(lRxTotalBytes, chunk.size());
        AddToList(RxLine(chunk.size(), lRxTotalBytes));
        ShowChunk(chunk);
        if (bWatchReply) {
            bGotReply = true;
            if (chunk[0] == 'H')
                bGotHReply = true;
        }
        if (bJCommandPending)
            for (const std::string& line : JReplyLines(services_, chunk))
                AddToList(line);
    }
    // Emptied before the window runs, so a handler run by DoEvents finds the text already taken.
    sInput.clear();
    services_.pump.DoEvents();
}

void ConsoleTraffic::ShowReceived(std::string text)
{
    if (text.empty())
        return;
    AddToList("");
    ProcessInput(text);
}

void ConsoleTraffic::Clear()
{
    list_.Clear();
    lRxTotalBytes = 0;
}
