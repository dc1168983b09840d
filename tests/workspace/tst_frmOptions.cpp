// The options dialog writes every choice at once, twice: as text and as list index.
#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <fstream>

#include "core/PathFs.h"
#include "core/PathText.h"
#include "workspace/OptionsKeys.h"
#include "workspace/frmOptions.h"
#include "WorkspaceEnv.h"

// Every test builds its own WorkspaceEnv and a frmOptions on env.settings, then looks up the
// widgets by object name and the stored keys through env.ini. Keys that a test wants to find
// stored must be set before the dialog is constructed, because the constructor already reads them
// and writes the resulting choices back. Qt Test runs a slot once for each row of the slot with
// the same name plus _data.
class TestFrmOptions : public QObject {
    Q_OBJECT
private slots:
    void noSettingsFileWritesTheDefaults();
    void choosingPort3WritesAtOnce();
    void choosingTheHarnessWritesType1();
    void storedValuesAreShown_data();
    void storedValuesAreShown();
    void nearestIndex_data();
    void nearestIndex();
    void aSettingsFileThatCannotBeWrittenIsToldOnce();
    void portAndSpeedAreLabelledByTheirCaptions();
};

void TestFrmOptions::noSettingsFileWritesTheDefaults()
{
    WorkspaceEnv env;
    frmOptions dlg(nullptr, env.settings);
    QCOMPARE(Ctl<QComboBox>(dlg, "cboPort")->count(), 100);
    QCOMPARE(Ctl<QComboBox>(dlg, "cboSpeed")->count(), 13);
    QCOMPARE(Ctl<QComboBox>(dlg, "cboPort")->currentIndex(), 0);
    QCOMPARE(Ctl<QComboBox>(dlg, "cboSpeed")->currentText(), QString("9600"));
    QVERIFY(Ctl<QRadioButton>(dlg, "optType0")->isChecked());
    // Text and index differ for the same choice: port "1" is entry 0, and "9600" is entry 3 of the
    // speed list.
    QCOMPARE(env.ini("TabsCOMPort"), std::string("1"));
    QCOMPARE(env.ini("COMPort"), std::string("0"));
    QCOMPARE(env.ini("TabsCOMSpeed"), std::string("9600"));
    QCOMPARE(env.ini("COMSpeed"), std::string("3"));
    QCOMPARE(env.ini("TabsDravinType"), std::string("0"));
    // The port list names the device each number opens.
    QVERIFY(Ctl<QComboBox>(dlg, "cboPort")->itemText(2).startsWith("3 "));
    // Device numbers start at 0, so entry 2, shown as port 3, opens ttyS2.
    QVERIFY(Ctl<QComboBox>(dlg, "cboPort")->itemText(2).contains("/dev/ttyS2"));
}

void TestFrmOptions::choosingPort3WritesAtOnce()
{
    WorkspaceEnv env;
    frmOptions dlg(nullptr, env.settings);
    dlg.show();
    Ctl<QComboBox>(dlg, "cboPort")->setCurrentIndex(2);
    QCOMPARE(env.ini("TabsCOMPort"), std::string("3"));
    QCOMPARE(env.ini("COMPort"), std::string("2"));
    // The dialog is still open here, so the keys were written by the choice and not by closing.
    QVERIFY(dlg.isVisible());
}

void TestFrmOptions::choosingTheHarnessWritesType1()
{
    WorkspaceEnv env;
    frmOptions dlg(nullptr, env.settings);
    dlg.show();
    QTest::mouseClick(Ctl<QRadioButton>(dlg, "optType1"), Qt::LeftButton);
    QCOMPARE(env.ini("TabsDravinType"), std::string("1"));
    // Escape only closes the dialog; the type was checked before it, so no confirming step is
    // involved.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
}

void TestFrmOptions::storedValuesAreShown_data()
{
    QTest::addColumn<QString>("comSpeed");
    QTest::addColumn<QString>("dravinType");
    QTest::addColumn<QString>("shownSpeed");
    QTest::addColumn<bool>("harness");
    QTest::addColumn<QString>("writtenType");
    QTest::newRow("speed index 3.6 is 4") << "3.6" << "0" << "14400" << false << "0";
    QTest::newRow("type 2 shows the harness") << "5" << "2" << "19200" << true << "1";
    // The 13 speeds have indexes 0 to 12, so 13 selects nothing and the box shows an empty text.
    QTest::newRow("speed index out of range") << "13" << "0" << "" << false << "0";
}

void TestFrmOptions::storedValuesAreShown()
{
    QFETCH(QString, comSpeed);
    QFETCH(QString, dravinType);
    QFETCH(QString, shownSpeed);
    QFETCH(bool, harness);
    QFETCH(QString, writtenType);
    WorkspaceEnv env;
    env.setIni("COMSpeed", comSpeed.toStdString());
    // This marker tells a write from no write: with no speed selected the constructor must leave
    // the key alone.
    env.setIni("TabsCOMSpeed", "untouched");
    env.setIni("TabsDravinType", dravinType.toStdString());
    frmOptions dlg(nullptr, env.settings);
    QCOMPARE(Ctl<QComboBox>(dlg, "cboSpeed")->currentText(), shownSpeed);
    QCOMPARE(Ctl<QRadioButton>(dlg, "optType1")->isChecked(), harness);
    // A stored 2 is shown as the harness and comes back as "1", so building the dialog normalises
    // the key.
    QCOMPARE(env.ini("TabsDravinType"), writtenType.toStdString());
    QCOMPARE(env.ini("TabsCOMSpeed"), shownSpeed.isEmpty() ? std::string("untouched") : shownSpeed.toStdString());
}

void TestFrmOptions::nearestIndex_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");   // -1: no entry
    QTest::newRow("plain") << "7" << 7;
    QTest::newRow("rounds up") << "3.6" << 4;
    // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
    QTest::newRow("half to even") << "2.5" << 2;
    QTest::newRow("text is 0") << "abc" << 0;
    QTest::newRow("leading number") << "12xyz" << 12;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("past the end") << "13" << -1;
}

void TestFrmOptions::nearestIndex()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    const auto got = NearestIndex(stored.toStdString(), 13);
    // An empty result becomes -1 here, which cannot be mistaken for an index because valid ones
    // start at 0.
    QCOMPARE(got.value_or(-1), index);
}

void TestFrmOptions::aSettingsFileThatCannotBeWrittenIsToldOnce()
{
    WorkspaceEnv env;
    // Its folder is a file: every write fails, also for the superuser.
    std::ofstream(env.path("blocked").Fs()) << "a file";
    // The path must be in place before the dialog is built, as the constructor is the first to
    // write.
    env.fakes.app.iniFileName = env.path("blocked/test.ini");
    env.fakes.prompts.AnswerOk();

    frmOptions dlg(nullptr, env.settings);   // writes the five defaults
    dlg.show();
    Ctl<QComboBox>(dlg, "cboPort")->setCurrentIndex(2);

    // Comparing the whole list also checks its length: the failed defaults and the failed port
    // choice after them may give one box between them.
    QCOMPARE(env.fakes.prompts.boxTexts(),
             std::vector<std::string>{"The settings could not be saved.\r\nError #76: Path not found\r\n'" +
                                      PathText(env.fakes.app.iniFileName) + "': Not a directory"});
    QCOMPARE(env.fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
}

// A screen reader reads a drop-down by its value and its label: the caption beside it.
void TestFrmOptions::portAndSpeedAreLabelledByTheirCaptions()
{
    WorkspaceEnv env;
    frmOptions dlg(nullptr, env.settings);
    const std::pair<const char*, const char*> captions[] = {{"cboPort", "COM Port: "}, {"cboSpeed", "Speed: "}};
    for (const auto& [combo, caption] : captions) {
        // The relation is asked from the drop-down's side and yields the objects that label it,
        // each paired with its relation flags.
        const auto labels = QAccessible::queryAccessibleInterface(Ctl(dlg, combo))->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QString(caption));
    }
}

QTEST_MAIN(TestFrmOptions)
#include "tst_frmOptions.moc"
