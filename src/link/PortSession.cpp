/*
 * Keeps one serial port open from exchange to exchange and waits on it for a bounded time. The
 * claim is a flag for callers to honour: Open, Write and the waits do not test it. Open clears
 * gone_, and counts and writes set it again through NoteDeviceGone, so the next Open opens the
 * port afresh instead of reusing it. Wait runs its slices through Rounds.
 */
#include "link/PortSession.h"

#include <algorithm>
#include <cstdint>

bool PortSession::Claim()
{
    if (claimed_)
        return false;
    claimed_ = true;
    return true;
}

std::optional<Error> PortSession::Open(const Path& device, int baud)
{
    if (port_.IsOpen()) {
        if (device == device_ && baud == baud_) {
            // Looking at the input is how a port learns that its device went away.
            Waiting();
            if (!gone_)
                return std::nullopt;
        }
        port_.Close();
    }
    device_ = device;
    baud_ = baud;
    gone_ = false;
    if (port_.Open(device, baud))
        return std::nullopt;
    return PortFaultError(port_.Fault(), device, port_.OpenFaultReason());
}

void PortSession::Close()
{
    if (port_.IsOpen())
        port_.Close();
}

int PortSession::Waiting()
{
    if (!port_.IsOpen())
        return 0;
    const int count = port_.InBufferCount();
    NoteDeviceGone();
    return count;
}

std::string PortSession::Input() { return port_.IsOpen() ? port_.Input() : std::string(); }

bool PortSession::Write(const std::string& bytes)
{
    if (!port_.IsOpen())
        return false;
    // A device that is gone takes nothing.
    NoteDeviceGone();
    if (gone_)
        return false;
    port_.Write(bytes);
    NoteDeviceGone();
    return port_.Fault() == PortFault::None;
}

void PortSession::NoteDeviceGone()
{
    if (port_.Fault() == PortFault::Removed)
        gone_ = true;
}

bool PortSession::Wait(int ms, const std::function<bool()>& look, const std::function<bool()>& stop)
{
    const auto slice = [this](int leftMs) {
        pump_.Sleep(std::min(leftMs, kSliceMs));
        return true;
    };
    // Looks before the window runs, so a wait that is over returns without processing further
    // messages.
    const auto lookThenRun = [&] {
        if (look())
            return true;
        pump_.DoEvents();
        return false;
    };
    return Rounds(ms, slice, lookThenRun, stop) == WaitOutcome::Looked;
}

PortSession::WaitOutcome PortSession::Rounds(int ms, const std::function<bool(int leftMs)>& pause,
                                             const std::function<bool()>& look, const std::function<bool()>& stop)
{
    // The clock sets the limit, not a count of rounds: with exact sleeps, 120 ms gives Wait slices
    // of 50, 50 and 20. An ms of 0 or less times out before anything is called.
    const std::int64_t end = clock_.TickMs() + ms;
    for (;;) {
        const std::int64_t left = end - clock_.TickMs();
        if (left <= 0)
            return WaitOutcome::TimedOut;
        if (stop && stop())
            return WaitOutcome::Stopped;
        if (!pause(int(left)))
            return WaitOutcome::Stopped;
        if (look())
            return WaitOutcome::Looked;
    }
}
