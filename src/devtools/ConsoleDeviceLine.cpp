#include "devtools/ConsoleDeviceLine.h"

#include "devtools/ConsoleTraffic.h"

namespace {
// A byte wait looks at the port at least every millisecond, and waits on the port itself in
// between, so an answer is taken as soon as it is there.
constexpr int kBytePollMs = 1;
} // namespace

ConsoleDeviceLine::ConsoleDeviceLine(ConsolePort& port, ConsolePort::Reader reader, ConsoleTraffic& traffic,
                                     const Services& services, std::function<bool()> open,
                                     std::function<bool(const std::string&)> send, std::function<bool()> stop)
    : port_(port),
      reader_(std::move(reader)),
      traffic_(traffic),
      services_(services),
      open_(std::move(open)),
      send_(std::move(send)),
      stop_(std::move(stop))
{
}

bool ConsoleDeviceLine::Open() { return open_ ? open_() : port_.IsOpen(); }
void ConsoleDeviceLine::Close() { port_.Close(); }
bool ConsoleDeviceLine::IsOpen() const { return port_.IsOpen(); }

bool ConsoleDeviceLine::Send(const std::string& bytes)
{
    // The box of the first failed send says why; the sends after it would only repeat it.
    if (sendFailed_)
        return false;
    sendFailed_ = !(send_ ? send_(bytes) : port_.Send(bytes));
    return !sendFailed_;
}

void ConsoleDeviceLine::SendAsText(const std::string& bytes)
{
    const bool was = traffic_.bDumpViaLogger;
    traffic_.bDumpViaLogger = true;
    Send(bytes);
    traffic_.bDumpViaLogger = was;
}

void ConsoleDeviceLine::Write(const std::string& bytes) { reader_.WriteRaw(bytes); }

int ConsoleDeviceLine::Waiting() { return reader_.Waiting(); }
std::string ConsoleDeviceLine::ReadWaiting() { return reader_.Read(); }

bool ConsoleDeviceLine::WaitForBytes(int count, int ms)
{
    if (reader_.Waiting() >= count)
        return true;
    return reader_.WaitForCount(count, WaitSpec{ms, kBytePollMs, true, true}) == WaitEnd::Done;
}

void ConsoleDeviceLine::Pause(int ms) { port_.Pause(ms); }

void ConsoleDeviceLine::Yield() { services_.pump.DoEvents(); }

void ConsoleDeviceLine::Log(const std::string& line) { traffic_.AddToList(line); }
void ConsoleDeviceLine::Dump(const std::string& text) { traffic_.Dump(text); }
void ConsoleDeviceLine::ShowReceived(const std::string& bytes) { reader_.Show(bytes); }

bool ConsoleDeviceLine::StopRequested() { return sendFailed_ || port_.Closing() || (stop_ && stop_()); }

LocalDateTime ConsoleDeviceLine::Now() const { return services_.clock.Now(); }
std::int64_t ConsoleDeviceLine::TickMs() const { return services_.clock.TickMs(); }
