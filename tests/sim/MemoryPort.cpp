#include "sim/MemoryPort.h"

bool MemoryPort::Open(const std::string& device, int baud)
{
    const bool ok = !sim_.TakeFault(SimFault::PortInUse);
    opens.push_back({device, baud, ok});
    if (!ok)
        return false;
    // Whatever reached a closed port is lost.
    sim_.Take(Now());
    open_ = true;
    return true;
}

void MemoryPort::Write(const std::string& bytes)
{
    if (!open_) {
        writesWhileClosed.push_back(bytes);
        return;
    }
    sim_.Receive(bytes, Now());
}

int MemoryPort::InBufferCount()
{
    return open_ ? sim_.Available(Now()) : 0;
}

std::string MemoryPort::Input()
{
    return open_ ? sim_.Take(Now()) : std::string();
}
