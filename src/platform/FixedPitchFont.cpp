#include "platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace {

// Resolved once: asking the font system whether Courier New is really fixed-pitch is slow.
const QFont& Family()
{
    static const QFont font = [] {
        QFont fixed("Courier New");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        if (!QFontInfo(fixed).fixedPitch())
            fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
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
