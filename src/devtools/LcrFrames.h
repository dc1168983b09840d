#pragma once
// Query frames of the two LCR registers and the CRC-16 that closes each frame.
#include <cstdint>
#include <string>
#include <vector>

// Folds the bytes into the running check `lchecksum` (0 at the start of a frame): the remainder
// of the bytes read as one polynomial, divided by x^16 + x^12 + x^5 + 1, with nothing appended
// and no final inversion. A start value outside 0..65535 is first brought into that range.
void UpdateChecksumLCR(std::int32_t& lchecksum, const std::string& sSend);

// The check as it follows a frame: low byte, then high byte, each preceded by 1B when it is 7E
// or 1B.
std::string GetChecksumStringForLCR(std::int32_t lSum);

// 7E 7E, the register (1 or 2), FF 02, the count of data bytes, the data, the escaped check.
std::string LcrFrame(int iRegister, const std::string& sData);

// One button of the LCR tab.
struct LcrQuery {
    const char* control;
    const char* caption;
    int registerNumber;
    std::string data;
};
// The ten buttons: delivery status, machine status, product ID, language and ticket versions,
// register 1 then register 2.
const std::vector<LcrQuery>& LcrQueries();
