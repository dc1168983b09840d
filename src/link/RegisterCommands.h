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

    // ---- configuration sections (SectionSenders.cpp) ----
    int SendCalibrationData(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                            const std::string& sProgress);
    int SendFeesAndLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                          const std::string& sProgress);
    int SendTicketHeader(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                         const std::string& sProgress);
    // Never asks for the version: its callers send it right after the header, which did.
    int SendTicketFooter(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                         const std::string& sProgress);
    int SendTicketConfiguration(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                const std::string& sProgress);
    int SendProductLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                          const std::string& sProgress);
    int SendProductExtraLineFlags(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                                  const std::string& sProgress);
    int SendProductExtraLines(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                              const std::string& sProgress);
    int SendProductPricing(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                           const std::string& sProgress);
    int SendTaxLabels(bool bCheckAndClearWorking, bool bCheckVersion, int iStep, int iSteps,
                      const std::string& sProgress);
    // The tabs' send buttons: a chain stops at the first sender that fails.
    void cmdSendCal_Click();
    void cmdSendFees_Click();
    void cmdSendHeader_Click();
    void cmdSendLines_Click();
    void cmdSendProductLabels_Click();
    void cmdSendProductPricing_Click();
    void cmdSendTaxLabels_Click();

    // ---- get all and send all (GetSendAll.cpp) ----
    // Holds the busy flag for its whole run (when asked to take it, or as its caller holds it).
    int GetAllFromDravin(bool bCheckAndClearWorking, bool bCheckVersion);
    void WarnNoCalibration();
    int WarnOverwriteDravin();   // 6 Yes, 7 No
    void cmdSendDravin_Click();
    // ---- end of sections ----

private:
    DravinLink& link_;
    CommandHost& host_;
    // The calibration warning of get all and of send all was shown (once per run each).
    bool m_bWarnedNoCalOnGet = false;
    bool m_bWarnedNoCalOnSend = false;
};
