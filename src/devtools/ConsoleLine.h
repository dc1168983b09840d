#pragma once
// One serial line of the test console as its register tools see it: the console's own port
// (shown in the traffic list) or the link module's second port (logged to the log file only).
// The console window implements it over its port, its traffic list, the Pump and the Clock;
// the tools' tests run it on scripted fakes and virtual time.
//
// The tools read their replies themselves, so the window holds its receive poll while one runs.
#include <cstdint>
#include <string>

#include "core/Platform.h"

class ConsoleLine {
public:
    virtual ~ConsoleLine() = default;

    // (Re)opens the port with the line's settings; false when it stays closed.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Through the console's send path: shown in the traffic list, then written.
    virtual void Send(const std::string& bytes) = 0;
    // The same, shown as one plain text line instead of the DEC, HEX and TXT lines.
    virtual void SendAsText(const std::string& bytes) = 0;
    // Straight to the port; nothing is shown.
    virtual void Write(const std::string& bytes) = 0;

    // The count of bytes waiting, and everything waiting (empty when nothing is); nothing is shown.
    virtual int Waiting() = 0;
    virtual std::string Read() = 0;
    // Waits until at least `count` bytes are waiting or `ms` milliseconds have passed, letting
    // the window run meanwhile; returns as soon as they are there. False when the time ran out.
    virtual bool WaitForBytes(int count, int ms) = 0;
    // Lets the window run for `ms` milliseconds (0: process what is pending, once).
    virtual void Pause(int ms) = 0;

    // One line of the traffic list (which also goes to the log file).
    virtual void Log(const std::string& line) = 0;
    // The DEC, HEX, TXT and empty lines of the text, 25 characters at a time.
    virtual void Dump(const std::string& bytes) = 0;
    // Received text shown as the receive poll shows it: "RX:" lines, dumps, the "J" decoding.
    virtual void ShowReceived(const std::string& bytes) = 0;

    virtual LocalDateTime Now() const = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    virtual std::int64_t TickMs() const = 0;
};
