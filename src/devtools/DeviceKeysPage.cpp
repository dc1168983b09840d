#include "devtools/DeviceKeysPage.h"

#include "devtools/BlueSnapSection.h"
#include "devtools/ui_DeviceKeysPage.h"

DeviceKeysPage::DeviceKeysPage(ConsoleHost& console) : ui_(std::make_unique<Ui::DeviceKeysPage>())
{
    ui_->setupUi(this);
    // The keys send fixed texts; no setting applies to them.
    WireBlueSnapButtons(console, *this, ConsoleDeviceSettings{});
}

DeviceKeysPage::~DeviceKeysPage() = default;
