#pragma once
// A console line that its register tools also open, close and write to directly: the console's
// own port (shown in the traffic list) or the link module's second port (logged to the log file
// only). The tools read their own replies, so the window holds its receive poll while one of
// them runs. The console implements it once (ConsoleDeviceLine) over the port's one reader, the
// Pump and the Clock; the tools' tests run it on scripted fakes and virtual time.
#include <cstdint>
#include <string>

#include "core/Platform.h"
#include "devtools/ConsoleLine.h"

class PortLine : public ConsoleLine {
public:
    // (Re)opens the port with the line's settings; false when it stays closed.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The send path, shown as one plain text line instead of the DEC, HEX and TXT lines.
    virtual void SendAsText(const std::string& bytes) = 0;
    // Straight to the port; nothing is shown.
    virtual void Write(const std::string& bytes) = 0;

    // The count of characters waiting; nothing is read.
    virtual int Waiting() = 0;
    // Waits until at least `count` characters are waiting or `ms` milliseconds have passed,
    // letting the window run meanwhile, and returns as soon as they are there. False when the
    // time ran out.
    virtual bool WaitForBytes(int count, int ms) = 0;

    virtual LocalDateTime Now() const = 0;
    // Milliseconds on a steady clock; only differences mean anything.
    virtual std::int64_t TickMs() const = 0;

    // The device tests' polled wait, made of the primitives above.
    LineReply Wait(const ReplyWait& w) final;
};
