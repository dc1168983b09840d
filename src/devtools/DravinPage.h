#pragma once
// The Dravin tab: register commands with made-up data written straight to a register, the
// far-memory commands, the fleet time-out frame with its list cbofleet, and the two timed
// exchanges "m then E" and "Infinite J" with "Stop J".
#include <QWidget>
#include <memory>
#include <optional>

#include "devtools/ConsoleHost.h"
#include "devtools/RegisterExchanges.h"

namespace Ui {
class DravinPage;
}
class DravinPage : public QWidget {
public:
    explicit DravinPage(ConsoleHost& console);
    ~DravinPage() override;

    void cmdfleettime_Click();
    void Command108_Click();
    void Command61_Click();
    void Command119_Click();

private:
    std::unique_ptr<Ui::DravinPage> ui_;
    ConsoleHost& console_;
    // Lives as long as the console, so the registers go on alternating from run to run.
    InfiniteJ infiniteJ_;
    // Keeps the console open from "Infinite J" until its loop ends or "Stop J" is pressed.
    std::optional<ConsoleRunGuard> infiniteJOpen_;
};
