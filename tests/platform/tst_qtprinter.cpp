// The standard printer dialog as the preview opens it: printing to a file named without an
// extension writes "<name>.pdf", and the dialog's overwrite question concerns that file.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "core/SafeFile.h"
#include "platform/QtPrinter.h"
#include "platform/QtText.h"

namespace {

// Chooses "Print to File (PDF)" in the open printer dialog, types the file name and presses Print.
void PrintToFile(const QString& name)
{
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        qFatal("no printer dialog");
    auto* printers = dialog->findChild<QComboBox*>("printers");
    printers->setCurrentIndex(printers->count() - 1);
    auto* file = dialog->findChild<QLineEdit*>("filename");
    file->setFocus();
    // The folder as the dialog's browse button fills it in (it may hold letters no key event
    // carries), the name typed as an operator types it.
    const QFileInfo chosen(name);
    file->setText(chosen.path() + "/");
    QTest::keyClicks(file, chosen.fileName());
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

class tst_qtprinter : public QObject {
    Q_OBJECT
private slots:
    void printToFileAddsThePdfExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "truck one" << "truck one.pdf";
        QTest::newRow("its own extension") << "truck one.pdf" << "truck one.pdf";
        QTest::newRow("another extension") << "truck.ps" << "truck.ps";
        // Where ".pdf" would make the name longer than the file system takes, the name stays.
        QTest::newRow("no extension, 251 bytes") << QString(251, 'x') << QString(251, 'x') + ".pdf";
        QTest::newRow("no extension, 252 bytes") << QString(252, 'x') << QString(252, 'x');
    }
    void printToFileAddsThePdfExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        if (typed.size() > 200 && NameLimit(PathFromQt(dir.path())) != 255)
            QSKIP("the temporary folder's file system takes names of another length");
        QtPrinter printer;
        QTimer::singleShot(0, [&] {
            // A name the dialog refuses raises a box instead of printing: closed, with the dialog.
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->close();
            });
            PrintToFile(dir.filePath(typed));
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        QVERIFY(printer.SelectPrinter(nullptr));
        QCOMPARE(printer.Current().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(printer.Current().outputFileName(), dir.filePath(written));
    }

    void overwriteQuestionNamesTheExtendedFile()
    {
        QTemporaryDir dir;
        QFile existing(dir.filePath("truck one.pdf"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QtPrinter printer;
        QString question;
        QString shownAfterNo;
        QTimer::singleShot(0, [&] {
            // The question comes while Print is being pressed: answer it No, then leave the dialog.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
            });
            PrintToFile(dir.filePath("truck one"));
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                shownAfterNo = dialog->findChild<QLineEdit*>("filename")->text();
                dialog->reject();
            }
        });
        QVERIFY(!printer.SelectPrinter(nullptr));
        QVERIFY2(question.startsWith(dir.filePath("truck one.pdf") + " already exists"), qPrintable(question));
        QCOMPARE(shownAfterNo, dir.filePath("truck one.pdf"));
    }
};

QTEST_MAIN(tst_qtprinter)
#include "tst_qtprinter.moc"
