#pragma once
// The console's line as its device tests and register tools drive it: the one implementation of
// PortLine over a ConsolePort's reader. It holds the port's Reader for its whole life, so the
// receive poll leaves the replies to the test.
#include <functional>
#include <string>

#include "core/Platform.h"
#include "devtools/ConsolePort.h"
#include "devtools/PortLine.h"

class ConsoleTraffic;

class ConsoleDeviceLine : public PortLine {
public:
    // `open` (re)opens the port with the window's settings; `send` is the window's send path
    // (the port's own when empty); `stop` says the operator asked a long run to stop.
    ConsoleDeviceLine(ConsolePort& port, ConsolePort::Reader reader, ConsoleTraffic& traffic,
                      const Services& services, std::function<bool()> open,
                      std::function<bool(const std::string&)> send = {}, std::function<bool()> stop = {});

    bool Open() override;
    void Close() override;
    bool IsOpen() const override;

    // After a send that failed, the line sends nothing more and the run is asked to stop.
    bool Send(const std::string& bytes) override;
    void SendAsText(const std::string& bytes) override;
    void Write(const std::string& bytes) override;

    int Waiting() override;
    std::string ReadWaiting() override;
    bool WaitForBytes(int count, int ms) override;
    void Pause(int ms) override;
    void Yield() override;

    void Log(const std::string& line) override;
    void Dump(const std::string& text) override;
    void ShowReceived(const std::string& bytes) override;
    bool StopRequested() override;
    bool Closing() override { return port_.Closing(); }

    LocalDateTime Now() const override;
    std::int64_t TickMs() const override;

private:
    ConsolePort& port_;
    ConsolePort::Reader reader_;
    ConsoleTraffic& traffic_;
    const Services services_;
    std::function<bool()> open_;
    std::function<bool(const std::string&)> send_;
    std::function<bool()> stop_;
    bool sendFailed_ = false;
};
