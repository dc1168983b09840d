#pragma once
// Get all and the calibration query, loaded into the set. The link decodes the replies; this unit
// fills the lists while the command's frame still stands (its busy flag and progress label up),
// bringing each section's tab to the front as it loads, and marks the set modified.
#include "link/CommandCall.h"

class CommandHost;
class RegisterCommands;
class TabHost;
class VarnelData;
struct AllDataReply;
struct CalibrationLists;
struct Services;

class RegisterLoads {
public:
    RegisterLoads(RegisterCommands& commands, const Services& s, CommandHost& host, TabHost& tabs, VarnelData& data)
        : commands_(commands), s_(s), host_(host), tabs_(tabs), data_(data)
    {
    }
    RegisterLoads(const RegisterLoads&) = delete;
    RegisterLoads& operator=(const RegisterLoads&) = delete;

    // Each returns the command's result code (0 also for a busy refusal); a failed or misshapen
    // reply leaves the set, the tabs and the modified flag as they were.
    int GetAllFromDravin(CommandCall call = {});
    int GetCalibrationInfo(CommandCall call = {});

private:
    void ReplaceAllData(const AllDataReply& r);
    void ReplaceCalibrationLists(const CalibrationLists& lists);

    RegisterCommands& commands_;
    const Services& s_;
    CommandHost& host_;
    TabHost& tabs_;
    VarnelData& data_;
};
