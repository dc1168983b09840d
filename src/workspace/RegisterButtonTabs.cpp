// The two tabs whose only command is one register exchange with the text of their boxes.
#include <QLineEdit>
#include <QPushButton>

#include "link/RegisterCommands.h"
#include "platform/QtText.h"
#include "ui_frmTabs.h"
#include "workspace/KivoTab.h"
#include "workspace/TotalizerTab.h"

TotalizerTab::TotalizerTab(const TabEnv& env) : TabUnit(env)
{
    connect(env_.ui.cmdSendTotalizers, &QPushButton::clicked, this, [this] { cmdSendTotalizers_Click(); });
}

void TotalizerTab::cmdSendTotalizers_Click()
{
    std::string net = FromQt(env_.ui.txtTotalizerNet->text());
    env_.commands.SendTotalizer({.progress = "Sending Totalizer"}, net);
    env_.ui.txtTotalizerNet->setText(ToQt(net));
}

KivoTab::KivoTab(const TabEnv& env) : TabUnit(env)
{
    connect(env_.ui.cmdSendKivoStageLabels, &QPushButton::clicked, this, [this] { cmdSendKivoStageLabels_Click(); });
}

void KivoTab::cmdSendKivoStageLabels_Click()
{
    std::string stage1 = FromQt(env_.ui.txtKivoStage1Label->text());
    std::string stage2 = FromQt(env_.ui.txtKivoStage2Label->text());
    env_.commands.SendHoseSelectionLabels({.progress = "Sending Hose Selection Labels"}, stage1, stage2);
    env_.ui.txtKivoStage1Label->setText(ToQt(stage1));
    env_.ui.txtKivoStage2Label->setText(ToQt(stage2));
}
