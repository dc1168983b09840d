// Page printing through Qt's printing support into a PDF file, read back with poppler: pages,
// text, margins and the page break; and the failures that end in the "PrintRTF()" box.
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "PdfPrinter.h"
#include "core/TempAppFolder.h"
#include "exchange/modPrinting.h"
#include "support/QtTestFakes.h"

class tst_printing : public QObject {
    Q_OBJECT

private:
    FakePlatform* fakes_ = nullptr;
    TempAppFolder* app_ = nullptr;
    QTemporaryDir dir_;

    QString Pdf() const { return dir_.filePath(QString(QTest::currentTestFunction()) + ".pdf"); }
    static QFont Font()
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(9);
        return font;
    }
    static QString Numbered(int count)
    {
        QString text;
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("LINE%1 ").arg(i, 3, 10, QChar('0')) + QString(40, 'x') + "\r\n";
        return text;
    }
    bool Print(PdfPrinter& printer, const QString& text, int margin = 720)
    {
        return PrintRTF(text, Font(), printer.Current(), margin, margin, margin, margin, fakes_->services);
    }

private slots:
    void init()
    {
        fakes_ = new FakePlatform;
        FailQtTestOnUnscriptedPrompts(fakes_->prompts);
        app_ = new TempAppFolder(fakes_->app);
    }
    void cleanup()
    {
        delete app_;
        delete fakes_;
    }

    void aShortTextIsOnePageInsideHalfInchMargins()
    {
        PdfPrinter printer(Pdf());
        QVERIFY(Print(printer, "Workstation:             SHOP1\r\n\r\nPRODUCT LABELS AND PRICING\r\n"));

        QCOMPARE(PdfPages(Pdf()), 1);
        QCOMPARE(PdfPageSize(Pdf()), QString("612 x 792"));
        QStringList lines = PdfPageLines(Pdf(), 1);
        for (auto& line : lines)
            line = line.simplified();
        QCOMPARE(lines, (QStringList{"Workstation: SHOP1", "", "PRODUCT LABELS AND PRICING"}));
        // The first word starts half an inch (36 points) in from the paper's left and top edges
        // (to a hundredth of a point: a font's box may end a float's rounding short of its line's
        // top), and the value stands in column 26 of the fixed-pitch line.
        const auto words = PdfWords(Pdf(), 1);
        QCOMPARE(int(words.size()), 6);
        QVERIFY2(qAbs(words[0].xMin - 36) < 1.5, qPrintable(QString::number(words[0].xMin)));
        QVERIFY2(words[0].yMin > 36 - 0.01 && words[0].yMin < 36 + 12, qPrintable(QString::number(words[0].yMin)));
        const double column = (words[0].xMax - words[0].xMin) / 12;
        QVERIFY2(qAbs(words[1].xMin - (36 + 25 * column)) < 1, qPrintable(QString::number(words[1].xMin)));
        QVERIFY(fakes_->prompts.calls.empty());
    }

    void aLongTextBreaksOntoTheNextPageAtTheBottomMargin()
    {
        PdfPrinter printer(Pdf());
        QVERIFY(Print(printer, Numbered(90)));

        QCOMPARE(PdfPages(Pdf()), 2);
        auto firstWords = [](const std::vector<PdfWord>& words) {
            std::vector<PdfWord> out;
            for (const auto& w : words)
                if (w.text.startsWith("LINE"))
                    out.push_back(w);
            return out;
        };
        const auto page1 = firstWords(PdfWords(Pdf(), 1));
        const auto page2 = firstWords(PdfWords(Pdf(), 2));
        QVERIFY(page1.size() > 10 && !page2.empty());
        // Every line once, in order, the second page going on where the first stopped.
        QCOMPARE(int(page1.size() + page2.size()), 90);
        for (std::size_t i = 0; i < page1.size(); ++i)
            QCOMPARE(page1[i].text, QStringLiteral("LINE%1").arg(int(i) + 1, 3, 10, QChar('0')));
        QCOMPARE(page2[0].text, QStringLiteral("LINE%1").arg(int(page1.size()) + 1, 3, 10, QChar('0')));
        // The first page is full: its last line ends above the bottom margin (756 points down),
        // and one more line would not have.
        const double spacing = page1[1].yMin - page1[0].yMin;
        const double lastBottom = page1.back().yMin + spacing;
        QVERIFY2(lastBottom <= 756 + 1, qPrintable(QString::number(lastBottom)));
        QVERIFY2(lastBottom + spacing > 756, qPrintable(QString::number(lastBottom)));
        // The second page starts at the top margin again.
        QVERIFY(qAbs(page2[0].yMin - page1[0].yMin) < 0.5);
    }

    void noPrinterInstalledIsReportedInsteadOfPrintingNothing()
    {
        PdfPrinter printer(QString{});   // what Qt gives when there is no print queue
        fakes_->prompts.AnswerOk();
        QVERIFY(!Print(printer, "text\r\n"));

        const std::string message = "PrintRTF()\r\nError #482: Printer error: no printer is installed";
        QCOMPARE(fakes_->prompts.boxTexts(), std::vector<std::string>{message});
        QCOMPARE(fakes_->prompts.calls[0].icon, MsgIcon::Exclamation);
        const auto logged = app_->LoggedTexts();
        QVERIFY(std::find(logged.begin(), logged.end(), "Error #482: Printer error: no printer is installed") !=
                logged.end());
    }

    void aPageWithNoRoomForALineIsReportedInsteadOfLoopingForever()
    {
        PdfPrinter printer(Pdf());
        // Margins of 5.49 inches leave less than a line of the page.
        fakes_->prompts.AnswerOk();
        QVERIFY(!Print(printer, Numbered(3), 7906));

        QCOMPARE(fakes_->prompts.boxTexts(),
                 std::vector<std::string>{"PrintRTF()\r\nError #482: Printer error: the page has no room for one line of text"});
        QVERIFY(!QFile::exists(Pdf()));
    }

    void thePreviewIsLaidOutAtThePrintersLineWidth()
    {
        PdfPrinter printer(Pdf());
        QTextEdit box;
        QCOMPARE(SetupRTFForPrinter(box, printer.Current(), 360, 360), 12240 - 720);
        QCOMPARE(box.lineWrapMode(), QTextEdit::FixedPixelWidth);
        QCOMPARE(box.lineWrapColumnOrWidth(), qRound(11520.0 * box.logicalDpiX() / 1440));
        printer.Current().setPageSize(QPageSize(QPageSize::A4));
        QCOMPARE(SetupRTFForPrinter(box, printer.Current(), 360, 360), 595 * 20 - 720);   // A4: 595 points
    }
};

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
