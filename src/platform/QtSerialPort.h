#pragma once
// The real serial line over QSerialPort, used without an event loop: counts and reads poll the
// device, writes block until the bytes are out.
#include <QSerialPort>

#include "link/SerialPort.h"

class QtSerialPort : public SerialPort {
public:
    bool Open(const std::string& device, int baud) override;
    void Close() override;
    bool IsOpen() const override;
    void Write(const std::string& bytes) override;
    int InBufferCount() override;
    std::string Input() override;
    Error LastError() const override { return lastError_; }

private:
    // The port's current error in the numbering the messages use, with Qt's words for it.
    Error PortError(const std::string& context) const;

    QSerialPort port_;
    Error lastError_;
};
