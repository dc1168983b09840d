#pragma once
// Page printing of the preview's text, and the preview's layout at the printer's line width.
// Margins are in twips (1440 an inch), measured from the edges of the paper.
#include <QString>

#include "core/Path.h"

class QFont;
class QPrinter;
class QTextEdit;
struct Services;

// Breaks the box's lines where a page of the printer would, at the paper's width less the two
// margins; the line width in twips.
int SetupRTFForPrinter(QTextEdit& box, QPrinter& printer, int leftMargin, int rightMargin);

// The print temp file's lines, each followed by CR LF, as the box's whole plain text. False, with
// the box untouched, when there is no print temp file.
bool LoadPrintFileIntoRTF(QTextEdit& box, const Path& printFile);

// Prints the text in the font on the printer, page by page, each page's lines inside the
// margins, and ends the job. A failure (no printer installed, a job that would not start or
// go on, a page too small for one line) is logged and shown under "PrintRTF()"; false then.
bool PrintRTF(const QString& text, const QFont& font, QPrinter& printer, int leftMargin, int topMargin,
              int rightMargin, int bottomMargin, const Services& s);
