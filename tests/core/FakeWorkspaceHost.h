#pragma once
// A main window stand-in for the data file and the defaults: owns a model, keeps the busy and
// modified flags, answers the save question from a script and records in order every call and
// every notice of the set that reaches the window's panes.
#include <string>
#include <vector>

#include "core/VarnelData.h"
#include "core/WorkspaceHost.h"
#include "support/NoticeRecorder.h"

class FakeWorkspaceHost : public WorkspaceHost {
public:
    VarnelData data;
    bool working = false;
    bool modified = false;
    int isModifiedAnswer = 0;     // what IsModified answers
    bool exportResult = true;     // what ExportVRNFile answers
    std::vector<std::string> calls;
    NoticeRecorder notices{data, calls, modified};

    FakeWorkspaceHost()
    {
        data.lstTicketLines.onClick = [this] {
            calls.push_back(std::string("click lstTicketLines") + (working ? " busy" : "") +
                            (data.gbFillingLists() ? " filling" : ""));
        };
    }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    bool GetWorking() override { return working; }
    void SetWorking() override { working = true; }
    void ClearWorking() override { working = false; }
    void SetModified(bool b) override { modified = b; }
    int IsModified(int) override
    {
        calls.push_back("IsModified");
        return modified ? isModifiedAnswer : 0;
    }
    bool ExportVRNFile() override
    {
        calls.push_back("ExportVRNFile");
        if (exportResult)
            modified = false;
        return exportResult;
    }
};
