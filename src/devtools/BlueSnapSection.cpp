/*
 * Ties the page's buttons to the console. Buttons are found by object name and share one handler,
 * which holds the BlueSnapCommand run while it sends over the console's line. The settings are
 * read once, when the page is built, so captions and sends keep the same values for the page's
 * life.
 */
#include "devtools/BlueSnapSection.h"

#include <QPushButton>
#include <QRegularExpression>

#include "core/modINI.h"
#include "devtools/ConsoleHost.h"
#include "devtools/ui_BlueSnapSection.h"
#include "platform/QtText.h"

BlueSnapSection::BlueSnapSection(ConsoleHost& console)
    : console_(console), ui_(std::make_unique<Ui::BlueSnapSection>()), settings_(ReadConsoleDeviceSettings(console.services().app.iniFileName))
{
    ui_->setupUi(this);
    ui_->cmdBlueSnap_2->setText(ToQt(BlueSnapPinCaption(settings_)));
    ui_->cmdBlueSnap_11->setText(ToQt(BlueSnapShortPinCaption(settings_)));
    // Comes after setupUi, because the buttons are looked up among the children it creates.
    WireBlueSnapButtons(console_, *this, settings_);
    console_.Wire(ui_->Command9, [this] { console_.ExecuteSend(ModemQueryText()); });
}

BlueSnapSection::~BlueSnapSection() = default;

void cmdBlueSnap_Click(ConsoleHost& console, int index, const ConsoleDeviceSettings& settings)
{
    // The guard needs a name so that it lives until the send returns.
    const auto busy = console.Hold(ConsoleRun::BlueSnapCommand);
    if (!busy)
        return;
    console.WithLine([&](PortLine& line) { SendBlueSnap(line, console.services().prompts, console.services().app.title, index, settings); });
}

void WireBlueSnapButtons(ConsoleHost& console, QWidget& parent, const ConsoleDeviceSettings& settings)
{
    static const QRegularExpression name("^cmdBlueSnap_(\\d+)$");
    for (QPushButton* button : parent.findChildren<QPushButton*>(name)) {
        const int index = name.match(button->objectName()).captured(1).toInt();
        // Index and settings are copied into the handler; the console is held by reference and
        // must outlive it.
        console.Wire(button, [&console, index, settings] { cmdBlueSnap_Click(console, index, settings); });
    }
}
