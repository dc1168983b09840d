#pragma once
// The main window's busy flag: while one command runs, no other starts.
class BusyFlag {
public:
    virtual ~BusyFlag() = default;
    // Answers False while the window is still loading, whatever the flag.
    virtual bool GetWorking() = 0;
    virtual void SetWorking() = 0;
    virtual void ClearWorking() = 0;
};
