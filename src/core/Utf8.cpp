/*
 * Decodes one UTF-8 sequence strictly, and uses that decoder to move a cut off the middle of a
 * letter.
 */
#include "core/Utf8.h"

Utf8Letter Utf8Sequence(std::string_view bytes, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The smallest code this length may carry: E0 80 80 decodes to 0, below 0x800, and is refused
    // as overlong.
    char32_t min = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return {1, lead};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return {};
    }
    if (i + length > bytes.size())
        return {};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {length, code};
}

// Tries the starts one to three bytes back and moves the cut only when a letter there reaches past
// it: in C3 A9 a cut at 1 moves to 0, a cut at 2 stays.
std::size_t CutBetweenLetters(std::string_view bytes, std::size_t at)
{
    // A letter is at most four bytes long: the start of one the cut splits is at most three back.
    for (std::size_t back = 1; back <= 3 && back <= at; ++back)
        if (Utf8Sequence(bytes, at - back).length > back)
            return at - back;
    return at;
}
