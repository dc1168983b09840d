/*
 * Builds the LCR query frames and the check that closes them. LcrFrame runs UpdateChecksumLCR from
 * 0 over the whole frame, both leading 7E bytes included, then appends the escaped result.
 * LcrQueries supplies the register numbers and data.
 */
#include "devtools/LcrFrames.h"

void UpdateChecksumLCR(std::int32_t& lchecksum, const std::string& sSend)
{
    for (unsigned char byte : sSend) {
        for (int bit = 7; bit >= 0; --bit) {
            if (lchecksum < 0)
                lchecksum = 0;
            if (lchecksum > 0xFFFF)
                lchecksum = 0xFFFF;
            lchecksum = lchecksum * 2 + ((byte >> bit) & 1);
            // A bit shifted out at the top is removed and the polynomial folded in: 8000h followed
            // by a 0 bit gives 10000h, which becomes 1021h.
            if (lchecksum > 0xFFFF)
                lchecksum = (lchecksum - 0x10000) ^ 0x1021;
        }
    }
}

std::string GetChecksumStringForLCR(std::int32_t lSum)
{
    std::string suffix;
    for (int shift : {0, 8}) {
        const char byte = static_cast<char>((lSum >> shift) & 0xFF);
        // A check of 7E1Bh goes out as four bytes: 1B 1B 1B 7E.
        if (byte == '\x7E' || byte == '\x1B')
            suffix += '\x1B';
        suffix += byte;
    }
    return suffix;
}

std::string LcrFrame(int iRegister, const std::string& sData)
{
    std::string frame = "\x7E\x7E";
    frame += static_cast<char>(iRegister);
    frame += "\xFF\x02";
    // The count is a single byte, so sData may hold at most 255 bytes.
    frame += static_cast<char>(sData.size());
    frame += sData;
    std::int32_t check = 0;
    UpdateChecksumLCR(check, frame);
    return frame + GetChecksumStringForLCR(check);
}

const std::vector<LcrQuery>& LcrQueries()
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; as a plain literal "\x00" would become an empty string.
    static const std::vector<LcrQuery> queries{
        {"cmdLCR1DeliveryStatus", "LCR1 DelvSts", 1, "\x28"s},
        {"cmdLCR1MachineStatus", "LCR1 MachSts", 1, "\x23"s},
        {"cmdLCR1ProductID", "LCR1 ProductID", 1, "\x00"s},
        {"cmdLCR1LanguageID", "LCR1 LangVer", 1, "\x20\x63"s},
        {"cmdLCR1TicketVersions", "LCR1 TicketVer", 1, "\x20\x62"s},
        {"cmdLCR2DeliveryStatus", "2", 2, "\x28"s},
        {"cmdLCR2MachineStatus", "2", 2, "\x23"s},
        {"cmdLCR2ProductID", "2", 2, "\x00"s},
        {"cmdLCR2LanguageID", "2", 2, "\x00\x63"s},
        {"cmdLCR2TicketVersions", "2", 2, "\x00\x62"s},
    };
    return queries;
}
