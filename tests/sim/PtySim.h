#pragma once
// Serves a SimRegister on the master side of a pseudo-terminal from its own thread, in real
// time, so the real serial code can open the slave device as if it were a COM port.
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/Platform.h"
#include "sim/SimRegister.h"

// A pseudo-terminal pair, the device side raw, the far side non-blocking; false when none was had.
bool OpenRawPty(int& master, int& slave, std::string& path);

class PtySim;

// The program's pauses on the simulator's line: a pause lasts as asked and then until the
// simulator has sent what the line would have carried by its end. A register's UART sends a reply
// back to back; the serving thread, held up on a loaded machine, must not cut it in two where the
// program reads what has come a fixed time after the first byte.
class LinePump : public Pump {
public:
    LinePump(Pump& real, PtySim& pty) : real_(real), pty_(pty) {}
    void DoEvents() override { real_.DoEvents(); }
    void Sleep(int ms) override;
    bool IsBusyPointer() const override { return real_.IsBusyPointer(); }
    void ShowBusyPointer() override { real_.ShowBusyPointer(); }
    void RestorePointer() override { real_.RestorePointer(); }

private:
    Pump& real_;
    PtySim& pty_;
};

class PtySim {
public:
    // baud > 0 paces the line as that speed would (10 bits a byte; 9600 -> ~1.04 ms), both ways:
    // the answers, and the PC's bytes reaching the simulator.
    explicit PtySim(SimRegister& sim, int baud = 0);
    ~PtySim();
    PtySim(const PtySim&) = delete;
    PtySim& operator=(const PtySim&) = delete;

    // The device to open, for example /dev/pts/5; empty when no pseudo-terminal was had.
    const std::string& DevicePath() const { return path_; }
    // The device-removed fault closes the pseudo-terminal once the bytes sent before it are out,
    // as a pulled adapter goes; this brings the device back under a new path. True once it is
    // back (it may still be waiting to close).
    bool Reconnect();
    // Runs `f` on the simulator while the serving thread keeps off it.
    void With(const std::function<void(SimRegister&)>& f);
    // Waits (real time, up to `timeoutMs`) until `done` holds for the simulator; the PC's writes
    // reach it a moment after they leave the port.
    bool WaitUntil(const std::function<bool(SimRegister&)>& done, int timeoutMs = 5000);
    // Waits (real time, up to `timeoutMs`) until the serving thread has handed the terminal every
    // answer byte due by now; at once when no thread serves.
    void WaitServed(int timeoutMs = 5000);

private:
    bool OpenPty();
    void ClosePty();
    void Serve();
    SimTime NowUs() const;

    SimRegister& sim_;
    SimTime byteUs_ = 0;
    // The PC's bytes on their way to the simulator, each with the time it has crossed the line.
    struct InByte {
        SimTime atUs;
        char byte;
    };
    std::deque<InByte> inbound_;
    SimTime lastInUs_ = 0;
    SimTime removingSinceUs_ = -1;   // the device-removed fault is waiting for the PC to read
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<SimTime> servedUs_{-1};   // every answer byte due by then has gone to the terminal
    int master_ = -1;
    int slave_ = -1;   // kept open so the master never sees a hang-up between the PC's opens
    std::string path_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
