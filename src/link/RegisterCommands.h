#pragma once
// The register command methods of the main window. Each runs in a CommandFrame, hands one
// command to DoSendCommand and puts the reply where it belongs; the value is the exchange's
// result code (0 also for a busy refusal).
#include <string>

class CommandHost;
class DravinLink;

class RegisterCommands {
public:
    RegisterCommands(DravinLink& link, CommandHost& host) : link_(link), host_(host) {}
    RegisterCommands(const RegisterCommands&) = delete;
    RegisterCommands& operator=(const RegisterCommands&) = delete;

    // ---- queries (RegisterQueries.cpp) ----
    int GetCalibrationInfo(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                           const std::string& sProgress);
    int GetMultiPointCalibration(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                 const std::string& sProgress);
    int Get3400ProductLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                             const std::string& sProgress);
    int GetDravinVersion(bool bCheckAndClearWorking, bool bCheckVersion, std::string& sVersionReturn);
    int GetDravinDateTime(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetDravinStatus(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetDravinDeliveryData(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetPreviousProductAndPresetVolume(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetTicketLines(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetQOBs(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetProductStatus(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetPrinterStatus(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetPrinterType(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetHostFixSetting(bool bCheckAndClearWorking, bool bCheckVersion);
    int GetHeaderFooter(bool bCheckAndClearWorking, bool bCheckVersion);

    // ---- actions (RegisterActions.cpp, HoseLabels.cpp) ----
    int SendMultiPointCalibration(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                  const std::string& sProgress);
    int SetDravinDateTime(bool bCheckAndClearWorking, bool bCheckVersion);
    int PrintDuplicate(bool bCheckAndClearWorking, bool bCheckVersion);
    int PrintCalTkt(bool bCheckAndClearWorking, bool bCheckVersion);
    int PrintShiftTkt(bool bCheckAndClearWorking, bool bCheckVersion);
    // ltime 0 to 255; anything else is refused before the exchange.
    int SendFleetTimeout(long ltime, bool bCheckVersion, bool bAllowNoFlowValvesClose);
    void SendTimerOverride(bool bCheckAndClearWorking, bool bCheckVersion, bool boolOverrideEnable);
    int SendPreset(const std::string& sPresetCommandString, bool bCheckAndClearWorking, bool bCheckVersion);
    int SendFinalizeDeliveryTicket(bool bCheckAndClearWorking, bool bCheckVersion, int iCopies);
    int SendPrintControlBytes(bool bCheckAndClearWorking, bool bCheckVersion, const std::string& sBytes);
    int SendACommand(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendEmergencyStop(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendEndDelivery(bool bCheckAndClearWorking, bool bCheckVersion);
    int SendTotalizer(int iStep, int iSteps, const std::string& sProgress);
    int SendHoseSelectionLabels(int iStep, int iSteps, const std::string& sProgress);
    // ---- end of actions ----

private:
    DravinLink& link_;
    CommandHost& host_;
};
