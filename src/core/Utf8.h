#pragma once
// Reading UTF-8 in file-system bytes, which need not be UTF-8 at all (a name from an old disk
// holds Windows-1252 bytes): one reader for every place that looks at a path's letters.
#include <cstddef>
#include <string_view>

struct Utf8Letter {
    std::size_t length = 0;   // 0: the bytes there are no well-formed sequence
    char32_t code = 0;
};

// The well-formed UTF-8 sequence that starts at bytes[i] (i < bytes.size()): its length and code
// point. A stray continuation byte, a sequence cut short, an overlong one, a surrogate or a code
// past U+10FFFF is none.
Utf8Letter Utf8Sequence(std::string_view bytes, std::size_t i);

// Where a cut before bytes[at] falls: at itself, or the start of the well-formed UTF-8 letter the
// cut would split, which then goes whole. Bytes that are no UTF-8 (a Windows-1252 name, a broken
// sequence) are letters of one byte, cut where the cut falls.
std::size_t CutBetweenLetters(std::string_view bytes, std::size_t at);
