// The main window's load and close steps, its settings keys, the 3400 layout and the save question.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QAccessible>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "core/DataFile.h"
#include "core/PathFs.h"
#include "core/PathText.h"
#include "core/modStrings.h"
#include "platform/QtText.h"
#include "workspace/TabUnit.h"
#include "workspace/frmTabs.h"
#include "workspace/TabsSettings.h"
#include "WorkspaceEnv.h"
#include "support/FileNameRows.h"
#include "support/Press.h"

namespace {

// Whether the list shows the text: on one entry or, when it is longer than an entry takes, on
// the run of entries it was cut into.
bool ListHas(const QListWidget* list, const QString& text)
{
    // Each entry is tried as the start of a run, and a run matches only when it equals the text
    // exactly. A text of 10 characters cut into 6 and 4 is found at the entry holding the 6. An
    // entry that merely contains the text does not count.
    for (int first = 0; first < list->count(); ++first) {
        QString shown;
        // Joining stops once the run is as long as the text, since a longer run could no longer
        // equal it.
        for (int i = first; i < list->count() && shown.size() < text.size(); ++i)
            shown += list->item(i)->text();
        if (shown == text)
            return true;
    }
    return false;
}

// Logs one line through the main window while it is being built, as soon as the given tab, built
// before the tabs that show the traffic log, gets its first control.
class LogWhileTabIsBuilt : public QObject {
public:
    // A filter on the application object sees the events of every object in the main thread,
    // including widgets that do not exist yet. It therefore has to be installed before the window
    // is constructed.
    LogWhileTabIsBuilt(const QString& tab, const std::string& line) : tab_(tab), line_(line)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool logged = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Qt delivers ChildAdded at once, inside the constructor that adds the child, so the line
        // is logged in the middle of building. If no frmTabs is found, logged stays false and the
        // next child tries again.
        if (!logged && event->type() == QEvent::ChildAdded && object->objectName() == tab_)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* frame = qobject_cast<frmTabs*>(w)) {
                    // Set before Output, so that events raised while the line is being logged
                    // cannot log it a second time.
                    logged = true;
                    frame->Output(line_);
                }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }

private:
    QString tab_;
    std::string line_;
};

// The cast is needed to call Data() on a const window; the entry is only read. Entries count from
// 0, so Label(w, 1) is the product numbered 02.
std::string Label(const frmTabs& w, int i) { return const_cast<frmTabs&>(w).Data().lstProductLabels.entry(i); }

// Saves the set of a window just built, its first product named firstLabel when one is given, as
// file, and stores file as the last one used: the next window reopens it.
bool SavedAsTheLastFile(WorkspaceEnv& env, const Path& file, const std::string& firstLabel = {})
{
    frmTabs first(env.fakes.services);
    first.show();
    if (!firstLabel.empty())
        first.Data().lstProductLabels.setText(0, firstLabel);
    const bool saved = SaveSettings(env.fakes.services, first.Data(), file);
    // With the flag cleared, close() goes through without the save question, for which no answer
    // is prepared here.
    first.mbModified = false;
    first.close();
    // Closing a window writes TabsLastFile itself, so the key has to be stored after close() or it
    // could be overwritten.
    env.setIni("TabsLastFile", file);
    return saved;
}

} // namespace

// Every test starts from its own WorkspaceEnv, whose fakes stand for the application, the prompts
// and the clock. Stored keys, developer mode and prepared answers are set before frmTabs is
// constructed, because building and loading the window already use them. The tests then drive the
// real widgets by object name and compare them with the model behind Data(), the stored keys, the
// boxes asked and the log text. SetWorking and ClearWorking bracket the busy state, in which
// closing is refused and the register choice is locked.
class TestFrmTabs : public QObject {
    Q_OBJECT
private slots:
    void firstStartLoadsDefaultsUnmodified();
    void lineLoggedWhileTheTabsAreBuiltShows();
    void deletedLastFileIsReportedAndKept_data();
    void deletedLastFileIsReportedAndKept();
    void goodLastFileIsReopened();
    void fileLabelShowsEveryLetterOfTheFile_data();
    void fileLabelShowsEveryLetterOfTheFile();
    void unsearchableLastFileIsForgotten();
    void layoutFollowsRegisterTypeAndDeveloperMode_data();
    void layoutFollowsRegisterTypeAndDeveloperMode();
    void frameBelowTheTabsStaysPutIn3400Layout();
    void hiddenTabsCannotBeReached_data();
    void hiddenTabsCannotBeReached();
    void windowOffersNoMaximizeOrResize();
    void badStoredIndexIsReportedAndLoadGoesOn();
    void isModifiedAsksAndLogs_data();
    void isModifiedAsksAndLogs();
    void closeRefusedWhileBusy();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void saveINIValuesWritesTheKeys();
    void storedTabIsItsNumberNotItsPlace_data();
    void storedTabIsItsNumberNotItsPlace();
    void tabsHiddenBy3400ReturnToTheirPlaces_data();
    void tabsHiddenBy3400ReturnToTheirPlaces();
    void tabChangeWhileBusyKeepsTheFlag();
    void pricingLabelsRefreshOnTheNextVisit();
    void registerChoiceLockedWhileBusy();
    void sectionDefaultsButtonRefillsItsSection();
    void replacedListClosesItsPaneOnly();
    void sampleHeaderFooterEmptiesOnTheNotice();
};

void TestFrmTabs::firstStartLoadsDefaultsUnmodified()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    QCOMPARE(w.ComPort(), std::string("1"));
    QCOMPARE(w.ComSpeed(), std::string("9600"));
    // -1 means that no register is chosen.
    QCOMPARE(w.RegisterIndex(), -1);
    QVERIFY(ListHas(Ctl<QListWidget>(w, "lstDebug"), "No previous data file"));
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->count(), 99);
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->item(0)->text(), QString("01: PRODUCT PROPANE          "));
    QCOMPARE(Ctl<QListWidget>(w, "lstTicketLines")->count(), 50);
    QCOMPARE(Ctl<QListWidget>(w, "lstExtraLines")->count(), 100);
    // Filling the lists with defaults must not count as a change by the operator, or closing an
    // untouched window would ask to save.
    QVERIFY(!w.mbModified);
    QVERIFY(!w.GetWorking());
    QVERIFY(!env.fakes.clock.busyPointer);
    QVERIFY(env.fakes.prompts.calls.empty());
    QCOMPARE(Ctl<QTabWidget>(w, "ssTabs")->currentIndex(), 0);
    QCOMPARE(w.windowTitle(), QString("Varnel - OSTREL Dravin Configuration Utility"));
}

void TestFrmTabs::lineLoggedWhileTheTabsAreBuiltShows()
{
    WorkspaceEnv env;
    env.fakes.app.developer = true;
    // Declared before the window so that the filter is already active during the constructor.
    LogWhileTabIsBuilt logger("tabProductLabels", "logged while building");
    frmTabs w(env.fakes.services);
    QVERIFY(logger.logged);
    // One entry in each list shows that the early line was neither lost nor doubled, although it
    // was logged before these lists were built.
    for (const char* name : {"lstDebug", "lstOstrel"}) {
        auto* list = Ctl<QListWidget>(w, name);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("logged while building"));
        QCOMPARE(list->currentRow(), 0);
    }
    QVERIFY(env.logText().find("logged while building") != std::string::npos);
}

void TestFrmTabs::deletedLastFileIsReportedAndKept_data()
{
    // Files that cannot be there, wherever the test runs: their folder is no folder.
    QTest::addColumn<QString>("lastFile");
    QTest::addColumn<QStringList>("shown");   // the Debug list's entries
    QTest::newRow("plain name") << "/dev/null/gone.vrn"
                                << QStringList{"Previous data file '/dev/null/gone.vrn' not found"};
    // A letter past ASCII: the traffic log shows the line as its dump, 33 bytes an entry.
    QTest::newRow("letter past ASCII")
        << QString::fromUtf8("/dev/null/Kunden ä.vrn")
        << QStringList{"0x50 0x72 0x65 0x76 0x69 0x6F 0x75 0x73 0x20 0x64 0x61 0x74 0x61 0x20 0x66 0x69 0x6C "
                       "0x65 0x20 0x27 0x2F 0x64 0x65 0x76 0x2F 0x6E 0x75 0x6C 0x6C 0x2F 0x4B 0x75 0x6E ",
                       "0x64 0x65 0x6E 0x20 0xE4 0x2E 0x76 0x72 0x6E 0x27 0x20 0x6E 0x6F 0x74 0x20 0x66 0x6F "
                       "0x75 0x6E 0x64 "};
}

void TestFrmTabs::deletedLastFileIsReportedAndKept()
{
    QFETCH(QString, lastFile);
    QFETCH(QStringList, shown);
    WorkspaceEnv env;
    const Path gone = PathFromQt(lastFile);
    env.setIni("TabsLastFile", gone);
    {
        // The inner block destroys the window before the key is read again, so the stored path has
        // also been through the closing steps.
        frmTabs w(env.fakes.services);
        w.show();
        // The joined entries are the full text that ListHas looks for across neighbouring rows. In
        // the second row the message has 53 characters: 33 fill the first entry, up to "Kun", and
        // 20 the second. The letter ä takes a single byte there, 0xE4.
        QVERIFY(ListHas(Ctl<QListWidget>(w, "lstDebug"), shown.join(QString())));
        QCOMPARE(Label(w, 1), std::string("02: PRODUCT FUEL OIL/DIESEL  "));
        // A file that is merely missing keeps its path, in the window as well as in the settings.
        QCOMPARE(w.DataFilePath(), gone);
        QVERIFY(!w.mbModified);
        QVERIFY(w.close());
    }
    QCOMPARE(env.ini("TabsLastFile"), gone);
}

void TestFrmTabs::goodLastFileIsReopened()
{
    WorkspaceEnv env;
    const Path file = env.path("shop.vrn");
    // The label is the number part "01: " and a name padded to 25 characters, 29 in all, like the
    // default labels.
    QVERIFY(SavedAsTheLastFile(env, file, "01: WINTER DIESEL            "));
    frmTabs w(env.fakes.services);
    w.show();
    // The model and the list widget are checked separately, since a label could be loaded into one
    // without being shown by the other.
    QCOMPARE(Label(w, 0), std::string("01: WINTER DIESEL            "));
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->item(0)->text(), QString("01: WINTER DIESEL            "));
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("Loaded: ") + PathShown(file));
    QVERIFY(!ListHas(Ctl<QListWidget>(w, "lstDebug"), "No previous data file"));
    QVERIFY(!w.mbModified);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabs::fileLabelShowsEveryLetterOfTheFile_data() { AddShownNameRows(); }

// The file label names the last file as the desktop's file manager does, whatever its folder.
void TestFrmTabs::fileLabelShowsEveryLetterOfTheFile()
{
    // The name is carried as bytes, because a file name on disk need not be valid text.
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    WorkspaceEnv env;
    const Path folder = env.path(name.toStdString());
    std::error_code ec;
    // A file system may reject some byte sequences; the row is then skipped and not counted as a
    // failure.
    if (!std::filesystem::create_directory(folder.Fs(), ec))
        QSKIP("the temporary folder's file system refuses the name");
    // Qt cannot remove what it cannot name.
    const auto removeFolder = qScopeGuard([&] { std::filesystem::remove_all(folder.Fs(), ec); });
    // The name is used for the folder and again within the file name, so the label has to show it
    // correctly in both places.
    const Path file = folder + "/Preise " + Path(name.toStdString()) + ".vrn";
    QVERIFY(SavedAsTheLastFile(env, file));
    frmTabs w(env.fakes.services);
    w.show();
    // The test's own folder is named in letters the file manager shows as they are.
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(),
             "Loaded: " + PathToQt(env.fakes.app.folder) + shown + "/Preise " + shown + ".vrn");
}

void TestFrmTabs::unsearchableLastFileIsForgotten()
{
    // The name below is 300 letters and ".vrn", 304 bytes, while common file systems stop at 255.
    WorkspaceEnv env;
    // A file-name part longer than any file system allows: the search itself fails.
    env.setIni("TabsLastFile", env.path(std::string(300, 'x') + ".vrn"));
    frmTabs w(env.fakes.services);
    w.show();
    QVERIFY(ListHas(Ctl<QListWidget>(w, "lstDebug"), "No previous data file found"));
    // Unlike a missing file, a search that fails drops the path. The stored key is emptied during
    // loading too, as the window has not been closed yet.
    QCOMPARE(w.DataFilePath(), std::string());
    QCOMPARE(env.ini("TabsLastFile"), std::string());
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->count(), 99);
    QVERIFY(!w.mbModified);
}

void TestFrmTabs::layoutFollowsRegisterTypeAndDeveloperMode_data()
{
    QTest::addColumn<QString>("dravinType");
    QTest::addColumn<bool>("developer");
    // The place of a character is the tab's number, counted from 0. Number 7 is the developer tab,
    // the only difference between the two stand-alone rows.
    QTest::addColumn<QString>("visibleTabs");   // one character per tab, "1" shown
    QTest::newRow("stand-alone") << "0" << false << "11111110111";
    QTest::newRow("stand-alone, developer") << "0" << true << "11111111111";
    QTest::newRow("3400") << "1" << false << "10000110001";
    // The 3400 layout shows tabs 0, 5, 6 and 10, and developer mode does not bring tab 7 back
    // there.
    QTest::newRow("3400, developer") << "1" << true << "10000110001";
    // The stored type is matched as text and not as a number: only exactly "1" selects the 3400
    // layout, so "01" does not.
    QTest::newRow("01 is stand-alone") << "01" << false << "11111110111";
    QTest::newRow("yes is stand-alone") << "yes" << true << "11111111111";
}

void TestFrmTabs::layoutFollowsRegisterTypeAndDeveloperMode()
{
    QFETCH(QString, dravinType);
    QFETCH(bool, developer);
    QFETCH(QString, visibleTabs);
    WorkspaceEnv env;
    env.setIni("TabsDravinType", dravinType.toStdString());
    // Tab 5 is shown in every row, so ending on the first tab cannot be explained by the stored
    // one being hidden.
    env.setIni("TabsLastTab", "5");
    env.fakes.app.developer = developer;
    frmTabs w(env.fakes.services);
    w.show();
    QString shown;
    // A hidden tab is taken out of the tab widget, so indexOf gives -1 for it, while TabAt still
    // returns its page.
    for (int t = 0; t < kTabCount; ++t)
        shown += Ctl<QTabWidget>(w, "ssTabs")->indexOf(&w.TabAt(Tab(t))) >= 0 ? '1' : '0';
    QCOMPARE(shown, visibleTabs);

    const bool b3400 = dravinType == "1";
    QCOMPARE(w.Context().b3400Mode, b3400);
    // isHidden looks at the control's own state. isVisible would also be false for a control that
    // is merely on a tab not selected at the moment.
    for (QWidget* standAloneOnly : {Ctl(w, "cboRegister"), Ctl(w, "lblRegister"), Ctl(w, "cmdGetDravin"),
                                    Ctl(w, "cmdSendDravin"), Ctl(w, "lstExtraLines"),
                                    Ctl(w, "lstProductExtraLineText"), Ctl(w, "cboExtraProductLineEnd"),
                                    Ctl(w, "cmdDefaultExtraProductLines"), Ctl(w, "cmdGetDateTime"),
                                    Ctl(w, "cmdSetDateTime")})
        QVERIFY2(standAloneOnly->isHidden() == b3400, qPrintable(standAloneOnly->objectName()));
    QCOMPARE(Ctl<QWidget>(w, "cmdGetLabels_3400")->isHidden(), !b3400);
    QCOMPARE(Ctl<QWidget>(w, "lbl24Chars")->isHidden(), !b3400);
    // This button depends on developer mode alone; the register type has no influence on it.
    QCOMPARE(Ctl<QWidget>(w, "cmdVarnelV1b")->isHidden(), !developer);
    QCOMPARE(Ctl<QPushButton>(w, "cmdSendProductLabels")->text(), b3400 ? QString("Send Product Labels to Dravin")
                                                     : QString("Send Product Labels and Descriptions to Dravin"));
    // The layout step always ends on the first tab, whatever tab was stored.
    QCOMPARE(Ctl<QTabWidget>(w, "ssTabs")->currentIndex(), 0);
}

void TestFrmTabs::frameBelowTheTabsStaysPutIn3400Layout()
{
    // The window keeps its size when the 3400 layout hides controls: the tabs take up the room,
    // so the file label stays under them and the buttons stay where they were.
    WorkspaceEnv env;
    QPoint standAloneExit;
    // The stand-alone pass has to come first, because it records the button position that the 3400
    // pass is compared with.
    for (const char* type : {"0", "1"}) {
        env.setIni("TabsDravinType", type);
        frmTabs w(env.fakes.services);
        w.show();
        // Layout requests are posted events, so until they are processed the geometry is still
        // that from before the controls were hidden.
        QCoreApplication::processEvents();   // the hidden controls' layout requests
        const QWidget* tabs = Ctl(w, "ssTabs");
        // Both positions are mapped into the window's coordinates; the widgets' own positions are
        // relative to their parents and could not be compared.
        const int tabsBottom = tabs->mapTo(&w, QPoint(0, tabs->height())).y();
        QVERIFY2(Ctl(w, "lblFilename")->mapTo(&w, QPoint()).y() - tabsBottom < 20, type);
        // Menu bar and tabs together stay small enough for a 1366x768 screen with a title bar and a panel.
        QVERIFY2(w.width() <= 1300 && w.height() <= 690, type);
        const QPoint exit = Ctl(w, "cmdExit")->mapTo(&w, QPoint());
        // type holds one character, so its first letter tells the passes apart.
        if (*type == '0')
            standAloneExit = exit;
        else
            QCOMPARE(exit, standAloneExit);
    }
}

void TestFrmTabs::hiddenTabsCannotBeReached_data()
{
    QTest::addColumn<QString>("dravinType");
    QTest::newRow("stand-alone: the developer tab") << "0";
    QTest::newRow("3400: the pricing tab and others") << "1";
}

void TestFrmTabs::hiddenTabsCannotBeReached()
{
    QFETCH(QString, dravinType);
    WorkspaceEnv env;
    env.setIni("TabsDravinType", dravinType.toStdString());
    frmTabs w(env.fakes.services);
    w.show();
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    QStringList hidden;
    for (int t = 0; t < kTabCount; ++t)
        if (tabs->indexOf(&w.TabAt(Tab(t))) < 0) {
            // The caption is taken from the page's window title, since a page outside the tab
            // widget has no tab text to ask for.
            hidden << w.TabAt(Tab(t)).windowTitle();
            QVERIFY(!w.TabAt(Tab(t)).isVisible());
        }
    // With nothing hidden, the loops below would pass without checking a single caption.
    QVERIFY(!hidden.isEmpty());
    QCOMPARE(tabs->count(), kTabCount - hidden.size());
    // A screen reader lists only the tabs shown.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QStringList listed;
    // The tab bar's accessible children also include its scroll buttons, so only those with the
    // tab role are collected.
    for (int i = 0; i < bar->childCount(); ++i)
        if (bar->child(i)->role() == QAccessible::PageTab)
            listed << bar->child(i)->text(QAccessible::Name);
    QCOMPARE(listed.size(), tabs->count());
    for (const QString& caption : hidden)
        QVERIFY2(!listed.contains(caption), qPrintable(caption));
    // Round the tabs both ways with the keys an operator would try.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        // There are 11 tabs, so 22 presses go round the shown ones more than once: over 10 tabs
        // two rounds and two more, over 4 tabs five rounds and two more.
        for (int i = 0; i < 2 * kTabCount; ++i) {
            QTest::keyClick(tabs, key, Qt::ControlModifier);
            QVERIFY(!hidden.contains(tabs->currentWidget()->windowTitle()));
        }
    }
    // Going back as many steps as forward ended on the first tab again. The Right key does not
    // wrap, so from there it passes each shown tab and stops at the last.
    for (int i = 0; i < 2 * kTabCount; ++i) {
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
        QVERIFY(!hidden.contains(tabs->currentWidget()->windowTitle()));
    }
}

void TestFrmTabs::windowOffersNoMaximizeOrResize()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Without this flag Qt applies its default title bar buttons, and leaving out the maximize
    // hint would not be enough.
    QVERIFY(w.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
}

void TestFrmTabs::badStoredIndexIsReportedAndLoadGoesOn()
{
    WorkspaceEnv env;
    // The register list has no entry 7, so selecting it during loading raises the error expected
    // below.
    env.setIni("TabsLastXRMPort", "7");
    env.fakes.prompts.AnswerOk();
    frmTabs w(env.fakes.services);
    w.show();
    const auto boxes = env.fakes.prompts.boxTexts();
    // The count is checked first, because boxes[0] must exist for the next two checks.
    QCOMPARE(int(boxes.size()), 1);
    QVERIFY(boxes[0].find("frmTabs:Form_Load()") != std::string::npos);
    QVERIFY(boxes[0].find("380") != std::string::npos);
    // A full product list shows that the steps of loading were not cut short by the error, which
    // was only reported.
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->count(), 99);
    QVERIFY(!w.mbModified);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabs::isModifiedAsksAndLogs_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("logged");
    QTest::newRow("yes") << int(vbYes) << "<Yes>";
    QTest::newRow("no") << int(vbNo) << "<No>";
    QTest::newRow("cancel") << int(vbCancel) << "<Cancel>";
}

void TestFrmTabs::isModifiedAsksAndLogs()
{
    QFETCH(int, answer);
    QFETCH(QString, logged);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // An unmodified set returns 0 without a question, so callers can tell it from the three
    // answers.
    QCOMPARE(w.IsModified(0), 0);
    QVERIFY(env.fakes.prompts.calls.empty());

    w.mbModified = true;
    env.fakes.prompts.answers = {answer};
    QCOMPARE(w.IsModified(0), answer);
    QCOMPARE(int(env.fakes.prompts.calls.size()), 1);
    const PromptCall& box = env.fakes.prompts.calls[0];
    QCOMPARE(box.text, std::string("Current settings have not been saved, do you want to save changes?"));
    QVERIFY(box.buttons == MsgButtons::YesNoCancel);
    QVERIFY(box.icon == MsgIcon::Question);
    QCOMPARE(box.title, env.fakes.app.title);
    const std::string log = env.logText();
    const auto q = log.find("Current settings have not been saved, do you want to save changes?");
    QVERIFY(q != std::string::npos);
    // The search starts at the question, so the answer has to be logged after it; the same text
    // earlier in the log would not do.
    QVERIFY(log.find(logged.toStdString(), q) != std::string::npos);
}

void TestFrmTabs::closeRefusedWhileBusy()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The busy state alone must stop the closing: nothing is modified, so no save question could
    // keep the window open.
    w.SetWorking();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(env.logText().find("Unload form = denied, system is busy") != std::string::npos);
    // Ends the state that SetWorking began before the window is destroyed.
    w.ClearWorking();
}

void TestFrmTabs::closeWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes saves, then closes") << int(vbYes) << true << true;
    QTest::newRow("no closes without saving") << int(vbNo) << true << false;
    QTest::newRow("cancel stays open") << int(vbCancel) << false << false;
}

void TestFrmTabs::closeWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    WorkspaceEnv env;
    const Path file = env.path("saved.vrn");
    // The title bar's close and the Exit button must lead to the same result, so both go through
    // the same checks.
    for (QString how : {"close box", "Exit"}) {
        // The first pass may have saved this file; removing it makes its existence prove a save in
        // the current pass.
        QFile::remove(PathToQt(file));
        frmTabs w(env.fakes.services);
        w.show();
        w.mbModified = true;
        env.fakes.prompts.answers = {answer};
        // The path is only asked for after a Yes. With No or Cancel it stays unused, and the next
        // pass replaces it.
        env.fakes.prompts.inputs = {file};
        if (how == "Exit") {
            QTest::mouseClick(Ctl<QPushButton>(w, "cmdExit"), Qt::LeftButton);
            // The Exit click is given a turn of the event loop before the checks, whereas close()
            // has finished when it returns.
            LetLoopRun();
        } else {
            w.close();
        }
        QVERIFY2(w.isVisible() == !closes, qPrintable(how));
        QVERIFY2(QFile::exists(PathToQt(file)) == saved, qPrintable(how));
        // Only saving clears the flag: after No the window closes with it still set, and after
        // Cancel the changes remain pending.
        QCOMPARE(w.mbModified, !saved);
        if (saved)
            QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), QString("Saved: ") + PathShown(file));
        QVERIFY(!w.GetWorking());
        // Without a save there is no file to remember, so closing stores an empty path. After
        // Cancel the key is not checked, as the closing did not take place.
        if (closes)
            QCOMPARE(env.ini("TabsLastFile"), saved ? file.Bytes() : std::string());
    }
}

void TestFrmTabs::saveINIValuesWritesTheKeys()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.SetDataFilePath(Path("/data/truck 7.vrn"));
    // Place 5 is also tab number 5 here, because the hidden developer tab, number 7, comes later
    // in the bar.
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(5);
    Ctl<QComboBox>(w, "cboRegister")->setCurrentIndex(1);
    w.SaveINIValues();
    QCOMPARE(env.ini("TabsLastFile"), std::string("/data/truck 7.vrn"));
    QCOMPARE(env.ini("TabsLastTab"), std::string("5"));
    QCOMPARE(env.ini("TabsLastXRMPort"), std::string("1"));
    QCOMPARE(env.ini("TabsExportCSVFile"), std::string(""));
    QCOMPARE(env.ini("TabsImportCSVFile"), std::string(""));

    // A cleared selection is stored as "-1", the same number that RegisterIndex gives for no
    // register.
    Ctl<QComboBox>(w, "cboRegister")->setCurrentIndex(-1);
    w.SaveINIValues();
    QCOMPARE(env.ini("TabsLastXRMPort"), std::string("-1"));

    // What was written is read back at the next start.
    env.setIni("TabsCOMPort", "4");
    env.setIni("TabsCOMSpeed", "19200");
    env.setIni("TabsLastXRMPort", "1");
    // The values are read into the window while it is open. The register goes from -1 to 1, which
    // shows that the stored value is really applied.
    w.LoadINIValues();
    QCOMPARE(w.ComPort(), std::string("4"));
    QCOMPARE(w.ComSpeed(), std::string("19200"));
    QCOMPARE(w.RegisterIndex(), 1);
}

void TestFrmTabs::storedTabIsItsNumberNotItsPlace_data()
{
    QTest::addColumn<QString>("dravinType");
    QTest::addColumn<bool>("developer");
    QTest::addColumn<int>("tab");
    // With the developer tab hidden, tab number 8 stands at place 7 in the bar. In the 3400 layout
    // number 10 stands at place 3. Storing the place would reopen another tab after a change of
    // layout.
    QTest::newRow("Taxes, after the hidden developer tab") << "0" << false << int(Tab::Taxes);
    QTest::newRow("Totalizer, after the hidden developer tab") << "0" << false << int(Tab::Totalizer);
    QTest::newRow("3400: Calibration, after the tabs it hides") << "1" << false << int(Tab::Calibration);
    QTest::newRow("3400: Debug, after the tabs it hides") << "1" << false << int(Tab::Debug);
    QTest::newRow("developer: Taxes, nothing hidden before it") << "0" << true << int(Tab::Taxes);
}

// A hidden tab leaves the bar, so a tab's place there is not its number: the number is stored,
// and read back to the same tab.
void TestFrmTabs::storedTabIsItsNumberNotItsPlace()
{
    QFETCH(QString, dravinType);
    QFETCH(bool, developer);
    QFETCH(int, tab);
    WorkspaceEnv env;
    env.setIni("TabsDravinType", dravinType.toStdString());
    env.fakes.app.developer = developer;
    frmTabs w(env.fakes.services);
    w.show();
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    // The tab is selected by its page, so the test needs no place in the bar.
    tabs->setCurrentWidget(&w.TabAt(Tab(tab)));
    // Selecting a page that is not in the bar would change nothing; this makes sure that the row's
    // tab is really open.
    QCOMPARE(tabs->currentWidget(), &w.TabAt(Tab(tab)));

    w.SaveINIValues();
    QCOMPARE(env.ini("TabsLastTab"), std::to_string(tab));

    // Moves away first, so that only reading the stored number can bring the tab back.
    tabs->setCurrentIndex(0);
    w.LoadINIValues();
    QCOMPARE(tabs->currentWidget(), &w.TabAt(Tab(tab)));
}

void TestFrmTabs::tabsHiddenBy3400ReturnToTheirPlaces_data()
{
    QTest::addColumn<bool>("developer");
    QTest::newRow("operator") << false;
    QTest::newRow("developer") << true;
}

// The operator turns the 3400 harness off in the options dialog: the tabs the 3400 layout hid
// come back each in its own place, not after the tabs that stayed.
void TestFrmTabs::tabsHiddenBy3400ReturnToTheirPlaces()
{
    QFETCH(bool, developer);
    WorkspaceEnv env;
    env.setIni("TabsDravinType", "1");
    env.fakes.app.developer = developer;
    frmTabs w(env.fakes.services);
    w.show();
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    QCOMPARE(tabs->count(), 4);

    bool chosen = false;
    // The timer has to be set before the menu action is triggered, because the modal dialog blocks
    // there until it is closed. The timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, &w, [&chosen] {
        QWidget* options = QApplication::activeModalWidget();
        // A failed check leaves only the lambda and not the test. The flag chosen therefore
        // carries the outcome out, and stays false if no dialog was open.
        QVERIFY(options);
        QTest::mouseClick(Ctl<QRadioButton>(*options, "optType0"), Qt::LeftButton);
        chosen = true;
        QTest::mouseClick(Ctl<QPushButton>(*options, "cmdClose"), Qt::LeftButton);
    });
    Ctl<QAction>(w, "mnuToolsOptions")->trigger();
    // The trigger returns once the dialog is closed, so the new layout can be checked from here
    // on.
    QVERIFY(chosen);
    QVERIFY(!w.Context().b3400Mode);

    QStringList order, expected;
    for (int i = 0; i < tabs->count(); ++i)
        order << tabs->tabText(i);
    // The right order is that of the tab numbers, leaving out the developer tab for an operator.
    // Pages put back at the end would give the same set of captions in another order.
    for (int t = 0; t < kTabCount; ++t)
        if (developer || Tab(t) != Tab::Ostrel)
            expected << w.TabAt(Tab(t)).windowTitle();
    QCOMPARE(order, expected);
    // Captions in the right order are not enough: each must also have its own page under it.
    for (int i = 0; i < tabs->count(); ++i)
        QCOMPARE(tabs->widget(i)->windowTitle(), tabs->tabText(i));
}

void TestFrmTabs::tabChangeWhileBusyKeepsTheFlag()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Starting with the header unknown makes a refresh visible: had the tab change worked out the
    // preview, HeaderKnown would be true again.
    w.State().preview.ForgetHeader();
    w.SetWorking();
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(3);
    QVERIFY(w.GetWorking());
    // The pointer belongs to the busy state, so a tab change that ended its own work by resetting
    // it would show here.
    QVERIFY(env.fakes.clock.busyPointer);
    QVERIFY(!w.State().preview.HeaderKnown());
    w.ClearWorking();
}

// The operator saves two labels in their pane, by its Save button and by Enter: the "Prices" list
// keeps the old names until the tab is opened again, then shows the new ones.
void TestFrmTabs::pricingLabelsRefreshOnTheNextVisit()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The focus check inside saveLabel relies on the window being active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    VarnelData& d = w.Data();
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    tabs->setCurrentIndex(int(Tab::Prices));
    auto* prices = Ctl<QListWidget>(w, "lstPricing");
    const QString before4 = prices->item(4)->text();
    const QString before5 = prices->item(5)->text();
    // A label takes the first 29 characters of a price entry, so the price part begins at
    // character 30, counted from 1.
    const std::string pricePart = d.lstPricing.from(4, 30);

    tabs->setCurrentIndex(int(Tab::ProductLabels));
    auto* labels = Ctl<QListWidget>(w, "lstProductLabels");
    auto* box = Ctl<QLineEdit>(w, "txtProductLabel");
    const auto saveLabel = [&](int row, const char* text, bool byEnter) {
        // The click position is relative to the visible part of the list, so the row must be
        // scrolled into view before its rectangle is used.
        labels->scrollToItem(labels->item(row));
        QTest::mouseClick(labels->viewport(), Qt::LeftButton, {}, labels->visualItemRect(labels->item(row)).center());
        // Clicking a row must put the focus in the edit box, since the operator types without
        // clicking there first.
        QCOMPARE(w.focusWidget(), box);
        box->selectAll();
        QTest::keyClicks(box, text);
        if (byEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveLabel"), Qt::LeftButton);
        // The box being disabled shows that saving has closed the pane, by the button as well as
        // by Enter.
        QVERIFY(!box->isEnabled());
    };
    saveLabel(4, "biodiesel b20", false);
    saveLabel(5, "kerosene", true);
    // The text was typed in small letters and is stored in capitals, padded to 25 characters after
    // the number.
    const std::string biodiesel = "05: " + PadString("BIODIESEL B20", 25);
    QCOMPARE(Label(w, 4), biodiesel);
    QCOMPARE(prices->item(4)->text(), before4);
    QCOMPARE(prices->item(5)->text(), before5);

    tabs->setCurrentIndex(int(Tab::Prices));
    QCOMPARE(d.lstPricing.count(), 99);
    // The refresh replaces only the label at the front of the entry; the price behind it must come
    // through unchanged.
    QCOMPARE(d.lstPricing.entry(4), biodiesel + pricePart);
    QCOMPARE(prices->item(4)->text(), QString::fromStdString(d.lstPricing.entry(4)));
    QVERIFY(prices->item(5)->text().startsWith(QString::fromStdString("06: " + PadString("KEROSENE", 25) + " Price = $ ")));
    QVERIFY(!w.State().m_bPricingLabelsStale);

    // A list that is not whole is left alone, and a whole rebuild clears the stale mark.
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(0);
    // Leaves one entry in place of 99, then marks it stale, so that the tab visit would have a
    // reason to refresh it.
    d.lstPricing.clear();
    d.lstPricing.add("01: PARTIAL");
    w.State().m_bPricingLabelsStale = true;
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(1);
    // The visit must neither complete the list nor lengthen it.
    QCOMPARE(d.lstPricing.count(), 1);
    w.State().m_bPricingLabelsStale = true;
    // Clearing the list drops the mark by itself, with no tab change in between.
    d.lstPricing.clear();
    QVERIFY(!w.State().m_bPricingLabelsStale);
}

void TestFrmTabs::registerChoiceLockedWhileBusy()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.SetWorking();
    QVERIFY(!Ctl<QComboBox>(w, "cboRegister")->isEnabled());
    w.ClearWorking();
    QVERIFY(Ctl<QComboBox>(w, "cboRegister")->isEnabled());
}

void TestFrmTabs::sectionDefaultsButtonRefillsItsSection()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    // The entry at index 6 is given a wrong number on purpose: the default must come back as
    // "07:", from its place in the list and not from the old text.
    d.lstFeeLabels.setText(6, "01: DELIVERY FEE   ");
    // A changed entry in another section shows whether the button reaches beyond its own.
    d.lstProductLabels.setText(0, "01: KEPT                     ");
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdDefaultFeeLabels"), Qt::LeftButton);
    LetLoopRun();
    QCOMPARE(d.lstFeeLabels.entry(6), std::string("07:                "));
    QCOMPARE(d.lstProductLabels.entry(0), std::string("01: KEPT                     "));
    QVERIFY(w.mbModified);
    QVERIFY(!w.GetWorking());
    // The window is the traffic log.
    QVERIFY(ListHas(Ctl<QListWidget>(w, "lstDebug"), "cmdDefaultFeeLabels_Click"));
}

// The set's notice reaches the pane of the replaced list on whatever tab it is: that pane closes
// and marks the set modified, the other panes stay open.
void TestFrmTabs::replacedListClosesItsPaneOnly()
{
    const std::pair<ListId, const char*> panes[] = {
        {ListId::ProductLabels, "txtProductLabel"},
        {ListId::Pricing, "txtMoneyPrice"},
        {ListId::Header, "txtHeader"},
        {ListId::Footer, "txtFooter"},
        {ListId::FeeLabels, "txtFeeLabel"},
        {ListId::FeeAmounts, "txtFeeAmount"},
        {ListId::CalibrationFactors, "txtCalibrationFactor"},
        {ListId::DwellFactors, "txtDwellFactor"},
        {ListId::CompensationTables, "txtCompensationTable"},
        {ListId::ExtraLines, "txtExtraLine"},
        {ListId::ProductExtraLineText, "cboExtraProductLineStart"},
    };
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Every list takes a turn as the replaced one, and after each notice all 11 controls are
    // checked, not just its own.
    for (const auto& [list, control] : panes) {
        for (const auto& [other, otherControl] : panes) {
            // Opens every pane by hand, since the previous turn closed one of them. The entry that
            // is a combo box has no line edit text, so only its enabled state is compared.
            Ctl(w, otherControl)->setEnabled(true);
            if (auto* edit = qobject_cast<QLineEdit*>(Ctl(w, otherControl)))
                edit->setText("OPEN");
        }
        // Reset after the boxes were filled, so that only the notice can be what sets it.
        w.mbModified = false;
        w.State().m_bPricingLabelsStale = false;
        // The three questions are asked for their side effect: each answer is then remembered,
        // which makes AllKnown true. The answers themselves do not matter here.
        w.State().preview.IsHeaderDisabled();
        w.State().preview.IsFooterDisabled();
        w.State().preview.IsPricingBlank();
        QVERIFY(w.State().preview.AllKnown());
        // Only the notice is sent and the list itself stays as it is, so what follows depends on
        // the notice alone.
        w.Data().NotifyListReplaced(list);
        QVERIFY2(w.mbModified, control);
        for (const auto& [other, otherControl] : panes) {
            QWidget* c = Ctl(w, otherControl);
            QVERIFY2(c->isEnabled() == (other != list), otherControl);
            if (auto* edit = qobject_cast<QLineEdit*>(c))
                QVERIFY2(edit->text().isEmpty() == (other == list), otherControl);
        }
        // A notice drops just the remembered answer that rests on its list. For the fee labels,
        // for example, all three remain known.
        QCOMPARE(w.State().preview.HeaderKnown(), list != ListId::Header);
        QCOMPARE(w.State().preview.FooterKnown(), list != ListId::Footer);
        QCOMPARE(w.State().preview.PricingKnown(), list != ListId::Pricing);
    }
}

void TestFrmTabs::sampleHeaderFooterEmptiesOnTheNotice()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    auto* sample = Ctl<QPlainTextEdit>(w, "txtSampleHeaderFooter");
    sample->setPlainText("ACME FUEL CO");
    // The text was put into the widget directly, so the notice is the only thing that can empty
    // it.
    w.Data().Notify({ModelEvent::HeaderFooterCleared});
    QVERIFY(sample->toPlainText().isEmpty());
}

QTEST_MAIN(TestFrmTabs)
#include "tst_frmTabs.moc"
