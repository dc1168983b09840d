#pragma once
// The two previews of what the register prints: the sample ticket (lstSampleTicket) and the sample
// header and footer (txtSampleHeaderFooter), and the "Center"/"Left" layout of the header and
// footer lines. Plain logic over the model; the window shows SampleTicket() and the text.
#include <string>
#include <vector>

#include "core/BusyFlag.h"

class VarnelData;
class VarnelList;

// "<< Delivery Data Here >>" blank-filled to 25 characters.
extern const std::string SampleHeaderFooterMarker;

// The sample header and footer: the checked header texts, the marker, the checked footer texts,
// each line ended by CR LF; the marker only between two non-empty parts; empty unless the header
// list holds 10 entries and the footer list 4.
std::string SampleHeaderFooterText(const VarnelData& data);

// iIndex -1: every text to the left; -2: every text centered (spare columns halved, halves to
// even); any other value changes nothing. The entries' check states stay.
void CenterLines(VarnelList& list, int iIndex);

// What the ticket-line click needs of the window.
class TicketPreviewHost : public BusyFlag {
public:
    virtual void Log(const std::string& text) = 0;
};

class TicketPreview {
public:
    explicit TicketPreview(VarnelData& data) : data_(data) {}

    struct ClickResult {
        bool processed = false;   // the click ran in full: the set is now modified
        bool rebuilt = false;     // SampleTicket() changed: the window shows it again
    };
    // The ticket-line list's click. Re-checks the fixed lines (checking an entry from code may run
    // this again, nested, through the list's click handler), then rebuilds the sample ticket when
    // the check states or a dropped kept answer ask for it.
    ClickResult lstTicketLines_Click(TicketPreviewHost& host);

    // The kept answers and the per-line questions the rebuild asks.
    bool IsHeaderDisabled();
    bool IsFooterDisabled();
    bool IsPricingBlank();
    bool IsHeaderLineDisabled(int iLine) const;
    bool IsFooterLineDisabled(int iLine) const;

    // Drop a kept answer: lstHeader_Click and ClearHeaderEdit drop the header's, and so on.
    void ForgetHeader() { headerKnown_ = false; }
    void ForgetFooter() { footerKnown_ = false; }
    void ForgetPricing() { pricingKnown_ = false; }
    bool HeaderKnown() const { return headerKnown_; }
    bool FooterKnown() const { return footerKnown_; }
    bool PricingKnown() const { return pricingKnown_; }
    // A visit to the "Ticket Print" tab rebuilds only when one of the three is missing.
    bool AllKnown() const { return headerKnown_ && footerKnown_ && pricingKnown_; }

    // CenterHeader/CenterFooter: lay the lines out and drop that kept answer; the window then
    // refreshes the sample header and footer and marks the set modified.
    void CenterHeader(int iIndex);
    void CenterFooter(int iIndex);

    const std::vector<std::string>& SampleTicket() const { return sampleTicket_; }
    const std::string& LastTicketMask() const { return m_sLastTicketMask; }

private:
    void Rebuild();

    VarnelData& data_;
    std::vector<std::string> sampleTicket_;
    std::string m_sLastTicketMask;
    bool headerKnown_ = false, headerDisabled_ = true;
    bool footerKnown_ = false, footerDisabled_ = true;
    bool pricingKnown_ = false, pricingBlank_ = true;
};
