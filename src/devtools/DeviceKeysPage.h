#pragma once
// The keypad device's twenty keys on the console's "3400" tab (indexes 13 to 32 of the
// cmdBlueSnap array); each sends its text with no line end.
#include <QWidget>
#include <memory>

namespace Ui {
class DeviceKeysPage;
}
class ConsoleHost;

class DeviceKeysPage : public QWidget {
    Q_OBJECT
public:
    explicit DeviceKeysPage(ConsoleHost& console);
    ~DeviceKeysPage() override;

private:
    std::unique_ptr<Ui::DeviceKeysPage> ui_;
};
