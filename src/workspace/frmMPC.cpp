/*
 * Edits the calibration points in a modal dialog and hands them back as a flat vector.
 * m_aCurrentData is the committed set and m_aTempData the one read from the boxes; both leave
 * element 0 unused. SetData fills both and the boxes, Save moves the boxes through the working set
 * into the committed one, and GetData returns the committed set. The boxes are turned into numbers
 * only after VerifyData has passed them.
 */
#include "workspace/frmMPC.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "core/Platform.h"
#include "core/modStrings.h"
#include "platform/FixedPitchFont.h"
#include "platform/QtText.h"
#include "workspace/ui_frmMPC.h"

namespace {

template <class T>
T* Child(const QObject& form, const QString& name)
{
    // Gives null when the form has no such child, so every name the constructor builds must exist
    // in the form.
    return form.findChild<T*>(name);
}

// The editor's boxes ask with the toolkit's default title and no icon.
int Ask(Prompts& prompts, const char* text, MsgButtons buttons)
{
    return prompts.MsgBox(text, buttons, MsgIcon::None, "");
}

} // namespace

frmMPC::frmMPC(Prompts& prompts, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::frmMPC>()), prompts_(prompts)
{
    ui_->setupUi(this);
    // With ten points, lblP0 to lblP9 are the row labels and lblP10 to lblP19 the error labels of
    // the same rows. Form_Load uses these pointers, so it comes after the loop.
    for (int p = 0; p < kMpcPoints; ++p) {
        txtFR_[p] = Child<QLineEdit>(*this, QString("txtFR%1").arg(p));
        txtD_[p] = Child<QLineEdit>(*this, QString("txtD%1").arg(p));
        txtF_[p] = Child<QLineEdit>(*this, QString("txtF%1").arg(p));
        lblP_[p] = Child<QLabel>(*this, QString("lblP%1").arg(p));
        lblP_[p + kMpcPoints] = Child<QLabel>(*this, QString("lblP%1").arg(p + kMpcPoints));
    }
    connect(ui_->cmdDefaults, &QPushButton::clicked, this, [this] { cmdDefaults_Click(); });
    connect(ui_->cmdVerify, &QPushButton::clicked, this, [this] { cmdVerify_Click(); });
    connect(ui_->cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    Form_Load();
    // Fixed border: the error labels' column is reserved, so showing them does not resize.
    setFixedSize(sizeHint());
}

frmMPC::~frmMPC() = default;

void frmMPC::Form_Load()
{
    const QFont small = FixedPitchFont(8.25);
    const QFont sign = FixedPitchFont(12, true);
    for (int p = 0; p < kMpcPoints; ++p) {
        for (QLineEdit* box : {txtFR_[p], txtD_[p], txtF_[p]}) {
            box->clear();
            box->installEventFilter(this);
        }
        txtFR_[p]->setFont(small);
        txtD_[p]->setFont(sign);
        txtF_[p]->setFont(small);
        lblP_[p]->setText(QString("Point %1: ").arg(p));
        lblP_[p + kMpcPoints]->clear();
        lblP_[p + kMpcPoints]->hide();
    }
}

void frmMPC::SetData(const std::vector<int>& badata)
{
    // Both sets get the same value, so that an editor just opened has nothing to save.
    for (int k = 1; k <= kMpcValues; ++k)
        m_aCurrentData[k] = m_aTempData[k] = MpcValue(badata, k);
    DisplayData();
}

void frmMPC::GetData(std::vector<int>& badata) const
{
    // The vector only grows: an empty one gets 41 elements, while a longer one keeps its tail.
    // Element 0 is not copied over.
    if (badata.size() < m_aCurrentData.size())
        badata.resize(m_aCurrentData.size(), 0);
    std::copy(m_aCurrentData.begin() + 1, m_aCurrentData.end(), badata.begin() + 1);
}

void frmMPC::DisplayData()
{
    for (int p = 0; p < kMpcPoints; ++p) {
        const MpcRowText row = MpcRowFromValues(m_aCurrentData, p);
        txtFR_[p]->setText(ToQt(row.flowRate));
        txtD_[p]->setText(ToQt(row.direction));
        txtF_[p]->setText(ToQt(row.factor));
    }
}

MpcRowText frmMPC::RowText(int p) const
{
    return {FromQt(txtFR_[p]->text()), FromQt(txtD_[p]->text()), FromQt(txtF_[p]->text())};
}

bool frmMPC::VerifyData()
{
    // The first pass hides old errors and trims the boxes, so the checks see the text that will be
    // saved. A box already trimmed is not set again, since setText moves the cursor and drops the
    // undo history.
    for (int p = 0; p < kMpcPoints; ++p) {
        lblP_[p + kMpcPoints]->hide();
        for (QLineEdit* box : {txtFR_[p], txtD_[p], txtF_[p]}) {
            const QString trimmed = ToQt(Trim(FromQt(box->text())));
            if (trimmed != box->text())
                box->setText(trimmed);
        }
    }
    bool valid = true;
    for (int p = 0; p < kMpcPoints; ++p) {
        // A screen reader hears what is wrong with each box when it reaches it; the row label shows one.
        const MpcRowText row = RowText(p);
        const std::array<std::string, 3> errors = MpcColumnErrors(row);
        const std::array<QLineEdit*, 3> boxes = {txtFR_[p], txtD_[p], txtF_[p]};
        // Written for boxes without an error too: the empty text wipes an earlier failure, which
        // FocusFirstError would otherwise still find.
        for (std::size_t c = 0; c < boxes.size(); ++c)
            boxes[c]->setAccessibleDescription(ToQt(errors[c]));
        const std::string error = MpcRowError(errors);
        if (error.empty())
            continue;
        QLabel* label = lblP_[p + kMpcPoints];
        label->setText(ToQt(error));
        label->adjustSize();
        label->show();
        valid = false;
    }
    return valid;
}

void frmMPC::FocusFirstError()
{
    for (int p = 0; p < kMpcPoints; ++p)
        for (QLineEdit* box : {txtFR_[p], txtD_[p], txtF_[p]})
            if (!box->accessibleDescription().isEmpty()) {
                box->setFocus(Qt::OtherFocusReason);
                return;
            }
}

void frmMPC::GetTempArrayOfCurrent()
{
    std::fill(m_aTempData.begin(), m_aTempData.end(), 0);
    for (int p = 0; p < kMpcPoints; ++p) {
        const std::array<int, 4> values = MpcValuesFromRow(RowText(p));
        // Row p fills elements 4p + 1 to 4p + 4: row 0 goes to 1..4 and row 9 to 37..40.
        std::copy(values.begin(), values.end(), m_aTempData.begin() + 4 * p + 1);
    }
}

bool frmMPC::IsDataChanged()
{
    // Text that fails the check cannot be compared as numbers, so it counts as a change. The
    // question has side effects: it shows the error labels and, when the rows are valid,
    // overwrites the working set.
    m_bDataSaved = false;
    if (!VerifyData())
        return true;
    GetTempArrayOfCurrent();
    return m_aTempData != m_aCurrentData;
}

void frmMPC::cmdSave_Click()
{
    // An invalid row keeps the editor open with its error labels: nothing is committed or dropped.
    if (!VerifyData()) {
        FocusFirstError();
        return;
    }
    GetTempArrayOfCurrent();
    m_aCurrentData = m_aTempData;
    m_bDataSaved = true;
    accept();
}

void frmMPC::cmdVerify_Click()
{
    if (VerifyData())
        Ask(prompts_, "All Settings Valid", MsgButtons::OkOnly);
    else
        FocusFirstError();
}

void frmMPC::cmdDefaults_Click()
{
    if (Ask(prompts_, "Are you sure you want to reset all data to defaults?", MsgButtons::YesNo) != vbYes)
        return;
    // The zeros go straight into the committed set, so GetData returns them even when the editor
    // is then closed without Save.
    std::fill(m_aCurrentData.begin(), m_aCurrentData.end(), 0);
    std::fill(m_aTempData.begin(), m_aTempData.end(), 0);
    DisplayData();
}

void frmMPC::reject()
{
    // No drops just what is in the boxes; the committed set stays, including defaults loaded
    // earlier. Yes leaves the closing to cmdSave_Click, which accepts the dialog or keeps it open.
    if (!m_bDataSaved && IsDataChanged()) {
        switch (Ask(prompts_, "Do you want to save changes?", MsgButtons::YesNoCancel)) {
        case vbYes:
            cmdSave_Click();
            return;
        case vbNo:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

bool frmMPC::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            SelectAllText(box);
    return QDialog::eventFilter(watched, event);
}

void frmMPC::SelectAllText(QLineEdit* box)
{
    // After the event, so the mouse press that brought the focus does not undo the selection.
    QTimer::singleShot(0, box, [box] { box->setSelection(0, box->text().size()); });
}

bool EditMultiPointCalibration(Prompts& prompts, std::vector<int>& aMPC, QWidget* owner)
{
    frmMPC editor(prompts, owner);
    editor.SetData(aMPC);
    // Only Save accepts the editor.
    const bool saved = editor.exec() == QDialog::Accepted;
    // Fetched whether or not Save was pressed, because Load Defaults commits without accepting the
    // dialog.
    editor.GetData(aMPC);
    return saved;
}
