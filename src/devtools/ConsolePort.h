#pragma once
// The console's serial port and the one reader of it. Nothing else in the console opens,
// writes or reads the port:
//   - Use() opens it on a device and speed (SetPort); it reopens only when they change or the
//     device went away.
//   - Send() is the send path of every console button (ExecuteSend's port half).
//   - Pause() is every pause of the console's handlers: the window runs and arrivals are taken.
//   - PollTick() is the receive poll's read: it takes and shows everything waiting, unless a
//     handler has claimed the port to read its own replies.
//   - Claim() gives such a handler a Reader: the only way to wait for and read a reply. While a
//     Reader lives, the poll and the send path leave the input alone, so no byte is taken twice
//     or shown by the wrong party.
// Waits poll through Pump and measure through Clock, so tests run them on a virtual clock;
// every wait is bounded and ends early once the console has begun to close.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Error.h"
#include "core/Platform.h"
#include "link/PortSession.h"
#include "link/SerialPort.h"

class ConsoleTraffic;

// How a wait polls: each poll lets the window run (when `yield`), pauses `pollMs`, lets the
// window run again and then looks at the port; the wait gives up after `timeoutMs`.
struct WaitSpec {
    int timeoutMs = 2000;
    int pollMs = 100;
    bool yield = true;
    // The pause waits on the port itself and ends as soon as bytes arrive (where the port can);
    // the window runs after each pause that brought nothing.
    bool onPort = false;
};

enum class WaitEnd {
    Done,       // what was waited for came
    TimedOut,   // the time ran out
    Closing,    // the console began to close: the handler should stop
};

struct Reply {
    std::string text;   // everything read during the wait (it may run past what was asked)
    WaitEnd end = WaitEnd::TimedOut;
    bool done() const { return end == WaitEnd::Done; }
};

class ConsolePort {
public:
    ConsolePort(std::unique_ptr<SerialPort> port, ConsoleTraffic& traffic, const Services& services);
    ~ConsolePort();
    ConsolePort(const ConsolePort&) = delete;
    ConsolePort& operator=(const ConsolePort&) = delete;

    // --- the port ---------------------------------------------------------------------------
    // Opens the port on `device` at `baud` (8N1, no handshaking), unless it is open on them
    // already and its device has not gone away. Before it closes the port for another device or
    // speed, it shows what is waiting. A failed open shows "SetPort() Error:" with the error;
    // false then.
    bool Use(const Path& device, int baud);
    // Makes `device` at `baud` the port's without opening it (the next send opens it); the port
    // open on another device or speed is closed as Use closes it.
    void Choose(const Path& device, int baud);
    void Close();
    bool IsOpen() const { return port_->IsOpen(); }

    // --- sending ----------------------------------------------------------------------------
    // The send path: opens the chosen device when the port is closed or its device went away,
    // shows what is waiting (unless claimed), then "TX: n bytes" and the dump of each
    // 25-character chunk, writes the bytes unchanged and, once the write succeeded, shows
    // "TX: n bytes sent". A failed open or write is reported instead, in one box naming its step.
    // Marks a "J" reply as pending when the text begins with "J". Nothing at all once the console
    // is closing. True when the bytes went out.
    bool Send(const std::string& bytes);

    // --- pausing ----------------------------------------------------------------------------
    // Pauses `ms` milliseconds. A pause longer than kPauseSliceMs lets the window run after every
    // slice of at most that length and takes what arrived: shown as the receive poll shows it,
    // or left to the reader that holds the port, so a device that talks meanwhile loses nothing.
    // Ends at once, with false, when the console begins to close.
    static constexpr int kPauseSliceMs = PortSession::kSliceMs;
    bool Pause(int ms);

    // --- the receive poll -------------------------------------------------------------------
    // Takes and shows everything waiting, unless a Reader holds the port. Read errors are ignored.
    void PollTick();

    // --- handlers that read their own replies ------------------------------------------------
    class Reader {
    public:
        Reader(Reader&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Reader& operator=(Reader&&) = delete;
        ~Reader();

        // Bytes waiting now, and everything waiting (taken from the port).
        int Waiting();
        std::string Read();
        // Writes without the send path's lines (tests that time or frame their own writes);
        // false with the port's error when the bytes did not go out.
        bool WriteRaw(const std::string& bytes);

        // Waits until at least `count` bytes wait, without reading them.
        WaitEnd WaitForCount(int count, const WaitSpec& waitSpec);
        // Reads until `complete` holds for what was read so far.
        Reply ReadUntil(const std::function<bool(const std::string&)>& complete, const WaitSpec& waitSpec);
        // Reads until `terminator` has come, or until `count` bytes have come.
        Reply ReadUntilText(const std::string& terminator, const WaitSpec& waitSpec);
        Reply ReadCount(std::size_t count, const WaitSpec& waitSpec);

        // Shows what the handler read as the receive poll would: an empty line, then the dump.
        void Show(const std::string& text);

    private:
        friend class ConsolePort;
        explicit Reader(ConsolePort& owner) : owner_(&owner) {}
        ConsolePort* owner_;
    };
    // The port for one handler's reads; nullopt while another handler holds it.
    std::optional<Reader> Claim();
    bool Claimed() const { return session_.Claimed(); }

    // --- closing ----------------------------------------------------------------------------
    // From now on waits end with WaitEnd::Closing and sends do nothing.
    void BeginClose() { closing_ = true; }
    bool Closing() const { return closing_; }

private:
    // Opens the chosen device unless the port is open on it and the device is still there; the
    // error when it will not open.
    std::optional<Error> OpenChosen();
    void ReportSendError(int step, const Error& err);
    // What arrived during a pause: shown, or (while a reader holds the port) taken off the device
    // into the port's own buffer for the reader.
    void TakeArrivals();
    // A reader's wait: the session's rounds at the wait's own pace, each a Poll, until `look`
    // says it is over, the time runs out or the console begins to close.
    WaitEnd Await(const WaitSpec& waitSpec, const std::function<bool()>& look);
    // One poll of a wait: yield, pause, yield (a pause on the port: pause, then yield unless
    // bytes came). False once the console is closing.
    bool Poll(const WaitSpec& waitSpec);

    std::unique_ptr<SerialPort> port_;
    ConsoleTraffic& traffic_;
    const Services services_;
    PortSession session_;
    Path device_;   // the chosen device and speed, opened by the next send or Use
    int baud_ = 0;
    bool closing_ = false;
};
