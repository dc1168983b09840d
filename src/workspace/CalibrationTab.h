#pragma once
// The "Calibration" tab: lstCalibrationFactors, lstDwellFactors and lstCompensationTables with
// their panes and defaults buttons, the multipoint values (lstMPC) and their buttons, the send
// and get buttons and the clone command.
#include <memory>
#include <vector>

#include "workspace/TabUnit.h"

namespace Ui {
class CalibrationTab;
}

class CalibrationTab : public TabUnit {
public:
    explicit CalibrationTab(const TabEnv& env);
    ~CalibrationTab() override;

    // Closing the panes (each marks the set modified).
    void ClearCalibrationFactorEdit();
    void ClearDwellFactorEdit();
    void ClearCompensationTableEdit();

    // The window's multipoint values (MPCData): elements 1 to 40 (0 unused), each 0 to 255, as
    // read, edited and sent.
    std::vector<int> m_aMPC = std::vector<int>(41, 0);
    // Shows m_aMPC in lstMPC, one line per point.
    void RefreshMPCList();
    // Empties lstMPC (the window's start).
    void ClearMPCList();
    // "Edit MPC": the modal editor over m_aMPC; what it committed becomes m_aMPC.
    void cmdEditMPC_Click();
    // "Get MPC": the register's values become m_aMPC when its reply parsed.
    void cmdGetMPC_Click();
    // The multipoint editor's result, elements 1 to 40, before it is copied into m_aMPC.
    std::vector<int> m_aMPCEdit = std::vector<int>(41, 0);
    // "Send MPC": refused with kNoMPCToSendMessage until m_aMPC holds values read with "Get MPC"
    // or saved in the editor.
    void cmdSendMPC_Click();

    // Copies one calibrated product's calibration to a range of products (the defaults command's
    // clone action).
    void CloneACalibratedProduct();

private:
    bool m_bMPCReadOrSaved = false;

    std::unique_ptr<Ui::CalibrationTab> ui_;
};

inline constexpr const char* kNoMPCToSendMessage =
    "There is no multipoint calibration to send yet.\r\n\r\n"
    "Use \"Get MPC\" to read it from the Dravin, or \"Edit MPC\" to enter and save it first.";
