#include "devtools/ConsolePort.h"

#include <algorithm>

#include "core/modLogging.h"
#include "core/modMain.h"
#include "core/modStrings.h"
#include "devtools/ConsoleText.h"
#include "devtools/ConsoleTraffic.h"

namespace {
const Error kPortNotOpen{8012, "The device is not open"};
}

ConsolePort::ConsolePort(std::unique_ptr<SerialPort> port, ConsoleTraffic& traffic, const Services& services)
    : port_(std::move(port)), traffic_(traffic), services_(services)
{
}

ConsolePort::~ConsolePort() { Close(); }

bool ConsolePort::Use(const std::string& device, int baud)
{
    Choose(device, baud);
    const std::optional<Error> err = OpenChosen();
    if (!err)
        return true;
    services_.prompts.MsgBox("SetPort() Error:" + CRLF + "Error # " + std::to_string(err->number) + ": " + err->description,
                    MsgButtons::OkOnly, MsgIcon::None, "");
    return false;
}

void ConsolePort::Choose(const std::string& device, int baud)
{
    if (device == device_ && baud == baud_)
        return;
    if (port_->IsOpen()) {
        // What came on the old line is shown before the line goes.
        if (!claimed_)
            traffic_.ShowReceived(port_->Input());
        port_->Close();
    }
    device_ = device;
    baud_ = baud;
}

std::optional<Error> ConsolePort::OpenChosen()
{
    if (port_->IsOpen()) {
        // Looking at the input is how a port learns that its device went away.
        port_->InBufferCount();
        if (port_->Fault() != PortFault::Removed)
            return std::nullopt;
        // The device went away and may be back at its path: it is opened afresh, as the main
        // window's link opens its port for every command.
        port_->Close();
    }
    if (port_->Open(device_, baud_))
        return std::nullopt;
    return PortFaultError(port_->Fault(), device_, port_->OpenFaultReason());
}

void ConsolePort::Close()
{
    if (port_->IsOpen())
        port_->Close();
}

void ConsolePort::ReportSendError(int step, const Error& err)
{
    const std::string message = "ExecuteSend() Step #" + std::to_string(step) + ", Error #" +
                                std::to_string(err.number) + ": " + err.description;
    Log_Error(services_, message);
    services_.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, services_.app.title);
}

bool ConsolePort::Send(const std::string& bytes)
{
    if (closing_)
        return false;
    const std::optional<Error> openError = device_.empty() ? std::nullopt : OpenChosen();

    // Whatever came before this send belongs to the previous one: show it first.
    if (!claimed_ && port_->IsOpen() && port_->InBufferCount() >= 1)
        traffic_.ShowReceived(port_->Input());
    traffic_.bJCommandPending = !bytes.empty() && bytes[0] == 'J';

    traffic_.AddToList("");
    traffic_.AddToList(TxLine(bytes.size(), false));
    for (const std::string& chunk : ConsoleChunks(bytes)) {
        traffic_.ShowChunk(chunk);
        services_.pump.DoEvents();
    }
    traffic_.lRxTotalBytes = 0;

    if (!bytes.empty()) {
        // One box for a send that fails: the open's error when the device would not open.
        if (openError) {
            ReportSendError(1, *openError);
            return false;
        }
        if (!port_->IsOpen()) {
            ReportSendError(11, kPortNotOpen);
            return false;
        }
        port_->Write(bytes);
        if (port_->Fault() != PortFault::None) {
            ReportSendError(11, PortFaultError(port_->Fault(), device_));
            return false;
        }
    }
    traffic_.AddToList(TxLine(bytes.size(), true));
    services_.pump.DoEvents();
    return true;
}

void ConsolePort::PollTick()
{
    if (claimed_ || !port_->IsOpen())
        return;
    if (port_->InBufferCount() >= 1)
        traffic_.ShowReceived(port_->Input());
}

bool ConsolePort::Pause(int ms)
{
    // A short pause keeps its timing: nothing is lost in it and the window need not run.
    if (ms <= kPauseSliceMs) {
        if (ms > 0)
            services_.pump.Sleep(ms);
        return !closing_;
    }
    const std::int64_t end = services_.clock.TickMs() + ms;
    for (;;) {
        if (closing_)
            return false;
        const std::int64_t left = end - services_.clock.TickMs();
        if (left <= 0)
            return true;
        services_.pump.Sleep(int(std::min<std::int64_t>(left, kPauseSliceMs)));
        TakeArrivals();
        services_.pump.DoEvents();
    }
}

void ConsolePort::TakeArrivals()
{
    if (!claimed_) {
        PollTick();
        return;
    }
    // Looking at the count takes the bytes off the device, whose own buffer is small, into the
    // port's; they wait there for the reader.
    if (port_->IsOpen())
        port_->InBufferCount();
}

std::optional<ConsolePort::Reader> ConsolePort::Claim()
{
    if (claimed_)
        return std::nullopt;
    claimed_ = true;
    return Reader(*this);
}

bool ConsolePort::Poll(const WaitSpec& waitSpec)
{
    if (closing_)
        return false;
    const int pauseMs = std::max(1, waitSpec.pollMs);
    // A pause on the port ends when bytes arrive; the window runs after it unless they came, so
    // an answer is looked at the moment it is there.
    if (waitSpec.onPort && port_->BlockForInput(pauseMs)) {
        if (waitSpec.yield && port_->InBufferCount() == 0)
            services_.pump.DoEvents();
        return !closing_;
    }
    if (waitSpec.yield)
        services_.pump.DoEvents();
    services_.pump.Sleep(pauseMs);
    if (waitSpec.yield)
        services_.pump.DoEvents();
    return !closing_;
}

// --- Reader --------------------------------------------------------------------------------

ConsolePort::Reader::~Reader()
{
    if (owner_)
        owner_->claimed_ = false;
}

int ConsolePort::Reader::Waiting()
{
    SerialPort& port = *owner_->port_;
    return port.IsOpen() ? port.InBufferCount() : 0;
}

std::string ConsolePort::Reader::Read()
{
    SerialPort& port = *owner_->port_;
    return port.IsOpen() ? port.Input() : std::string();
}

bool ConsolePort::Reader::WriteRaw(const std::string& bytes)
{
    SerialPort& port = *owner_->port_;
    if (owner_->closing_ || !port.IsOpen())
        return false;
    port.Write(bytes);
    return port.Fault() == PortFault::None;
}

WaitEnd ConsolePort::Reader::WaitForCount(int count, const WaitSpec& waitSpec)
{
    const std::int64_t start = owner_->services_.clock.TickMs();
    while (owner_->services_.clock.TickMs() - start < waitSpec.timeoutMs) {
        if (!owner_->Poll(waitSpec))
            return WaitEnd::Closing;
        if (Waiting() >= count)
            return WaitEnd::Done;
    }
    return WaitEnd::TimedOut;
}

Reply ConsolePort::Reader::ReadUntil(const std::function<bool(const std::string&)>& complete, const WaitSpec& waitSpec)
{
    Reply reply;
    const std::int64_t start = owner_->services_.clock.TickMs();
    while (owner_->services_.clock.TickMs() - start < waitSpec.timeoutMs) {
        if (!owner_->Poll(waitSpec)) {
            reply.end = WaitEnd::Closing;
            return reply;
        }
        if (Waiting() >= 1) {
            reply.text += Read();
            if (complete(reply.text)) {
                reply.end = WaitEnd::Done;
                return reply;
            }
        }
    }
    reply.end = WaitEnd::TimedOut;
    return reply;
}

Reply ConsolePort::Reader::ReadUntilText(const std::string& terminator, const WaitSpec& waitSpec)
{
    return ReadUntil([&](const std::string& text) { return text.find(terminator) != std::string::npos; }, waitSpec);
}

Reply ConsolePort::Reader::ReadCount(std::size_t count, const WaitSpec& waitSpec)
{
    return ReadUntil([count](const std::string& text) { return text.size() >= count; }, waitSpec);
}

void ConsolePort::Reader::Show(const std::string& text) { owner_->traffic_.ShowReceived(text); }
