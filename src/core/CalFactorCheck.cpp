/*
 * Finds calibration and dwell factors that the encoder would replace, and words the refusals that
 * name them. Check judges one product's text by the FactorRule of its kind; the public functions
 * run it for one product or for 1 to 99. The resulting records keep the text as read, so the
 * messages are built from them without going back to the data, which is only read here.
 */
#include "core/CalFactorCheck.h"

#include <algorithm>

#include "core/Bcd.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"

namespace {

using Fault = UnstorableCalFactor::Fault;
using Kind = UnstorableCalFactor::Kind;

// What differs between the two kinds of factor. The list is a pointer to member, so the same Check
// serves both. The width has to fit the text the decoder writes: 7 for "01.0875", 5 for "205.6".
struct FactorRule {
    VarnelList VarnelData::*list;
    int width;           // characters after "NN: "
    double max;
    const char* name;
    const char* range;   // as the operator reads it
};

constexpr FactorRule kCalibrationRule{&VarnelData::lstCalibrationFactors, 7, 1.9999, "calibration factor",
                                      "00.0000 to 01.9999"};
constexpr FactorRule kDwellRule{&VarnelData::lstDwellFactors, 5, 999.9, "dwell factor", "000.0 to 999.9"};

const FactorRule& RuleOf(Kind kind) { return kind == Kind::DwellFactor ? kDwellRule : kCalibrationRule; }

// The decoder writes an unreadable byte as kNotBcdDigits in that byte's two digit places; a
// dwell's last byte stands around the point ("20?.?"), so the pairs are counted without it.
bool ReadFromNotBcd(std::string text)
{
    std::erase(text, '.');
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        if (text.compare(i, 2, kNotBcdDigits) == 0)
            return true;
    return false;
}

// Returns nullopt for a factor that can be stored, for a product the list does not hold, and,
// unless bAlsoNoNumber is set, for text that is no number.
std::optional<UnstorableCalFactor> Check(const VarnelData& d, Kind kind, int product, bool bAlsoNoNumber)
{
    const FactorRule& rule = RuleOf(kind);
    const VarnelList& list = d.*rule.list;
    if (product < 1 || product > list.count())
        return std::nullopt;
    // Products count from 1 and list entries from 0; column 5 is the first after "NN: ".
    const std::string text = list.mid(product - 1, 5, rule.width);
    const auto v = TextToDouble(text);
    if (ReadFromNotBcd(text))
        return UnstorableCalFactor{product, text, Fault::NotBcd, kind};
    if (!v)
        return bAlsoNoNumber ? std::optional(UnstorableCalFactor{product, text, Fault::NoNumber, kind}) : std::nullopt;
    // Both limits are allowed: 01.9999 passes and 02.0000 does not. An infinity from TextToDouble
    // fails here as well.
    if (!(*v >= 0.0 && *v <= rule.max))
        return UnstorableCalFactor{product, text, Fault::OutOfRange, kind};
    return std::nullopt;
}

void AddUnstorable(std::vector<UnstorableCalFactor>& out, const VarnelData& d, Kind kind, bool bAlsoNoNumber)
{
    // A list with fewer than 99 entries is no trouble, as Check answers nullopt past its end.
    for (int p = 1; p <= 99; ++p)
        if (auto f = Check(d, kind, p, bAlsoNoNumber))
            out.push_back(std::move(*f));
}

ScreenText Refusal(const UnstorableCalFactor& f, const ScreenText& outcome)
{
    return UnstorableCalFactorText(f) + "\r\n\r\nCorrect it on the Calibration tab; " + outcome;
}

// One factor is named with its correction; several are listed under what they cannot be.
ListedMessage RefusalOf(const std::vector<UnstorableCalFactor>& list, const std::string& cannot,
                        const ScreenText& outcome)
{
    // The whole text goes into the head and the items stay empty, so box and log add no list
    // lines.
    if (list.size() == 1)
        return {Refusal(list.front(), outcome), {}, {}};
    return {"The set holds " + UnstorableFactorsNoun(list) + " that cannot be " + cannot + ":",
            UnstorableCalFactorItems(list), "\r\n\r\nCorrect them on the Calibration tab; " + outcome};
}

} // namespace

std::vector<UnstorableCalFactor> UnstorableCalFactors(const VarnelData& d, bool bAlsoNoNumber)
{
    std::vector<UnstorableCalFactor> out;
    AddUnstorable(out, d, Kind::CalibrationFactor, bAlsoNoNumber);
    return out;
}

std::optional<UnstorableCalFactor> UnstorableDwellFactor(const VarnelData& d, int product, bool bAlsoNoNumber)
{
    return Check(d, Kind::DwellFactor, product, bAlsoNoNumber);
}

std::vector<UnstorableCalFactor> UnstorableCalibrationValues(const VarnelData& d, bool bAlsoNoNumber)
{
    std::vector<UnstorableCalFactor> out;
    AddUnstorable(out, d, Kind::CalibrationFactor, bAlsoNoNumber);
    AddUnstorable(out, d, Kind::DwellFactor, bAlsoNoNumber);
    return out;
}

std::string UnstorableFactorsNoun(const std::vector<UnstorableCalFactor>& list)
{
    const auto has = [&list](Kind kind) {
        return std::any_of(list.begin(), list.end(), [kind](const auto& f) { return f.kind == kind; });
    };
    // An empty list also ends here and reads "calibration factors".
    if (!has(Kind::DwellFactor))
        return "calibration factors";
    return has(Kind::CalibrationFactor) ? "calibration and dwell factors" : "dwell factors";
}

std::string UnstorableCalFactorText(const UnstorableCalFactor& f)
{
    const FactorRule& rule = RuleOf(f.kind);
    const std::string head = "Product " + PadWithZeros(f.product, 2) + ": " + rule.name + " ";
    switch (f.fault) {
    case Fault::NoNumber:
        return head + "'" + f.text + "' is no number.";
    case Fault::NotBcd:
        return head + f.text + " was read from a byte that is not BCD (shown as " + kNotBcdDigits + ").";
    // Leaves the switch for the range sentence below, the only one that quotes the rule's limits.
    case Fault::OutOfRange:
        break;
    }
    return head + f.text + " is outside " + rule.range + ".";
}

std::vector<std::string> UnstorableCalFactorItems(const std::vector<UnstorableCalFactor>& list)
{
    std::vector<std::string> items;
    for (const auto& f : list)
        items.push_back(UnstorableCalFactorText(f));
    return items;
}

ListedMessage CalFactorsNotSavedText(const std::vector<UnstorableCalFactor>& list, const Path& sFileName)
{
    // The outcome before the file's name: a log record keeps 100 characters.
    return RefusalOf(list, "saved", "the set was not saved to '" + sFileName + "'.");
}

ListedMessage CalFactorsNotSentText(const std::vector<UnstorableCalFactor>& list)
{
    return RefusalOf(list, "sent", "the calibration data were not sent.");
}

std::string CalFactorNotClonedText(const UnstorableCalFactor& f)
{
    return LogText(Refusal(f, "nothing was cloned."));
}
