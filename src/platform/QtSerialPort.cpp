#include "platform/QtSerialPort.h"

namespace {
// A write that makes no progress for this long is abandoned rather than hang the window.
constexpr int kWriteStallMs = 5000;
}

bool QtSerialPort::Open(const std::string& device, int baud)
{
    Close();
    // A device path is bytes of the file system, not Windows-1252 text.
    port_.setPortName(QString::fromLocal8Bit(device.c_str()));
    // Any speed goes: QSerialPort sets a non-standard one as a custom rate.
    port_.setBaudRate(baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // Missing, in use (lock file or exclusive mode) or a speed the device refuses: false.
    return port_.open(QIODevice::ReadWrite);
}

void QtSerialPort::Close()
{
    if (port_.isOpen())
        port_.close();
}

bool QtSerialPort::IsOpen() const
{
    return port_.isOpen();
}

void QtSerialPort::Write(const std::string& bytes)
{
    if (!port_.isOpen() || bytes.empty())
        return;
    port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(kWriteStallMs))
            break;
}

int QtSerialPort::InBufferCount()
{
    if (!port_.isOpen())
        return 0;
    // No event loop runs during an exchange: this poll moves what the device holds into the buffer.
    port_.waitForReadyRead(0);
    return static_cast<int>(port_.bytesAvailable());
}

std::string QtSerialPort::Input()
{
    if (!port_.isOpen())
        return {};
    port_.waitForReadyRead(0);
    const QByteArray data = port_.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}
