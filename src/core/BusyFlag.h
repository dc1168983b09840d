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

// Holds the busy flag for a scope: set on construction (unless told not to hold it, for a
// command run inside another's hold), cleared when the scope ends by any path, early return or
// exception alike. A command may let go of its hold early and take it back (a dialog the operator
// reads with the flag down, a last step that must see it clear); the end clears only a hold
// still taken.
class BusyGuard {
public:
    explicit BusyGuard(BusyFlag& flag, bool hold = true) : flag_(hold ? &flag : nullptr) { Take(); }
    ~BusyGuard() { Release(); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    bool Holds() const { return flag_ != nullptr; }

    // Clears the flag now, when this guard has it up.
    void Release()
    {
        if (taken_) {
            taken_ = false;
            flag_->ClearWorking();
        }
    }
    // Sets it again after a Release (nothing for a guard told not to hold).
    void Take()
    {
        if (flag_ && !taken_) {
            flag_->SetWorking();
            taken_ = true;
        }
    }

private:
    BusyFlag* flag_;
    bool taken_ = false;
};

// Lowers the busy flag for a scope inside a hold (a click raised by code that must see it clear,
// a dialog the operator answers) and raises it again when the scope ends by any path.
class BusyLift {
public:
    explicit BusyLift(BusyFlag& flag) : flag_(flag) { flag_.ClearWorking(); }
    ~BusyLift() { flag_.SetWorking(); }
    BusyLift(const BusyLift&) = delete;
    BusyLift& operator=(const BusyLift&) = delete;

private:
    BusyFlag& flag_;
};
