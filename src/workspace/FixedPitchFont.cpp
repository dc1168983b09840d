/*
 * Builds the fixed-pitch font on the first call and returns the same object afterwards.
 */
#include "workspace/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>

const QFont& FixedPitchFont()
{
    static const QFont font = [] {
        QFont fixed("Courier New");
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setFixedPitch(true);
        fixed.setPointSizeF(8.25);
        // QFontInfo describes the font actually matched, which may differ from the requested one.
        if (!QFontInfo(fixed).fixedPitch())
            fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return fixed;
    }();
    return font;
}
