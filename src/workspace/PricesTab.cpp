#include "workspace/PricesTab.h"

#include "link/LinkContext.h"
#include "link/RegisterCommands.h"
#include "ui_frmTabs.h"
#include "workspace/ModelListView.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"

namespace {

std::string Mid(const std::string& s, std::size_t col, std::size_t len)
{
    return col - 1 < s.size() ? s.substr(col - 1, len) : std::string();
}

} // namespace

PricesTab::PricesTab(const TabEnv& env) : TabUnit(env)
{
    Ui::frmTabs& ui = env_.ui;
    // Whatever rebuilds the pricing list whole gives it the current labels.
    ShowList(env_.data.lstPricing, ui.lstPricing).afterClear = [this] { env_.state.m_bPricingLabelsStale = false; };
    ShowList(env_.data.lstMoneyAmounts, ui.lstMoneyAmounts);
    OnListReplaced(ListId::Pricing, [this] { ClearPricingEdit(); });
    OnDefaultsButton(ui.cmdDefaultMoneyAmount, DefaultsSection::Pricing, "cmdDefaultMoneyAmount_Click");
    connect(ui.cmdSendProductPricing, &QPushButton::clicked, this,
            [this] { env_.commands.cmdSendProductPricing_Click(); });
}

void PricesTab::ClearPricingEdit()
{
    Ui::frmTabs& ui = env_.ui;
    ResetPane({ui.lbl_ThisMoneyPrice, ui.lbl_ThisMoneyTax1, ui.lbl_ThisMoneyTax1Type, ui.lbl_ThisMoneyTax2,
               ui.lbl_ThisMoneyTax2Type, ui.lbl_ThisMoneyDiscount, ui.lbl_ThisMoneyDiscountType,
               ui.lbl_ThisMoneyDiscountDays, ui.lbl_ThisMoneyFee, ui.lbl_ThisMoneyFeeTaxable, ui.txtMoneyPrice,
               ui.txtMoneyTax1, ui.txtMoneyTax1Type, ui.txtMoneyTax2, ui.txtMoneyTax2Type, ui.txtMoneyDiscount,
               ui.txtMoneyDiscountType, ui.txtMoneyDiscountDays, ui.txtMoneyFeeNumber1, ui.txtMoneyFeeNumber2,
               ui.txtMoneyFeeTaxable, ui.cmdSaveMoney});
    env_.frame.SetModified(true);
    env_.state.m_bPricingStateKnown = false;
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
    std::vector<std::string> old;
    for (const ListEntry& e : pricing.entries())
        old.push_back(e.text);
    pricing.clear();
    for (int i = 0; i < labels.count(); ++i) {
        const std::string tail = i < int(old.size()) ? Mid(old[i], 30, 18) : std::string();
        pricing.add(EntryPrefix(i + 1) + labels.mid(i, 5, 25) + tail);
        env_.ctx.pump.DoEvents();
    }
    env_.ui.lstPricing->repaint();
    env_.ctx.pump.DoEvents();
}
