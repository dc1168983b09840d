#pragma once
// Calibration factors the codec cannot store. The encoder puts 1.0 in their place, so a set that
// holds one is refused by the save and the send until the operator corrects it.
#include <string>
#include <vector>

class VarnelData;

struct UnstorableCalFactor {
    enum class Fault {
        OutOfRange,   // a number outside 0 to 1.9999
        NoNumber,     // the text is no number at all
        NotBcd,       // read from a byte that is no BCD (a damaged file or reply)
    };
    int product = 0;       // 1 to 99
    std::string text;      // the factor as the list shows it (columns 5-11)
    Fault fault = Fault::OutOfRange;
};

// The products whose factor lies outside 0 to 1.9999 or was read from a byte that is no BCD; with
// bAlsoNoNumber, also those whose factor is no number otherwise.
std::vector<UnstorableCalFactor> UnstorableCalFactors(const VarnelData& d, bool bAlsoNoNumber);

// "Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999."
std::string UnstorableCalFactorText(const UnstorableCalFactor& f);

// The refusal of a send that would carry such a factor.
std::string CalFactorNotSentText(const UnstorableCalFactor& f);
