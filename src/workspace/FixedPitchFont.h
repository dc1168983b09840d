#pragma once
// The lists' and fixed-column boxes' font: Courier New where the system has it, else the
// system's fixed-pitch font.
#include <QFont>

const QFont& FixedPitchFont();
