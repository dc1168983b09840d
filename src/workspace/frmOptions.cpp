/*
 * Shows the port, speed and register type and writes all three through SavePort whenever one is
 * changed. Form_Load fills the lists, connects the handlers and then applies the stored choices,
 * so loading passes through those handlers as well.
 */
#include "workspace/frmOptions.h"

#include "core/modINI.h"
#include "link/PortDevice.h"
#include "platform/QtText.h"
#include "workspace/OptionsKeys.h"
#include "workspace/ui_frmOptions.h"

frmOptions::frmOptions(BusyFlag* host, SettingsWriter& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmOptions>()), settings_(settings)
{
    ui_->setupUi(this);
    Form_Load();
    if (host)
        hostLift_.emplace(*host);
    setFixedSize(sizeHint());
}

frmOptions::~frmOptions() = default;

void frmOptions::Form_Load()
{
    {
        QSignalBlocker blockPort(ui_->cboPort);
        QSignalBlocker blockSpeed(ui_->cboSpeed);
        ui_->cboPort->clear();
        ui_->cboSpeed->clear();
        // Each port number shows the device it opens.
        for (int n = 1; n <= kPortCount; ++n)
            ui_->cboPort->addItem(QString::number(n) + "    " + PathShown(ComPortDevice(n, settings_.File())));
        for (const char* speed : kSpeeds)
            ui_->cboSpeed->addItem(speed);
        // A combo box selects the first item added to it. Going back to -1 leaves the list without
        // a choice when nothing is stored, and makes setting a stored index of 0 a real change.
        ui_->cboPort->setCurrentIndex(-1);
        ui_->cboSpeed->setCurrentIndex(-1);
    }
    connect(ui_->cboPort, &QComboBox::currentIndexChanged, this, [this](int) { SavePort(); });
    connect(ui_->cboSpeed, &QComboBox::currentIndexChanged, this, [this](int) { SavePort(); });
    connect(ui_->optType0, &QRadioButton::clicked, this, [this] { SavePort(); });
    connect(ui_->optType1, &QRadioButton::clicked, this, [this] { SavePort(); });
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Read in full before any box is set: each index set below fires SavePort while later controls
    // still wait for their values. The closing click fires it once more with everything in place.
    const StoredOptions stored = ReadStoredOptions(settings_.File());
    if (stored.portIndex)
        ui_->cboPort->setCurrentIndex(*stored.portIndex);
    if (stored.speedIndex)
        ui_->cboSpeed->setCurrentIndex(*stored.speedIndex);
    (stored.b3400 ? ui_->optType1 : ui_->optType0)->click();
}

void frmOptions::SavePort()
{
    // Index 0 is a real choice, port 1 in the port list; only -1 becomes an empty optional.
    auto chosen = [](const QComboBox* box) {
        return box->currentIndex() >= 0 ? std::optional<int>(box->currentIndex()) : std::nullopt;
    };
    WriteOptions(settings_, chosen(ui_->cboPort), chosen(ui_->cboSpeed), ui_->optType1->isChecked());
}

void frmOptions::done(int result)
{
    // Esc, "&Close" and the close box all end here.
    hostLift_.reset();
    QDialog::done(result);
}
