#pragma once
// One serial line of the test console as its register tools drive it: the console's own port
// (shown in the traffic list) or the link module's second port (logged to the log file only).
// The tools open and close the port themselves, write to it with or without showing, and read
// their own replies, so the window holds its receive poll while one of them runs. The console
// implements it over its port, its traffic list, the Pump and the Clock; the tools' tests run
// it on scripted fakes and virtual time. Send, ReadWaiting, Log, Dump, ShowReceived, Pause and
// Yield mean what they mean to the console's device tests.
#include <cstdint>
#include <string>

#include "core/Platform.h"

class PortLine {
public:
    virtual ~PortLine() = default;

    // (Re)opens the port with the line's settings; false when it stays closed.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The console's send path: shows the bytes in the traffic list and writes them unchanged.
    virtual void Send(const std::string& bytes) = 0;
    // The same, shown as one plain text line instead of the DEC, HEX and TXT lines.
    virtual void SendAsText(const std::string& bytes) = 0;
    // Straight to the port; nothing is shown.
    virtual void Write(const std::string& bytes) = 0;

    // The count of characters waiting, and every character waiting (empty when none); nothing
    // is shown.
    virtual int Waiting() = 0;
    virtual std::string ReadWaiting() = 0;
    // Waits until at least `count` characters are waiting or `ms` milliseconds have passed,
    // letting the window run meanwhile, and returns as soon as they are there. False when the
    // time ran out.
    virtual bool WaitForBytes(int count, int ms) = 0;
    // Sleeps without letting the window run.
    virtual void Pause(int ms) = 0;
    // Lets the window process its pending messages once.
    virtual void Yield() = 0;

    // One line in the traffic list and the log file.
    virtual void Log(const std::string& line) = 0;
    // A reply's dump as the console's readers show it after "RESPONSE:".
    virtual void Dump(const std::string& text) = 0;
    // Shows bytes as received data, as the console's receive poll does ("RX:" lines, the dump,
    // the "J" decoding).
    virtual void ShowReceived(const std::string& bytes) = 0;

    virtual LocalDateTime Now() const = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    virtual std::int64_t TickMs() const = 0;
};
