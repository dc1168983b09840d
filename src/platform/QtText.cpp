#include "platform/QtText.h"

#include <QFile>

#include <filesystem>

#include "core/Cp1252.h"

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

QString PathToQt(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string PathFromQt(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

bool PathCrossesExactly(const std::string& path) { return PathFromQt(PathToQt(path)) == path; }

std::string NearestPathQtHolds(std::string path)
{
    while (!PathCrossesExactly(path)) {
        if (path.back() == '/')
            path.pop_back();
        const std::size_t slash = path.rfind('/');
        path.erase(slash == std::string::npos ? 0 : slash + 1);
    }
    return path;
}

QUrl FileUrl(const std::string& path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec)
        return {};
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(absolute.native()).toPercentEncoding("/"),
                             QUrl::StrictMode);
}
