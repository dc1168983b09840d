#include "core/CalFactorCheck.h"

#include "core/Bcd.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"

std::vector<UnstorableCalFactor> UnstorableCalFactors(const VarnelData& d, bool bAlsoNoNumber)
{
    std::vector<UnstorableCalFactor> out;
    const VarnelList& list = d.lstCalibrationFactors;
    for (int p = 1; p <= 99 && p <= list.count(); ++p) {
        const std::string text = list.mid(p - 1, 5, 7);
        const auto v = TextToDouble(text);
        using Fault = UnstorableCalFactor::Fault;
        if (text.find(kNotBcdDigits) != std::string::npos) {
            out.push_back({p, text, Fault::NotBcd});
        } else if (!v) {
            if (bAlsoNoNumber)
                out.push_back({p, text, Fault::NoNumber});
        } else if (!(*v >= 0.0 && *v <= 1.9999)) {
            out.push_back({p, text, Fault::OutOfRange});
        }
    }
    return out;
}

std::string UnstorableCalFactorText(const UnstorableCalFactor& f)
{
    const std::string head = "Product " + PadWithZeros(f.product, 2) + ": calibration factor ";
    switch (f.fault) {
    case UnstorableCalFactor::Fault::NoNumber:
        return head + "'" + f.text + "' is no number.";
    case UnstorableCalFactor::Fault::NotBcd:
        return head + f.text + " was read from a byte that is not BCD (shown as " + kNotBcdDigits + ").";
    case UnstorableCalFactor::Fault::OutOfRange:
        break;
    }
    return head + f.text + " is outside 00.0000 to 01.9999.";
}

std::string CalFactorNotSentText(const UnstorableCalFactor& f)
{
    return UnstorableCalFactorText(f) + "\r\n\r\nCorrect it on the Calibration tab; the calibration data were not sent.";
}
