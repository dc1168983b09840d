#include "platform/QtSerialPortList.h"

#include <QSerialPortInfo>

std::vector<std::string> QtSerialPortList::Devices() const
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(info.systemLocation().toLocal8Bit().toStdString());
    return devices;
}
