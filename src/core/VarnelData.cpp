/*
 * Holds the configuration set's lists and tells their followers what changed. A list reports a
 * single change through onChanged first, then runs onClick where the change counts as a selection,
 * all on the caller's stack. Whole lists are replaced through ReplaceLists, which runs the
 * caller's refill between notices that Notify sends to the registered listeners. Those listeners
 * sit in a shared block that subscriptions refer to weakly, so either side may be destroyed first.
 * The price and extra-line texts are put together from fixed columns of other lists.
 */
#include "core/VarnelData.h"

#include <algorithm>
#include <cstdio>

#include "core/modStrings.h"

const char* ListName(ListId id)
{
    // Indexed by the ListId value, so the names must stay in the order of the enum.
    static const char* const names[kListCount] = {
        "lstProductLabels", "lstMoneyAmounts",   "lstPricing",
        "lstHeader",        "lstFooter",         "lstTicketLines",
        "lstFeeLabels",     "lstFeeAmounts",     "lstCalibrationFactors",
        "lstDwellFactors",  "lstCompensationTables", "lstExtraLines",
        "lstProductExtraLineText",
    };
    return names[static_cast<int>(id)];
}

std::vector<ListId> AllLists()
{
    std::vector<ListId> all;
    for (int i = 0; i < kListCount; ++i)
        all.push_back(static_cast<ListId>(i));
    return all;
}

std::vector<ListId> CalibrationListIds()
{
    return {ListId::CompensationTables, ListId::CalibrationFactors, ListId::DwellFactors};
}

std::string EntryPrefix(int number, int digits)
{
    char buf[16];
    // The width comes from digits: 7 gives "07: " with two and "007: " with three.
    std::snprintf(buf, sizeof buf, "%0*d: ", digits, number);
    return buf;
}

// ---- VarnelList ----

std::string VarnelList::mid(int i, int col, int len) const
{
    const std::string& s = entry(i);
    // A column of 0 or less reads as column 1.
    const std::size_t start = col > 0 ? static_cast<std::size_t>(col - 1) : 0;
    if (start >= s.size() || len <= 0)
        return {};
    return s.substr(start, static_cast<std::size_t>(len));
}

std::string VarnelList::from(int i, int col) const
{
    const std::string& s = entry(i);
    const std::size_t start = col > 0 ? static_cast<std::size_t>(col - 1) : 0;
    return start >= s.size() ? std::string{} : s.substr(start);
}

void VarnelList::setText(int i, const std::string& text)
{
    entries_.at(i).text = text;
    notify(ListChange::Text, i);
}

void VarnelList::setSelected(int i, bool value)
{
    ListEntry& e = entries_.at(i);
    if (e.selected == value)
        return;
    e.selected = value;
    notify(ListChange::Selected, i);
    // The current entry moves before the click, so a handler that reads currentIndex() finds i.
    // The click runs even when i was current already.
    if (current_ != i) {
        current_ = i;
        notify(ListChange::Current, i);
    }
    Click();
}

void VarnelList::clear()
{
    entries_.clear();
    // Reset before the notice, so a view that asks during it finds no entries and no current one.
    current_ = -1;
    notify(ListChange::Cleared, -1);
}

void VarnelList::add(const std::string& text, bool selected)
{
    entries_.push_back({text, selected});
    notify(ListChange::Added, count() - 1);
}

void VarnelList::setCurrentIndex(int i)
{
    if (i < -1 || i >= count() || i == current_)
        return;
    current_ = i;
    notify(ListChange::Current, i);
    if (i >= 0)
        Click();
}

void VarnelList::setCurrentIndexQuiet(int i)
{
    if (i < -1 || i >= count() || i == current_)
        return;
    current_ = i;
    notify(ListChange::Current, i);
}

void VarnelList::notify(ListChange change, int index)
{
    if (onChanged)
        onChanged(change, index);
}

void VarnelList::Click()
{
    if (onClick)
        onClick();
}

// ---- notices ----

struct Subscription::Listeners {
    // Only counts up, so a stopped listener's id does not pass to a later one.
    int nextId = 1;
    std::vector<std::pair<int, ModelListener>> list;
};

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Ends the old registration first; once its id is overwritten, nothing could remove that
        // listener.
        Stop();
        listeners_ = std::move(other.listeners_);
        id_ = other.id_;
    }
    return *this;
}

Subscription::~Subscription() { Stop(); }

void Subscription::Stop()
{
    // The lock fails when the set is already gone, and then there is nothing to remove.
    if (auto l = listeners_.lock())
        std::erase_if(l->list, [id = id_](const auto& entry) { return entry.first == id; });
    listeners_.reset();
}

Subscription VarnelData::Listen(ModelListener listener)
{
    const int id = listeners_->nextId++;
    listeners_->list.emplace_back(id, std::move(listener));
    return Subscription(listeners_, id);
}

void VarnelData::Notify(const ModelNotice& notice)
{
    // A listener may stop listening (or another start) while the notice goes round.
    const auto snapshot = listeners_->list;
    for (const auto& [id, listener] : snapshot) {
        // Asked again before each call, because an earlier listener may have stopped this one. A
        // listener added during the round is not in the snapshot and hears the next notice first.
        const bool stillListening = std::any_of(listeners_->list.begin(), listeners_->list.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
        if (stillListening && listener)
            listener(notice);
    }
}

// ---- VarnelData ----

void VarnelData::ReplaceLists(const ListReplacement& replacement, const std::function<void()>& refill)
{
    const auto& lists = replacement.lists;
    const bool headerFooter = std::any_of(lists.begin(), lists.end(), [](ListId id) {
        return id == ListId::Header || id == ListId::Footer;
    });
    const bool rebuildSample = headerFooter || replacement.rebuildSample;
    const bool panesFirst = replacement.panesClose == PanesClose::BeforeRefill;
    auto closePanes = [&] {
        for (ListId id : lists)
            NotifyListReplaced(id);
    };

    if (panesFirst)
        closePanes();
    else if (headerFooter)
        Notify({ModelEvent::HeaderFooterCleared});
    // A refill that calls HeaderFooterLoaded raises this count, which shows afterwards that the
    // sample was already rebuilt.
    const int loadsBefore = headerFooterLoads_;
    if (refill)
        refill();
    // With BeforeRefill the notice goes out even if the refill sent one, so the sample also
    // reflects what was loaded after it. With AfterRefill it is left out when the count has moved.
    if (rebuildSample && (panesFirst || headerFooterLoads_ == loadsBefore))
        Notify({ModelEvent::HeaderFooterRefilled});
    if (!panesFirst)
        closePanes();
}

VarnelData::VarnelData() : listeners_(std::make_shared<Subscription::Listeners>()) {}

VarnelList& VarnelData::list(ListId id)
{
    // Lets both overloads share one switch; casting const away is sound because this overload is
    // called on a non-const set.
    return const_cast<VarnelList&>(static_cast<const VarnelData*>(this)->list(id));
}

const VarnelList& VarnelData::list(ListId id) const
{
    switch (id) {
    case ListId::ProductLabels: return lstProductLabels;
    case ListId::MoneyAmounts: return lstMoneyAmounts;
    case ListId::Pricing: return lstPricing;
    case ListId::Header: return lstHeader;
    case ListId::Footer: return lstFooter;
    case ListId::TicketLines: return lstTicketLines;
    case ListId::FeeLabels: return lstFeeLabels;
    case ListId::FeeAmounts: return lstFeeAmounts;
    case ListId::CalibrationFactors: return lstCalibrationFactors;
    case ListId::DwellFactors: return lstDwellFactors;
    case ListId::CompensationTables: return lstCompensationTables;
    case ListId::ExtraLines: return lstExtraLines;
    case ListId::ProductExtraLineText: break;
    }
    return lstProductExtraLineText;
}

void VarnelData::setTax1(const std::string& text)
{
    tax1_ = text;
    if (onTaxChanged)
        onTaxChanged();
}

void VarnelData::setTax2(const std::string& text)
{
    tax2_ = text;
    if (onTaxChanged)
        onTaxChanged();
}

void VarnelData::setTaxOnTax(int value)
{
    // Setting the same value runs neither callback, unlike the labels, which notify on every call.
    if (value == taxOnTax_)
        return;
    taxOnTax_ = value;
    if (onTaxChanged)
        onTaxChanged();
    if (onTaxOnTaxClick)
        onTaxOnTaxClick();
}

// Builds the entry without changing the pair: product 7 with start 3 and count 2 gives "07: ", the
// 25-character text of the third extra line and " : 002", all in upper case. A pair with either
// number at 0 or below gives blank text and 000. A p outside 0..100 throws.
std::string VarnelData::ProductExtraLineEntry(int p) const
{
    const int start = ExtraLineStart.at(p);
    const int cnt = ExtraLineCount.at(p);
    std::string text(25, ' ');
    if (cnt > 0 && start > 0) {
        // A start past the lines held (a file written elsewhere) shows blank text.
        if (start <= lstExtraLines.count()) {
            // Column 6 skips the five-character "nnn: " prefix; a shorter text overwrites only the
            // front of the blanks, so the width stays 25.
            const std::string t = lstExtraLines.mid(start - 1, 6, 25);
            text.replace(0, t.size(), t);
        }
    }
    char count[16];
    std::snprintf(count, sizeof count, "%03d", (cnt > 0 && start > 0) ? cnt : 0);
    std::string s = EntryPrefix(p) + text + " : " + count;
    return UpperCase1252(s);
}

void VarnelData::RebuildProductExtraLineList(const Yield& yield)
{
    lstProductExtraLineText.clear();
    for (int p = 1; p <= 99; ++p) {
        // Both numbers must be positive; a half-set pair is cleared in the arrays too, before its
        // entry is written.
        if (!(ExtraLineCount[p] > 0 && ExtraLineStart[p] > 0)) {
            ExtraLineStart[p] = 0;
            ExtraLineCount[p] = 0;
        }
        lstProductExtraLineText.add(ProductExtraLineEntry(p));
        if (yield)
            yield();
    }
}

// Takes the "nn: " prefix with the 25-character description, then six money characters after their
// own prefix, and puts the point after the second: "012500" shows as "01.2500". Both parts are
// padded to full width, so the substr calls stay in range.
std::string VarnelData::PricingEntry(int p) const
{
    // A product without entries yet (pricing defaults on an empty set) shows blanks.
    std::string label = p <= lstProductLabels.count() ? lstProductLabels.mid(p - 1, 1, 29) : std::string{};
    label.resize(29, ' ');
    std::string money = p <= lstMoneyAmounts.count() ? lstMoneyAmounts.mid(p - 1, 5, 6) : std::string{};
    money.resize(6, ' ');
    return label + " Price = $ " + money.substr(0, 2) + "." + money.substr(2, 4);
}
