#pragma once
// The multipoint calibration editor: ten rows of flow-rate code, direction and factor, checked
// by Verify and committed by Save or Load Defaults. One instance per edit; modal over the main window.
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "workspace/MpcData.h"

namespace Ui {
class frmMPC;
}
class Prompts;
class QLabel;
class QLineEdit;

class frmMPC : public QDialog {
    Q_OBJECT
public:
    // prompts: the editor's questions and messages (plain boxes, default title).
    explicit frmMPC(Prompts& prompts, QWidget* parent = nullptr);
    ~frmMPC() override;

    // Values 1..40 of badata (element 0 unused) become the committed and the working set, and show.
    void SetData(const std::vector<int>& badata);
    // The committed values into elements 1..40 (the vector grows to 41 when shorter): what the
    // editor was opened with, unless Save or Load Defaults committed others.
    void GetData(std::vector<int>& badata) const;

    // The close box and Esc: with unsaved changes, "Do you want to save changes?" Yes saves (and
    // stays when a row is invalid), No closes, Cancel stays.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void DisplayData();
    bool VerifyData();
    // Puts the focus in the first box, along the tab order, whose check failed at the last VerifyData.
    void FocusFirstError();
    bool IsDataChanged();
    void GetTempArrayOfCurrent();
    static void SelectAllText(QLineEdit* box);
    MpcRowText RowText(int p) const;

    void cmdDefaults_Click();
    void cmdVerify_Click();
    void cmdSave_Click();

    std::unique_ptr<Ui::frmMPC> ui_;
    Prompts& prompts_;
    std::array<QLineEdit*, kMpcPoints> txtFR_{};
    std::array<QLineEdit*, kMpcPoints> txtD_{};
    std::array<QLineEdit*, kMpcPoints> txtF_{};
    std::array<QLabel*, 2 * kMpcPoints> lblP_{};   // row labels, then the rows' error labels

    bool m_bDataSaved = false;
    std::vector<int> m_aCurrentData = std::vector<int>(kMpcValues + 1, 0);
    std::vector<int> m_aTempData = std::vector<int>(kMpcValues + 1, 0);
};

// "Edit MPC": the editor, modal over owner, opened with aMPC; afterwards aMPC holds what the editor
// committed (values 1..40). True when the operator saved them.
bool EditMultiPointCalibration(Prompts& prompts, std::vector<int>& aMPC, QWidget* owner);
