/*
 * Connects the tab's buttons to console actions: most build a frame and write it at once, while
 * two run timed exchanges on the port line. "Infinite J" and "Stop J" share the loop object and
 * the hold that keeps the console open, and the stop handler runs while the loop's own handler has
 * not yet returned.
 */
#include "devtools/DravinPage.h"

#include <QScopeGuard>
#include <algorithm>

#include "devtools/ConsolePage.h"
#include "devtools/RegisterTestFrames.h"
#include "devtools/ui_DravinPage.h"
#include "link/RegisterActions.h"

DravinPage::DravinPage(ConsoleHost& console) : ui_(std::make_unique<Ui::DravinPage>()), console_(console)
{
    ui_->setupUi(this);
    for (int minutes = 0; minutes <= 250; ++minutes)
        ui_->cbofleet->addItem(QString::number(minutes));
    ui_->cbofleet->setCurrentIndex(0);

    // Wraps a frame builder as a click handler. The builder is called at each press, and its
    // pointer is copied because the handler outlives this constructor.
    const auto send = [&console](std::string (*frame)()) { return [&console, frame] { console.ExecuteSend(frame()); }; };
    console.Wire(ui_->cmdfleettime, [this] { cmdfleettime_Click(); });
    console.Wire(ui_->cmdSendNewb, send(ExtraLineStartsTestFrame));
    console.Wire(ui_->cmdSendNewc, send(ExtraLinesTestFrame));
    console.Wire(ui_->Command52, send(FakeBeforeBufferFrame));
    console.Wire(ui_->Command53, send(FakeAfterBufferFrame));
    console.Wire(ui_->Command108, [this] { Command108_Click(); });
    // "SLS  I" has no action.
    for (const FarMemoryCommand& command : FarMemoryCommands())
        WireNamed(console, *this, command.control, [&console, &command] {
            // The entry is captured by reference, so the table behind FarMemoryCommands must
            // outlive the buttons.
            console.ExecuteSend(FarMemoryFrame(command.letter));
            console.AddToList(command.instruction);
        });
    console.Wire(ui_->Command25, [&console] { console.WithLine([](PortLine& line) { MThenE(line); }); });
    console.Wire(ui_->Command61, [this] { Command61_Click(); });
    console.Wire(ui_->Command119, [this] { Command119_Click(); });
}

DravinPage::~DravinPage() = default;

void DravinPage::cmdfleettime_Click()
{
    // The entries are "0" to "250", so an entry's position is its value in minutes.
    const int minutes = std::max(0, ui_->cbofleet->currentIndex());
    // With nothing selected the index is -1, which the max above turns into 0; the top entry, 250,
    // still fits the one byte.
    console_.ExecuteSend(FleetTimeoutCommand(static_cast<unsigned char>(minutes), false));
}

void DravinPage::Command108_Click()
{
    console_.AddToList(kSlsPrintLineBefore);
    console_.ExecuteSend(SlsPrintFrame());
    console_.AddToList(kSlsPrintLineAfter);
}

void DravinPage::Command61_Click()
{
    // A second press during a run would otherwise start a loop inside the first.
    if (infiniteJ_.Running())
        return;
    // The console refuses to close while the hold lasts; "Stop J" gives it up at once, the loop
    // ends after the pass under way.
    auto hold = console_.Hold(ConsoleRun::InfiniteJ);
    if (!hold)
        return;
    infiniteJOpen_ = std::move(hold);
    // Gives the hold up on every way out, exceptions included. After "Stop J" the optional is
    // already empty and the reset does nothing.
    const auto letGo = qScopeGuard([this] { infiniteJOpen_.reset(); });
    console_.WithLine([this](PortLine& line) { infiniteJ_.Run(line); });
}

void DravinPage::Command119_Click()
{
    infiniteJ_.Stop();
    infiniteJOpen_.reset();
}
