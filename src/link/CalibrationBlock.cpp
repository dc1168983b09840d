/*
 * Joins the three lists into a string of fixed size by giving each product its bytes even where
 * its entry is missing or bad: 99 * 3 + 3, 99 * 2 + 2 and 99 + 1 make 300 + 200 + 100 = 600.
 */
#include "link/CalibrationBlock.h"

#include "core/Bcd.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"

namespace {

std::string Mid(const VarnelList& list, int p, int col, int len)
{
    // Past the end of a short list the text is empty rather than read out of range.
    return p - 1 < list.count() ? list.mid(p - 1, col, len) : std::string();
}

} // namespace

std::string BuildCalibrationBlock(const VarnelData& data, bool bZeroDwell, OutputSink& out)
{
    std::string cal, dwell, tables;
    for (int p = 1; p <= 99; ++p) {
        const auto& cf = data.lstCalibrationFactors;
        // An entry that is no number goes as the factory factor, as out-of-range values do.
        double factor = TextToDouble(Mid(cf, p, 5, 2) + "." + Mid(cf, p, 8, 4)).value_or(-1);
        cal += CalFactorToBCD(factor);

        const auto& dw = data.lstDwellFactors;
        double d = bZeroDwell ? 0 : TextToDouble(Mid(dw, p, 5, 3) + "." + Mid(dw, p, 9, 1)).value_or(-1);
        dwell += DwellToBCD(d);

        tables += CompTableTextToByte(Mid(data.lstCompensationTables, p, 5, 1), out).value_or(std::string(1, '\0'));
    }
    return PadString(cal + "000" + dwell + "00" + tables + "0", 600);
}
