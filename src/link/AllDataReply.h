#pragma once
// The register's reply to "Z" (everything but the calibration block and the tax setup), cut at
// its fixed positions and repaired field by field. Registers from version 147 on send up to 100
// description lines with a start and count per product; older ones nine lines and one per product.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

struct TicketTextLine {
    std::string text;   // 25 characters
    bool printed = false;
};

// Products and lines are at index number - 1.
struct AllDataReply {
    std::array<std::string, 99> money;            // repaired by ValidifyPriceValues
    std::array<std::string, 9> feeAmountText;     // the six characters as received, NULs as blanks
    std::array<std::string, 9> feeAmounts;        // "0012.50"; "0000.00" for a text that is no number
    std::array<std::string, 9> feeLabels;         // 15 characters
    std::array<std::string, 99> productLabels;    // 25 characters
    std::array<TicketTextLine, 10> header;
    std::array<TicketTextLine, 4> footer;
    std::array<bool, 15> optionalLinePrinted{};   // in the order of OptionalTicketLines()
    std::array<int, 99> extraLineStart{}, extraLineCount{};
    std::array<std::string, 100> extraLines;      // 25 characters
};

// Where the data end (position from 1, the echo "Z" at 1): 8928 from version 147, else 6554.
std::size_t AllDataEnd(long version);
// The reply as a whole: the echo and the data, optionally followed by the end mark, nothing else.
bool AllDataReplyWhole(const std::string& reply, long version);
// nullopt unless AllDataReplyWhole. The header and footer lines' printed flags follow the data
// block version: from 3 on a line starting with 0x00 is not printed, below 3 a blank one.
std::optional<AllDataReply> DecodeAllDataReply(const std::string& reply, long version, long dataBlockVersion);

// A received pricing record made fit for the editor: an empty or all-NUL record becomes the
// factory record; the three rate types become "%" unless "%" or "$", fees taxable "N" unless "Y" or "N".
std::string ValidifyPriceValues(const std::string& sToCheck);
