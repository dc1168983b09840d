#include "workspace/TaxesTab.h"

#include "platform/QtText.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/ui_TaxesTab.h"

TaxesTab::TaxesTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::TaxesTab>())
{
    ui_->setupUi(this);
    Ui::TaxesTab& ui = *ui_;
    VarnelData& d = env_.data;
    d.onTaxChanged = [this] { ShowTaxes(); };
    connect(ui.txtTax1, &QLineEdit::textChanged, this, [&d](const QString& t) { d.setTax1(FromQt(t)); });
    connect(ui.txtTax2, &QLineEdit::textChanged, this, [&d](const QString& t) { d.setTax2(FromQt(t)); });
    connect(ui.chkTax1, &QCheckBox::toggled, this, [this, &d](bool on) {
        d.setTaxOnTax(on ? 1 : 0);
        env_.frame.SetModified(true);
    });
    // Any edit by the operator (typing, paste, Delete, cut) changes the set; code's own refills do not.
    FilterKeys(ui.txtTax1);
    FilterKeys(ui.txtTax2);
    OnDefaultsButton(ui.cmdTaxDefaults, DefaultsSection::Taxes, "cmdTaxDefaults_Click");
    OnPress(ui.cmdSendTaxLabels, this, [this] { env_.sendButtons.cmdSendTaxLabels_Click(); });
    // What the set holds now, through the boxes as every later change goes.
    ShowTaxes();
}

TaxesTab::~TaxesTab() { env_.data.onTaxChanged = nullptr; }

void TaxesTab::ShowTaxes()
{
    Ui::TaxesTab& ui = *ui_;
    const VarnelData& d = env_.data;
    if (FromQt(ui.txtTax1->text()) != d.tax1())
        ui.txtTax1->setText(ToQt(d.tax1()));
    if (FromQt(ui.txtTax2->text()) != d.tax2())
        ui.txtTax2->setText(ToQt(d.tax2()));
    QSignalBlocker block(ui.chkTax1);
    ui.chkTax1->setChecked(d.taxOnTax() != 0);
}
