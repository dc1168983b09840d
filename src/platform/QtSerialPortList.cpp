#include "platform/QtSerialPortList.h"

#include <QSerialPortInfo>

#include "platform/QtText.h"

std::vector<std::string> QtSerialPortList::Devices() const
{
    std::vector<std::string> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(PathFromQt(info.systemLocation()));
    return devices;
}
