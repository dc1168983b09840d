/*
 * Finds a ticket line's name by its number in a constant table, which needs no set-up, and
 * separately builds the settings-file name before logging the start line.
 */
#include "core/TicketLineNames.h"

#include <array>

#include "core/modINI.h"
#include "core/modLogging.h"

namespace {
constexpr std::array<std::string_view, 50> kNames = {
    "HEADER LINE #1/10        ", "HEADER LINE #2/10        ", "HEADER LINE #3/10        ",
    "HEADER LINE #4/10        ", "HEADER LINE #5/10        ", "HEADER LINE #6/10        ",
    "HEADER LINE #7/10        ", "HEADER LINE #8/10        ", "HEADER LINE #9/10        ",
    "HEADER LINE #10/10       ", "<Blank line 1:   no text>", "TRUCK# xxxx  DRIVER# xxxx",
    "DATE xx/xx/xx STIME xx:xx", "DATE xx/xx/xx FTIME xx:xx", "SALE#              xxxxxx",
    "<Blank line 2:   no text>", "VOLUME START          xxx", "VOLUME FINISH    xxxxxxxx",
    "<Blank line 3:   no text>", "PRICE/VOLUME   $   x.xxxx", "EXTENDED PRICE $   xxx.xx",
    "<Blank line 4:   no text>", "SPCCHG 1 TAXED $   xxx.xx", "SPCCHG 2 TAXED $   xxx.xx",
    "                ---------", "SUBTOTAL     $     xxx.xx", "<Blank line 5:   no text>",
    "TAX 1 AMOUNT   $   xxx.xx", "TAX 1 RATE AND TYPE      ", "TAX 2 AMOUNT   $   xxx.xx",
    "TAX 2 RATE AND TYPE      ", "SPCCHG 1 UNTXD $   xxx.xx", "SPCCHG 2 UNTXD $   xxx.xx",
    "                ---------", "AMOUNT DUE   &     xxx.xx", "<Blank line 6:   no text>",
    "DISCOUNT DAYS            ", "DISCOUNT AMT   $   xxx.xx", "DISCOUNT RATE AND TYPE   ",
    "<Blank line 7:   no text>", "PRODUCT DESCRIPTION      ", "VOL. COMPENSATED TO tt   ",
    "<Blank line 8:   no text>", "TOTALIZER     xxxxxxxxxxx", "REGISTER #         rrrrrr",
    "<Blank line 9:   no text>", "FOOTER LINE #1/4         ", "FOOTER LINE #2/4         ",
    "FOOTER LINE #3/4         ", "FOOTER LINE #4/4         ",
};
} // namespace

std::string_view TicketLineName(int n)
{
    // The range is checked before the subtraction: 1 gives entry 0, 50 gives entry 49, and 0 or 51
    // an empty view. The views are of string literals, so they stay valid.
    return (n >= 1 && n <= 50) ? kNames[n - 1] : std::string_view{};
}

void InitTicketLineNames(const Services& s)
{
    MakeINIFileName(s.app, s.system);
    Log_Error(s, "OSTREL Varnel Starting " + std::string(30, '='));
}
