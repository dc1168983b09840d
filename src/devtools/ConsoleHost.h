#pragma once
// The test console as its device pages see it: wiring a page's buttons, the console's send path
// and traffic list, its line for tests that read their own replies, the runs it must know of,
// and the platform it runs on (boxes, file dialogs, settings). frmMain implements it; a page's
// test builds the page over a fake of it, without the console.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/Platform.h"
#include "devtools/PortLine.h"

class QAbstractButton;
class QWidget;
class SettingsWriter;

// The runs of the console's pages that the console must know of.
enum class ConsoleRun {
    InfiniteJ,          // "Infinite J": the console refuses to close while it is held
    TemperatureQuery,   // the temperature query: a second press meanwhile does nothing
    BlueSnapCommand,    // a Bluetooth-module button: a second press meanwhile does nothing
    Count               // not a run: how many there are
};

// A page's hold on one of those runs, given back when it goes (an early return and an exception
// included). It may outlive the console.
class ConsoleRunGuard {
public:
    ConsoleRunGuard(ConsoleRunGuard&& other) noexcept : held_(std::exchange(other.held_, nullptr)) {}
    ConsoleRunGuard& operator=(ConsoleRunGuard&& other) noexcept
    {
        if (this != &other) {
            Release();
            held_ = std::exchange(other.held_, nullptr);
        }
        return *this;
    }
    ~ConsoleRunGuard() { Release(); }

private:
    friend class ConsoleHost;
    explicit ConsoleRunGuard(std::shared_ptr<bool> held) : held_(std::move(held)) { *held_ = true; }
    void Release()
    {
        if (held_)
            *held_ = false;
    }
    std::shared_ptr<bool> held_;
};

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // The boxes, dialogs, pump and clock the console runs on, and the program's own facts.
    virtual const Services& services() const = 0;
    // The console's writes to the settings file (a failure is told once per streak).
    virtual SettingsWriter& settings() = 0;

    // Connects a page's button: a press returns at once and its handler runs so that closing
    // the console waits for it.
    virtual void Wire(QAbstractButton* button, const std::function<void()>& handler) = 0;
    // The same for a key in a page's box: `handler` runs on the event loop's next turn.
    virtual void RunNext(const std::function<void()>& handler, QWidget* control) = 0;

    // The console's send path; true when the bytes went out (else the send path has said why).
    virtual bool ExecuteSend(const std::string& bytes) = 0;
    // One line in the traffic list and the log file.
    virtual void AddToList(const std::string& line) = 0;
    // The console as a fire-and-forget script sees it: sends through the send path, lines into
    // the traffic list, no reads (what comes back is the receive poll's).
    virtual ConsoleLine& ScriptLine() = 0;
    // Puts a hex text into the console's "Send HEX" box, where the operator sees it and may send it.
    virtual void SetHexToSend(const std::string& hexText) = 0;
    // Hex-sends a text: into the "Send HEX" box, then sent as that button sends it (it stays in the box).
    virtual void SendHexText(const std::string& hexText) = 0;

    // Runs a test that reads its own replies on the console's line; false when it did not run
    // (another test holds the port, and the list says so). `stop` is the test's stop request.
    virtual bool WithLine(const std::function<void(PortLine&)>& test, const std::function<bool()>& stop = {}) = 0;
    // The same with the link module's line on the second port beside the console's.
    virtual bool WithLinkModule(const std::function<void(PortLine& line, PortLine& module)>& run) = 0;

    // Holds `run` for as long as the guard lives; nullopt, holding nothing, while it is held
    // already (a second press of the run's button is refused).
    [[nodiscard]] std::optional<ConsoleRunGuard> Hold(ConsoleRun run)
    {
        std::shared_ptr<bool>& held = held_.at(std::size_t(run));
        if (*held)
            return std::nullopt;
        return ConsoleRunGuard(held);
    }
    bool Held(ConsoleRun run) const { return *held_.at(std::size_t(run)); }

protected:
    ConsoleHost() = default;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

private:
    // One per ConsoleRun, shared with its guard.
    using Holds = std::array<std::shared_ptr<bool>, std::size_t(ConsoleRun::Count)>;
    Holds held_ = [] {
        Holds holds;
        for (auto& held : holds)
            held = std::make_shared<bool>(false);
        return holds;
    }();
};
