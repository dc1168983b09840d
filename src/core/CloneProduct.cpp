#include "core/CloneProduct.h"

#include <cmath>
#include <optional>

#include "core/Bcd.h"
#include "core/CalFactorCheck.h"
#include "core/Platform.h"
#include "core/VarnelData.h"
#include "core/modLogging.h"
#include "core/modStrings.h"

namespace {

// Characters 5-6, a point, characters 8-11: the factor as digits, whatever stands in column 7.
std::string CalFactorText(const VarnelData& d, int i)
{
    return d.lstCalibrationFactors.mid(i, 5, 2) + "." + d.lstCalibrationFactors.mid(i, 8, 4);
}

std::string DwellText(const VarnelData& d, int i)
{
    return d.lstDwellFactors.mid(i, 5, 3) + "." + d.lstDwellFactors.mid(i, 9, 1);
}

double NumberOf(const std::string& text) { return TextToDouble(text).value_or(Val(text)); }

// One input box and its checks: the product number, or nullopt when the operation ends (the
// refusal already shown). typed receives the answer as entered.
std::optional<int> AskProduct(const Services& s, const char* prompt, const char* title, std::string& typed)
{
    const std::optional<std::string> answer = s.prompts.InputBox(prompt, title, "");
    typed = answer.value_or("");
    if (typed.empty())
        return std::nullopt;
    if (!IsNumericText(typed)) {
        ShowLoggedMessage(s, "Valid Number 1-99 Required, Cancelled");
        return std::nullopt;
    }
    const double value = NumberOf(typed);
    // A half goes to the even neighbour, as the program's integer conversion always has.
    const double rounded = value > 0 && value < 100 ? std::nearbyint(value) : 0;
    if (rounded < 1 || rounded > 99) {
        ShowLoggedMessage(s, "Product 1-99 Required, Cancelled");
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

// The list box's remove-and-insert: the entry changes in place, and a selection on it is lost.
void ReplaceEntry(VarnelList& list, int i, const std::string& text)
{
    if (i >= list.count())
        return;
    if (list.currentIndex() == i)
        list.setCurrentIndexQuiet(-1);
    list.setText(i, text);
}

} // namespace

bool IsProductCalibrated(const VarnelData& data, int intProduct)
{
    const int i = intProduct - 1;
    if (i < 0 || i >= data.lstCalibrationFactors.count())
        return false;
    const std::string text = CalFactorText(data, i);
    if (!IsNumericText(text))
        return false;
    const double value = NumberOf(text);
    return value > 0 && value < 2;
}

bool CloneACalibratedProduct(VarnelData& data, const Services& services, const CloneWindow& window)
{
    std::string typed;
    const std::optional<int> source =
        AskProduct(services, "Enter Product # to Clone, 1-99", "Select Valid Source Product", typed);
    if (!source)
        return false;
    if (!IsProductCalibrated(data, *source)) {
        ShowLoggedMessage(services, "Source Product # " + typed + " Must Be Calibrated (Cal Factor 0-1.9999), Cancelled");
        return false;
    }
    // The encoder would turn such a dwell into a number the source never held.
    if (const auto dwell = UnstorableDwellFactor(data, *source, /*bAlsoNoNumber=*/true)) {
        ShowLoggedMessage(services, CalFactorNotClonedText(*dwell));
        return false;
    }
    const std::optional<int> first =
        AskProduct(services, "Enter Starting Product # to Create, 1-99", "Select First New Product", typed);
    if (!first)
        return false;
    const std::optional<int> last =
        AskProduct(services, "Enter Ending Product # to Create, 1-99", "Select Last New Product", typed);
    if (!last)
        return false;
    if (*last < *first) {
        ShowLoggedMessage(services, "First Product must be Less than or Equal To Start Product, Cancelled");
        return false;
    }

    // Read once, before anything changes: the source may lie inside the range.
    const int s = *source - 1;
    const std::string calText = CalFactorText(data, s);
    const std::string dwellText = DwellText(data, s);
    const std::string compText = data.lstCompensationTables.mid(s, 5, 1);
    double calFactor = NumberOf(calText);
    double dwell = NumberOf(dwellText);
    const std::string calBcd = CalFactorToBCD(calFactor);
    const std::string dwellBcd = DwellToBCD(dwell);
    const auto compByte = static_cast<unsigned char>(Val(compText));

    data.ReplaceLists({CalibrationListIds(), PanesClose::AfterRefill}, [&] {
        for (int p = *first; p <= *last; ++p) {
            if (window.Output)
                window.Output("Cloning PC # " + std::to_string(*source) + " to " + PadWithZeros(p, 2) + ": " +
                                  calText + ", " + dwellText + ", " + compText,
                              0);
            ReplaceEntry(data.lstCalibrationFactors, p - 1, EntryPrefix(p) + CalFactorFromBCD(calBcd));
            ReplaceEntry(data.lstDwellFactors, p - 1, EntryPrefix(p) + DwellFromBCD(dwellBcd));
            ReplaceEntry(data.lstCompensationTables, p - 1, EntryPrefix(p) + CompTableFromByte(compByte));
        }
    });
    if (window.SetModified)
        window.SetModified();
    return true;
}
