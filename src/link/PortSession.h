#pragma once
// One session on a serial port, as the register link and the test console both hold it:
//   - a claim: one exchange reads the port at a time;
//   - an open that reuses the port while it is open on the same device and speed and the device is
//     still there, and opens it afresh otherwise (after the device was gone, it may be back);
//   - the device gone: noted whenever a count or a write shows the port's device went away;
//   - bounded waits in slices of at most kSliceMs that let the window run between slices, made
//     of rounds that a wait with its own pace (the console's fine polls) uses directly.
// Standard C++ only: it reaches the device through SerialPort and time through Pump and Clock.
#include <functional>
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/Platform.h"
#include "link/SerialPort.h"

class PortSession {
public:
    PortSession(SerialPort& port, Pump& pump, const Clock& clock) : port_(port), pump_(pump), clock_(clock) {}
    PortSession(const PortSession&) = delete;
    PortSession& operator=(const PortSession&) = delete;

    // --- the claim ---------------------------------------------------------------------------
    // False while another holds the port.
    bool Claim();
    void Release() { claimed_ = false; }
    bool Claimed() const { return claimed_; }

    // --- open and close ----------------------------------------------------------------------
    // Keeps the port when it is open on `device` at `baud` and its device is still there;
    // otherwise closes it and opens it on them. The error when it will not open.
    std::optional<Error> Open(const Path& device, int baud);
    void Close();
    bool IsOpen() const { return port_.IsOpen(); }
    // The device of the last open (tried or done), for messages.
    const Path& Device() const { return device_; }

    // --- the line ----------------------------------------------------------------------------
    // Bytes waiting (0 while closed); looking is how a port learns its device went away.
    int Waiting();
    // Everything waiting (empty while closed).
    std::string Input();
    // False when the bytes did not go out: the port is closed, its device is gone, or the port
    // refused or gave up on the write.
    bool Write(const std::string& bytes);
    // The port reported its device gone since the last open.
    bool DeviceGone() const { return gone_; }

    // --- waits -------------------------------------------------------------------------------
    static constexpr int kSliceMs = 50;
    // Waits up to `ms` milliseconds in slices of at most kSliceMs. After each slice `look` takes
    // what arrived and says whether the wait is over; then the window runs. `stop`, looked at
    // before each slice, ends the wait at once. True when `look` ended it.
    bool Wait(int ms, const std::function<bool()>& look, const std::function<bool()>& stop = {});

    enum class WaitOutcome { Looked, TimedOut, Stopped };
    // The rounds every wait is made of. Until `ms` milliseconds have passed, each round asks
    // `stop` (true ends the wait at once), pauses through `pause`, given the milliseconds left
    // (false ends the wait at once), then asks `look` whether the wait is over. The pause lets
    // the window run as its wait needs.
    WaitOutcome Rounds(int ms, const std::function<bool(int leftMs)>& pause, const std::function<bool()>& look,
                       const std::function<bool()>& stop = {});

private:
    void NoteDeviceGone();

    SerialPort& port_;
    Pump& pump_;
    const Clock& clock_;
    bool claimed_ = false;
    Path device_;
    int baud_ = 0;
    bool gone_ = false;
};
