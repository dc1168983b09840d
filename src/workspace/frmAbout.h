#pragma once
// The about box: version, the program file's date and the maker's notices.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "core/BusyFlag.h"
#include "core/Path.h"

namespace Ui {
class frmAbout;
}
class SystemInfo;

// "Version 2.00.0674", then the program file's date when the file is there, then the rights notice.
std::string AboutVersionText(const Path& programFile);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // system: where the program file is; host: the main window, whose busy flag is down while
    // the box is open (may be null).
    frmAbout(const SystemInfo& system, BusyFlag* host, QWidget* parent = nullptr);
    ~frmAbout() override;
    void done(int result) override;

private:
    std::unique_ptr<Ui::frmAbout> ui_;
    // The host's busy flag down while the box is open.
    std::optional<BusyLift> hostLift_;
};
