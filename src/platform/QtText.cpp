#include "platform/QtText.h"

#include <QFile>

#include <filesystem>
#include <utility>

#include "core/Cp1252.h"
#include "core/PathFs.h"

QString ToQt(const std::string& bytes)
{
    // One character per byte, written in place: every list entry passes through here.
    QString out(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* to = out.data();
    for (unsigned char c : bytes)
        *to++ = QChar(cp1252::ToUnicode(c));
    return out;
}

std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar ch : text)
        out.push_back(static_cast<char>(cp1252::FromUnicode(ch.unicode()).value_or('?')));
    return out;
}

QString PathToQt(const Path& path)
{
    return QFile::decodeName(QByteArray(path.Bytes().data(), qsizetype(path.size())));
}

Path PathFromQt(const QString& path) { return Path(QFile::encodeName(path).toStdString()); }

namespace {

// The code point at text[i] and the number of UTF-16 units it takes.
std::pair<char32_t, qsizetype> CodePointAt(const QString& text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

bool IsMark(char32_t code) { return QChar::combiningClass(code) != 0 || QChar::isMark(code); }

// Each letter followed by combining marks drawn as one, as the file manager draws it; every other
// letter stays itself (U+212B ANGSTROM SIGN, U+2126 OHM SIGN and other letters NFC would replace).
QString ComposeMarks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto [code, units] = CodePointAt(text, i);
        qsizetype end = i + units;
        while (!IsMark(code) && end < text.size()) {
            const auto [next, nextUnits] = CodePointAt(text, end);
            if (!IsMark(next))
                break;
            end += nextUnits;
        }
        const QStringView letter = QStringView(text).mid(i, end - i);
        if (end - i > units)
            out += letter.toString().normalized(QString::NormalizationForm_C);
        else
            out += letter;
        i = end;
    }
    return out;
}

} // namespace

QString PathShown(const Path& path)
{
    // Each byte that is not UTF-8 decodes to U+FFFD; a box names it "?" as the log does.
    const std::string& bytes = path.Bytes();
    QString shown = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    shown.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    return ComposeMarks(shown);
}

QString ScreenToQt(const ScreenText& text)
{
    QString out;
    for (const ScreenText::Part& part : text.Parts()) {
        if (const auto* t = std::get_if<std::string>(&part))
            out += ToQt(*t);
        else
            out += PathShown(std::get<Path>(part));
    }
    return out;
}

bool PathCrossesExactly(const Path& path) { return PathFromQt(PathToQt(path)) == path; }

Path NearestPathQtHolds(const Path& path)
{
    Path nearest = path;
    while (!PathCrossesExactly(nearest))
        nearest = nearest.Above();
    return nearest;
}

QUrl FileUrl(const Path& path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path.Fs(), ec);
    if (ec)
        return {};
    // Every byte but the separators percent-encoded: a name that is no UTF-8 keeps its bytes.
    const QByteArray encoded = QByteArray::fromStdString(absolute.native()).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}
