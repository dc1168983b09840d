#pragma once
// The "BlueSnap" frame of the console's "Misc" tab (the Bluetooth module's buttons, indexes 0 to
// 12 of the cmdBlueSnap array) and the modem query beside it.
#include <QWidget>
#include <memory>

#include "devtools/BlueSnap.h"

namespace Ui {
class BlueSnapSection;
}
class ConsoleHost;

class BlueSnapSection : public QWidget {
    Q_OBJECT
public:
    explicit BlueSnapSection(ConsoleHost& console);
    ~BlueSnapSection() override;

private:
    ConsoleHost& console_;
    std::unique_ptr<Ui::BlueSnapSection> ui_;
    const ConsoleDeviceSettings settings_;
};

// The one handler of the cmdBlueSnap array (the Bluetooth buttons and the keypad device's keys):
// a click that comes while an earlier one is still being handled is ignored (it holds the
// console's BlueSnapCommand run).
void cmdBlueSnap_Click(ConsoleHost& console, int index, const ConsoleDeviceSettings& settings);
// Wires the array's buttons found under `parent` (object names cmdBlueSnap_<index>).
void WireBlueSnapButtons(ConsoleHost& console, QWidget& parent, const ConsoleDeviceSettings& settings);
