// The print preview offscreen: the report it shows, its buttons and the busy flag, and the print
// temp file gone after every way out.
#include <QAccessible>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "PdfPrinter.h"
#include "platform/QtText.h"
#include "core/BusyFlag.h"
#include "core/Defaults.h"
#include "core/FakeWorkspaceHost.h"
#include "core/PathText.h"
#include "core/TempAppFolder.h"
#include "core/TicketLineNames.h"
#include "exchange/DataReport.h"
#include "exchange/PrintFile.h"
#include "exchange/frmPrint.h"
#include "support/QtTestFakes.h"

namespace {

// Hands the report the same data that the fake host holds, so the defaults loaded into the host in
// init are what gets printed.
struct Window : ReportWindow {
    FakeWorkspaceHost host;
    const VarnelData& Data() override { return host.data; }
    std::vector<std::string> SampleTicketItems() override { return {"Acme Propane"}; }
};

} // namespace

// Qt Test runs all test functions on one object, so the fixtures are raw pointers built in init
// and deleted in cleanup, which gives each test, and each data row, a fresh set.
class tst_frmPrint : public QObject {
    Q_OBJECT

private:
    FakePlatform* fakes_ = nullptr;
    TempAppFolder* app_ = nullptr;
    Window* window_ = nullptr;
    PdfPrinter* printer_ = nullptr;
    QString pdf_;
    // Optional so that a test can end the command's hold at a chosen moment with reset, and take a
    // new one later.
    std::optional<BusyGuard> busy_;

    FakeWorkspaceHost& host() { return window_->host; }
    // The print command's hold on the busy flag.
    BusyGuard& Command()
    {
        // emplace first destroys a guard left from an earlier call, then builds the new one. The
        // returned reference points into busy_ and must not be used after a reset.
        busy_.emplace(host());
        return *busy_;
    }
    // The preview as ShowPrintPreview opens it: the command's hold let go.
    std::unique_ptr<frmPrint> Preview()
    {
        // The hold is let go before the form exists, so the flag is down while the report is being
        // read. The form still gets the guard, through which its buttons can take the hold back.
        Command().Release();
        auto preview = std::make_unique<frmPrint>(*busy_, *printer_, fakes_->services);
        preview->show();
        return preview;
    }
    // Widgets are found by object name, so renaming one in the form breaks these tests even if
    // nothing visible changes.
    static QPushButton* Button(frmPrint& preview, const char* name) { return preview.findChild<QPushButton*>(name); }
    static QTextEdit* Box(frmPrint& preview) { return preview.findChild<QTextEdit*>("RichTextBox1"); }
    bool PrintFileExists() const { return QFile::exists(PathToQt(app_->file("print.tmp"))); }

private slots:
    void init()
    {
        // The fakes come first because the folder, the defaults and the report all work through
        // them.
        fakes_ = new FakePlatform;
        FailQtTestOnUnscriptedPrompts(fakes_->prompts);
        app_ = new TempAppFolder(fakes_->app);
        window_ = new Window;
        pdf_ = PathToQt(app_->file("preview.pdf"));
        printer_ = new PdfPrinter(pdf_);
        InitTicketLineNames(fakes_->services);
        // The report needs data to print, so the defaults are loaded before PrintVRNData runs.
        RunDefaultsCommand(fakes_->services, host(), host().data, DefaultsSection::All, "cmdDefaults_Click", true,
                           DefaultsAction::LoadDefaults);
        // Each test starts with the flag down, so a raised flag later on can only come from the
        // test's own steps.
        host().working = false;
        // Writes the print.tmp that the preview reads; without it the preview has nothing to show.
        QVERIFY(PrintVRNData(*window_, "", fakes_->services));
        QVERIFY(PrintFileExists());
    }
    void cleanup()
    {
        // The guard goes before the window, which owns the host whose flag the guard lowers. The
        // fakes go last, since the folder was built on them.
        busy_.reset();
        delete printer_;
        delete window_;
        delete app_;
        delete fakes_;
    }

    void showsTheReportUnwrappedInAFixedPitchFont()
    {
        auto preview = Preview();
        QCOMPARE(preview->windowTitle(), QString("Varnel - Print Preview"));
        QCOMPARE(Button(*preview, "Command1")->text(), QString("&Print to Default Printer"));
        QCOMPARE(Button(*preview, "Command2")->text(), QString("&Select Printer"));
        QCOMPARE(Button(*preview, "cmdClose")->text(), QString("&Close"));

        QTextEdit* box = Box(*preview);
        QVERIFY(QFontInfo(box->font()).fixedPitch());
        QCOMPARE(box->font().pointSize(), 9);
        // The file's 430 lines, then the empty line after the last CR LF.
        const QString file = QString::fromLatin1(TempAppFolder::Read(app_->file("print.tmp")));
        // The text box reports line ends as a bare LF, so the file's CR LF pairs are converted
        // first. The replacement works on a copy because it changes the string in place.
        QCOMPARE(box->toPlainText(), QString(file).replace("\r\n", "\n"));
        QCOMPARE(box->document()->blockCount(), 430 + 1);
        // At a letter page's line width no report line wraps.
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
            QVERIFY2(b.layout()->lineCount() <= 1, qPrintable(b.text()));
        // A widget has keyboard focus only in an active window, so the focus check has to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(preview.get()));
        QVERIFY(box->hasFocus());
        QCOMPARE(printer_->Current().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void printPrintsTheReportAndCloses()
    {
        auto preview = Preview();
        QTest::mouseClick(Button(*preview, "Command1"), Qt::LeftButton);

        QVERIFY(!preview->isVisible());
        QVERIFY(!PrintFileExists());
        QVERIFY(host().working);   // the print command clears it once the preview has closed
        const int pages = PdfPages(pdf_);
        QVERIFY(pages > 1);
        // Reads the PDF back to show that the report reached paper from its early heading to its
        // last line.
        QVERIFY(PdfPageLines(pdf_, 1).join('\n').contains("PRODUCT LABELS AND PRICING"));
        QCOMPARE(PdfPageLines(pdf_, pages).last().simplified(), QString("Tax 1 is not subject to Tax 2"));
        // The default printer button must not bring up the printer selection.
        QCOMPARE(printer_->selections, 0);
    }

    void selectPrinterCancelledStaysOpenThenConfirmedPrintsOnTheChoice()
    {
        // The answers are used in order: the first selection is cancelled, the second is confirmed
        // and turns the page to landscape.
        printer_->choices = {{false}, {true, [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); }}};
        auto preview = Preview();

        QTest::mouseClick(Button(*preview, "Command2"), Qt::LeftButton);
        QVERIFY(preview->isVisible());
        QVERIFY(!host().working);
        QVERIFY(PrintFileExists());
        // A cancelled selection must print nothing, and the print file has to survive for the next
        // try.
        QVERIFY(!QFile::exists(pdf_));

        QTest::mouseClick(Button(*preview, "Command2"), Qt::LeftButton);
        QCOMPARE(printer_->selections, 2);
        QVERIFY(!preview->isVisible());
        QVERIFY(!PrintFileExists());
        QVERIFY(host().working);
        // Letter paper on its side, 11 by 8.5 inches at 72 points an inch, shows that the change
        // made in the selection reached the printed page.
        QCOMPARE(PdfPageSize(pdf_), QString("792 x 612"));
    }

    void closeButtonAndCloseBoxBothRemoveThePrintFile()
    {
        auto preview = Preview();
        QTest::mouseClick(Button(*preview, "cmdClose"), Qt::LeftButton);
        QVERIFY(!preview->isVisible());
        QVERIFY(!PrintFileExists());
        // The close button takes the hold back, while the close box further down leaves the flag
        // lowered.
        QVERIFY(host().working);
        QVERIFY(!QFile::exists(pdf_));

        host().working = false;
        // The first close removed the print file, so a new one is written for the second way out.
        InitPrintFile(fakes_->app);
        AppendPrintLine(fakes_->app, "again");
        preview = Preview();
        preview->close();
        QVERIFY(!PrintFileExists());
        QVERIFY(!host().working);
    }

    void showPrintPreviewOpensModallyOverTheMainWindowAndRemovesTheFile()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(40, 50, 900, 600);
        mainWindow.show();
        QRect shownAt;
        // ShowPrintPreview does not return until the preview closes, so the checks are queued
        // beforehand and run inside the preview's own event loop.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            // Copied out because the form is out of reach once ShowPrintPreview has returned.
            shownAt = preview->geometry();
            preview->close();
        });
        QVERIFY(ShowPrintPreview(Command(), *printer_, fakes_->services, &mainWindow));
        QCOMPARE(shownAt, mainWindow.geometry());
        QVERIFY(!PrintFileExists());
        QVERIFY(fakes_->prompts.calls.empty());
    }

    // The print command's hold, handed to the preview: down while the operator reads, taken back
    // by the buttons that print or close, and down once the command ends, whatever way it went.
    void everyWayOutEndsWithTheFlagDown_data()
    {
        // The first word of clicks is the button's object name, and an empty text means no button
        // at all. A trailing "cancelled" makes the printer selection fail.
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("heldAfterPreview");
        QTest::newRow("print") << "Command1" << true;
        QTest::newRow("select printer") << "Command2" << true;
        QTest::newRow("select printer cancelled, then close box") << "Command2 cancelled" << false;
        QTest::newRow("close button") << "cmdClose" << true;
        QTest::newRow("close box") << "" << false;
    }
    void everyWayOutEndsWithTheFlagDown()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, heldAfterPreview);
        // One scripted answer is enough, as no row opens the selection more than once. Rows that
        // never open it leave the answer unused.
        printer_->choices = {{!clicks.endsWith("cancelled")}};
        bool downWhileShown = false;
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            downWhileShown = !host().working;
            // "Command2 cancelled" yields "Command2", and the empty row yields no button and so no
            // click.
            if (const QString button = clicks.section(' ', 0, 0); !button.isEmpty())
                QTest::mouseClick(Button(*preview, button.toLatin1().constData()), Qt::LeftButton);
            // Still open after a cancelled selection or without a click, so the close box ends it;
            // otherwise the modal call would never return.
            if (preview->isVisible())
                preview->close();
        });
        QVERIFY(ShowPrintPreview(Command(), *printer_, fakes_->services, nullptr));
        QVERIFY(downWhileShown);
        QCOMPARE(host().working, heldAfterPreview);
        // Ends the command as its caller would. The flag must come down from either state the
        // preview left it in.
        busy_.reset();
        QVERIFY(!host().working);
    }

    // A screen reader names the report; the keys read it, and Tab and Shift+Tab leave it for the
    // buttons. What goes to paper is the report as written: typing changes nothing.
    void theReportIsNamedReadOnlyAndTabLeavesIt()
    {
        auto preview = Preview();
        QVERIFY(QTest::qWaitForWindowActive(preview.get()));
        QTextEdit* box = Box(*preview);
        QVERIFY(box->hasFocus());
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), QString("Report"));

        const QString report = box->toPlainText();
        QTest::keyClicks(box, "x");
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->toPlainText(), report);
        QTest::keyClick(box, Qt::Key_Down);
        // The cursor starts in block 0, so one step down lands in block 1. This shows that the
        // keys still move through text that cannot be edited.
        QCOMPARE(box->textCursor().blockNumber(), 1);

        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Button(*preview, "cmdClose"));
        // Qt delivers Shift+Tab as its own key, Backtab, so the test sends that with the Shift
        // modifier. The report sits between the two buttons: Tab leads to Close, Backtab to Print.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Button(*preview, "Command1"));
        QCOMPARE(box->toPlainText(), report);
    }

    void noPrintFileMeansOneBoxAndNoPreview()
    {
        // Takes away the file made in init, so the preview finds nothing to load.
        ClosePrintFile(fakes_->app);
        fakes_->prompts.AnswerOk();
        QVERIFY(!ShowPrintPreview(Command(), *printer_, fakes_->services, nullptr));
        // Comparing the whole list proves that exactly one box appeared, with the full path in it.
        QCOMPARE(fakes_->prompts.boxTexts(), std::vector<std::string>{"File not found:\r\n'" + PathText(app_->file("print.tmp")) + "'"});
        // The box is read with the flag down, and the command ends with it down.
        QVERIFY(!host().working);
        busy_.reset();
        QVERIFY(!host().working);
    }
};

QTEST_MAIN(tst_frmPrint)
#include "tst_frmPrint.moc"
