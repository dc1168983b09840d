#pragma once
// The printer of the printing tests: a letter-size PDF file, a scripted printer choice, and the
// PDF read back with poppler's pdfinfo and pdftotext.
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <deque>
#include <functional>

#include "exchange/Printer.h"

class PdfPrinter : public Printer {
public:
    explicit PdfPrinter(const QString& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }

    QPrinter printer{QPrinter::HighResolution};
    // One answer per choice: confirmed or not, and what the operator changed before confirming.
    struct Choice {
        bool confirmed;
        std::function<void(QPrinter&)> change = {};
    };
    std::deque<Choice> choices;
    int selections = 0;

    QPrinter& Current() override { return printer; }
    bool SelectPrinter(QWidget*) override
    {
        ++selections;
        if (choices.empty())
            return false;
        Choice c = choices.front();
        choices.pop_front();
        if (c.confirmed && c.change)
            c.change(printer);
        return c.confirmed;
    }
};

inline QString RunPoppler(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Pages:" of pdfinfo; 0 when the file is no PDF.
inline int PdfPages(const QString& file)
{
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(RunPoppler("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// "Page size:" of pdfinfo, "612 x 792" for letter portrait.
inline QString PdfPageSize(const QString& file)
{
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+ x [\d.]+))").match(RunPoppler("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1) : QString();
}

// One page's text lines, columns kept.
inline QStringList PdfPageLines(const QString& file, int page)
{
    const QString text = RunPoppler("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                                                  file, "-"});
    QStringList lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// The words of one page with their boxes in points from the paper's top-left corner.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
inline std::vector<PdfWord> PdfWords(const QString& file, int page)
{
    const QString html = RunPoppler("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page),
                                                  file, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}
