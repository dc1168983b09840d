/*
 * Runs scripted conversations with a register over a PortLine, reading the replies itself and
 * writing the outcome to the console's list. One fetches a record and sends an "E" command built
 * from it, one offers the clock digits after a "~s" handshake, one measures how quickly "w" and
 * its digits are answered, and one repeats "J" until told to stop. Waits have limits and let the
 * window run, so other handlers can be called while an exchange is still under way.
 */
#include "devtools/RegisterExchanges.h"

#include <QScopeGuard>
#include <algorithm>

#include "devtools/PortLine.h"
#include "devtools/RegisterTestFrames.h"

namespace {

// Lets the window run, sleeps, lets it run again.
void Rest(PortLine& line, int ms)
{
    line.Yield();
    line.Pause(ms);
    line.Yield();
}

// Reads for up to `ms`, appending to `reply`, until a "|" stands at index `from` or later.
// Returns what it read.
std::string ReadUntilBar(PortLine& line, std::string& reply, std::size_t from, int ms)
{
    std::string got;
    // One deadline covers the whole read: each wait gets only the time that is left, so a slow
    // trickle of characters cannot extend it.
    const std::int64_t deadline = line.TickMs() + ms;
    for (;;) {
        const std::int64_t left = deadline - line.TickMs();
        if (left <= 0 || !line.WaitForBytes(1, int(left)))
            break;
        const std::string chunk = line.ReadWaiting();
        // Kept twice: got is this call's share for the log, reply the text collected over both
        // reads, in which the bar is searched.
        got += chunk;
        reply += chunk;
        if (reply.find('|', from) != std::string::npos)
            break;
    }
    return got;
}

} // namespace

void MThenE(PortLine& line)
{
    line.Log("");
    line.Open();
    line.Write("m");
    std::string reply;
    const std::string first = ReadUntilBar(line, reply, 0, 4000);
    // Remembered before the second read, which appends to the same string.
    const std::size_t bar = reply.find('|');
    line.Write("\x1F\x02");

    // The product code and preset volume stand just before the "|".
    std::string command = "E0101000101";
    // Needs seven characters before the bar. With "xx1234567|" the bar is at 9, the part from 2 is
    // "1234567" and the command becomes "E1234567101"; otherwise the default above is sent.
    if (bar != std::string::npos && bar >= 7)
        command = "E" + reply.substr(bar - 7, 7) + "101";
    line.Open();
    line.Write(command);
    // The search starts after the first bar, since that one is still in reply and would end this
    // read at its first chunk.
    const std::string second = ReadUntilBar(line, reply, bar == std::string::npos ? 0 : bar + 1, 4000);

    // Write shows nothing in the list, so the whole conversation is logged here, once both reads
    // are over.
    line.Log("");
    line.Log("TX 1 byte: m");
    line.Log("RX " + std::to_string(first.size()) + " bytes: " + first);
    line.Log("");
    line.Log("TX " + std::to_string(command.size()) + " bytes: " + command);
    line.Log("RX " + std::to_string(second.size()) + " bytes: " + second);
    line.Log("");
    line.Log("'m E' TEST COMPLETE");
}

void TildeSExchange(PortLine& line)
{
    line.Log("SENDING: ~s");
    line.Send("~s");
    line.Pause(5);
    for (int i = 0; i < 5; ++i)
        line.Yield();
    std::string reply;
    // Up to two seconds for the first character; without one, reply stays empty and the exchange
    // ends below.
    if (line.WaitForBytes(1, 2000)) {
        // Let the rest of the reply arrive.
        line.Pause(20);
        line.Yield();
        reply = line.ReadWaiting();
    }
    if (reply.empty()) {
        line.Log("No response ... :(");
        return;
    }
    line.Log("RECIEVED: " + reply);
    // Tested before the "s", so a reply that holds both characters stops the exchange.
    if (reply.find('!') != std::string::npos) {
        line.Log("Cannot continue, s was missed");
        return;
    }
    if (reply.find('s') == std::string::npos)
        return;
    line.Log("Continue! s was found!");
    // The time is read only now, after the handshake, so the digits are not aged by the wait.
    const std::string digits = ClockDigits(line.Now(), true);
    line.Log("SENDING: " + digits);
    line.Send(digits);
}

namespace {

struct Timings {
    // 999 lies above the 100 ms wait limit, so the first success replaces it. Until then Range
    // shows 999 as the minimum and 0 as the maximum.
    int fastest = 999, slowest = 0, missed = 0;

    // The poll count of a wait of 1 ms polls for `count` bytes: at least 1, nothing after 100.
    bool Wait(PortLine& line, int count, int& polls)
    {
        const std::int64_t start = line.TickMs();
        if (!line.WaitForBytes(count, 100))
            return false;
        // The elapsed milliseconds stand for the poll count; bytes that are already there give 0,
        // which is raised to 1.
        polls = std::max<int>(1, int(line.TickMs() - start));
        fastest = std::min(fastest, polls);
        slowest = std::max(slowest, polls);
        return true;
    }
    std::string Range(const std::string& what) const
    {
        return ", MIN-" + what + ":" + std::to_string(fastest) + ", MAX-" + what + ":" + std::to_string(slowest);
    }
};

} // namespace

void TestSetClockTiming(PortLine& line)
{
    int trial = 0;
    Timings echo, response;
    for (;;) {
        const std::string trialText = "TRIAL #" + std::to_string(++trial);
        // Prepared before the "w" goes out, so that building the digits adds nothing to the time
        // between echo and answer.
        const std::string digits = ClockDigits(line.Now(), false);
        line.SendAsText("w");
        int polls = 0;
        const bool echoed = echo.Wait(line, 1, polls);
        // Read even after a missed echo, so characters that fell short of the wait are not taken
        // for part of a later reply.
        if (const std::string got = line.ReadWaiting(); !got.empty())
            line.Log("ECHO: " + got);
        if (!echoed) {
            line.Log(trialText + ", NO ECHO #" + std::to_string(++echo.missed) + echo.Range("ECHO"));
            // Misses add up over the whole run and need not follow each other; a missed trial
            // still uses up its number.
            if (echo.missed == 20)
                break;
            continue;
        }
        line.Log(trialText + ", ECHO IN " + std::to_string(polls));
        line.SendAsText(digits);
        const bool answered = response.Wait(line, 2, polls);
        if (const std::string got = line.ReadWaiting(); !got.empty())
            line.Log("RESPONSE: " + got);
        if (answered) {
            line.Log(trialText + ", RESPONSE IN " + std::to_string(polls));
            // Checked only after an answered trial: if trial 100 gets no response, the run goes on
            // until a later one is answered or a miss count reaches 20.
            if (trial >= 100)
                break;
        } else {
            line.Log(trialText + ", NO RESPONSE #" + std::to_string(++response.missed) + response.Range("RESPONSE"));
            if (response.missed == 20)
                break;
        }
    }
    const std::string trials = "w TRIALS: " + std::to_string(trial);
    line.Log(trials + ", NO ECHOS: " + std::to_string(echo.missed) + echo.Range("ECHO"));
    line.Log(trials + ", NO RESPONSES: " + std::to_string(response.missed) + response.Range("RESPONSE"));
}

void InfiniteJ::Run(PortLine& line)
{
    // The rests below let the window run, so a second click can arrive here while the first loop
    // is still active.
    if (running_)
        return;
    running_ = true;
    // Ended by an "H" reply as well as by "Stop J" or a failure: either way it may run again.
    const auto ended = qScopeGuard([this] { running_ = false; });
    bool gotH = false;
    // Reads what is waiting and shows it as the receive poll does.
    const auto receive = [&](bool& gotReply) {
        const std::string got = line.ReadWaiting();
        if (got.empty())
            return;
        line.ShowReceived(got);
        gotReply = true;
        // Looks at offsets 0, 25, 50 and so on of each piece read, so an "H" at offset 3 does not
        // end the loop.
        for (std::size_t i = 0; i < got.size(); i += 25)
            gotH = gotH || got[i] == 'H';
    };
    do {
        line.Send("\xFF");
        Rest(line, 1000);
        // Alternates the two commands from round to round. The flag is a member, so a new run goes
        // on from where the last one stopped.
        registerToggle_ = !registerToggle_;
        line.Send(registerToggle_ ? "\x1F\x02" : "\x1F\x03");
        Rest(line, 5);
        bool gotReply = false;
        gotH = false;
        line.Send("J");
        // Up to five short rests, ending at the first one that brings a reply.
        for (int poll = 0; poll < 5 && !gotReply; ++poll) {
            Rest(line, 5);
            if (line.Waiting() > 0)
                receive(gotReply);
        }
        // Picks up characters that came in after the last read, so they are shown and checked for
        // "H" in this round.
        if (line.Waiting() > 0) {
            line.Yield();
            receive(gotReply);
        }
    } while (running_ && !gotH && !line.StopRequested());
}
