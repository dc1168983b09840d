/*
 * Runs the edit panes from one table, so that a pane differs from its neighbours mostly by its
 * row. Control goes from OpenPane, which reads the current entry into the boxes, to CheckPaneSave,
 * which turns the boxes into a finished entry or a refusal without touching the model, and then to
 * ApplyPaneSave, the only step that writes. The list's current index is read afresh at the check
 * and travels in the PaneSave, so the write goes to the entry that was checked.
 */
#include "workspace/EditPanes.h"

#include "core/modStrings.h"
#include "workspace/FieldFormat.h"

const char* const kNoEndLineMessage =
    "You have selected a Start Line and no End Line, you must select a valid End Line to continue.";
const char* const kEndBeforeStartMessage =
    "You have selected an End Line that is before the Start Line, you must select a valid End Line to continue.";

namespace {

// A negative maximum switches off the whole range test, its lower bound of 0 included; only text
// that is not numeric is then refused.
constexpr double kNoRange = -1;

// The calibration factor's range is what its register codec can store: a larger factor would be
// saved here and later sent as 1.0.
const std::array<PaneSpec, kPaneCount> kPanes = {{
    {PaneId::ProductLabel, ListId::ProductLabels, "txtProductLabel", nullptr, "lbl_ThisProduct", nullptr,
     "cmdSaveLabel", "lstProductLabels_Click", "cmdSaveLabel_Click", "ClearProductLabelEdit", 25, PaneKind::Text,
     25, nullptr, kNoRange, AfterSave::PricingLabelsStale, KeptAnswer::None},
    {PaneId::ExtraLine, ListId::ExtraLines, "txtExtraLine", nullptr, "lbl_ThisExtraLine", nullptr,
     "cmdSaveExtraLine", "lstExtraLines_Click", "cmdSaveExtraLine_Click", "ClearExtraLineEdit", 25, PaneKind::Text,
     25, nullptr, kNoRange, AfterSave::Nothing, KeptAnswer::None},
    {PaneId::ExtraProductLine, ListId::ProductExtraLineText, "cboExtraProductLineStart", "cboExtraProductLineEnd",
     "lbl_ThisProductExtraLineStart", "lbl_ThisProductExtraLineEnd", "cmdSaveExtraProductLine",
     "lstProductExtraLineText_Click", "cmdSaveExtraProductLine_Click", "ClearExtraProductLineEdit", 0,
     PaneKind::LineChoice, 25, nullptr, kNoRange, AfterSave::Nothing, KeptAnswer::None},
    {PaneId::Header, ListId::Header, "txtHeader", nullptr, "lbl_ThisHeader", nullptr, "cmdSaveHeader",
     "lstHeader_Click", "cmdSaveHeader_Click", "ClearHeaderEdit", 25, PaneKind::Text, 25, nullptr, kNoRange,
     AfterSave::SampleHeaderFooter, KeptAnswer::Header},
    {PaneId::Footer, ListId::Footer, "txtFooter", nullptr, "lbl_ThisFooter", nullptr, "cmdSaveFooter",
     "lstFooter_Click", "cmdSaveFooter_Click", "ClearFooterEdit", 25, PaneKind::Text, 25, nullptr, kNoRange,
     AfterSave::SampleHeaderFooter, KeptAnswer::Footer},
    {PaneId::FeeLabel, ListId::FeeLabels, "txtFeeLabel", nullptr, "lbl_ThisFeeLabel", nullptr, "cmdSaveFeeLabel",
     "lstFeeLabels_Click", "cmdSaveFeeLabel_Click", "ClearFeeLabelEdit", 15, PaneKind::Text, 15, nullptr, kNoRange,
     AfterSave::Nothing, KeptAnswer::None},
    {PaneId::FeeAmount, ListId::FeeAmounts, "txtFeeAmount", nullptr, "lbl_ThisFeeAmount", nullptr,
     "cmdSaveFeeAmount", "lstFeeAmounts_Click", "cmdSaveFeeAmount_Click", "ClearFeeAmountEdit", 7, PaneKind::Number,
     7, "0000.00", 9999.99, AfterSave::Nothing, KeptAnswer::None},
    {PaneId::CalibrationFactor, ListId::CalibrationFactors, "txtCalibrationFactor", nullptr, nullptr, nullptr,
     "cmdSaveCalibrationFactor", "lstCalibrationFactors_Click", "cmdSaveCalibrationFactor_Click",
     "ClearCalibrationFactorEdit", 7, PaneKind::Number, 7, "00.0000", 1.9999, AfterSave::Nothing, KeptAnswer::None},
    {PaneId::DwellFactor, ListId::DwellFactors, "txtDwellFactor", nullptr, nullptr, nullptr, "cmdSaveDwellFactor",
     "lstDwellFactors_Click", "cmdSaveDwellFactor_Click", "ClearDwellFactorEdit", 5, PaneKind::Number, 5, "000.0",
     999.9, AfterSave::Nothing, KeptAnswer::None},
    {PaneId::CompensationTable, ListId::CompensationTables, "txtCompensationTable", nullptr, nullptr, nullptr,
     "cmdSaveCompensationTable", "lstCompensationTables_Click", "cmdSaveCompensationTable_Click",
     "ClearCompensationTableEdit", 1, PaneKind::Number, 1, "0", kNoRange, AfterSave::Nothing, KeptAnswer::None},
}};

// Extra description lines are numbered with three digits and the other lists with two, so their
// text starts at a different column.
int PrefixDigits(const PaneSpec& paneSpec) { return paneSpec.list == ListId::ExtraLines ? 3 : 2; }

// The 25 text columns of an extra description line, blanks kept.
std::string ExtraLineText(const VarnelData& data, int line)
{
    if (line < 1 || line > data.lstExtraLines.count())
        return {};
    // Five prefix columns plus 25 of text make 30. Padding comes first because substr(5) throws on
    // an entry shorter than five characters.
    return PadString(data.lstExtraLines.entry(line - 1), 30).substr(5);
}

std::string Last(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

// The index is also tested against the count, so that an index left over from a longer list is
// treated as no selection.
std::optional<int> CurrentEntry(const VarnelList& list)
{
    const int i = list.currentIndex();
    if (i < 0 || i >= list.count())
        return std::nullopt;
    return i;
}

} // namespace

const std::array<PaneSpec, kPaneCount>& Panes() { return kPanes; }

// The id is used directly as the row number, without a range check, so the rows of kPanes must
// stay in the order of PaneId.
const PaneSpec& Pane(PaneId id) { return kPanes[static_cast<std::size_t>(id)]; }

std::vector<std::string> ExtraLineChoices(const VarnelData& data)
{
    std::vector<std::string> items{"{none}"};
    for (int line = 1; line <= data.lstExtraLines.count(); ++line) {
        const std::string text = ExtraLineText(data, line);
        // A blank line keeps its place in the list: leaving it out would shift the later items,
        // and an item's index would no longer be its line number.
        items.push_back(Trim(text).empty() ? "{blank}" : text);
    }
    return items;
}

// The first switch sets the caption and the second the box text. Panes without a caption label
// fall through the first with an empty caption.
std::optional<PaneOpening> OpenPane(PaneId id, const VarnelData& data)
{
    const PaneSpec& paneSpec = Pane(id);
    const VarnelList& list = data.list(paneSpec.list);
    const auto index = CurrentEntry(list);
    if (!index)
        return std::nullopt;
    const int i = *index;
    const std::string n = std::to_string(i + 1);
    PaneOpening o;
    switch (id) {
    case PaneId::ProductLabel: o.caption = "PC " + n; break;
    case PaneId::ExtraLine: o.caption = "Label #" + n; break;
    case PaneId::Header:
    case PaneId::Footer: o.caption = "Line " + n; break;
    case PaneId::FeeLabel:
    case PaneId::FeeAmount: o.caption = "# " + n; break;
    default: break;
    }
    switch (id) {
    // Taken from the end of the entry because of the longer number prefix; trailing blanks are
    // dropped so that the box holds only the typed text.
    case PaneId::ExtraLine: o.text = RTrim(Last(list.entry(i), 25)); break;
    case PaneId::CompensationTable: o.text = Last(list.entry(i), 1); break;
    case PaneId::FeeAmount:
    case PaneId::CalibrationFactor:
    case PaneId::DwellFactor: o.text = list.from(i, 5); break;
    case PaneId::ExtraProductLine: {
        const int p = i + 1;
        o.caption = "Start for PC " + n;
        o.caption2 = "End for PC " + n;
        // The line arrays are indexed by product number, one more than the list index. A product
        // beyond them still gets its captions, but both drop-downs stay unselected.
        if (p >= static_cast<int>(data.ExtraLineStart.size()))
            break;
        const int start = data.ExtraLineStart[static_cast<std::size_t>(p)];
        int end = start + data.ExtraLineCount[static_cast<std::size_t>(p)] - 1;
        if (start == 0 && end == -1)
            end = 0;
        // A line the drop-downs do not hold (a file written elsewhere) is left unselected.
        const int items = data.lstExtraLines.count() + 1;
        o.start = start >= 0 && start < items ? start : -1;
        o.end = end >= 0 && end < items ? end : -1;
        break;
    }
    default: o.text = RTrim(list.from(i, 5)); break;
    }
    return o;
}

// The outcome starts as Refused and becomes Saved only on the last lines, so every early return
// inside the switch is a refusal. A number refusal leaves message empty; NumberPaneRefusedText
// supplies its words.
PaneSave CheckPaneSave(PaneId id, const VarnelData& data, const PaneInput& input)
{
    const PaneSpec& paneSpec = Pane(id);
    PaneSave save;
    save.pane = id;
    save.boxText = input.text;
    const auto index = CurrentEntry(data.list(paneSpec.list));
    if (!index) {
        save.outcome = SaveOutcome::NoSelection;
        return save;
    }
    save.index = *index;
    const std::string prefix = EntryPrefix(*index + 1, PrefixDigits(paneSpec));

    switch (paneSpec.kind) {
    case PaneKind::Text:
        save.entry = prefix + PadString(input.text, paneSpec.width);
        break;
    case PaneKind::Number: {
        const auto v = NumericValue(input.text);
        // The typed value is compared before rounding: 1.99994 is refused for a maximum of 1.9999,
        // although it would round to 01.9999.
        if (!v || (paneSpec.maxValue >= 0 && (*v < 0 || *v > paneSpec.maxValue)))
            return save;
        std::string formatted = FormatToPattern(*v, paneSpec.pattern);
        // The entry's columns are fixed, so a result of another length is replaced by the pattern,
        // which reads as zero. For the pattern "0", both 12 and -3 become "0", while 1.5 in
        // "00.0000" gives "01.5000" and is kept.
        if (formatted.size() != std::string(paneSpec.pattern).size())
            formatted = paneSpec.pattern;
        save.boxText = formatted;
        save.entry = prefix + formatted;
        break;
    }
    case PaneKind::LineChoice: {
        int start = 0, end = 0;
        // With "{none}" or nothing selected as the start, the end is ignored and the product is
        // saved without lines.
        if (input.start > 0) {
            if (input.end <= 0) {
                save.message = kNoEndLineMessage;
                return save;
            }
            if (input.end < input.start) {
                save.message = kEndBeforeStartMessage;
                return save;
            }
            start = input.start;
            end = input.end;
        }
        int count = end - start + 1;
        // Without this, a product with no lines would be stored with count 1, since 0 - 0 + 1 is
        // 1.
        if (start == 0 || count == 0)
            start = count = 0;
        save.product = *index + 1;
        save.start = start;
        save.count = count;
        save.entry = prefix + PadString(ExtraLineText(data, start), 25) + " : " + PadWithZeros(count, 3);
        break;
    }
    }
    save.outcome = SaveOutcome::Saved;
    return save;
}

std::string NumberPaneRefusedText(PaneId id, const std::string& boxName)
{
    const PaneSpec& paneSpec = Pane(id);
    const std::string pattern = paneSpec.pattern ? paneSpec.pattern : "0";
    // A pane without a maximum reports the largest value its pattern can show: "0" becomes "9", so
    // the words read from 0 to 9.
    std::string widest = pattern;
    for (char& c : widest)
        if (c == '0')
            c = '9';
    const double maxValue = paneSpec.maxValue >= 0 ? paneSpec.maxValue : NumericValue(widest).value_or(0);
    return NumberRefusedText(boxName, maxValue, pattern);
}

void ApplyPaneSave(VarnelData& data, const PaneSave& save)
{
    if (save.outcome != SaveOutcome::Saved)
        return;
    const PaneSpec& paneSpec = Pane(save.pane);
    VarnelList& list = data.list(paneSpec.list);
    // The index is tested again because the list may have been refilled with fewer entries since
    // the check.
    if (save.index < 0 || save.index >= list.count())
        return;
    list.setText(save.index, save.entry);
    // The start and count arrays must change together with the list text, as OpenPane reads the
    // drop-down selections from the arrays and not from the entry.
    if (paneSpec.kind == PaneKind::LineChoice && save.product > 0 &&
        save.product < static_cast<int>(data.ExtraLineStart.size())) {
        data.ExtraLineStart[static_cast<std::size_t>(save.product)] = static_cast<std::int16_t>(save.start);
        data.ExtraLineCount[static_cast<std::size_t>(save.product)] = static_cast<std::int16_t>(save.count);
    }
    if (save.pane == PaneId::ExtraLine)
        data.RebuildProductExtraLineList();   // the per-product summary shows first-line texts
}
