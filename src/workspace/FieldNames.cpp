/*
 * Gives the window's input controls readable accessible names, the ones assistive tools such as
 * screen readers announce. A fixed table pairs object names with wording; NameFields looks each
 * one up among the window's child widgets and returns those it could not find.
 */
#include "workspace/FieldNames.h"

#include <QHash>
#include <QWidget>

namespace {

// The first text of a pair must equal the control's objectName exactly, including case. Renaming a
// control without changing its row leaves it unnamed and puts the old name in the returned list.
const std::array<std::pair<const char*, const char*>, kNamedFieldCount> kNames = {{
    {"txtProductLabel", "Product label"},
    {"txtExtraLine", "Extra description line"},
    {"cboExtraProductLineStart", "First description line of the product"},
    {"cboExtraProductLineEnd", "Last description line of the product"},
    {"txtMoneyPrice", "Price"},
    {"txtMoneyTax1", "Tax 1 rate"},
    {"txtMoneyTax1Type", "Tax 1 type"},
    {"txtMoneyTax2", "Tax 2 rate"},
    {"txtMoneyTax2Type", "Tax 2 type"},
    {"txtMoneyDiscount", "Discount rate"},
    {"txtMoneyDiscountType", "Discount type"},
    {"txtMoneyDiscountDays", "Discount days"},
    {"txtMoneyFeeNumber1", "Special charge 1"},
    {"txtMoneyFeeNumber2", "Special charge 2"},
    {"txtMoneyFeeTaxable", "Tax special charges"},
    {"txtHeader", "Header line"},
    {"txtFooter", "Footer line"},
    {"txtSampleHeaderFooter", "Sample header and footer"},
    {"txtFeeLabel", "Special charge label"},
    {"txtFeeAmount", "Special charge amount"},
    {"txtCalibrationFactor", "Calibration factor"},
    {"txtDwellFactor", "Dwell factor"},
    {"txtCompensationTable", "Compensation table"},
    {"txtTax1", "Tax 1 label"},
    {"txtTax2", "Tax 2 label"},
    {"chkTax1", "Tax 1 is subject to tax 2"},
    {"txtTotalizerNet", "Net totalizer"},
    {"txtKivoStage1Label", "Stage 1 label"},
    {"txtKivoStage2Label", "Stage 2 label"},
    {"cboRegister", "Register"},
}};

} // namespace

const std::array<std::pair<const char*, const char*>, kNamedFieldCount>& FieldNames() { return kNames; }

std::vector<std::string> NameFields(QWidget& window)
{
    // One walk over the window's controls, not one per name: the window holds every tab's.
    QHash<QString, QWidget*> byName;
    // The search covers nested children, so controls inside tabs are found. Widgets without an
    // object name are skipped, and when two share a name the first one found is kept.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !byName.contains(w->objectName()))
            byName.insert(w->objectName(), w);
    std::vector<std::string> missing;
    for (const auto& [control, name] : kNames) {
        // A name that is not in the map yields a null pointer, which sends it to the missing list;
        // the remaining names are still applied.
        if (QWidget* w = byName.value(QString::fromLatin1(control)))
            w->setAccessibleName(QString::fromLatin1(name));
        else
            missing.emplace_back(control);
    }
    return missing;
}
