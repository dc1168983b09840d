#include "core/PathText.h"

#include "core/Cp1252.h"

namespace {

// The length of the UTF-8 sequence that starts at path[i] and its code point; 0 when the bytes
// there are no well-formed sequence (a stray continuation, a short or overlong one, a surrogate).
std::size_t Utf8Sequence(std::string_view path, std::size_t i, char32_t& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(path[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, min = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, min = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, min = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > path.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string PathText(const Path& path) { return SystemBytesText(path.Bytes()); }

std::string SystemBytesText(std::string_view path)
{
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(path, i, code);
        if (length == 0) {
            text.push_back('?');
            ++i;
            continue;
        }
        text.push_back(static_cast<char>(cp1252::FromUnicode(code).value_or('?')));
        i += length;
    }
    return text;
}
