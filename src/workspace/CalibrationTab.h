#pragma once
// The "Calibration" tab: lstCalibrationFactors, lstDwellFactors and lstCompensationTables with
// their panes and defaults buttons, the multipoint values (lstMPC) and their buttons, the send
// and get buttons and the clone command.
#include <vector>

#include "workspace/TabUnit.h"

class CalibrationTab : public TabUnit {
public:
    explicit CalibrationTab(const TabEnv& env);
    ~CalibrationTab() override;

    // Closing the panes (each marks the set modified).
    void ClearCalibrationFactorEdit();
    void ClearDwellFactorEdit();
    void ClearCompensationTableEdit();

    // Shows the register commands' m_aMPC in lstMPC (the multipoint editor's layout, not yet here).
    void RefreshMPCList();
    // The multipoint editor's working copy, elements 1 to 40.
    std::vector<int> m_aMPCEdit = std::vector<int>(41, 0);

    // Copies one calibrated product's calibration to others (not yet here).
    void CloneACalibratedProduct();
};
