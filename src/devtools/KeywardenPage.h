#pragma once
// The console's "Keywarden" tab: the code-lock commands and fault tests, and the modem's dial and
// hang-up buttons. Every exchange reads its own replies on the console's line.
#include <QWidget>
#include <functional>
#include <memory>

#include "devtools/BlueSnap.h"

namespace Ui {
class KeywardenPage;
}
class ConsoleHost;
class PortLine;

class KeywardenPage : public QWidget {
    Q_OBJECT
public:
    explicit KeywardenPage(ConsoleHost& console);
    ~KeywardenPage() override;

private:
    // Runs an exchange on the console's line.
    void Run(const std::function<void(PortLine&)>& exchange);
    // A transaction run ("~~C" or "~~G"), which the stop button can end between requests.
    void RunTransactions(char letter);
    void Command78_Click();

    ConsoleHost& console_;
    std::unique_ptr<Ui::KeywardenPage> ui_;
    const ConsoleDeviceSettings settings_;
    bool stopRequested_ = false;
    bool transactionsRunning_ = false;
};
