/*
 * Builds configuration commands as byte strings from VarnelData: a command letter, then fields at
 * constant widths, so a section keeps its length whatever the lists hold. List entries are
 * addressed from 1, and an entry past the end goes as blanks. The builders read the model without
 * changing it; ClampExtraLineCounts does change it, and has to run before ExtraLineFlagsCommand
 * for the counts to fit their byte.
 */
#include "link/SectionCommands.h"

#include <algorithm>

#include "core/TicketLineNames.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"
#include "link/CalibrationBlock.h"

namespace {

// Entry n (1-based) of a list, empty when the list is shorter.
std::string Entry(const VarnelList& list, int n)
{
    return n - 1 < list.count() ? list.entry(n - 1) : std::string();
}

// The last `width` characters of entry n, blank-filled to `width`: an entry is its number,
// ": " and a value of that width, so this is the value.
std::string Value(const VarnelList& list, int n, int width)
{
    // With width 2, "01: 0012.50" gives "50". An entry shorter than the width goes whole, its
    // number included.
    const std::string e = Entry(list, n);
    return PadString(e.size() > std::size_t(width) ? e.substr(e.size() - width) : e, width);
}

bool Printed(const VarnelList& list, int n)
{
    return n - 1 < list.count() && list.selected(n - 1);
}

void Call(const Yield& yield)
{
    if (yield)
        yield();
}

std::string TicketText(char letter, const VarnelList& list, int lines, long dataBlockVersion, const Yield& yield)
{
    std::string data;
    for (int n = 1; n <= lines; ++n) {
        // Both branches add 25 bytes, so later lines keep their offsets. The NUL is added with an
        // explicit count, since a "\0" literal would append nothing. At version 2 or below the
        // print mark is ignored and the text goes out.
        if (dataBlockVersion > 2 && !Printed(list, n))
            data += std::string(1, '\0') + std::string(24, ' ');
        else
            data += Value(list, n, 25);
        Call(yield);
    }
    return letter + data;
}

// The letter and the values of entries 1 to `count`, yielding after every `yieldEvery`-th.
std::string Values(char letter, const VarnelList& list, int count, int width, int yieldEvery, const Yield& yield)
{
    std::string data(1, letter);
    for (int n = 1; n <= count; ++n) {
        data += Value(list, n, width);
        if (n % yieldEvery == 0)
            Call(yield);
    }
    return data;
}

} // namespace

std::string CalibrationCommand(const VarnelData& d, OutputSink& out)
{
    return "S" + BuildCalibrationBlock(d, /*bZeroDwell=*/false, out);
}

std::string FeesAndLabelsCommand(const VarnelData& d, const Yield& yield)
{
    std::string amounts, labels;
    for (int n = 1; n <= 9; ++n) {
        // "0012.50" goes as "001250".
        const std::string e = Entry(d.lstFeeAmounts, n);
        // The whole digits start at offset 4, behind a two-character number and ": ", so "01:
        // 0012.50" gives "0012" here and "50" from the next line. The size test keeps substr from
        // throwing on a short entry.
        amounts += PadString(e.size() > 4 ? e.substr(4, 4) : std::string(), 4);
        amounts += Value(d.lstFeeAmounts, n, 2);
        Call(yield);
    }
    for (int n = 1; n <= 9; ++n) {
        labels += Value(d.lstFeeLabels, n, 15);
        Call(yield);
    }
    return "F" + PadString(amounts, 54) + PadString(labels, 135);
}

std::string TicketHeaderCommand(const VarnelData& d, long dataBlockVersion, const Yield& yield)
{
    return TicketText('H', d.lstHeader, 10, dataBlockVersion, yield);
}

std::string TicketFooterCommand(const VarnelData& d, long dataBlockVersion, const Yield& yield)
{
    return TicketText('B', d.lstFooter, 4, dataBlockVersion, yield);
}

std::array<int, 15> OptionalTicketLines()
{
    // The mask must hold fifteen 'N's, because an unfilled slot stays 0, which is no entry number.
    std::array<int, 15> lines{};
    std::size_t k = 0;
    for (int n = 1; n <= 50 && k < lines.size(); ++n)
        if (FixedTicketLineMask[n - 1] == 'N')
            lines[k++] = n;
    return lines;
}

std::string TicketConfigurationCommand(const VarnelData& d)
{
    std::string data;
    for (int n : OptionalTicketLines())
        data += Printed(d.lstTicketLines, n) ? '\x00' : '\x01';
    return "a" + data;
}

std::string ProductLabelsCommand(const VarnelData& d, const Yield& yield)
{
    return Values('L', d.lstProductLabels, 99, 25, 10, yield);
}

void ClampExtraLineCounts(VarnelData& d)
{
    // The product number is the index, so element 0 is left alone. A count of -5 becomes 0 and 140
    // becomes 100, which keeps count + 32 within 32..132.
    for (int n = 1; n <= 99; ++n)
        d.ExtraLineCount[n] = std::clamp<std::int16_t>(d.ExtraLineCount[n], 0, 100);
}

std::string ExtraLineFlagsCommand(const VarnelData& d, const Yield& yield)
{
    std::string data;
    for (int n = 1; n <= 99; ++n) {
        // Start 5 with count 2 goes as bytes 37 and 34. Product p's pair sits at offsets 2p-1 and
        // 2p, where ExtraLineFlagsToSingleLines reads the start back.
        data += static_cast<char>(d.ExtraLineStart[n] + 32);
        data += static_cast<char>(d.ExtraLineCount[n] + 32);
        Call(yield);
    }
    return "b" + data;
}

std::string ExtraLinesCommand(const VarnelData& d, const Yield& yield)
{
    return Values('c', d.lstExtraLines, 100, 25, 1, yield);
}

std::string PricingCommand(const VarnelData& d, const Yield& yield)
{
    return Values('M', d.lstMoneyAmounts, 99, 32, 1, yield);
}

std::string TaxLabelsCommand(const VarnelData& d)
{
    return "h" + PadString(d.tax1(), 16) + PadString(d.tax2(), 16) + (d.taxOnTax() == 0 ? "N" : "Y");
}
