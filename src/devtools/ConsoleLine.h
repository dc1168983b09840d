#pragma once
// What a device test needs of the test console: its one send path, its one reader, its traffic
// list. The device exchanges are written against this alone, so they run unchanged on the
// console's real port and on a scripted peer in the tests. Standard C++ only.
#include <string>
#include <vector>

// One bounded wait for a reply. The reader makes at most `polls` polls; each lets the window
// run, sleeps pollMs and lets the window run again, then looks at the count of waiting
// characters. In the first poll that finds at least minBytes waiting it sleeps settleMs (so the
// rest of a reply can follow), lets the window run, and reads everything waiting.
struct ReplyWait {
    int minBytes = 1;
    int polls = 20;
    int pollMs = 100;
    int settleMs = 0;
};

struct LineReply {
    bool arrived = false;   // at least minBytes came within the polls
    std::string bytes;      // everything read (empty unless arrived)
    int waiting = 0;        // characters waiting when the polls ran out; they stay unread
    int poll = 0;           // the poll (1-based) in which the reply was read; `polls` after a time-out
};

class ConsoleLine {
public:
    virtual ~ConsoleLine() = default;
    // The console's send path: shows the bytes in the traffic list and writes them unchanged.
    // False when they did not go out (the send path has said why).
    virtual bool Send(const std::string& bytes) = 0;
    virtual LineReply Wait(const ReplyWait& w) = 0;
    // Reads every character waiting now (empty when none).
    virtual std::string ReadWaiting() = 0;
    // One line in the traffic list and the log file.
    virtual void Log(const std::string& line) = 0;
    // The text's ASC and HEX lines and the text without NULs, in the list and the log file.
    virtual void Dump(const std::string& text) = 0;
    // Shows bytes as received data, as the console's receive poll does: after one empty line.
    virtual void ShowReceived(const std::string& bytes) = 0;
    // Pauses; a pause longer than a few tens of milliseconds lets the window run meanwhile.
    virtual void Pause(int ms) = 0;
    // Lets the window process its pending messages once.
    virtual void Yield() = 0;
    // A long run should stop: the operator asked, or one of its sends failed (checked between
    // requests of a run).
    virtual bool StopRequested() { return false; }
    // The console is closing: waits end at once.
    virtual bool Closing() { return false; }
};

// A fixed sequence of console actions: what a fire-and-forget button does, as plain data.
struct ConsoleStep {
    enum class Kind { Send, Log, Dump, Pause, Yield };
    Kind kind;
    std::string text;   // bytes to send, line to log, text to dump
    int ms = 0;         // pause length
};

class ConsoleScript {
public:
    ConsoleScript& Send(std::string bytes);
    ConsoleScript& Log(std::string line);
    ConsoleScript& Dump(std::string text);
    ConsoleScript& Pause(int ms);
    ConsoleScript& Yield(int times = 1);
    ConsoleScript& Append(const ConsoleScript& other);

    const std::vector<ConsoleStep>& Steps() const { return steps_; }
    // The bytes of every send, in order (one entry per send).
    std::vector<std::string> Sends() const;

private:
    std::vector<ConsoleStep> steps_;
};

// Stops at its first send that fails, and at the next step once the console has begun to close.
void RunScript(ConsoleLine& line, const ConsoleScript& script);

// A console button whose whole action is a fixed script.
struct ConsoleButton {
    std::string control;   // the control's name, "Command43", "cmdDLEStatus(2)"
    std::string caption;
    ConsoleScript script;
};

// The button of that control in the list, nullptr when there is none.
const ConsoleButton* FindButton(const std::vector<ConsoleButton>& buttons, const std::string& control);
