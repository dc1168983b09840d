/*
 * Lists each port Qt reports by its full system location, such as /dev/ttyUSB0, not its short
 * name.
 */
#include "platform/QtSerialPortList.h"

#include <QSerialPortInfo>

#include "platform/QtText.h"

std::vector<Path> QtSerialPortList::Devices() const
{
    std::vector<Path> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices.push_back(PathFromQt(info.systemLocation()));
    return devices;
}
