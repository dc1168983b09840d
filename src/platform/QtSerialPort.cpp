#include "platform/QtSerialPort.h"

namespace {
// A write that makes no progress for this long is abandoned rather than hang the window.
constexpr int kWriteStallMs = 5000;
}

Error QtSerialPort::PortError(const std::string& context) const
{
    const std::string words = context + port_.errorString().toStdString();
    switch (port_.error()) {
    case QSerialPort::NoError: return {};
    case QSerialPort::DeviceNotFoundError: return {8002, words};
    case QSerialPort::PermissionError: return {8010, words};
    case QSerialPort::OpenError: return {8005, words};
    case QSerialPort::UnsupportedOperationError: return {8015, words};
    default: return {Errors::DeviceIO.number, words};
    }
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
    const bool opened = port_.open(QIODevice::ReadWrite);
    lastError_ = opened ? Error{} : PortError("Unable to open " + device + ": ");
    if (!opened && lastError_.number == 0)
        lastError_ = {8002, "Unable to open " + device};
    return opened;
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
    lastError_ = {};
    if (!port_.isOpen()) {
        lastError_ = {8012, "The device is not open"};
        return;
    }
    if (bytes.empty())
        return;
    port_.clearError();
    if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
        lastError_ = PortError("");
        return;
    }
    while (port_.bytesToWrite() > 0)
        if (!port_.waitForBytesWritten(kWriteStallMs)) {
            lastError_ = PortError("");
            if (lastError_.number == 0 || port_.error() == QSerialPort::TimeoutError)
                lastError_ = {Errors::DeviceIO.number, "The bytes did not go out within 5 seconds"};
            break;
        }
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
