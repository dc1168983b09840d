#include "platform/QtText.h"

#include <array>

namespace {

// Windows-1252 0x80..0x9F; the five unassigned codes keep their C1 code point so they round-trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString ToQt(const std::string& bytes)
{
    // One character per byte, written in place: every list entry passes through here.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (unsigned char c : bytes)
        *to++ = c >= 0x80 && c <= 0x9F ? QChar(kHigh[c - 0x80]) : QChar(c);
    return out;
}

std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(char(u));
            continue;
        }
        char mapped = '?';
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u)
                mapped = char(0x80 + i);
        out.push_back(mapped);
    }
    return out;
}
