/*
 * Passes port calls on to the simulator, stamping each with the virtual clock's current time.
 * While the port is open, every read, write or count first checks for a removed device, so the
 * fault is up to date afterwards.
 */
#include "sim/MemoryPort.h"

bool MemoryPort::Open(const Path& device, int baud)
{
    fault_ = PortFault::None;
    if (sim_.DeviceRemoved(Now()))
        fault_ = PortFault::NotFound;
    else if (sim_.TakeFault(SimFault::PortInUse))
        fault_ = PortFault::Busy;
    const bool ok = fault_ == PortFault::None;
    opens.push_back({device.Bytes(), baud, ok});
    if (!ok)
        return false;
    // Whatever reached a closed port is lost.
    sim_.Take(Now());
    open_ = true;
    return true;
}

void MemoryPort::NoteRemoval()
{
    // Only an open port turns to Removed; after a failed Open the NotFound or Busy stays.
    if (open_ && sim_.DeviceRemoved(Now()))
        fault_ = PortFault::Removed;
}

void MemoryPort::Write(const std::string& bytes)
{
    if (!open_) {
        writesWhileClosed.push_back(bytes);
        return;
    }
    NoteRemoval();
    sim_.Receive(bytes, Now());
}

int MemoryPort::InBufferCount()
{
    NoteRemoval();
    return open_ ? sim_.Available(Now()) : 0;
}

std::string MemoryPort::Input()
{
    NoteRemoval();
    return open_ ? sim_.Take(Now()) : std::string();
}
