/*
 * Lays out plain text for a printer and paints it page by page. SetupRTFForPrinter() and
 * LoadPrintFileIntoRTF() prepare the on-screen box; PrintRTF() builds a separate document at the
 * printer's resolution, takes its lines from Lines() and paints them in order. Nothing is painted
 * until the destination, the page area and the height of each line have passed, and the failures
 * PrintRTF() finds leave through Fail(), which logs, shows a box and returns false.
 */
#include "exchange/modPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/Error.h"
#include "core/PathFs.h"
#include "core/Platform.h"
#include "core/modLogging.h"
#include "core/modStrings.h"
#include "exchange/PrintFile.h"
#include "platform/QtText.h"

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

const Error kNoPrinter{482, "Printer error: no printer is installed"};
const Error kJobFailed{482, "Printer error"};
const Error kPageTooSmall{482, "Printer error: the page has no room for one line of text"};

// A printer in PDF form without a file name is what Qt gives when no print queue exists.
bool HasDestination(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? !printer.printerName().isEmpty()
                                                             : !printer.outputFileName().isEmpty();
}

bool Fail(const Error& err, const Services& s)
{
    const ScreenText message = "PrintRTF()" + CRLF + "Error #" + std::to_string(err.number) + ": " + err.description;
    Log_Error(s, LogText(message));
    s.prompts.MsgBox(message, MsgButtons::OkOnly, MsgIcon::Exclamation, s.app.title);
    return false;
}

// One laid-out line of the document, with its extent down the whole text.
struct TextLine {
    // Owned by the document's block: valid only while the document lives and its text and layout
    // stay unchanged.
    QTextLayout* layout;
    int index;
    double top, bottom;
};

std::vector<TextLine> Lines(QTextDocument& doc)
{
    doc.documentLayout()->documentSize();   // lays out every block
    std::vector<TextLine> lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        // Line positions count from their block, so the block's own y is added to get one scale
        // for the whole text.
        const double y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back({layout, i, y + line.y(), y + line.y() + line.height()});
        }
    }
    return lines;
}

} // namespace

int SetupRTFForPrinter(QTextEdit& box, QPrinter& printer, int leftMargin, int rightMargin)
{
    const double paperWidth = printer.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
    const int lineWidth = static_cast<int>(std::lround(paperWidth)) - leftMargin - rightMargin;
    box.setLineWrapMode(QTextEdit::FixedPixelWidth);
    // On paper 12240 twips wide with margins of 360 each, lineWidth is 11520, which at 96 dots an
    // inch gives 768 pixels. The floor of 1 covers margins wider than the paper.
    box.setLineWrapColumnOrWidth(std::max(1, static_cast<int>(std::lround(lineWidth * box.logicalDpiX() / kTwipsPerInch))));
    return lineWidth;
}

bool LoadPrintFileIntoRTF(QTextEdit& box, const Path& printFile)
{
    std::error_code ec;
    if (printFile.empty() || !std::filesystem::is_regular_file(printFile.Fs(), ec))
        return false;
    std::ifstream in(printFile.Fs(), std::ios::binary);
    if (!in)
        return false;
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        // The binary stream can keep a CR before the LF; it goes here so that the CR is not
        // doubled.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += line + CRLF;
    }
    box.setPlainText(ToQt(text));
    return true;
}

bool PrintRTF(const QString& text, const QFont& font, QPrinter& printer, int leftMargin, int topMargin,
              int rightMargin, int bottomMargin, const Services& s)
{
    if (!HasDestination(printer))
        return Fail(kNoPrinter, s);

    // Painter coordinates start at the paper's corner, so the margins count from its edges.
    printer.setFullPage(true);
    const double dpiX = printer.resolution(), dpiY = printer.resolution();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // A margin of 720 twips at 600 dots an inch is 300 dots.
    const QRectF area(leftMargin * dpiX / kTwipsPerInch, topMargin * dpiY / kTwipsPerInch,
                      paper.width() - (leftMargin + rightMargin) * dpiX / kTwipsPerInch,
                      paper.height() - (topMargin + bottomMargin) * dpiY / kTwipsPerInch);

    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    // Line breaks and heights are then measured in the printer's dots, the unit of area.
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setPlainText(text);
    doc.setTextWidth(std::max(1.0, area.width()));
    const std::vector<TextLine> lines = Lines(doc);

    // A page that could not take a single line would never advance.
    if (area.width() <= 0 || area.height() <= 0)
        return Fail(kPageTooSmall, s);
    for (const TextLine& line : lines)
        if (line.bottom - line.top > area.height())
            return Fail(kPageTooSmall, s);

    QPainter painter;
    if (!painter.begin(&printer))
        return Fail(kJobFailed, s);
    std::size_t next = 0;
    do {
        if (next > 0) {
            if (!printer.newPage()) {
                // Ends the job before Fail() holds the code in a message box.
                painter.end();
                return Fail(kJobFailed, s);
            }
            s.pump.DoEvents();
        }
        // A page starts at the top of its first line and takes lines while their bottoms fit. With
        // a height of 1000 and lines of 300, the fourth ends at 1200 and opens the next page,
        // where pageTop is 900.
        const double pageTop = next < lines.size() ? lines[next].top : 0;
        while (next < lines.size() && lines[next].bottom - pageTop <= area.height()) {
            const TextLine& line = lines[next++];
            // draw() adds the line's own place in its block, so only the block's position is
            // given, moved up by the height already printed.
            line.layout->lineAt(line.index)
                .draw(&painter, area.topLeft() + line.layout->position() - QPointF(0, pageTop));
        }
    } while (next < lines.size());
    painter.end();
    s.pump.DoEvents();
    return true;
}
