#pragma once
// Calibration factors the codec cannot store. The encoder puts 1.0 in their place, so a set that
// holds one is refused by the save and the send until the operator corrects it.
#include <string>
#include <vector>

class VarnelData;

struct UnstorableCalFactor {
    int product = 0;       // 1 to 99
    std::string text;      // the factor as the list shows it (columns 5-11)
    bool number = true;    // false: the text is no number at all
};

// The products whose factor lies outside 0 to 1.9999; with bAlsoNoNumber, also those whose
// factor is no number.
std::vector<UnstorableCalFactor> UnstorableCalFactors(const VarnelData& d, bool bAlsoNoNumber);

// "Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999."
std::string UnstorableCalFactorText(const UnstorableCalFactor& f);

// The refusal of a send that would carry such a factor.
std::string CalFactorNotSentText(const UnstorableCalFactor& f);
