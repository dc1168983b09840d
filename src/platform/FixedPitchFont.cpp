#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

bool ResolvesFixedPitch(const QFont& font) { return QFontInfo(font).fixedPitch(); }

// Resolved once: asking the font system whether a family is really fixed-pitch is slow.
const QFont& Family()
{
    static const QFont font = [] {
        QFont fixed("Courier New");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        if (!ResolvesFixedPitch(fixed))
            fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The desktop's monospace family may be one the font system does not mark as fixed-pitch
        // (some give a few glyphs another width): then the first family that is, so the columns
        // of the lists and reports still line up.
        if (!ResolvesFixedPitch(fixed))
            for (const QString& family : QFontDatabase::families())
                if (QFontDatabase::isFixedPitch(family) && ResolvesFixedPitch(QFont(family))) {
                    fixed = QFont(family);
                    break;
                }
        // Every glyph has one width: shaping the lists' text (hundreds of entries) changes nothing.
        fixed.setStyleStrategy(QFont::PreferNoShaping);
        return fixed;
    }();
    return font;
}

} // namespace

const QFont& FixedPitchFont()
{
    static const QFont font = FixedPitchFont(8.25);
    return font;
}

QFont FixedPitchFont(double points, bool bold)
{
    QFont font = Family();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
