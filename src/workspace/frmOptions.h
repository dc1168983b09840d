#pragma once
// The options dialog: serial port, speed and register type, each written the moment it changes.
#include <QDialog>
#include <memory>

namespace Ui {
class frmOptions;
}
class BusyFlag;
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
    BusyFlag* host_;
    SettingsWriter& settings_;
};
