#pragma once
// A serial port in memory, wired to a SimRegister and read on a VirtualClock: answers become
// readable as virtual time passes, so a 20-second reply wait costs no real time.
#include <string>
#include <vector>

#include "link/SerialPort.h"
#include "sim/SimRegister.h"
#include "support/Fakes.h"

class MemoryPort : public SerialPort {
public:
    MemoryPort(SimRegister& sim, VirtualClock& clock) : sim_(sim), clock_(clock) {}

    bool Open(const Path& device, int baud) override;
    void Close() override
    {
        open_ = false;
        fault_ = PortFault::None;
    }
    bool IsOpen() const override { return open_; }
    void Write(const std::string& bytes) override;
    int InBufferCount() override;
    std::string Input() override;
    // PortInUse: Busy; a removed device: NotFound on opening, Removed while open.
    PortFault Fault() const override { return fault_; }

    // Every Open call, successful or not.
    struct OpenCall {
        std::string device;
        int baud;
        bool opened;
    };
    std::vector<OpenCall> opens;
    // Writes made while the port was closed (they go nowhere).
    std::vector<std::string> writesWhileClosed;

private:
    SimTime Now() const { return clock_.ms * 1000; }
    void NoteRemoval();
    SimRegister& sim_;
    VirtualClock& clock_;
    bool open_ = false;
    PortFault fault_ = PortFault::None;
};
