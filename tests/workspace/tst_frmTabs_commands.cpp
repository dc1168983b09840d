// The main window's file, pricing CSV and menu commands, and the buttons that only hand their
// section and action to the defaults command.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "core/DataFile.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/SafeFile.h"
#include "exchange/PrintFile.h"
#include "exchange/frmPrint.h"
#include "platform/QtPlatform.h"
#include "platform/QtText.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"
#include "support/FileNameRows.h"
#include "support/Press.h"

namespace {

// Two values for the first label, padded to the same width: one marks the set edited in the
// window, the other the set stored in a file. Reading the first label thus tells which of the two
// the window holds.
const char* const kEdited = "01: EDITED IN THE WINDOW     ";
const char* const kFromFile = "01: FROM THE FILE            ";

// Reads the window's data, not the list on screen; a test that cares about the list checks its
// item separately.
std::string Label(frmTabs& w, int i = 0) { return w.Data().lstProductLabels.entry(i); }

std::string ReadFile(const Path& path)
{
    QFile f(PathToQt(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

// A data file whose first label is kFromFile.
Path MakeDataFile(WorkspaceEnv& env, frmTabs& w, const std::string& name)
{
    const Path file = env.path(name);
    // The window's own first label is put back after the save. File and window therefore differ in
    // that label, which is how the tests see whether a load or a save took place.
    const std::string kept = Label(w);
    w.Data().lstProductLabels.setText(0, kFromFile);
    // qFatal ends the whole program: with no file on disk, the results of the tests built on it
    // would mean nothing.
    if (!SaveSettings(env.fakes.services, w.Data(), file))
        qFatal("fixture not saved");
    w.Data().lstProductLabels.setText(0, kept);
    return file;
}

// Reduces the recorded prompts to their kinds, in the order they came, for example "msgbox",
// "save", "open", so a test can compare the whole sequence at once.
std::vector<std::string> Kinds(const FakePrompts& p)
{
    std::vector<std::string> kinds;
    for (const auto& c : p.calls)
        kinds.push_back(c.kind);
    return kinds;
}

// Closes the next modal window once it shows, keeping its class name and its text.
struct ModalCloser {
    QString className;
    QString text;
    // Arm has to be called before the command that opens the window, because that call does not
    // return until the window is closed. The timer fires inside the window's own event loop. The
    // lambda keeps a pointer to this object, so it must still exist then.
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // With no modal window up, className stays empty, and a comparison with the expected
            // class fails.
            if (!modal)
                return;
            className = modal->metaObject()->className();
            // Takes the first text box found in the window; a window without one leaves text
            // empty.
            if (auto* box = modal->findChild<QTextEdit*>())
                text = box->toPlainText();
            modal->close();
        });
    }
};

// Answers the desktop's own file dialogs, one file each in turn, as an operator picks it. A box
// that shows meanwhile is kept and closed, so a test sees it instead of waiting on it.
struct FileDialogAnswers {
    // Used from the front, one for each dialog, so the order here must be the order in which the
    // dialogs open.
    std::vector<Path> files;
    QStringList folders;   // the folder each dialog opened in
    QStringList boxes;
    // As a member, the timer dies together with this object, and its connection with it, so the
    // lambda cannot run on an answerer that is gone.
    QTimer poll;
    FileDialogAnswers()
    {
        poll.setInterval(5);
        // Runs every 5 ms, also inside the event loop of an open dialog, which is the only place
        // where the blocked command can be answered.
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // qobject_cast gives null for a null pointer, so this also covers the ticks when no
            // modal window is up. After a box is rejected, the cast to QFileDialog below fails and
            // the tick ends.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes << box->text();
                box->reject();
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog || files.empty())
                return;
            // absolutePath leaves out the final slash, while the folder paths in the test end with
            // one; adding it makes the two comparable.
            folders << dialog->directory().absolutePath() + "/";
            dialog->selectFile(PathToQt(files.front()));
            // Removed before the dialog is accepted, so each file answers one dialog.
            files.erase(files.begin());
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        poll.start();
    }
};

// A window that records what its buttons hand to the defaults command instead of running it.
class RecordingTabs : public frmTabs {
public:
    using frmTabs::frmTabs;
    // One recorded call with the three arguments as the button handler passed them.
    struct Call {
        DefaultsSection section;
        std::string caller;
        DefaultsAction action;
    };
    std::vector<Call> calls;
    // Overrides the window's own command, so the real button handlers run up to this call and
    // nothing after it: no defaults are loaded and no question is asked.
    void RunDefaultsCommand(DefaultsSection s, const std::string& caller, DefaultsAction a) override
    {
        calls.push_back({s, caller, a});
    }
};

} // namespace

// Each slot starts with its own environment and window. Answers to prompts are queued in the fakes
// before the button is pressed, and the recorded prompts, the log and the window's state are
// compared afterwards.
class TestFrmTabsCommands : public QObject {
    Q_OBJECT
private slots:
    void loadAsksToSaveFirst_data();
    void loadAsksToSaveFirst();
    void openDialogRefusesAMissingFile();
    void loadOfAnEmptyFileKeepsTheSet();
    void loadOfADamagedFileSaysSoInTheCaption();
    void hoseLabelsButtonSendsTheTwoBoxes();
    void saveOntoAnExistingFile_data();
    void saveOntoAnExistingFile();
    void saveOfASetTheSaveRefusesNeverAsksToOverwrite();
    void savedNameGetsTheDialogsExtension_data();
    void savedNameGetsTheDialogsExtension();
    void newNameTooLongForTheExtensionIsRefused_data();
    void newNameTooLongForTheExtensionIsRefused();
    void fileDialogsStartInTheDocumentsOrTheFilesFolder();
    void exitWithYesThenCancelledDialogStaysOpen();
    void pricingCsvToFileAndBack();
    void exportCsvNeedsASavedDataFile_data();
    void exportCsvNeedsASavedDataFile();
    void importCsvWithUnsavedChangesAndNoDoesNothing();
    void importCsvOfAMissingFile();
    void commandsWhileBusyDoNothingButLog_data();
    void commandsWhileBusyDoNothingButLog();
    void dialogsAreReadWithTheFlagDown_data();
    void dialogsAreReadWithTheFlagDown();
    void printCurrentTabWithoutData_data();
    void printCurrentTabWithoutData();
    void printIntoThePreview();
    void viewLogFileOpensTheLog();
    void helpOpensTheGuideOrSaysThereIsNone();
    void defaultsButtonsHandOverSectionAndAction();
    void statusTimerStaysOff();
    void filesInAFolderNamedInAnyLanguage_data();
    void filesInAFolderNamedInAnyLanguage();
};

void TestFrmTabsCommands::loadAsksToSaveFirst_data()
{
    // Sets the window's flag directly, so the unchanged row carries an edited label too, and the
    // flag alone decides whether the question comes.
    QTest::addColumn<bool>("modified");
    // The answer to the question about unsaved changes; 0 where no question is expected.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo");     // "" none, "new", "bad" (a folder that is not there)
    QTest::addColumn<bool>("loaded");
    QTest::newRow("unchanged: straight to the open dialog") << false << 0 << "" << true;
    QTest::newRow("yes: saved to a new file, then loaded") << true << int(vbYes) << "new" << true;
    QTest::newRow("yes, the save fails: nothing loaded") << true << int(vbYes) << "bad" << false;
    QTest::newRow("no: loaded without saving") << true << int(vbNo) << "" << true;
    QTest::newRow("cancel: nothing") << true << int(vbCancel) << "" << false;
}

void TestFrmTabsCommands::loadAsksToSaveFirst()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, loaded);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Made before the label is edited and the flag is set, so the flag the test sets is the one
    // the command meets.
    const Path source = MakeDataFile(env, w, "source.vrn");
    // Nothing creates the folder "missing", so saving there has to fail.
    const Path saved = saveTo == "bad" ? env.path("missing/saved.vrn") : env.path("saved.vrn");
    w.Data().lstProductLabels.setText(0, kEdited);
    w.mbModified = modified;
    if (modified)
        env.fakes.prompts.answers = {answer};
    // The dialogs take these paths in the order they were added, so the path to save to has to
    // come before the path to open.
    if (!saveTo.isEmpty())
        env.fakes.prompts.inputs.push_back(saved);
    if (saveTo == "bad")
        env.fakes.prompts.AnswerOk();   // the save's error report
    if (loaded)
        env.fakes.prompts.inputs.push_back(source);

    QTest::mouseClick(Ctl<QPushButton>(w, "cmdLoadVarnelFile"), Qt::LeftButton);

    // Both queues used up means each prompt that was prepared for really came.
    QVERIFY(env.fakes.prompts.answers.empty() && env.fakes.prompts.inputs.empty());
    QVERIFY(!w.GetWorking());
    QCOMPARE(Label(w), std::string(loaded ? kFromFile : kEdited));
    // The flag stays up only where there were changes and nothing was loaded: after a cancel or a
    // failed save. A load clears it, with or without a save first.
    QCOMPARE(w.mbModified, !loaded && modified);
    // A failed save must not make its target the current file either, so the path is empty in both
    // rows where nothing is loaded.
    QCOMPARE(w.DataFilePath(), loaded ? source : Path());
    if (saveTo == "new") {
        // Saved with the edit before the open dialog was shown.
        QVERIFY(ReadFile(saved).find("EDITED IN THE WINDOW") != std::string::npos);
        QCOMPARE(Kinds(env.fakes.prompts), (std::vector<std::string>{"msgbox", "save", "open"}));
    }
    // The failed save is reported in a second box, and no open dialog follows it, so the unsaved
    // edit is not replaced.
    if (saveTo == "bad")
        QCOMPARE(Kinds(env.fakes.prompts), (std::vector<std::string>{"msgbox", "save", "msgbox"}));
    if (loaded)
        QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("Loaded: ") + PathShown(source));
    const std::string log = env.logText();
    QVERIFY(log.find("mnuDataImportVRNFile_Click") < log.find("cmdImportVRNFile_Click"));
}

void TestFrmTabsCommands::openDialogRefusesAMissingFile()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Only a name: nothing creates the file. The fake dialog hands it back as though it had been
    // picked.
    const Path gone = env.path("gone.vrn");
    env.fakes.prompts.inputs = {gone};
    env.fakes.prompts.AnswerOk();
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdLoadVarnelFile"), Qt::LeftButton);
    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"PromptForInputFilename() Error:\r\n\r\nFile does not exist:\r\n'" + PathText(gone) + "'"});
    QCOMPARE(env.fakes.prompts.calls.back().icon, MsgIcon::Exclamation);
    // A refused name ends the command in the same way as a cancelled dialog, including the log
    // line.
    QVERIFY(env.logText().find("Import Dialog cancelled, no import") != std::string::npos);
    QCOMPARE(w.DataFilePath(), std::string());
}

void TestFrmTabsCommands::loadOfAnEmptyFileKeepsTheSet()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Created with a length of zero: the file exists, so it gets past the dialog's check and
    // reaches the loader.
    const Path empty = env.path("empty.vrn");
    QFile f(PathToQt(empty));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    w.Data().lstProductLabels.setText(0, kEdited);
    w.mbModified = true;
    // No to saving, so the load goes ahead and the old set is at risk when the loader finds
    // nothing to read.
    env.fakes.prompts.answers = {vbNo};
    env.fakes.prompts.inputs = {empty};
    env.fakes.prompts.AnswerOk();   // the loader's own report
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdLoadVarnelFile"), Qt::LeftButton);
    // Three prompts: the question about unsaved changes, the open dialog and the loader's report.
    QCOMPARE(int(env.fakes.prompts.calls.size()), 3);
    QCOMPARE(Label(w), std::string(kEdited));
    // Still unsaved, and not the file a later save would go to.
    QVERIFY(w.mbModified);
    QCOMPARE(w.DataFilePath(), std::string());
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::loadOfADamagedFileSaysSoInTheCaption()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    const Path source = MakeDataFile(env, w, "damaged.vrn");
    QFile f(PathToQt(source));
    QVERIFY(f.open(QIODevice::Append));
    // The extra bytes go after intact data, so only the length is wrong. The report names the
    // length with the 100 added: 33840 as saved, 33940 here.
    f.write(QByteArray(100, 'Z'));
    f.close();
    env.fakes.prompts.inputs = {source};
    env.fakes.prompts.AnswerOk();   // the loader's report of the length
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdLoadVarnelFile"), Qt::LeftButton);
    QCOMPARE(env.fakes.prompts.boxTexts().size(), std::size_t(1));
    QVERIFY(env.fakes.prompts.boxTexts()[0].find("this data file has 33940:") != std::string::npos);
    // The labels are loaded in spite of the wrong length; the different caption is what remains to
    // tell the operator once the box is closed.
    QCOMPARE(Label(w), std::string(kFromFile));
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("Loaded from a damaged file: ") + PathShown(source));
}

void TestFrmTabsCommands::hoseLabelsButtonSendsTheTwoBoxes()
{
    // The button hands the boxes to the label exchange, which checks them before any port.
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Two blanks, not an empty box: a label made only of blanks has to be refused as well.
    Ctl<QLineEdit>(w, "txtKivoStage1Label")->setText("  ");
    env.fakes.prompts.AnswerOk();
    Press(Ctl<QPushButton>(w, "cmdSendKivoStageLabels"));
    // The check stops at the first box it refuses, so there is one message and nothing after it.
    QCOMPARE(int(env.fakes.prompts.calls.size()), 1);
    QVERIFY(env.fakes.prompts.calls[0].text.find("Stage 1 Label Required.") != std::string::npos);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::saveOntoAnExistingFile_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes overwrites") << int(vbYes);
    QTest::newRow("no keeps the file") << int(vbNo);
}

void TestFrmTabsCommands::saveOntoAnExistingFile()
{
    QFETCH(int, answer);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    const Path file = MakeDataFile(env, w, "truck.vrn");
    // The file holds kFromFile while the window is about to hold kEdited, so an overwrite is bound
    // to change these bytes.
    const std::string before = ReadFile(file);
    w.Data().lstProductLabels.setText(0, kEdited);
    w.mbModified = true;
    env.fakes.prompts.inputs = {file};
    env.fakes.prompts.answers = {answer};

    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);

    // Line breaks in the texts of the boxes are CR LF, and the path stands in single quotes on a
    // line of its own.
    const std::string question = "File already exists:\r\n'" + PathText(file) + "'\r\n\r\nDo you want to overwrite this file?";
    QCOMPARE(env.fakes.prompts.boxTexts(), std::vector<std::string>{question});
    // Just Yes and No: an operator who wants neither answers No, which leaves the file alone and
    // the window's set unsaved.
    QVERIFY(env.fakes.prompts.calls.back().buttons == MsgButtons::YesNo);
    QCOMPARE(env.fakes.prompts.calls.back().icon, MsgIcon::Exclamation);
    QCOMPARE(env.fakes.prompts.calls.back().title, env.fakes.app.title);
    QCOMPARE(env.fakes.prompts.calls[0].filter, std::string("Dravin Varnel Data (*.vrn)|*.vrn"));
    const bool yes = answer == vbYes;
    // With Yes the file differs from before, the flag is cleared and the file becomes the current
    // one; with No none of the three happens. The two checks after this one follow the same rule.
    QCOMPARE(ReadFile(file) == before, !yes);
    QCOMPARE(w.mbModified, !yes);
    QCOMPARE(w.DataFilePath(), yes ? file : Path());
    const std::string log = env.logText();
    QVERIFY(log.find("cmdSaveVarnelFile_Click") < log.find("cmdExportVRNFile_Click"));
    // The question is logged as reason, quoted path and question, in that order. The searches for
    // the path start at the reason, so an earlier mention of the same path in the log is not taken
    // for this one. The path is looked for in the form LogKeeps gives.
    const std::size_t reason = log.find("File already exists:");
    QVERIFY(reason < log.find(LogKeeps("'" + PathText(file) + "'"), reason));
    QVERIFY(log.find(LogKeeps("'" + PathText(file) + "'"), reason) < log.find("Do you want to overwrite this file?"));
    if (yes) {
        QVERIFY(log.find("<Yes>") != std::string::npos);
    } else {
        QVERIFY(log.find("<No>") != std::string::npos);
        QVERIFY(log.find("Export Dialog cancelled, export file already exists") != std::string::npos);
    }
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::saveOfASetTheSaveRefusesNeverAsksToOverwrite()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    const Path file = MakeDataFile(env, w, "truck.vrn");
    const std::string before = ReadFile(file);
    // Entry 2 is product 03. The factor 02.0000 lies just above the highest one accepted, 01.9999,
    // so the save must refuse the set.
    w.Data().lstCalibrationFactors.setText(2, "03: 02.0000");
    w.mbModified = true;
    env.fakes.prompts.inputs = {file};
    // Only an OK is prepared, for the refusal itself.
    env.fakes.prompts.AnswerOk();

    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);

    // The refusal is the only box, so the set is checked before the existing file is asked about.
    // The other order would have the operator agree to an overwrite that never happens.
    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"Product 03: calibration factor 02.0000 is outside 00.0000 to 01.9999.\r\n\r\n"
                                      "Correct it on the Calibration tab; the set was not saved to '" + PathText(file) + "'."});
    QVERIFY(env.fakes.prompts.calls.back().buttons == MsgButtons::OkOnly);
    // Compared byte by byte with the content read before: a refused save leaves the old file as it
    // was.
    QCOMPARE(ReadFile(file), before);
    QVERIFY(w.mbModified);
    QCOMPARE(w.DataFilePath(), std::string());
    QVERIFY(env.logText().find("File already exists") == std::string::npos);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::savedNameGetsTheDialogsExtension_data()
{
    QTest::addColumn<QString>("button");
    // The name handed back by the dialog, and after it the name the file should have on disk.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("overwrite");   // the answer to the overwrite question; 0: the file is new
    QTest::newRow("data file") << "cmdSaveVarnelFile" << "truck one" << "truck one.vrn" << 0;
    QTest::newRow("data file with its extension") << "cmdSaveVarnelFile" << "truck.vrn" << "truck.vrn" << 0;
    QTest::newRow("data file, extended name exists, no") << "cmdSaveVarnelFile" << "truck one" << "truck one.vrn"
                                                         << int(vbNo);
    QTest::newRow("data file, extended name exists, yes") << "cmdSaveVarnelFile" << "truck one" << "truck one.vrn"
                                                          << int(vbYes);
    // A file named without an extension as long as the file system takes: saved back under its name.
    const QString atTheLimit(253, 'x');
    // 253 letters and the 4 of ".vrn" make 257, over the limit of 255, so no extension can be
    // added. Because a file with the bare name exists, the command asks about that file and saves
    // back to it.
    QTest::newRow("data file at the name limit, saved back") << "cmdSaveVarnelFile" << atTheLimit << atTheLimit
                                                             << int(vbYes);
    QTest::newRow("pricing CSV") << "cmdExportCSVPricing" << "prices" << "prices.csv" << 0;
    QTest::newRow("pricing CSV, extended name exists, no") << "cmdExportCSVPricing" << "prices" << "prices.csv"
                                                           << int(vbNo);
}

void TestFrmTabsCommands::savedNameGetsTheDialogsExtension()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(int, overwrite);
    WorkspaceEnv env;
    // Only the row with 253 letters is longer than 200, and its result holds only where names may
    // have 255 bytes. The short names run on any file system.
    if (saved.size() > 200 && NameLimit(env.path("")) != 255)
        QSKIP("the temporary folder's file system takes names of another length");
    frmTabs w(env.fakes.services);
    w.show();
    const Path file = env.path(saved.toStdString());
    // The export works only from a saved current file, so one is made and set first.
    if (button == "cmdExportCSVPricing")
        w.SetDataFilePath(MakeDataFile(env, w, "source.vrn"));
    // A nonzero answer also means that the file must be there beforehand; its content, "old",
    // shows later whether it was replaced.
    if (overwrite) {
        QFile old(PathToQt(file));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    }
    env.fakes.prompts.inputs = {env.path(typed.toStdString())};
    if (overwrite)
        env.fakes.prompts.answers = {overwrite};

    QTest::mouseClick(Ctl<QPushButton>(w, button.toLatin1()), Qt::LeftButton);

    // The question has to name the file with the extension, the one that would really be
    // overwritten, and not the name as typed.
    const std::vector<std::string> questions =
        overwrite ? std::vector<std::string>{"File already exists:\r\n'" + PathText(file) + "'\r\n\r\nDo you want to overwrite this file?"}
                  : std::vector<std::string>{};
    QCOMPARE(env.fakes.prompts.boxTexts(), questions);
    // Everything but No writes: 0 is a new file, and Yes replaces the old one.
    const bool written = overwrite != vbNo;
    QCOMPARE(ReadFile(file) != "old", written);
    // The bare name must not turn up on disk next to the extended one.
    if (typed != saved)
        QCOMPARE(ReadFile(env.path(typed.toStdString())), std::string("<none>"));
    // The two commands keep separate paths: a save sets the current data file, an export only the
    // CSV path. After No neither is set.
    if (button == "cmdSaveVarnelFile")
        QCOMPARE(w.DataFilePath(), written ? file : Path());
    else
        QCOMPARE(w.ExportCSVFile(), written ? file : Path());
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::newNameTooLongForTheExtensionIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("letters");
    // 252 letters and ".vrn" pass the limit of 255; so does 253 and ".csv".
    QTest::newRow("data file, 252 letters") << "cmdSaveVarnelFile" << 252;
    // 253 letters and 4 make 257; the row before has 256, one over the limit, and is the shortest
    // name that must be refused.
    QTest::newRow("data file, 253 letters") << "cmdSaveVarnelFile" << 253;
    QTest::newRow("pricing CSV, 253 letters") << "cmdExportCSVPricing" << 253;
}

// A new name typed without an extension that cannot take the dialog's one within the folder's
// limit would be saved where the open dialog's filter hides it: it is refused in a box, and
// nothing is written. (A file already there under such a name is saved back: see above.)
void TestFrmTabsCommands::newNameTooLongForTheExtensionIsRefused()
{
    QFETCH(QString, button);
    QFETCH(int, letters);
    WorkspaceEnv env;
    // The lengths in the rows are chosen for a limit of 255, so the test is skipped where the
    // temporary folder has another one.
    if (NameLimit(env.path("")) != 255)
        QSKIP("the temporary folder's file system takes names of another length");
    frmTabs w(env.fakes.services);
    w.show();
    const bool csv = button == "cmdExportCSVPricing";
    // The export refuses to start without a saved data file, and this test has to get as far as
    // the file dialog.
    if (csv)
        w.SetDataFilePath(MakeDataFile(env, w, "source.vrn"));
    w.mbModified = !csv;   // the export of a saved set asks nothing first
    const Path typed = env.path(std::string(std::size_t(letters), 'x'));
    env.fakes.prompts.inputs = {typed};
    env.fakes.prompts.AnswerOk();

    QTest::mouseClick(Ctl<QPushButton>(w, button.toLatin1()), Qt::LeftButton);
    // The dialog and then the refusal. An overwrite question would have added another box, and a
    // dialog shown again another "save".
    QCOMPARE(Kinds(env.fakes.prompts), (std::vector<std::string>{"save", "msgbox"}));

    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"PromptForFileName() Error:\r\n\r\nFile name too long to add the extension:\r\n'" +
                                      PathText(typed) + "'"});
    QCOMPARE(env.fakes.prompts.calls.back().icon, MsgIcon::Exclamation);
    // Looks through the folder itself, so a file saved under a shortened name would be found too.
    // The names tried are all x, and source.vrn does not match.
    for (const auto& entry : std::filesystem::directory_iterator(env.path("").Fs()))
        QVERIFY2(!entry.path().filename().native().starts_with("xxx"), "a file was written");
    // A refused export leaves the data file it started from as the current one; a refused save
    // leaves none.
    QCOMPARE(w.DataFilePath(), csv ? env.path("source.vrn") : Path());
    QCOMPARE(w.ExportCSVFile(), Path());
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::fileDialogsStartInTheDocumentsOrTheFilesFolder()
{
    WorkspaceEnv env;
    env.fakes.system.documents = env.path("Documents").Bytes();
    // The documents folder has to exist, since the last case below expects something else of one
    // that does not.
    QDir().mkpath(QString::fromStdString(env.fakes.system.documents));
    frmTabs w(env.fakes.services);
    w.show();
    // No current file: the documents folder.
    env.fakes.prompts.inputs = {std::nullopt};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);
    // Cancelling the dialog is enough here: the fake has recorded the start folder and the
    // suggested name by then.
    QCOMPARE(env.fakes.prompts.calls.back().initialDir, env.fakes.system.documents);
    QVERIFY(env.logText().find("Export Dialog cancelled, no export, no import") != std::string::npos);
    // A current file: its folder, and its full name.
    const Path file = MakeDataFile(env, w, "current.vrn");
    w.SetDataFilePath(file);
    env.fakes.prompts.inputs = {std::nullopt};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);
    // env.path puts the file in the application folder, so that is where the dialog has to start,
    // not in the documents folder.
    QCOMPARE(env.fakes.prompts.calls.back().initialDir, env.fakes.app.folder);
    QCOMPARE(env.fakes.prompts.calls.back().text, file);
    // A current file in a folder that is gone: the documents folder with the file's name.
    w.SetDataFilePath(env.path("gone/old.vrn"));
    env.fakes.prompts.inputs = {std::nullopt};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);
    QCOMPARE(env.fakes.prompts.calls.back().initialDir, env.fakes.system.documents);
    // Only the bare name is left. The full path would lead the dialog back to the folder that is
    // gone.
    QCOMPARE(env.fakes.prompts.calls.back().text, std::string("old.vrn"));
    // No current file and a documents folder never made: the folder above it, and no name that
    // Enter would save as "Dokumente.vrn".
    w.SetDataFilePath(Path());
    // Unlike "Documents" above, this folder is only named and never created.
    env.fakes.system.documents = env.path("Dokumente").Bytes();
    env.fakes.prompts.inputs = {std::nullopt};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);
    QCOMPARE(Path(env.fakes.prompts.calls.back().initialDir), env.fakes.app.folder);
    // The missing folder's own name must not appear as the suggested file name.
    QCOMPARE(env.fakes.prompts.calls.back().text, std::string());
}

void TestFrmTabsCommands::exitWithYesThenCancelledDialogStaysOpen()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.mbModified = true;
    env.fakes.prompts.answers = {vbYes};
    // Yes to saving, but the save dialog is then cancelled, so nothing has been saved and leaving
    // now would lose the changes.
    env.fakes.prompts.inputs = {std::nullopt};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdExit"), Qt::LeftButton);
    // Gives a close that was only queued the chance to run, so the window still being visible
    // afterwards means something.
    LetLoopRun();
    QVERIFY(w.isVisible());
    QVERIFY(w.mbModified);
    QVERIFY(!w.GetWorking());
    QVERIFY(env.logText().find("cmdExit_Click") != std::string::npos);
}

void TestFrmTabsCommands::pricingCsvToFileAndBack()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The file and the current path come first: the export starts from a saved data file, and the
    // window is still unmodified, so no question comes up.
    const Path data = MakeDataFile(env, w, "prices.vrn");
    w.SetDataFilePath(data);
    const Path csv = env.path("prices.csv");

    env.fakes.prompts.inputs = {csv};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdExportCSVPricing"), Qt::LeftButton);
    QCOMPARE(env.fakes.prompts.calls.back().filter, std::string("Dravin Varnel Pricing (*.csv)|*.csv"));
    QVERIFY(ReadFile(csv).find("FROM THE FILE") != std::string::npos);
    // The exported file is also handed to the shell to be opened, once.
    QCOMPARE(env.fakes.shell.opened, std::vector<std::string>{csv.Bytes()});
    QCOMPARE(w.ExportCSVFile(), csv);
    // Exporting is not an edit and leaves the flag down.
    QVERIFY(!w.mbModified);

    // The window holds another label now, unsaved changes answered by saving elsewhere first.
    w.Data().lstProductLabels.setText(0, kEdited);
    w.mbModified = true;
    env.fakes.prompts.answers = {vbYes};
    // Yes leads first to the save dialog, which takes before-import.vrn, and only then to the open
    // dialog for the CSV. The other order would save over the prices.
    env.fakes.prompts.inputs = {env.path("before-import.vrn"), csv};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdImportCSVPricing"), Qt::LeftButton);
    QVERIFY(env.fakes.prompts.answers.empty() && env.fakes.prompts.inputs.empty());
    QCOMPARE(env.fakes.prompts.calls.back().filter, std::string("Dravin Varnel Pricing (*.csv)|*.csv"));
    // The CSV was written while the window held another label, so its return shows that the import
    // replaced the data; the next check looks at the list on screen.
    QCOMPARE(Label(w), std::string(kFromFile));
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->item(0)->text(), QString(kFromFile));
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("PRICING IMPORTED FROM CSV"));
    // The imported prices are in no data file yet, so the set counts as changed although it was
    // saved a moment ago.
    QVERIFY(w.mbModified);
    QCOMPARE(w.ImportCSVFile(), csv);
    QVERIFY(!w.GetWorking());
    QVERIFY(env.logText().find(LogKeeps("ImportCSV: " + PathText(csv))) != std::string::npos);

    // Both CSV paths reach the settings file.
    w.SaveINIValues();
    // SaveINIValues has to run first: the checks read the settings file, not the window.
    QCOMPARE(env.ini("TabsExportCSVFile"), csv);
    QCOMPARE(env.ini("TabsImportCSVFile"), csv);
}

void TestFrmTabsCommands::exportCsvNeedsASavedDataFile_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("path");   // "" none, "gone" a deleted file
    QTest::addColumn<QString>("message");
    // The texts are compared whole: this one ends with a full stop, while the one for a deleted
    // file does not.
    QTest::newRow("no current file") << false << "" << "Unable to Export CSV: Must Export from a valid existing Varnel file.";
    QTest::newRow("current file deleted") << false << "gone" << "Unable to Export CSV: Must Export from a valid existing Varnel file";
    QTest::newRow("unsaved, answered no") << true << "" << "Unable to Export CSV: Must Save Varnel data file prior to export";
}

void TestFrmTabsCommands::exportCsvNeedsASavedDataFile()
{
    QFETCH(bool, modified);
    QFETCH(QString, path);
    QFETCH(QString, message);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The path is set but no such file is made, which is what the window meets when the current
    // file was deleted.
    if (path == "gone")
        w.SetDataFilePath(env.path("gone.vrn"));
    w.mbModified = modified;
    if (modified)
        env.fakes.prompts.answers = {vbNo};
    // Queued after the No, because the message comes after the question about saving.
    env.fakes.prompts.AnswerOk();
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdExportCSVPricing"), Qt::LeftButton);
    const PromptCall& box = env.fakes.prompts.calls.back();
    QCOMPARE(box.text, message.toStdString());
    // This message has neither an icon nor a title, unlike the refusals that come from the file
    // dialogs.
    QCOMPARE(box.icon, MsgIcon::None);
    QCOMPARE(box.title, std::string());
    // Two boxes when there are unsaved changes, the question and the message; otherwise one. No
    // file dialog appears in either case.
    QCOMPARE(Kinds(env.fakes.prompts), std::vector<std::string>(modified ? 2 : 1, "msgbox"));
    QVERIFY(env.logText().find(message.toStdString()) != std::string::npos);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::importCsvWithUnsavedChangesAndNoDoesNothing()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.mbModified = true;
    env.fakes.prompts.answers = {vbNo};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdImportCSVPricing"), Qt::LeftButton);
    // The question is the only prompt: No ends the import before a file is asked for. In loading a
    // data file, No means going on without saving.
    QCOMPARE(int(env.fakes.prompts.calls.size()), 1);
    QVERIFY(w.mbModified);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::importCsvOfAMissingFile()
{
    // A dialog that hands back a name it did not check (a typed one) is refused before reading.
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    const Path gone = env.path("gone.csv");
    env.fakes.prompts.inputs = {gone};
    env.fakes.prompts.AnswerOk();
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdImportCSVPricing"), Qt::LeftButton);
    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"PromptForInputFilename() Error:\r\n\r\nFile does not exist:\r\n'" + PathText(gone) + "'"});
    QVERIFY(env.logText().find("Import Dialog cancelled, no export, no import") != std::string::npos);
    // The refused name is not remembered as the last import.
    QCOMPARE(w.ImportCSVFile(), std::string());
}

void TestFrmTabsCommands::commandsWhileBusyDoNothingButLog_data()
{
    QTest::addColumn<QString>("control");
    // The last one because the Save and Load buttons write two lines: their own name, then that of
    // the command they pass on to.
    QTest::addColumn<QString>("logLine");   // the last of the command's log lines
    QTest::newRow("Print Varnel Data") << "mnuPrintVRNData" << "mnuPrintVRNData_Click";
    QTest::newRow("Print Current Tab") << "mnuPrintVRNTab" << "mnuPrintTab_Click";
    QTest::newRow("View Log File") << "mnuToolsLogView" << "mnuToolsLogView_Click";
    QTest::newRow("Options") << "mnuToolsOptions" << "mnuToolsOptions_Click";
    QTest::newRow("About") << "mnuHelpAbout" << "mnuHelpAbout_Click";
    QTest::newRow("Save Varnel File") << "cmdSaveVarnelFile" << "cmdExportVRNFile_Click";
    QTest::newRow("Load Varnel File") << "cmdLoadVarnelFile" << "cmdImportVRNFile_Click";
    QTest::newRow("Export Pricing CSV") << "cmdExportCSVPricing" << "cmdExportCSVPricing_Click";
    QTest::newRow("Import Pricing CSV") << "cmdImportCSVPricing" << "cmdImportCSVPricing_Click";
    QTest::newRow("Exit") << "cmdExit" << "cmdExit_Click";
    QTest::newRow("Edit MPC") << "cmdEditMPC" << "cmdEditMPC_Click";
}

void TestFrmTabsCommands::commandsWhileBusyDoNothingButLog()
{
    QFETCH(QString, control);
    QFETCH(QString, logLine);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // With unsaved changes, a command that went ahead would have to ask about them, which the
    // empty list of prompts would show.
    w.mbModified = true;
    w.SetWorking();
    // The log already has lines from opening the window; only what is added after this point is
    // looked at.
    const std::size_t logBefore = env.logText().size();
    const std::string name = control.toStdString();
    // A window that opened all the same is closed again, and named.
    QString opened;
    // Queued before the command is started: a modal window would hold the test in its own event
    // loop, and this is what gets it out again.
    QTimer::singleShot(0, &w, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->metaObject()->className();
            modal->close();
        }
    });
    // Names beginning with "mnu" are menu actions and are triggered; the others are buttons and
    // are pressed.
    if (name.rfind("mnu", 0) == 0)
        Ctl<QAction>(w, name.c_str())->trigger();
    else
        Press(Ctl<QPushButton>(w, name.c_str()));
    QCOMPARE(opened, QString());
    QVERIFY(env.fakes.prompts.calls.empty());
    QVERIFY(env.fakes.shell.opened.empty());
    QVERIFY(w.isVisible());
    // The flag belongs to whatever set it. A command that was turned away must not lower it, or
    // the next one would be let in while the first still runs.
    QVERIFY(w.GetWorking());
    // Only the log line naming the command.
    const std::string added = env.logText().substr(logBefore);
    QVERIFY2(added.find(logLine.toStdString()) != std::string::npos, added.c_str());
    // The two file buttons log their own name before the command's.
    const bool twoNames = control == "cmdSaveVarnelFile" || control == "cmdLoadVarnelFile";
    // Counts line ends: one line for each name logged, and nothing more from the command itself.
    QCOMPARE(std::count(added.begin(), added.end(), '\n'), twoNames ? 2 : 1);
    w.ClearWorking();
    w.mbModified = false;
}

void TestFrmTabsCommands::dialogsAreReadWithTheFlagDown_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("way");   // how the operator closes it
    // Two menu commands, each closed in three ways, give six rows.
    for (const char* menu : {"mnuToolsOptions", "mnuHelpAbout"})
        for (const char* way : {"cmdClose", "Esc", "close box"})
            QTest::addRow("%s, %s", menu, way) << menu << way;
}

// The options dialog and the about box lower the menu command's flag while they are open; the
// command ends with it down however they were closed.
void TestFrmTabsCommands::dialogsAreReadWithTheFlagDown()
{
    QFETCH(QString, menu);
    QFETCH(QString, way);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    QString opened;
    bool downWhileOpen = false;
    // trigger does not return while the dialog is open, so the look at the flag and the closing
    // are both queued beforehand and run in the dialog's event loop.
    QTimer::singleShot(0, &w, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failure here returns from the lambda only; opened then stays empty and the comparison
        // after the command fails too.
        QVERIFY(modal);
        opened = modal->metaObject()->className();
        // Only stored here and checked after the dialog is closed, so a failed check cannot leave
        // the dialog open and the test waiting.
        downWhileOpen = !w.GetWorking();
        if (way == "cmdClose")
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        else if (way == "Esc")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    Ctl<QAction>(w, menu.toLatin1().constData())->trigger();
    QCOMPARE(opened, menu == "mnuToolsOptions" ? QString("frmOptions") : QString("frmAbout"));
    QVERIFY(downWhileOpen);
    // The command must also leave the flag down at its end, whichever way the dialog was closed.
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::printCurrentTabWithoutData_data()
{
    // The numbers are cast to Tab, and the same number appears in the message.
    QTest::addColumn<int>("tab");
    QTest::newRow("Debug") << 6;
    QTest::newRow("Totalizer") << 9;
    QTest::newRow("Kivo Only") << 10;
}

void TestFrmTabsCommands::printCurrentTabWithoutData()
{
    QFETCH(int, tab);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.ShowTab(Tab(tab));
    env.fakes.prompts.AnswerOk();
    Ctl<QAction>(w, "mnuPrintVRNTab")->trigger();
    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"Error: Current Tab has no data to print: " + std::to_string(tab)});
    QCOMPARE(env.fakes.prompts.calls[0].icon, MsgIcon::None);
    QCOMPARE(env.fakes.prompts.calls[0].title, std::string());
    // The check for data comes before any file is written, so no print file is left behind.
    QVERIFY(!QFile::exists(PathToQt(env.path("SHOP1-printtab.hex"))));
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::printIntoThePreview()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    ModalCloser closer;
    // Armed first: the preview is modal, and the print command returns only when it is closed.
    closer.Arm();
    Ctl<QAction>(w, "mnuPrintVRNData")->trigger();
    QCOMPARE(closer.className, QString("frmPrint"));
    QVERIFY(closer.text.contains("PRODUCT LABELS"));
    QVERIFY(closer.text.contains("TAX DESCRIPTIONS"));
    // The printed text is also left in a file, under a different name for the whole set than for a
    // single tab.
    QVERIFY(QFile::exists(PathToQt(env.path("SHOP1-printdata.hex"))));
    QVERIFY(!w.GetWorking());

    // The "Taxes" tab prints section 9 alone.
    w.ShowTab(Tab::Taxes);
    // A fresh closer, so the text checked below cannot be left over from the first preview.
    ModalCloser tab;
    tab.Arm();
    Ctl<QAction>(w, "mnuPrintVRNTab")->trigger();
    QCOMPARE(tab.className, QString("frmPrint"));
    QVERIFY(tab.text.contains("TAX DESCRIPTIONS"));
    // The heading was there when the whole set was printed, so its absence shows that only the
    // tab's own section was printed.
    QVERIFY(!tab.text.contains("PRODUCT LABELS"));
    QVERIFY(QFile::exists(PathToQt(env.path("SHOP1-printtab.hex"))));
    QVERIFY(!w.GetWorking());
    QVERIFY(!w.mbModified);
}

void TestFrmTabsCommands::viewLogFileOpensTheLog()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    Ctl<QAction>(w, "mnuToolsLogView")->trigger();
    // The log goes to the shell by its full path, and just once.
    QCOMPARE(env.fakes.shell.opened, std::vector<std::string>{GetLogFileName(env.fakes.services).Bytes()});
    QCOMPARE(Ctl<QAction>(w, "mnuToolsLogView")->shortcut(), QKeySequence("Ctrl+V"));
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsCommands::helpOpensTheGuideOrSaysThereIsNone()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // No guide: a box says so. Help has no busy test.
    w.SetWorking();
    env.fakes.prompts.AnswerOk();
    Ctl<QAction>(w, "mnuHelpHelp")->trigger();
    QCOMPARE(int(env.fakes.prompts.calls.size()), 1);
    // Equal to 0, so the text has to begin with these words, not merely contain them.
    QVERIFY(env.fakes.prompts.calls[0].text.find("No Varnel User's Guide found") == 0);
    QCOMPARE(env.fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
    QVERIFY(env.fakes.shell.opened.empty());
    w.ClearWorking();

    // The guide is added while the window is open, so the command has to look for it each time it
    // is chosen and not just at the start.
    const Path guide = env.path("Varnel Users Guide 2.pdf");
    QFile f(PathToQt(guide));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    Ctl<QAction>(w, "mnuHelpHelp")->trigger();
    QCOMPARE(env.fakes.shell.opened, std::vector<std::string>{guide.Bytes()});
    // Still the one box from the first try; with the guide there, no other appears.
    QCOMPARE(int(env.fakes.prompts.calls.size()), 1);
}

void TestFrmTabsCommands::defaultsButtonsHandOverSectionAndAction()
{
    // A button, and the section and action it has to hand over.
    struct Row {
        const char* button;
        DefaultsSection section;
        DefaultsAction action;
    };
    using S = DefaultsSection;
    using A = DefaultsAction;
    // Section and action are independent: four buttons act on the whole set with an action other
    // than loading defaults, and cmdDefaults loads them for the whole set.
    const Row rows[] = {
        {"cmdDefaults", S::All, A::LoadDefaults},
        {"cmdDefaultProductLabels", S::ProductLabels, A::LoadDefaults},
        {"cmdDefaultMoneyAmount", S::Pricing, A::LoadDefaults},
        {"cmdDefaultTicketHeader", S::Header, A::LoadDefaults},
        {"cmdDefaultTicketFooter", S::Footer, A::LoadDefaults},
        {"cmdDefaultTicketLines", S::TicketLines, A::LoadDefaults},
        {"cmdDefaultFeeLabels", S::FeeLabels, A::LoadDefaults},
        {"cmdDefaultFeeAmounts", S::FeeAmounts, A::LoadDefaults},
        {"cmdDefaultCalibrationFactors", S::CalibrationFactors, A::LoadDefaults},
        {"cmdDefaultDwellFactors", S::DwellFactors, A::LoadDefaults},
        {"cmdDefaultCompensationTables", S::CompensationTables, A::LoadDefaults},
        {"cmdDefaultExtraLines", S::ExtraLines, A::LoadDefaults},
        {"cmdDefaultExtraProductLines", S::ProductExtraLines, A::LoadDefaults},
        {"cmdTaxDefaults", S::Taxes, A::LoadDefaults},
        {"cmdLinesMinimize", S::All, A::Minimize},
        {"cmdGetDravin", S::All, A::GetAll},
        {"cmdGetCal", S::All, A::GetCalibration},
        {"cmdLinesNoBlanks", S::All, A::RemoveBlankLines},
    };
    WorkspaceEnv env;
    // The recording window takes the place of the real one, so all buttons can be pressed in turn
    // without one changing what the next one meets.
    RecordingTabs w(env.fakes.services);
    w.show();
    for (const Row& row : rows) {
        // Emptied for each button, so exactly one call has to come from this press.
        w.calls.clear();
        Press(Ctl<QPushButton>(w, row.button));
        QVERIFY2(w.calls.size() == 1, row.button);
        // The caller is the button's object name with "_Click" added, for example
        // "cmdGetCal_Click".
        QCOMPARE(w.calls[0].caller, std::string(row.button) + "_Click");
        QVERIFY2(w.calls[0].section == row.section, row.button);
        QVERIFY2(w.calls[0].action == row.action, row.button);
    }
    QVERIFY(env.fakes.prompts.calls.empty());
}

void TestFrmTabsCommands::statusTimerStaysOff()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    const auto* timer = w.findChild<QTimer*>("timStatus");
    QVERIFY(timer);
    // The interval is set although the timer is not running: it has to exist, be ready at 500 ms
    // and stay stopped after the window is shown.
    QCOMPARE(timer->interval(), 500);
    QVERIFY(!timer->isActive());
}

void TestFrmTabsCommands::filesInAFolderNamedInAnyLanguage_data() { AddFileNameRows(); }

// Save, export, import and load through the desktop's file dialogs in a folder so named.
void TestFrmTabsCommands::filesInAFolderNamedInAnyLanguage()
{
    // The names come as bytes, not as QString, and go into the paths without a conversion.
    QFETCH(QByteArray, name);
    WorkspaceEnv env;
    const Path folder = env.path(name.toStdString() + "/");
    std::filesystem::create_directory(folder.Fs());
    // The odd name stands in both the folder and the file name, so each part of the path has to
    // come through the dialog unharmed.
    const Path data = folder + "Kopie " + Path(name.toStdString()) + ".vrn";
    const Path csv = folder + "Preise " + Path(name.toStdString()) + ".csv";
    // The real prompts take the place of the fake ones here, so the path passes through Qt's file
    // dialog. The other services stay fake, and the shell only records what it is asked to open.
    QtPrompts desktop;
    const Services& fake = env.fakes.services;
    frmTabs w(Services{desktop, fake.pump, fake.clock, fake.shell, fake.system, fake.output, fake.app});
    w.show();
    // Starts polling at once; with no file queued it only watches for message boxes.
    FileDialogAnswers answers;

    // One file before each button: the save comes first because the export needs a saved data
    // file.
    answers.files = {data};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveVarnelFile"), Qt::LeftButton);
    QVERIFY(std::filesystem::is_regular_file(data.Fs()));
    QCOMPARE(w.DataFilePath(), data);
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("Saved: ") + PathShown(data));

    answers.files = {csv};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdExportCSVPricing"), Qt::LeftButton);
    QVERIFY(std::filesystem::is_regular_file(csv.Fs()));
    QCOMPARE(env.fakes.shell.opened, std::vector<std::string>{csv.Bytes()});

    answers.files = {csv};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdImportCSVPricing"), Qt::LeftButton);
    QCOMPARE(w.ImportCSVFile(), csv);
    // The import has marked the set as changed. With the flag up, the load would first ask about
    // saving, and that box would be rejected and kept in boxes.
    w.mbModified = false;

    answers.files = {data};
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdLoadVarnelFile"), Qt::LeftButton);
    QCOMPARE(w.DataFilePath(), data);
    // No box in all four commands, so no name was refused and nothing failed along the way.
    QCOMPARE(answers.boxes, QStringList());
    // The load's dialog opened in the current file's folder.
    QCOMPARE(answers.folders.size(), qsizetype(4));
    // Compared as a path with its final slash, which is why the answerer adds one.
    QCOMPARE(answers.folders.last(), PathToQt(folder));
    QVERIFY(env.logText().find(LogKeeps("ImportCSV: " + PathText(csv))) != std::string::npos);

    // The settings file keeps the names as the file system does.
    w.SaveINIValues();
    QCOMPARE(env.ini("TabsLastFile"), data);
    QCOMPARE(env.ini("TabsExportCSVFile"), csv);
}

QTEST_MAIN(TestFrmTabsCommands)
#include "tst_frmTabs_commands.moc"
