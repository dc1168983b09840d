#pragma once
// A console line with a scripted device on its far side, on virtual time: each send is shown to
// the peer, whose answer chunks then arrive one per poll of the next waits.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "devtools/ConsoleLine.h"

class ScriptedLine : public ConsoleLine {
public:
    // Given each send, the chunks the device answers with (none: it stays silent).
    std::function<std::vector<std::string>(const std::string& sent)> peer;
    // "TX <bytes>", "LOG <line>", "DUMP <text>", "RX <bytes>", in order.
    std::vector<std::string> trace;
    std::vector<std::string> sends;
    std::vector<int> pauses;
    std::int64_t ms = 0;
    int yields = 0;
    std::function<bool()> stop;

    bool Send(const std::string& bytes) override
    {
        sends.push_back(bytes);
        trace.push_back("TX " + bytes);
        if (peer)
            for (auto& c : peer(bytes))
                arriving_.push_back(c);
        return true;
    }

    LineReply Wait(const ReplyWait& w) override
    {
        for (int p = 1; p <= w.polls; ++p) {
            ms += w.pollMs;
            if (!arriving_.empty()) {
                buffer_ += arriving_.front();
                arriving_.pop_front();
            }
            if (int(buffer_.size()) >= w.minBytes) {
                ms += w.settleMs;
                return {true, Take(), 0, p};
            }
        }
        return {false, {}, int(buffer_.size()), w.polls};
    }

    std::string ReadWaiting() override { return Take(); }
    void Log(const std::string& line) override { trace.push_back("LOG " + line); }
    void Dump(const std::string& text) override { trace.push_back("DUMP " + text); }
    void ShowReceived(const std::string& bytes) override { trace.push_back("RX " + bytes); }
    void Pause(int n) override
    {
        pauses.push_back(n);
        ms += n;
    }
    void Yield() override { ++yields; }
    bool StopRequested() override { return stop && stop(); }

    // Characters that came and were not read.
    std::string Unread() const { return buffer_; }
    bool Logged(const std::string& line) const
    {
        for (const auto& t : trace)
            if (t == "LOG " + line)
                return true;
        return false;
    }
    int CountLogged(const std::string& line) const
    {
        int n = 0;
        for (const auto& t : trace)
            n += t == "LOG " + line;
        return n;
    }

private:
    std::string Take()
    {
        std::string all;
        all.swap(buffer_);
        return all;
    }
    std::deque<std::string> arriving_;
    std::string buffer_;
};

// "7E 7E 3F" -> the bytes; the golden tables are written in the hex the wire shows.
inline std::string Hex(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
