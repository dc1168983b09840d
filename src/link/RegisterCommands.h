#pragma once
// The register command methods of the main window. Each runs in a CommandFrame, hands one
// command to DoSendCommand and puts the reply where it belongs; the value is the exchange's
// result code (0 also for a busy refusal). Each takes the caller's part of a CommandCall
// (busy flag, version request, progress) and fills in its own command.
#include <functional>
#include <string>
#include <vector>

#include "link/CommandCall.h"
#include "link/QueryResult.h"
#include "link/RegisterReplies.h"

class CommandHost;
class DravinLink;
class VarnelData;

class RegisterCommands {
public:
    // data: the set the commands send from and fill (replacing a list sends its notice).
    RegisterCommands(DravinLink& link, CommandHost& host, VarnelData& data) : link_(link), host_(host), data_(data)
    {
    }
    RegisterCommands(const RegisterCommands&) = delete;
    RegisterCommands& operator=(const RegisterCommands&) = delete;

    // ---- queries (RegisterQueries.cpp) ----
    int GetCalibrationInfo(CommandCall call = {});
    // The record: elements 1 to 40 (0 unused), each 0 to 255, when a reply of 42 characters came.
    QueryResult<std::vector<int>> GetMultiPointCalibration(CommandCall call = {});
    int Get3400ProductLabels(CommandCall call = {});
    // The record: the version reply's software version, when the reply parsed.
    QueryResult<std::string> GetDravinVersion(CommandCall call = {});
    int GetDravinDateTime(CommandCall call = {});
    // The record is there when the reply parsed.
    QueryResult<RegisterStatusRecord> GetDravinStatus(CommandCall call = {});
    // The record is there when a reply of the current layout (data block 04 on) parsed.
    QueryResult<DeliveryDataRecord> GetDravinDeliveryData(CommandCall call = {});
    int GetPreviousProductAndPresetVolume(CommandCall call = {});
    int GetTicketLines(CommandCall call = {});
    int GetQOBs(CommandCall call = {});
    int GetProductStatus(CommandCall call = {});
    int GetPrinterStatus(CommandCall call = {});
    int GetPrinterType(CommandCall call = {});
    int GetHostFixSetting(CommandCall call = {});
    int GetHeaderFooter(CommandCall call = {});

    // ---- actions (RegisterActions.cpp, HoseLabels.cpp) ----
    // aMPC: elements 1 to 40 (0 unused), each 0 to 255.
    int SendMultiPointCalibration(CommandCall call, const std::vector<int>& aMPC);
    int SetDravinDateTime(CommandCall call = {});
    int PrintDuplicate(CommandCall call = {});
    int PrintCalTkt(CommandCall call = {});
    int PrintShiftTkt(CommandCall call = {});
    // ltime 0 to 255; anything else is refused before the exchange. Takes no busy flag.
    int SendFleetTimeout(CommandCall call, long ltime, bool bAllowNoFlowValvesClose);
    void SendTimerOverride(CommandCall call, bool boolOverrideEnable);
    int SendPreset(CommandCall call, const std::string& sPresetCommandString);
    int SendFinalizeDeliveryTicket(CommandCall call, int iCopies);
    int SendPrintControlBytes(CommandCall call, const std::string& sBytes);
    int SendACommand(CommandCall call = {});
    int SendEmergencyStop(CommandCall call = {});
    int SendEndDelivery(CommandCall call = {});
    // sNetTotalizer: txtTotalizerNet as typed; an accepted text comes back without its thousands
    // commas. Takes no busy flag.
    int SendTotalizer(CommandCall call, std::string& sNetTotalizer);
    // sStage1, sStage2: the two stage labels as typed; they come back as sent (6 characters each,
    // upper case) once both are checked.
    int SendHoseSelectionLabels(CommandCall call, std::string& sStage1, std::string& sStage2);
    // ---- end of actions ----

    // ---- configuration sections (SectionSenders.cpp) ----
    int SendCalibrationData(CommandCall call = {});
    int SendFeesAndLabels(CommandCall call = {});
    int SendTicketHeader(CommandCall call = {});
    // Never asks for the version: its callers send it right after the header, which did.
    int SendTicketFooter(CommandCall call = {});
    int SendTicketConfiguration(CommandCall call = {});
    int SendProductLabels(CommandCall call = {});
    int SendProductExtraLineFlags(CommandCall call = {});
    int SendProductExtraLines(CommandCall call = {});
    int SendProductPricing(CommandCall call = {});
    int SendTaxLabels(CommandCall call = {});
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
    int GetAllFromDravin(CommandCall call = {});
    void WarnNoCalibration();
    int WarnOverwriteDravin();   // 6 Yes, 7 No
    void cmdSendDravin_Click();
    // ---- end of sections ----

private:
    LinkContext& Ctx();
    // A sender's frame: the busy test, then the section built (nothing is built for a refusal)
    // and sent; the reply goes to `reply` when given.
    int SendSection(CommandCall call, const std::function<std::string()>& build, std::string* reply = nullptr);
    // Lets the window process its messages.
    void LetWindowRun();

    DravinLink& link_;
    CommandHost& host_;
    VarnelData& data_;
    // The calibration warning of get all and of send all was shown (once per run each).
    bool m_bWarnedNoCalOnGet = false;
    bool m_bWarnedNoCalOnSend = false;
};
