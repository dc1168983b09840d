#pragma once
// The main window: the tabbed editor of the configuration set and the traffic log's home.
#include <QMainWindow>
#include <memory>

#include "core/Platform.h"
#include "core/TrafficLog.h"
#include "workspace/LogListWidget.h"

namespace Ui {
class frmTabs;
}

class frmTabs : public QMainWindow, public OutputSink {
    Q_OBJECT
public:
    explicit frmTabs(QWidget* parent = nullptr);
    ~frmTabs() override;

    void Output(const std::string& text, int iType = 0) override;

    Ui::frmTabs* ui() const { return ui_.get(); }

private:
    std::unique_ptr<Ui::frmTabs> ui_;
    LogListWidget debugLog_;
    LogListWidget ostrelLog_;
    TrafficLog trafficLog_;
};
