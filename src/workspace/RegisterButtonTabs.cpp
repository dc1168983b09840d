// The two tabs whose only command is one register exchange with the text of their boxes.
#include <QLineEdit>
#include <QPushButton>

#include "link/RegisterCommands.h"
#include "platform/QtText.h"
#include "ui_KivoTab.h"
#include "ui_TotalizerTab.h"
#include "workspace/KivoTab.h"
#include "workspace/TotalizerTab.h"

TotalizerTab::TotalizerTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::TotalizerTab>())
{
    ui_->setupUi(this);
    OnPress(ui_->cmdSendTotalizers, this, [this] { cmdSendTotalizers_Click(); });
}

TotalizerTab::~TotalizerTab() = default;

void TotalizerTab::cmdSendTotalizers_Click()
{
    std::string net = FromQt(ui_->txtTotalizerNet->text());
    env_.commands.SendTotalizer({.progress = "Sending Totalizer"}, net);
    ui_->txtTotalizerNet->setText(ToQt(net));
}

KivoTab::KivoTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::KivoTab>())
{
    ui_->setupUi(this);
    OnPress(ui_->cmdSendKivoStageLabels, this, [this] { cmdSendKivoStageLabels_Click(); });
}

KivoTab::~KivoTab() = default;

void KivoTab::cmdSendKivoStageLabels_Click()
{
    std::string stage1 = FromQt(ui_->txtKivoStage1Label->text());
    std::string stage2 = FromQt(ui_->txtKivoStage2Label->text());
    env_.commands.SendHoseSelectionLabels({.progress = "Sending Hose Selection Labels"}, stage1, stage2);
    ui_->txtKivoStage1Label->setText(ToQt(stage1));
    ui_->txtKivoStage2Label->setText(ToQt(stage2));
}
