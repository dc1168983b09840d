/*
 * Connects the pricing widgets to the shared lists and leaves the field rules to the pricing pane
 * functions. A click on lstPricing opens the money entry with the same index and fills the boxes.
 * Save reads the boxes back, has them checked and built into new entries, and on success writes
 * both lists and closes the pane. The stale flag in env_.state carries a label change to the next
 * visit, when Shown refreshes the pricing lines.
 */
#include "workspace/PricesTab.h"

#include <QLabel>
#include <QLineEdit>

#include "core/modLogging.h"
#include "link/LinkContext.h"
#include "platform/QtText.h"
#include "workspace/ModelListView.h"
#include "workspace/SendButtons.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"
#include "workspace/ui_PricesTab.h"

namespace {

// Columns count from 1. Column 0 wraps round to the largest size_t and, like a column past the
// end, gives an empty text.
std::string Mid(const std::string& s, std::size_t col, std::size_t len)
{
    return col - 1 < s.size() ? s.substr(col - 1, len) : std::string();
}

} // namespace

PricesTab::PricesTab(const TabEnv& env) : TabUnit(env), ui_(std::make_unique<Ui::PricesTab>())
{
    ui_->setupUi(this);
    Ui::PricesTab& ui = *ui_;
    // Whatever rebuilds the pricing list whole gives it the current labels.
    ShowList(env_.data.lstPricing, ui.lstPricing).afterClear = [this] { env_.state.m_bPricingLabelsStale = false; };
    ShowList(env_.data.lstMoneyAmounts, ui.lstMoneyAmounts);
    // Boxes left open over a replaced list would show an entry that may no longer be there.
    OnListReplaced(ListId::Pricing, [this] { ClearPricingEdit(); });
    env_.data.lstPricing.onClick = [this] { lstPricing_Click(); };
    for (const PriceBoxSpec& boxSpec : PriceBoxSpecs())
        FilterKeys(Box(boxSpec.box));
    connect(ui.cmdSaveMoney, &QPushButton::clicked, this, [this] { cmdSaveMoney_Click(); });
    OnDefaultsButton(ui.cmdDefaultMoneyAmount, DefaultsSection::Pricing, "cmdDefaultMoneyAmount_Click");
    OnPress(ui.cmdSendProductPricing, this,
            [this] { env_.sendButtons.cmdSendProductPricing_Click(); });
}

void PricesTab::ClearPricingEdit()
{
    Ui::PricesTab& ui = *ui_;
    ResetPane({ui.lbl_ThisMoneyPrice, ui.lbl_ThisMoneyTax1, ui.lbl_ThisMoneyTax1Type, ui.lbl_ThisMoneyTax2,
               ui.lbl_ThisMoneyTax2Type, ui.lbl_ThisMoneyDiscount, ui.lbl_ThisMoneyDiscountType,
               ui.lbl_ThisMoneyDiscountDays, ui.lbl_ThisMoneyFee, ui.lbl_ThisMoneyFeeTaxable, ui.txtMoneyPrice,
               ui.txtMoneyTax1, ui.txtMoneyTax1Type, ui.txtMoneyTax2, ui.txtMoneyTax2Type, ui.txtMoneyDiscount,
               ui.txtMoneyDiscountType, ui.txtMoneyDiscountDays, ui.txtMoneyFeeNumber1, ui.txtMoneyFeeNumber2,
               ui.txtMoneyFeeTaxable, ui.cmdSaveMoney});
    env_.frame.SetModified(true);
    env_.state.preview.ForgetPricing();
}

// The handler stored in the shared list captures this tab, so a click on the list after the tab is
// gone would otherwise run on a destroyed object.
PricesTab::~PricesTab() { env_.data.lstPricing.onClick = nullptr; }

// The cast is unchecked: each name in the price box table must belong to a QLineEdit of this form.
QLineEdit* PricesTab::Box(PriceBox box) const { return static_cast<QLineEdit*>(Control(PriceBoxOf(box).name)); }

PriceBoxes PricesTab::BoxTexts() const
{
    PriceBoxes texts;
    for (const PriceBoxSpec& boxSpec : PriceBoxSpecs())
        texts[std::size_t(boxSpec.box)] = FromQt(Box(boxSpec.box)->text());
    return texts;
}

// Boxes whose text is already right are skipped, because setText moves the cursor to the end and
// clears the undo history.
void PricesTab::ShowBoxTexts(const PriceBoxes& texts)
{
    for (const PriceBoxSpec& boxSpec : PriceBoxSpecs())
        if (FromQt(Box(boxSpec.box)->text()) != texts[std::size_t(boxSpec.box)])
            Box(boxSpec.box)->setText(ToQt(texts[std::size_t(boxSpec.box)]));
}

void PricesTab::lstPricing_Click()
{
    Log_Error(env_.ctx, kPricingClickHandler);
    if (env_.frame.GetWorking())
        return;
    BusyGuard busy(env_.frame);
    // An index without a money entry yields nothing, and the pane stays as it was.
    if (const auto o = OpenPricingPane(env_.data, env_.data.lstPricing.currentIndex())) {
        for (const PriceBoxSpec& boxSpec : PriceBoxSpecs()) {
            QLineEdit* box = Box(boxSpec.box);
            box->setEnabled(true);
            box->setText(ToQt(o->texts[std::size_t(boxSpec.box)]));
            if (boxSpec.label) {
                auto* label = static_cast<QLabel*>(Control(boxSpec.label));
                label->setEnabled(true);
                label->setText(ToQt(o->captions[std::size_t(boxSpec.box)]));
            }
        }
        ui_->cmdSaveMoney->setEnabled(true);
        FocusPaneBox(ui_->txtMoneyPrice);
    }
}

bool PricesTab::FormatEditingPriceFields(int iField, bool bSetFocus, bool bSetFormat)
{
    PriceBoxes texts = BoxTexts();
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide. It works on a copy of the texts, so the boxes change only when the check passes.
    const PriceFieldsCheck check = ::FormatEditingPriceFields(texts, iField, bSetFormat);
    if (check.valid)
        ShowBoxTexts(texts);
    else if (bSetFocus && check.invalid)
        Box(*check.invalid)->setFocus();
    return check.valid;
}

void PricesTab::cmdSaveMoney_Click()
{
    Log_Error(env_.ctx, kPricingSaveHandler);
    if (env_.frame.GetWorking())
        return;
    BusyGuard busy(env_.frame);
    env_.frame.ShowStatus("");
    // The check only builds the new entries; the lists change in the Saved case alone, through
    // ApplyPricingSave.
    const PricingSave save = CheckPricingSave(env_.data, BoxTexts());
    switch (save.outcome) {
    case SaveOutcome::Saved:
        ShowBoxTexts(save.boxes);
        ApplyPricingSave(env_.data, save);
        ClearPricingEdit();
        break;
    case SaveOutcome::NoSelection:
        ClearPricingEdit();
        break;
    // Two refusals arrive here. A bad rate names a box to focus and leaves the typed texts alone;
    // a wrong entry length carries a warning and shows the boxes as formatted.
    case SaveOutcome::Refused:
        if (!save.warning.empty())
            env_.ctx.output.Output(save.warning, 0);
        if (save.focus) {
            Box(*save.focus)->setFocus();
            ShowRefusal(RateRefusedText(FromQt(Box(*save.focus)->accessibleName())));
        } else {
            ShowBoxTexts(save.boxes);
        }
        break;
    }
}

void PricesTab::Shown()
{
    if (env_.state.m_bPricingLabelsStale) {
        RefreshPricingLabels();
        env_.state.m_bPricingLabelsStale = false;
    }
}

void PricesTab::RefreshPricingLabels()
{
    VarnelList& pricing = env_.data.lstPricing;
    const VarnelList& labels = env_.data.lstProductLabels;
    // Only a complete list has a price part for every product.
    if (pricing.count() != 99)
        return;
    // Copied before the clear, because each new line takes over the price part of its old one.
    std::vector<std::string> old;
    for (const ListEntry& e : pricing.entries())
        old.push_back(e.text);
    pricing.clear();
    for (int i = 0; i < labels.count(); ++i) {
        // Columns 30 to 47 hold the price part: 11 characters of caption and 7 such as 01.2345.
        // The prefix and label before it take 4 + 25 columns, so a label has to fill its 25 for
        // the price to stay at column 30.
        const std::string tail = i < int(old.size()) ? Mid(old[i], 30, 18) : std::string();
        pricing.add(EntryPrefix(i + 1) + labels.mid(i, 5, 25) + tail);
        env_.ctx.pump.DoEvents();
    }
    ui_->lstPricing->repaint();
    env_.ctx.pump.DoEvents();
}
