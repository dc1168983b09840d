#include "workspace/frmTabs.h"

#include "ui_frmTabs.h"

namespace {

std::unique_ptr<Ui::frmTabs> MakeUi(QMainWindow* window)
{
    auto ui = std::make_unique<Ui::frmTabs>();
    ui->setupUi(window);
    return ui;
}

} // namespace

frmTabs::frmTabs(QWidget* parent)
    : QMainWindow(parent),
      ui_(MakeUi(this)),
      debugLog_(ui_->lstDebug),
      ostrelLog_(ui_->lstOstrel),
      trafficLog_(debugLog_, ostrelLog_)
{
}

frmTabs::~frmTabs() = default;

void frmTabs::Output(const std::string& text, int iType) { trafficLog_.Output(text, iType); }
