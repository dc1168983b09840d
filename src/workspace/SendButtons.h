#pragma once
// The tabs' send buttons and the window's send-all button, over the register commands' section
// senders. A chain of senders stops at the first that fails; send all shows each section's tab
// while it goes out.
class BusyFlag;
class RegisterCommands;
class TabHost;
class VarnelData;
struct LinkContext;

class SendButtons {
public:
    // busy: the window's busy flag, which send all holds for its whole run (the senders test and
    // take it themselves when a single button runs them).
    SendButtons(RegisterCommands& commands, const LinkContext& ctx, BusyFlag& busy, TabHost& tabs, VarnelData& data)
        : commands_(commands), ctx_(ctx), busy_(busy), tabs_(tabs), data_(data)
    {
    }
    SendButtons(const SendButtons&) = delete;
    SendButtons& operator=(const SendButtons&) = delete;

    // They neither log nor test the busy flag: their senders do.
    void cmdSendCal_Click();
    void cmdSendFees_Click();
    void cmdSendHeader_Click();
    void cmdSendLines_Click();
    void cmdSendProductLabels_Click();
    void cmdSendProductPricing_Click();
    void cmdSendTaxLabels_Click();

    int WarnOverwriteDravin();   // 6 Yes, 7 No
    void cmdSendDravin_Click();

private:
    RegisterCommands& commands_;
    const LinkContext& ctx_;
    BusyFlag& busy_;
    TabHost& tabs_;
    VarnelData& data_;
    // The calibration warning of send all was shown (once per run).
    bool m_bWarnedNoCalOnSend = false;
};
