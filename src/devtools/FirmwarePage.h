#pragma once
// The Misc tab's firmware section: "Send dvx.hex" loads the register's program from the image
// that setting FirmwareFile names (the operator chooses one when it names no file), and
// "Cancel load" stops a running load before its next character.
#include <QGroupBox>
#include <memory>
#include <optional>
#include <string>

#include "devtools/FirmwareLoader.h"

namespace Ui {
class FirmwarePage;
}
class ConsoleHost;

class FirmwarePage : public QGroupBox {
    Q_OBJECT
public:
    explicit FirmwarePage(ConsoleHost& console);
    ~FirmwarePage() override;

    void Command6_Click();
    void cmdCancelLoad_Click();

private:
    // The image's path; nullopt when the operator cancelled the choice.
    std::optional<Path> ImagePath();

    ConsoleHost& console_;
    std::unique_ptr<Ui::FirmwarePage> ui_;
    FirmwareLoader loader_;
    bool cancelRequested_ = false;
};
