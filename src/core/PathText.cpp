#include "core/PathText.h"

#include "core/Cp1252.h"
#include "core/Utf8.h"

std::string PathText(const Path& path) { return SystemBytesText(path.Bytes()); }

std::string SystemBytesText(std::string_view path)
{
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        const Utf8Letter letter = Utf8Sequence(path, i);
        if (letter.length == 0) {
            text.push_back('?');
            ++i;
            continue;
        }
        text.push_back(static_cast<char>(cp1252::FromUnicode(letter.code).value_or('?')));
        i += letter.length;
    }
    return text;
}
