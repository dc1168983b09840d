#pragma once
// The register command methods of the main window. Each runs in a CommandFrame, hands one
// command to DoSendCommand and puts the reply where it belongs; the value is the exchange's
// result code (0 also for a busy refusal), with the record of a query that returns one for its
// caller to show. Each takes the caller's part of a CommandCall (busy flag, version request,
// progress) and fills in its own command.
#include <functional>
#include <string>
#include <vector>

#include "link/AllDataReply.h"
#include "link/CommandCall.h"
#include "link/HoseLabels.h"
#include "link/QueryResult.h"
#include "link/RegisterQueries.h"
#include "link/RegisterReplies.h"

class CommandHost;
class DravinLink;
class VarnelData;
struct Services;

class RegisterCommands {
public:
    // data: the set the commands send from and fill (replacing a list sends its notice).
    RegisterCommands(DravinLink& link, CommandHost& host, VarnelData& data) : link_(link), host_(host), data_(data)
    {
    }
    RegisterCommands(const RegisterCommands&) = delete;
    RegisterCommands& operator=(const RegisterCommands&) = delete;

    // ---- queries (RegisterQueries.cpp) ----
    // The record: the three calibration lists, when a reply of 602 characters came; `show` gets
    // it inside the command's frame.
    QueryResult<CalibrationLists> GetCalibrationInfo(CommandCall call = {},
                                                     const ShowRecord<CalibrationLists>& show = {});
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
    // sNetTotalizer: txtTotalizerNet as typed. The record: the text as the command takes it
    // (without its thousands commas), once it passed its checks, whatever the exchange gave.
    // Takes no busy flag.
    QueryResult<std::string> SendTotalizer(CommandCall call, const std::string& sNetTotalizer);
    // sStage1, sStage2: the two stage labels as typed. The record: the labels as sent (6
    // characters each, upper case), once the checks before the port have passed.
    QueryResult<StageLabels> SendHoseSelectionLabels(CommandCall call, const std::string& sStage1,
                                                     const std::string& sStage2);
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

    // ---- get all (GetAll.cpp) ----
    // The record: the decoded "Z" reply; `show` gets it inside the command's frame. The first get
    // all of the link's run warns that the calibration is not included.
    QueryResult<AllDataReply> GetAllFromDravin(CommandCall call = {}, const ShowRecord<AllDataReply>& show = {});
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
    // The calibration warning of get all was shown (once per run).
    bool m_bWarnedNoCalOnGet = false;
};

// The box that get all and send all show once per run: their data leave out the calibration.
void WarnNoCalibration(const Services& s);
