#pragma once
// The font of the lists, fixed-column boxes and reports: Courier New where the system has it,
// else the system's fixed-pitch font, else the first family the system has that is fixed-pitch.
#include <QFont>

// At 8.25 points, the lists' size.
const QFont& FixedPitchFont();
// The same family at another size or weight.
QFont FixedPitchFont(double points, bool bold = false);
