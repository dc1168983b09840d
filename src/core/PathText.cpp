#include "core/PathText.h"

#include "core/Cp1252.h"
#include "core/Utf8.h"

namespace {

// Whether what starts at bytes[i] leaves a composed letter before it as it is: the end, a byte
// that is no UTF-8, or a letter below U+0300 or one Windows-1252 has, none of which combines with
// what comes before. Any other letter might be one more mark, which makes a letter Windows-1252
// lacks.
bool EndsTheLetter(std::string_view bytes, std::size_t i)
{
    if (i == bytes.size())
        return true;
    const Utf8Letter next = Utf8Sequence(bytes, i);
    return next.length == 0 || next.code < 0x300 || cp1252::FromUnicode(next.code).has_value();
}

// Each letter as Windows-1252, "?" for a letter it lacks and for each byte that is no UTF-8.
// With composeLetters, a letter written decomposed (a base letter and one combining mark, as some
// file systems store names) whose composed form Windows-1252 has is that one byte.
std::string Windows1252Text(std::string_view bytes, bool composeLetters)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Letter letter = Utf8Sequence(bytes, i);
        if (letter.length == 0) {
            text.push_back('?');
            ++i;
            continue;
        }
        i += letter.length;
        if (composeLetters && i < bytes.size()) {
            const Utf8Letter mark = Utf8Sequence(bytes, i);
            const auto composed = cp1252::Composed(letter.code, mark.code);
            if (mark.length != 0 && composed && EndsTheLetter(bytes, i + mark.length)) {
                text.push_back(static_cast<char>(*composed));
                i += mark.length;
                continue;
            }
        }
        text.push_back(static_cast<char>(cp1252::FromUnicode(letter.code).value_or('?')));
    }
    return text;
}

} // namespace

std::string PathText(const Path& path) { return Windows1252Text(path.Bytes(), true); }

// The computer's name goes into the data file's header: its bytes stay as they always were.
std::string SystemBytesText(std::string_view bytes) { return Windows1252Text(bytes, false); }
