#pragma once
// Calibration and dwell factors the codec cannot store. The encoder puts 1.0 in their place, so a
// set that holds one is refused by the save and the send until the operator corrects it.
#include <optional>
#include <string>
#include <vector>

#include "core/BoxText.h"

class VarnelData;

struct UnstorableCalFactor {
    enum class Fault {
        OutOfRange,   // a number outside the factor's range
        NoNumber,     // the text is no number at all
        NotBcd,       // read from a byte that is no BCD (a damaged file or reply)
    };
    enum class Kind {
        CalibrationFactor,   // lstCalibrationFactors, 0 to 1.9999
        DwellFactor,         // lstDwellFactors, 0 to 999.9
    };
    int product = 0;       // 1 to 99
    std::string text;      // the factor as the list shows it (columns 5-11, a dwell 5-9)
    Fault fault = Fault::OutOfRange;
    Kind kind = Kind::CalibrationFactor;
};

// The products whose calibration factor lies outside 0 to 1.9999 or was read from a byte that is
// no BCD; with bAlsoNoNumber, also those whose factor is no number otherwise.
std::vector<UnstorableCalFactor> UnstorableCalFactors(const VarnelData& d, bool bAlsoNoNumber);

// The same for the dwell factor (0 to 999.9) of one product; nullopt when it can be stored.
std::optional<UnstorableCalFactor> UnstorableDwellFactor(const VarnelData& d, int product, bool bAlsoNoNumber);

// Every calibration factor, then every dwell factor, that the check above names: all that the
// data file and the calibration data carry.
std::vector<UnstorableCalFactor> UnstorableCalibrationValues(const VarnelData& d, bool bAlsoNoNumber);

// "calibration factors", "dwell factors" or "calibration and dwell factors": what the list holds.
std::string UnstorableFactorsNoun(const std::vector<UnstorableCalFactor>& list);

// "Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999."
std::string UnstorableCalFactorText(const UnstorableCalFactor& f);

// Each factor's UnstorableCalFactorText, in the list's order.
std::vector<std::string> UnstorableCalFactorItems(const std::vector<UnstorableCalFactor>& list);

// The refusal of a save to sFileName that would carry these factors (at least one): the box names
// the first few products refused, the log every one.
ListedMessage CalFactorsNotSavedText(const std::vector<UnstorableCalFactor>& list, const Path& sFileName);

// The refusal of a send that would carry these factors (at least one), named the same way.
ListedMessage CalFactorsNotSentText(const std::vector<UnstorableCalFactor>& list);

// The refusal of a clone whose source holds such a factor.
std::string CalFactorNotClonedText(const UnstorableCalFactor& f);
