#pragma once
// A console line on virtual time with a scripted peer: what the peer answers becomes readable
// at the virtual time it was given, so a 60-second time-out costs nothing. Every call is
// recorded in order.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/PortLine.h"

class ScriptedPortLine : public PortLine {
public:
    struct Event {
        std::string kind;   // open, close, send, text (SendAsText), write, log, dump, shown
        std::string text;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    std::int64_t ms = 0;
    LocalDateTime now{2026, 12, 7, 9, 5, 3};
    bool open = true;
    bool opens = true;   // whether Open succeeds
    // The far side: called with every byte string that reaches the wire.
    std::function<void(const std::string&)> peer;
    // Runs whenever the window would process its messages.
    std::function<void()> onWindow;
    // The operator's stop request.
    std::function<bool()> stop;
    // The console is closing: byte waits end at once, unanswered.
    std::function<bool()> closing;

    // Bytes that become readable `afterMs` from now.
    void Answer(const std::string& bytes, int afterMs = 0)
    {
        const std::int64_t at = ms + afterMs;
        auto pos = std::upper_bound(pending_.begin(), pending_.end(), at,
                                    [](std::int64_t t, const auto& p) { return t < p.first; });
        pending_.insert(pos, {at, bytes});
    }

    bool Open() override
    {
        Record("open");
        open = opens;
        return open;
    }
    void Close() override
    {
        Record("close");
        open = false;
    }
    bool IsOpen() const override { return open; }
    bool Send(const std::string& b) override
    {
        Wire("send", b);
        return true;
    }
    void SendAsText(const std::string& b) override { Wire("text", b); }
    void Write(const std::string& b) override { Wire("write", b); }

    int Waiting() override { return int(Arrived(ms, false).size()); }
    std::string ReadWaiting() override { return Arrived(ms, true); }
    bool WaitForBytes(int count, int n) override
    {
        Window();
        if (Closing())
            return false;
        std::size_t total = 0;
        for (const auto& [at, bytes] : pending_) {
            total += bytes.size();
            if (total >= std::size_t(count)) {
                if (at > ms + n)
                    break;
                ms = std::max(ms, at);
                return true;
            }
        }
        ms += n;
        return false;
    }
    void Pause(int n) override { ms += n; }
    void Yield() override { Window(); }

    void Log(const std::string& line) override { Record("log", line); }
    void Dump(const std::string& b) override { Record("dump", b); }
    void ShowReceived(const std::string& b) override { Record("shown", b); }
    bool StopRequested() override { return stop && stop(); }
    bool Closing() override { return closing && closing(); }
    LocalDateTime Now() const override { return now; }
    std::int64_t TickMs() const override { return ms; }

    // The texts of the events of the given kinds, in order.
    std::vector<std::string> Of(std::initializer_list<const char*> kinds) const
    {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end())
                out.push_back(e.text);
        return out;
    }
    std::vector<std::string> Logs() const { return Of({"log"}); }
    // Everything that went onto the wire, sent or written, as one text.
    std::string Wired() const
    {
        std::string all;
        for (const auto& t : Of({"send", "text", "write"}))
            all += t;
        return all;
    }

private:
    void Record(const char* kind, const std::string& text = {}) { events.push_back({kind, text}); }
    void Wire(const char* kind, const std::string& b)
    {
        Record(kind, b);
        if (peer)
            peer(b);
    }
    void Window()
    {
        if (onWindow)
            onWindow();
    }
    std::string Arrived(std::int64_t t, bool take)
    {
        std::string got;
        auto it = pending_.begin();
        for (; it != pending_.end() && it->first <= t; ++it)
            got += it->second;
        if (take)
            pending_.erase(pending_.begin(), it);
        return got;
    }
    std::vector<std::pair<std::int64_t, std::string>> pending_;
};
