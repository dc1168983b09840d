#pragma once
// The test console as its device pages see it: wiring a page's buttons, the console's send path
// and traffic list, its line for tests that read their own replies, and the platform it runs on
// (boxes, file dialogs, settings). frmMain implements it; a page's test builds the page over a
// fake of it, without the console.
#include <functional>
#include <string>

#include "core/Platform.h"
#include "devtools/PortLine.h"

class QAbstractButton;
class QWidget;
class SettingsWriter;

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
    // Puts a hex text into the console's "Send HEX" box; then "Send HEX" sends it.
    virtual void SetHexToSend(const std::string& hexText) = 0;
    virtual void cmdSendThisHexText_Click() = 0;

    // Runs a test that reads its own replies on the console's line; false when it did not run
    // (another test holds the port, and the list says so). `stop` is the test's stop request.
    virtual bool WithLine(const std::function<void(PortLine&)>& test, const std::function<bool()>& stop = {}) = 0;
    // The same with the link module's line on the second port beside the console's.
    virtual bool WithLinkModule(const std::function<void(PortLine& line, PortLine& module)>& run) = 0;

    // The console's run state that pages share with it.
    // Set while "Infinite J" runs: the console refuses to close meanwhile.
    bool bInfiniteJRunning = false;
    // Re-entry guards of the temperature query and of the Bluetooth-module and device-key buttons.
    bool bTempQueryBusy = false;
    bool bCommandBusy = false;

protected:
    ConsoleHost() = default;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;
};
