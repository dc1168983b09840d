// The two tabs whose only command is one register exchange with the text of their boxes.
#include <QLineEdit>
#include <QPushButton>

#include "link/RegisterCommands.h"
#include "platform/QtText.h"
#include "workspace/KivoTab.h"
#include "workspace/TotalizerTab.h"
#include "workspace/ui_KivoTab.h"
#include "workspace/ui_TotalizerTab.h"

TotalizerTab::TotalizerTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::TotalizerTab>())
{
    ui_->setupUi(this);
    OnPress(ui_->cmdSendTotalizers, this, [this] { cmdSendTotalizers_Click(); });
}

TotalizerTab::~TotalizerTab() = default;

void TotalizerTab::cmdSendTotalizers_Click()
{
    // Kept in a local because it is both what is sent and what the box falls back to.
    const std::string net = FromQt(ui_->txtTotalizerNet->text());
    const auto sent = env_.commands.SendTotalizer({.progress = "Sending Totalizer"}, net);
    // A record in the result replaces the box's text; without one the typed text is written back,
    // so nothing the user entered is lost.
    ui_->txtTotalizerNet->setText(ToQt(sent.record.value_or(net)));
}

KivoTab::KivoTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::KivoTab>())
{
    ui_->setupUi(this);
    OnPress(ui_->cmdSendKivoStageLabels, this, [this] { cmdSendKivoStageLabels_Click(); });
}

KivoTab::~KivoTab() = default;

void KivoTab::cmdSendKivoStageLabels_Click()
{
    // Both boxes are read before the exchange, so the pair sent is the pair that can be restored
    // afterwards.
    const StageLabels typed{FromQt(ui_->txtKivoStage1Label->text()), FromQt(ui_->txtKivoStage2Label->text())};
    const auto sent =
        env_.commands.SendHoseSelectionLabels({.progress = "Sending Hose Selection Labels"}, typed.stage1, typed.stage2);
    // The two labels come from one source, both from the record or both as typed, so the boxes do
    // not show a mixture.
    const StageLabels& shown = sent.record ? *sent.record : typed;
    ui_->txtKivoStage1Label->setText(ToQt(shown.stage1));
    ui_->txtKivoStage2Label->setText(ToQt(shown.stage2));
}
