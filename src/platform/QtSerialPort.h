#pragma once
// The real serial line over QSerialPort, used without an event loop: counts and reads poll the
// device, writes block until the bytes are out.
#include <QSerialPort>

#include "link/SerialPort.h"

class QtSerialPort : public SerialPort {
public:
    bool Open(const Path& device, int baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const std::string& bytes) override;
    int InBufferCount() override;
    std::string Input() override;
    PortFault Fault() const override { return fault_; }
    std::string OpenFaultReason() const override { return openFaultReason_; }
    bool BlockForInput(int ms) override;

private:
    // Marks the port Removed once the device reports an error: a pulled adapter or a closed
    // pseudo-terminal shows as a read, write or resource error.
    void NoteDeviceError();

    QSerialPort port_;
    PortFault fault_ = PortFault::None;
    std::string openFaultReason_;
};
