/*
 * Builds the sample ticket and the header and footer sample from the check states and texts of the
 * model's lists. A ticket-line click forces the fixed lines on, forms a Y/N mask of all 50 lines
 * and rebuilds only if that mask changed or a kept answer is missing. The kept answers say whether
 * header, footer and pricing have anything to show; whoever changes those lists must drop the
 * matching answer, or the next click with an unchanged mask keeps the old ticket.
 */
#include "workspace/TicketPreview.h"

#include "core/Defaults.h"
#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"

const std::string SampleHeaderFooterMarker = PadString("<< Delivery Data Here >>", 25);

namespace {

constexpr int kHeaderLines = 10;
constexpr int kFooterLines = 4;
constexpr int kTicketLines = 50;

bool IsBlankTicketLine(int n)
{
    for (int blank : {11, 16, 19, 22, 27, 36, 40, 43, 46})
        if (n == blank)
            return true;
    return false;
}

// Ticket lines count from 1, list entries and mask characters from 0, so n must be 1 to 50.
bool IsFixedTicketLine(int n) { return FixedTicketLineMask[static_cast<std::size_t>(n - 1)] == 'Y'; }

// Each checked entry adds at least a CR LF, even with a blank text, so an empty result means that
// nothing is checked.
std::string CheckedTexts(const VarnelList& list)
{
    std::string part;
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i))
            part += list.mid(i, 5, 25) + CRLF;
    return part;
}

// True when no entry is checked. Only a list of the expected size makes the answer known; one of
// another size answers True and is asked again next time.
bool NoneChecked(const VarnelList& list, int size, bool& known)
{
    if (list.count() != size)
        return true;
    known = true;
    for (int i = 0; i < size; ++i)
        if (list.selected(i))
            return false;
    return true;
}

} // namespace

std::string SampleHeaderFooterText(const VarnelData& data)
{
    if (data.lstFooter.count() != kFooterLines || data.lstHeader.count() != kHeaderLines)
        return {};
    const std::string header = CheckedTexts(data.lstHeader);
    const std::string footer = CheckedTexts(data.lstFooter);
    if (!header.empty() && !footer.empty())
        return header + SampleHeaderFooterMarker + CRLF + footer;
    return header + footer;
}

void CenterLines(VarnelList& list, int iIndex)
{
    if (iIndex != -1 && iIndex != -2)
        return;
    for (int i = 0; i < list.count(); ++i) {
        // The prefix and the stripped text are copies, so nothing reads this reference after
        // setText replaces the entry.
        const std::string& entry = list.entry(i);
        const std::string prefix = entry.substr(0, 4);
        const std::string stripped = Trim(entry.substr(entry.size() > 25 ? entry.size() - 25 : 0));
        if (iIndex == -1) {
            list.setText(i, prefix + PadString(stripped, 25));
            continue;
        }
        const int n = static_cast<int>(stripped.size());
        // An empty text has nothing to center and one of 25 characters has no spare column, so
        // both entries stay as they are.
        if (n == 0 || n == 25)
            continue;
        const int spare = 25 - n;
        // For 18 characters spare is 7 and k goes from 3 to 4 (3.5 to 4); for 20 characters spare
        // is 5 and k stays 2 (2.5 to 2).
        int k = spare / 2;
        if (spare % 2 != 0 && k % 2 != 0)
            ++k;   // a half rounds to the even neighbour
        list.setText(i, prefix + PadString(std::string(static_cast<std::size_t>(k), ' ') + stripped, 25));
    }
}

// ---- TicketPreview ----

bool TicketPreview::IsHeaderDisabled()
{
    // NoneChecked sets headerKnown_ through its reference, and only for a list of 10 entries;
    // until then each call asks the list again.
    if (!headerKnown_)
        headerDisabled_ = NoneChecked(data_.lstHeader, kHeaderLines, headerKnown_);
    return headerDisabled_;
}

bool TicketPreview::IsFooterDisabled()
{
    if (!footerKnown_)
        footerDisabled_ = NoneChecked(data_.lstFooter, kFooterLines, footerKnown_);
    return footerDisabled_;
}

bool TicketPreview::IsHeaderLineDisabled(int iLine) const
{
    const VarnelList& list = data_.lstHeader;
    // A wrong list size or an index out of range answers false, "not disabled"; the whole-list
    // question is the one that answers true for a wrong size.
    return list.count() == kHeaderLines && iLine >= 0 && iLine < kHeaderLines && !list.selected(iLine);
}

bool TicketPreview::IsFooterLineDisabled(int iLine) const
{
    const VarnelList& list = data_.lstFooter;
    return list.count() == kFooterLines && iLine >= 0 && iLine < kFooterLines && !list.selected(iLine);
}

bool TicketPreview::IsPricingBlank()
{
    if (pricingKnown_)
        return pricingBlank_;
    pricingBlank_ = true;
    const VarnelList& money = data_.lstMoneyAmounts;
    if (money.count() == 99 && data_.lstPricing.count() == 99) {
        for (int i = 0; i < 99; ++i) {
            // One entry that differs from its numbered factory text settles the answer. Entry
            // numbers start at 1, hence i + 1.
            if (Trim(money.entry(i)) != EntryPrefix(i + 1) + kFactoryMoneyString) {
                pricingBlank_ = false;
                break;
            }
        }
    }
    // Kept also for lists of another size: that answer stays until ClearPricingEdit drops it.
    pricingKnown_ = true;
    return pricingBlank_;
}

void TicketPreview::CenterHeader(int iIndex)
{
    CenterLines(data_.lstHeader, iIndex);
    headerKnown_ = false;
}

void TicketPreview::CenterFooter(int iIndex)
{
    CenterLines(data_.lstFooter, iIndex);
    footerKnown_ = false;
}

TicketPreview::ClickResult TicketPreview::lstTicketLines_Click(TicketPreviewHost& host)
{
    VarnelList& lines = data_.lstTicketLines;
    if (host.GetWorking()) {
        // Another command runs: only keep a fixed line from being switched off.
        const int i = lines.currentIndex();
        // Setting the check may call this click again; that run finds the line checked and
        // returns, so it goes no deeper.
        if (i >= 0 && i < lines.count() && i < kTicketLines && IsFixedTicketLine(i + 1) && !lines.selected(i))
            lines.setSelected(i, true);
        return {};
    }
    if (data_.gbFillingLists())
        return {};
    host.Log("lstTicketLines_Click");
    BusyGuard busy(host);
    if (lines.count() != kTicketLines)
        return {};

    std::string mask;
    for (int n = 1; n <= kTicketLines; ++n) {
        // The busy flag must be lifted here, or the nested click would take the busy branch and
        // skip its own mask and rebuild. The mask character is read afterwards, so a fixed line
        // that was off counts as Y.
        if (IsFixedTicketLine(n) && !lines.selected(n - 1)) {
            // Checking from code runs this click again, nested and with the flag clear.
            BusyLift lift(host);
            lines.setSelected(n - 1, true);
        }
        mask += lines.selected(n - 1) ? 'Y' : 'N';
    }

    ClickResult result{true, false};
    // If a nested click has already stored this same mask and all answers are known, the outer run
    // skips a second rebuild.
    if (m_sLastTicketMask.empty() || m_sLastTicketMask != mask || !AllKnown()) {
        Rebuild();
        result.rebuilt = true;
    }
    m_sLastTicketMask = mask;
    return result;
}

void TicketPreview::Rebuild()
{
    const VarnelList& lines = data_.lstTicketLines;
    sampleTicket_.clear();
    bool headerShown = false;
    for (int n = 1; n <= kTicketLines; ++n) {
        bool passes = true;
        if (n <= 10) {
            passes = !IsHeaderDisabled() && !IsHeaderLineDisabled(n - 1);
            headerShown = headerShown || passes;
        } else if (n == 11) {
            passes = headerShown;
        } else if (n >= 19 && n <= 40) {
            passes = !IsPricingBlank();
        } else if (n == 46) {
            passes = !IsFooterDisabled();
        } else if (n >= 47) {
            passes = !IsFooterDisabled() && !IsFooterLineDisabled(n - 47);
        }
        // Both tests must hold: a header line checked in its own list is still left out when its
        // ticket line is unchecked.
        if (!passes || !lines.selected(n - 1))
            continue;
        if (IsBlankTicketLine(n))
            sampleTicket_.push_back(" ");
        else if (n <= 10)
            sampleTicket_.push_back(data_.lstHeader.from(n - 1, 5));
        else if (n >= 47)
            sampleTicket_.push_back(data_.lstFooter.from(n - 47, 5));
        else
            sampleTicket_.push_back(std::string(TicketLineName(n)));
    }
}
