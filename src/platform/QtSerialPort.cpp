#include "platform/QtSerialPort.h"

#include <cerrno>
#include <unistd.h>

#include "platform/QtText.h"

namespace {

// A write that makes no progress for this long is abandoned rather than hang the window.
constexpr int kWriteStallMs = 5000;

// Why QSerialPort could not open the device, in the terms the operator can act on. It reports a
// lock another program holds and a device the user may not open alike; the file's own
// permissions tell them apart.
PortFault OpenFault(QSerialPort::SerialPortError error, const Path& device)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortFault::NotFound;
    case QSerialPort::PermissionError:
        if (::access(device.c_str(), R_OK | W_OK) != 0)
            return errno == ENOENT ? PortFault::NotFound : PortFault::PermissionDenied;
        return PortFault::Busy;
    default:
        return PortFault::Other;
    }
}

} // namespace

bool QtSerialPort::Open(const Path& device, int baud)
{
    Close();
    // Qt would open the device of another name, or none.
    if (!PathCrossesExactly(device)) {
        fault_ = PortFault::Other;
        openFaultReason_ = "its name is not UTF-8";
        return false;
    }
    // A device path is bytes of the file system, not Windows-1252 text.
    port_.setPortName(PathToQt(device));
    // Any speed goes: QSerialPort sets a non-standard one as a custom rate.
    port_.setBaudRate(baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    // Missing, in use (lock file or exclusive mode) or a speed the device refuses: false.
    port_.clearError();
    if (port_.open(QIODevice::ReadWrite))
        return true;
    fault_ = OpenFault(port_.error(), device);
    openFaultReason_ = FromQt(port_.errorString());
    return false;
}

void QtSerialPort::Close()
{
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    fault_ = PortFault::None;
    openFaultReason_.clear();
}

void QtSerialPort::NoteDeviceError()
{
    switch (port_.error()) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        fault_ = PortFault::Removed;
        break;
    default:
        break;
    }
}

bool QtSerialPort::IsOpen() const
{
    return port_.isOpen();
}

void QtSerialPort::Write(const std::string& bytes)
{
    // A device that is gone takes nothing until the port is closed.
    if (fault_ == PortFault::Removed)
        return;
    fault_ = PortFault::None;
    if (!port_.isOpen() || bytes.empty())
        return;
    port_.clearError();
    if (port_.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) {
        fault_ = PortFault::WriteFailed;
    } else {
        while (port_.bytesToWrite() > 0)
            if (!port_.waitForBytesWritten(kWriteStallMs)) {
                fault_ = PortFault::WriteStalled;
                break;
            }
    }
    // A device or resource error says more than the write's own failure: the device is gone.
    NoteDeviceError();
}

int QtSerialPort::InBufferCount()
{
    if (!port_.isOpen())
        return 0;
    // No event loop runs during an exchange: this poll moves what the device holds into the buffer.
    port_.waitForReadyRead(0);
    NoteDeviceError();
    return static_cast<int>(port_.bytesAvailable());
}

std::string QtSerialPort::Input()
{
    if (!port_.isOpen())
        return {};
    port_.waitForReadyRead(0);
    NoteDeviceError();
    const QByteArray data = port_.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

bool QtSerialPort::BlockForInput(int ms)
{
    // A device that is gone would answer at once, every time: the caller sleeps instead.
    if (!port_.isOpen() || fault_ == PortFault::Removed)
        return false;
    port_.waitForReadyRead(ms);
    NoteDeviceError();
    return true;
}
