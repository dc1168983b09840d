#pragma once
// The console's register tests that read their own replies: "m then E", the "~s" handshake,
// the set-clock timing test and the endless status loop "Infinite J".
#include <string>

class PortLine;

// "m then E": asks for the preset with "m", selects register 1 on the switch module and sends
// the preset back as an "E" command (the fixed "E0101000101" when the reply holds no "|" with
// seven characters before it), each reply awaited up to 4 seconds; then the summary lines.
void MThenE(PortLine& line);

// "~s" and, when the reply holds "s" and no "!", the clock as "yymmddhhnnss".
void TildeSExchange(PortLine& line);

// "Test Kivo Timing w": "w" and the clock digits, trial after trial, counting the milliseconds
// to the echo and to the answer, until 100 trials have run, or 20 echoes or 20 answers are missed.
void TestSetClockTiming(PortLine& line);

// "Infinite J": release, select register 1 and 2 by turns, ask for the status; pass after pass
// until "Stop J", a reply that begins with "H" or a send that fails (the line's stop request).
class InfiniteJ {
public:
    // A press while the loop runs does nothing.
    void Run(PortLine& line);
    // "Stop J": the pass under way finishes, then the loop ends.
    void Stop() { running_ = false; }
    // While it runs the console refuses to close, with kInfiniteJCloseRefusal.
    bool Running() const { return running_; }

private:
    bool running_ = false;
    bool registerToggle_ = false;   // which register the next pass selects; kept between runs
};

inline const std::string kInfiniteJCloseRefusal = "Must cancel Infinite J first";
