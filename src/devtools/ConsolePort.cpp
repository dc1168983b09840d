#include "devtools/ConsolePort.h"

#include <algorithm>

#include "core/modLogging.h"
#include "core/modStrings.h"
#include "devtools/ConsoleText.h"
#include "devtools/ConsoleTraffic.h"

namespace {
const Error kPortNotOpen{8012, "The device is not open"};
}

ConsolePort::ConsolePort(std::unique_ptr<SerialPort> port, ConsoleTraffic& traffic, const Services& services)
    : port_(std::move(port)), traffic_(traffic), services_(services), session_(*port_, services.pump, services.clock)
{
}

ConsolePort::~ConsolePort() { Close(); }

bool ConsolePort::Use(const Path& device, int baud)
{
    Choose(device, baud);
    const std::optional<Error> err = OpenChosen();
    if (!err)
        return true;
    services_.prompts.MsgBox("SetPort() Error:" + CRLF + "Error # " + std::to_string(err->number) + ": " + err->description,
                    MsgButtons::OkOnly, MsgIcon::None, "");
    return false;
}

void ConsolePort::Choose(const Path& device, int baud)
{
    if (device == device_ && baud == baud_)
        return;
    if (session_.IsOpen()) {
        // What came on the old line is shown before the line goes.
        if (!session_.Claimed())
            traffic_.ShowReceived(session_.Input());
        session_.Close();
    }
    device_ = device;
    baud_ = baud;
}

std::optional<Error> ConsolePort::OpenChosen() { return session_.Open(device_, baud_); }

void ConsolePort::Close() { session_.Close(); }

void ConsolePort::ReportSendError(int step, const Error& err)
{
    // The device's name shows with every letter; the log takes it as Windows-1252.
    ShowLoggedMessage(services_, "ExecuteSend() Step #" + std::to_string(step) + ", Error #" +
                                     std::to_string(err.number) + ": " + err.description);
}

bool ConsolePort::Send(const std::string& bytes)
{
    if (closing_)
        return false;
    const std::optional<Error> openError = device_.empty() ? std::nullopt : OpenChosen();

    // Whatever came before this send belongs to the previous one: show it first.
    if (!session_.Claimed() && session_.Waiting() >= 1)
        traffic_.ShowReceived(session_.Input());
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
        if (!session_.IsOpen()) {
            ReportSendError(11, kPortNotOpen);
            return false;
        }
        if (!session_.Write(bytes)) {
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
    if (session_.Claimed())
        return;
    if (session_.Waiting() >= 1)
        traffic_.ShowReceived(session_.Input());
}

bool ConsolePort::Pause(int ms)
{
    // A short pause keeps its timing: nothing is lost in it and the window need not run.
    if (ms <= kPauseSliceMs) {
        if (ms > 0)
            services_.pump.Sleep(ms);
        return !closing_;
    }
    session_.Wait(
        ms,
        [this] {
            TakeArrivals();
            return false;
        },
        [this] { return closing_; });
    return !closing_;
}

void ConsolePort::TakeArrivals()
{
    if (!session_.Claimed()) {
        PollTick();
        return;
    }
    // Looking at the count takes the bytes off the device, whose own buffer is small, into the
    // port's; they wait there for the reader.
    session_.Waiting();
}

std::optional<ConsolePort::Reader> ConsolePort::Claim()
{
    if (!session_.Claim())
        return std::nullopt;
    return Reader(*this);
}

WaitEnd ConsolePort::Await(const WaitSpec& waitSpec, const std::function<bool()>& look)
{
    // The console's waits keep their own pace: a byte wait looks every millisecond, on the port
    // itself where it can, so an answer is taken the moment it is there.
    const auto poll = [&](int) { return Poll(waitSpec); };
    switch (session_.Rounds(waitSpec.timeoutMs, poll, look, [this] { return closing_; })) {
    case PortSession::WaitOutcome::Looked:
        return WaitEnd::Done;
    case PortSession::WaitOutcome::Stopped:
        return WaitEnd::Closing;
    case PortSession::WaitOutcome::TimedOut:
        break;
    }
    return WaitEnd::TimedOut;
}

bool ConsolePort::Poll(const WaitSpec& waitSpec)
{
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
        owner_->session_.Release();
}

int ConsolePort::Reader::Waiting() { return owner_->session_.Waiting(); }

std::string ConsolePort::Reader::Read() { return owner_->session_.Input(); }

bool ConsolePort::Reader::WriteRaw(const std::string& bytes)
{
    return !owner_->closing_ && owner_->session_.Write(bytes);
}

WaitEnd ConsolePort::Reader::WaitForCount(int count, const WaitSpec& waitSpec)
{
    return owner_->Await(waitSpec, [&] { return Waiting() >= count; });
}

Reply ConsolePort::Reader::ReadUntil(const std::function<bool(const std::string&)>& complete, const WaitSpec& waitSpec)
{
    Reply reply;
    reply.end = owner_->Await(waitSpec, [&] {
        if (Waiting() < 1)
            return false;
        reply.text += Read();
        return complete(reply.text);
    });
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
