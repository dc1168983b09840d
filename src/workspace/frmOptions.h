#pragma once
// The options dialog: serial port, speed and register type, each written the moment it changes.
#include <QDialog>
#include <memory>
#include <optional>

#include "core/BusyFlag.h"

namespace Ui {
class frmOptions;
}
class SettingsWriter;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // host: the main window, whose busy flag is down while the dialog is open (may be null);
    // settings: the main window's writes to the settings file.
    frmOptions(BusyFlag* host, SettingsWriter& settings, QWidget* parent = nullptr);
    ~frmOptions() override;

    void SavePort();
    Ui::frmOptions* ui() const { return ui_.get(); }

    void done(int result) override;

private:
    void Form_Load();

    std::unique_ptr<Ui::frmOptions> ui_;
    SettingsWriter& settings_;
    // The host's busy flag down from the end of the load until the dialog closes.
    std::optional<BusyLift> hostLift_;
};
