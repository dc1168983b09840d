#pragma once
// The configuration set being edited: thirteen lists of fixed-column entries, the per-product
// extra-line pairs, the tax labels and the tax-on-tax flag.
//
// The lists behave as the window's list boxes always have: setting an entry's selected (check)
// flag from code, or moving the current entry, raises the list's click handler at once, on the
// same call stack. Every layer reads and writes entries by position (0-based) and by column
// (1-based, as the entry layouts count them).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Called where a long loop lets the window process its messages; may be empty.
using Yield = std::function<void()>;

enum class ListId {
    ProductLabels,          // 99 x "nn: " + description(25)
    MoneyAmounts,           // 99 x "nn: " + MoneyString(32)
    Pricing,                // 99, derived from the two above
    Header,                 // 10 x "nn: " + text(25), selected = printed
    Footer,                 // 4 x "nn: " + text(25), selected = printed
    TicketLines,            // 50 x "nn: " + TicketLineName(n), selected = printed
    FeeLabels,              // 9 x "nn: " + label(15)
    FeeAmounts,             // 9 x "nn: " + "0000.00"
    CalibrationFactors,     // 99 x "nn: " + "00.0000"
    DwellFactors,           // 99 x "nn: " + "000.0"
    CompensationTables,     // 99 x "nn: " + one digit
    ExtraLines,             // 100 x "nnn: " + text(25)
    ProductExtraLineText,   // 99, derived by RebuildProductExtraLineList
};
inline constexpr int kListCount = 13;

// Every list, in the order of ListId.
std::vector<ListId> AllLists();
// The calibration block's lists, in the order their panes have always closed.
std::vector<ListId> CalibrationListIds();

// The list's object name in the window ("lstProductLabels" ...).
const char* ListName(ListId id);

// What changed in a list, for whoever shows it.
enum class ListChange {
    Cleared,    // index -1
    Added,      // index of the new (last) entry
    Text,       // entry text replaced
    Selected,   // selected flag changed
    Current,    // current entry moved (index may be -1)
};

struct ListEntry {
    std::string text;
    bool selected = false;
};

class VarnelList {
public:
    explicit VarnelList(ListId id) : id_(id) {}
    VarnelList(const VarnelList&) = delete;
    VarnelList& operator=(const VarnelList&) = delete;

    ListId id() const { return id_; }
    int count() const { return static_cast<int>(entries_.size()); }

    // Position i, 0-based; out of range throws std::out_of_range.
    const std::string& entry(int i) const { return entries_.at(i).text; }
    // Columns from col (1-based), up to len characters; shorter when the entry ends first,
    // empty when it starts past the end (never throws for a valid position).
    std::string mid(int i, int col, int len) const;
    // The entry from column col to its end.
    std::string from(int i, int col) const;
    bool selected(int i) const { return entries_.at(i).selected; }

    // Replaces the whole text; position, selected flag and current entry stay. Does not click.
    void setText(int i, const std::string& text);
    // Sets the check state. When it changes, the list notifies its view, makes i the current
    // entry and then runs the click handler, as the window's check-box lists do for code.
    void setSelected(int i, bool value);
    // Empties the list; the current entry becomes -1. Does not click.
    void clear();
    // Appends an entry; does not click, whatever its selected flag.
    void add(const std::string& text, bool selected = false);

    // The current entry (the list box's selected index), -1 for none.
    int currentIndex() const { return current_; }
    // Moves the current entry; when it changes to an entry (>= 0) the click handler runs, as an
    // operator's selection does. -1 clears it without a click.
    void setCurrentIndex(int i);
    // Sets the current entry without a click (for a view that mirrors a selection it made itself).
    void setCurrentIndexQuiet(int i);
    // Runs the click handler, as code that calls it by name does (lstTicketLines_Click ...).
    void Click();

    // The list's click handler (lstHeader_Click ...), installed by the window.
    std::function<void()> onClick;
    // Notified before the click handler on every change, so a view can follow.
    std::function<void(ListChange, int index)> onChanged;

    const std::vector<ListEntry>& entries() const { return entries_; }

private:
    void notify(ListChange change, int index);

    ListId id_;
    std::vector<ListEntry> entries_;
    int current_ = -1;
};

// What code did to the set beyond single entries, for the panes and views that follow it. Any
// number of listeners hear each notice, in the order they started listening. The model sends
// them itself, from ReplaceLists, from HeaderFooterLoaded and from the ticket-line load.
enum class ModelEvent {
    // Code replaced `list` as a whole (a data file, the defaults, a register's reply, an import,
    // a clone, test data): the edit pane of that list closes, which counts the set as modified.
    // A list without a pane (lstMoneyAmounts, lstTicketLines) closes nothing.
    ListReplaced,
    // The header and footer are about to be refilled from a register: the sample header and
    // footer empties.
    HeaderFooterCleared,
    // The header and footer hold their new lines: the sample header and footer is rebuilt.
    HeaderFooterRefilled,
    // Get all changed a ticket line's printed flag while it holds the busy flag: the sample
    // ticket is rebuilt as the list's click would, without its busy test.
    TicketLineLoaded,
};

// When a replacement closes the edit panes of its lists.
enum class PanesClose {
    // A data file, the defaults, an import: no pane outlives the set it was editing.
    BeforeRefill,
    // What a register sent, a clone, test data: the panes close on the new values.
    AfterRefill,
};

// Code replacing lists as a whole: the lists in the order their panes close; the sample header
// and footer follows when lstHeader or lstFooter is among them, or when asked (an import, which
// has always rebuilt it).
struct ListReplacement {
    std::vector<ListId> lists;
    PanesClose panesClose = PanesClose::BeforeRefill;
    bool rebuildSample = false;
};

struct ModelNotice {
    ModelEvent event;
    ListId list = ListId::ProductLabels;   // ListReplaced only
};

using ModelListener = std::function<void(const ModelNotice&)>;

// A listener's registration; the listener stops hearing when this is destroyed (it may outlive
// the set).
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();
    // Stops hearing now.
    void Stop();

private:
    friend class VarnelData;
    struct Listeners;
    Subscription(const std::shared_ptr<Listeners>& listeners, int id) : listeners_(listeners), id_(id) {}
    std::weak_ptr<Listeners> listeners_;
    int id_ = 0;
};

class VarnelData {
public:
    VarnelData();
    VarnelData(const VarnelData&) = delete;
    VarnelData& operator=(const VarnelData&) = delete;

    VarnelList& list(ListId id);
    const VarnelList& list(ListId id) const;

    VarnelList lstProductLabels{ListId::ProductLabels};
    VarnelList lstMoneyAmounts{ListId::MoneyAmounts};
    VarnelList lstPricing{ListId::Pricing};
    VarnelList lstHeader{ListId::Header};
    VarnelList lstFooter{ListId::Footer};
    VarnelList lstTicketLines{ListId::TicketLines};
    VarnelList lstFeeLabels{ListId::FeeLabels};
    VarnelList lstFeeAmounts{ListId::FeeAmounts};
    VarnelList lstCalibrationFactors{ListId::CalibrationFactors};
    VarnelList lstDwellFactors{ListId::DwellFactors};
    VarnelList lstCompensationTables{ListId::CompensationTables};
    VarnelList lstExtraLines{ListId::ExtraLines};
    VarnelList lstProductExtraLineText{ListId::ProductExtraLineText};

    // Per product 1..99: first extra line (1..100, 0 none) and line count; 0 and 100 unused.
    std::array<std::int16_t, 101> ExtraLineStart{};
    std::array<std::int16_t, 101> ExtraLineCount{};

    // Tax labels (txtTax1, txtTax2: at most the 16 characters files and the register keep)
    // and the tax-on-tax flag (chkTax1: 1 set, 0 clear).
    const std::string& tax1() const { return tax1_; }
    const std::string& tax2() const { return tax2_; }
    int taxOnTax() const { return taxOnTax_; }
    // Setting a label notifies onTaxChanged; a change of the flag also runs onTaxOnTaxClick,
    // as the check box's click does when code changes it.
    void setTax1(const std::string& text);
    void setTax2(const std::string& text);
    void setTaxOnTax(int value);
    std::function<void()> onTaxChanged;
    std::function<void()> onTaxOnTaxClick;

    // Rebuilds lstProductExtraLineText from the pairs and lstExtraLines, resetting invalid pairs
    // to 0 and 0; yields after every entry.
    void RebuildProductExtraLineList(const Yield& yield = {});
    // lstProductExtraLineText entry p (1..99) as the rebuild writes it, with the pair as given.
    std::string ProductExtraLineEntry(int p) const;
    // The lstPricing entry of product p from its label and money entries.
    std::string PricingEntry(int p) const;

    // The one way code replaces lists: refill writes the new entries (emptying the lists first
    // where it refills them) and the model tells the panes and views around it.
    //  BeforeRefill: the panes close, refill runs, then the sample header and footer is rebuilt.
    //  AfterRefill: the sample header and footer empties, refill runs, the sample is rebuilt
    //  (unless the refill showed it already), then the panes close.
    void ReplaceLists(const ListReplacement& replacement, const std::function<void()>& refill);
    // Inside a refill: the header and footer hold their new lines, and the sample shows them
    // before the rest of the replacement ends (a data file, get all).
    void HeaderFooterLoaded()
    {
        ++headerFooterLoads_;
        Notify({ModelEvent::HeaderFooterRefilled});
    }
    // Get all set a ticket line's printed flag while holding the busy flag.
    void TicketLineLoaded() { Notify({ModelEvent::TicketLineLoaded}); }

    // The notices of ModelEvent: Listen adds a listener for as long as the subscription lives.
    [[nodiscard]] Subscription Listen(ModelListener listener);
    // Sends one notice to every listener now (the operations above use it).
    void Notify(const ModelNotice& notice);
    void NotifyListReplaced(ListId id) { Notify({ModelEvent::ListReplaced, id}); }

    // True while the data-file loader or a ticket-line preset fills lstHeader, lstTicketLines
    // or lstFooter: their click handlers then do nothing. Set by a FillingLists guard.
    bool gbFillingLists() const { return fillingLists_; }

private:
    friend class FillingLists;

    std::string tax1_, tax2_;
    int taxOnTax_ = 0;
    bool fillingLists_ = false;
    int headerFooterLoads_ = 0;
    std::shared_ptr<Subscription::Listeners> listeners_;
};

// Sets the set's gbFillingLists for its lifetime and restores what it was, on every path out.
class FillingLists {
public:
    explicit FillingLists(VarnelData& data) : data_(data), was_(data.fillingLists_) { data_.fillingLists_ = true; }
    FillingLists(const FillingLists&) = delete;
    FillingLists& operator=(const FillingLists&) = delete;
    ~FillingLists() { data_.fillingLists_ = was_; }

private:
    VarnelData& data_;
    bool was_;
};

// Entry prefix: the number with two digits (three for lstExtraLines) and ": ".
std::string EntryPrefix(int number, int digits = 2);
