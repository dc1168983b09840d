#pragma once
// A serial port whose far side follows a script on the virtual clock: a write that ends with a
// rule's bytes queues the rule's answer `afterMs` later. Records every open and write, and can
// be told to refuse opening or writing, or have its device unplugged and plugged in again.
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "link/SerialPort.h"
#include "link/SerialPortList.h"
#include "support/Fakes.h"

class ScriptedPort : public SerialPort {
public:
    struct Rule {
        std::string heard;
        std::string answer;
        int afterMs = 10;
    };

    explicit ScriptedPort(VirtualClock& clock) : clock_(clock) {}

    std::vector<Rule> script;
    std::vector<Path> opens;    // the device of every successful open
    std::vector<std::string> writes;   // every write that went out
    std::vector<std::int64_t> writeTimes;
    bool refuseOpen = false;
    PortFault writeFault = PortFault::None;   // not None: every write fails with it

    // Bytes from the far side, readable once the clock reaches `atMs`.
    void Arrive(const std::string& bytes, std::int64_t atMs)
    {
        auto at = queue_.end();
        while (at != queue_.begin() && std::prev(at)->atMs > atMs)
            --at;
        queue_.insert(at, {atMs, bytes});
    }
    // The device goes: the open port reports it gone (and takes nothing) until it is closed, and
    // it will not open until the device is plugged in again.
    void Unplug()
    {
        unplugged_ = true;
        gone_ = open_;
    }
    void PlugIn() { unplugged_ = false; }

    std::string written() const
    {
        std::string all;
        for (const auto& w : writes)
            all += w;
        return all;
    }

    bool Open(const Path& device, int) override
    {
        if (refuseOpen || unplugged_) {
            last_ = PortFault::NotFound;
            return false;
        }
        opens.push_back(device);
        open_ = true;
        last_ = PortFault::None;
        return true;
    }
    void Close() override
    {
        open_ = false;
        gone_ = false;
    }
    bool IsOpen() const override { return open_; }
    void Write(const std::string& bytes) override
    {
        last_ = gone_ ? PortFault::Removed : writeFault;
        if (last_ != PortFault::None || !open_)
            return;
        writes.push_back(bytes);
        writeTimes.push_back(clock_.ms);
        for (const Rule& r : script)
            if (bytes.size() >= r.heard.size() && bytes.compare(bytes.size() - r.heard.size(), r.heard.size(), r.heard) == 0)
                Arrive(r.answer, clock_.ms + r.afterMs);
    }
    int InBufferCount() override { return gone_ ? 0 : static_cast<int>(Due().size()); }
    std::string Input() override
    {
        if (gone_)
            return {};
        std::string due = Due();
        while (!queue_.empty() && queue_.front().atMs <= clock_.ms)
            queue_.pop_front();
        return due;
    }
    PortFault Fault() const override { return gone_ ? PortFault::Removed : last_; }

private:
    struct Piece {
        std::int64_t atMs;
        std::string bytes;
    };
    std::string Due() const
    {
        std::string due;
        for (const Piece& p : queue_) {
            if (p.atMs > clock_.ms)
                break;
            due += p.bytes;
        }
        return due;
    }

    VirtualClock& clock_;
    std::deque<Piece> queue_;
    bool open_ = false;
    bool unplugged_ = false;
    bool gone_ = false;   // unplugged while open
    PortFault last_ = PortFault::None;
};

// The system's serial devices, as a test sets them.
class FixedPortList : public SerialPortList {
public:
    explicit FixedPortList(std::vector<Path>& devices) : devices_(devices) {}
    std::vector<Path> Devices() const override { return devices_; }

private:
    std::vector<Path>& devices_;
};
