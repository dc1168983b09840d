// The multipoint calibration editor driven offscreen: typed rows, Verify, Save, Load Defaults and
// the close box, with its boxes answered from a script.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/QtTestFakes.h"
#include "workspace/frmMPC.h"

namespace {

// Boxes answered from a script; one it does not answer fails the running test function.
struct ScriptedPrompts : FakePrompts {
    // Tests that expect no question script no answer, so a stray box fails them by itself.
    ScriptedPrompts() { FailQtTestOnUnscriptedPrompts(*this); }
};

// Boxes are found by object name, the column prefix followed by the point: "txtF" and 3 give
// txtF3. The callers use the result unchecked, so the column must be txtFR, txtD or txtF and p
// must be 0 to 9.
QLineEdit* Box(const frmMPC& dlg, const char* column, int p)
{
    return dlg.findChild<QLineEdit*>(QString("%1%2").arg(column).arg(p));
}

QPushButton* Button(const frmMPC& dlg, const char* name) { return dlg.findChild<QPushButton*>(name); }

// lblP9 is still the caption of point 9, so the error labels start at lblP10: point 4 reports its
// error in lblP14.
QLabel* ErrorLabel(const frmMPC& dlg, int p) { return dlg.findChild<QLabel*>(QString("lblP%1").arg(p + 10)); }

// Replaces a row through key events, so a box's own limits apply as they do to an operator. Each
// box is cleared first, because typed keys would otherwise join the old text; an empty string
// leaves its box blank.
void TypeRow(frmMPC& dlg, int p, const QString& fr, const QString& d, const QString& f)
{
    const std::pair<const char*, QString> boxes[] = {{"txtFR", fr}, {"txtD", d}, {"txtF", f}};
    for (const auto& [column, text] : boxes) {
        QLineEdit* box = Box(dlg, column, p);
        box->clear();
        QTest::keyClicks(box, text);
    }
}

// A set with every value distinct enough to show a lost or moved value.
std::vector<int> Sample()
{
    // Point p takes the entries 4p+1 to 4p+4: flow rate, direction (1 for +, 0 for -), the last
    // two digits of the factor, then its first two. Entry 0 belongs to no point, hence 41 entries
    // for ten points.
    std::vector<int> a(41, 0);
    // Each entry holds its own index, except the directions, which must be 0 or 1 and alternate by
    // point. Point 6 has 25, 0, 27, 28 and so shows 19, - and 0.2827.
    for (int k = 1; k <= 40; ++k)
        a[k] = k % 4 == 2 ? (k / 4) % 2 : k;
    return a;
}

// Shown and active, so the focus moves as it does in front of the operator.
bool ShowActive(frmMPC& dlg)
{
    // Without an active window QApplication::focusWidget() is null, so tests that look at the
    // focus must check the result before going on.
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    return QTest::qWaitForWindowActive(&dlg);
}

// Reads the committed set, not the text in the boxes: a typed row appears here only once it has
// been saved.
std::vector<int> Data(const frmMPC& dlg)
{
    std::vector<int> out;
    dlg.GetData(out);
    return out;
}

} // namespace

// Most tests load a set with SetData, type rows, press a button or close the dialog, then look at
// three things: the error labels, the boxes asked and the set GetData returns. Comparing the whole
// set, not just the typed row, also catches a value that moved to another point.
class TestFrmMPC : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheValuesShown();
    void typedRowsGiveErrorLabels_data();
    void typedRowsGiveErrorLabels();
    void saveCommitsAValidScreen();
    void saveWithAnInvalidRowStaysAndCommitsNothing();
    void closeWithoutChangesAsksNothing();
    void closeQuestion_data();
    void closeQuestion();
    void loadDefaultsThenClose();
    void focusSelectsAll();
    void boxesAreNamedByPointAndColumn();
    void aFailedCheckTakesTheFocusAndDescribesTheBox_data();
    void aFailedCheckTakesTheFocusAndDescribesTheBox();
    void editMultiPointCalibrationTakesTheSavedValues();
};

void TestFrmMPC::opensWithTheValuesShown()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    std::vector<int> a(41, 0);
    // Point 3 starts at entry 13: 26 is 1A in hex, 1 is +, and the factor's low pair 7 comes
    // before its high pair 45, giving 0.4507.
    a[13] = 26, a[14] = 1, a[15] = 7, a[16] = 45;
    dlg.SetData(a);
    QCOMPARE(dlg.windowTitle(), QString("Multipoint Calibration Data"));
    QCOMPARE(Box(dlg, "txtFR", 3)->text(), QString("1A"));
    QCOMPARE(Box(dlg, "txtD", 3)->text(), QString("+"));
    QCOMPARE(Box(dlg, "txtF", 3)->text(), QString("0.4507"));
    QCOMPARE(Box(dlg, "txtFR", 0)->text(), QString("00"));
    QCOMPARE(Box(dlg, "txtD", 0)->text(), QString("-"));
    QCOMPARE(Box(dlg, "txtF", 9)->text(), QString("0.0000"));
    QCOMPARE(dlg.findChild<QLabel*>("lblP9")->text(), QString("Point 9: "));
    QCOMPARE(Box(dlg, "txtD", 0)->maxLength(), 1);
    // As the default button, Verify is what Enter presses while the focus is in a box.
    QVERIFY(Button(dlg, "cmdVerify")->isDefault());
    for (int p = 0; p < 10; ++p)
        QVERIFY(ErrorLabel(dlg, p)->isHidden());
}

void TestFrmMPC::typedRowsGiveErrorLabels_data()
{
    QTest::addColumn<QString>("fr");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("label");   // empty: the row passes
    QTest::newRow("valid, blanks trimmed") << " 1A " << "+" << " .5 " << "";
    QTest::newRow("lower-case hex") << "1a" << "+" << "0.5" << "Flow Rate Not Hex";
    QTest::newRow("three hex digits") << "1AB" << "-" << "0.5" << "FlowRate >2Digits";
    QTest::newRow("no direction") << "1A" << "" << "0.5" << "Invalid Direction";
    QTest::newRow("direction x") << "1A" << "x" << "0.5" << "Unknown Direction";
    // Two pairs of digits hold 0.9999 at most, so this factor is refused although it is below 1.
    QTest::newRow("five nines") << "1A" << "+" << ".99999" << "Factor out of Range";
    QTest::newRow("seven characters") << "1A" << "+" << "0.00001" << "Invalid Factor";
    QTest::newRow("letters") << "1A" << "+" << "abc" << "Invalid Factor";
    QTest::newRow("trailing x") << "1A" << "+" << "0.5x" << "Invalid Factor";
    // A row has one label for three boxes: with two of them failing, the factor's message is the
    // one shown.
    QTest::newRow("blank flow rate, bad factor") << "" << "+" << "abc" << "Invalid Factor";
}

void TestFrmMPC::typedRowsGiveErrorLabels()
{
    QFETCH(QString, fr);
    QFETCH(QString, d);
    QFETCH(QString, f);
    QFETCH(QString, label);
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    // The rows of an empty set pass the check, so row 4 alone decides whether Verify reports
    // success.
    dlg.SetData({});
    dlg.show();
    TypeRow(dlg, 4, fr, d, f);
    // Answered only where the box is expected: a success box over a failing row would go
    // unanswered and fail the test.
    if (label.isEmpty())
        prompts.AnswerOk();   // "All Settings Valid"
    Button(dlg, "cmdVerify")->click();

    QCOMPARE(ErrorLabel(dlg, 4)->isVisible(), !label.isEmpty());
    if (label.isEmpty()) {
        QCOMPARE(prompts.boxTexts(), std::vector<std::string>{"All Settings Valid"});
        QCOMPARE(prompts.calls.back().icon, MsgIcon::None);
        QCOMPARE(prompts.calls.back().title, std::string());
        // Verify writes the trimmed text back but does not reformat it: " .5 " becomes .5, not
        // 0.5000.
        QCOMPARE(Box(dlg, "txtFR", 4)->text(), fr.trimmed());
        QCOMPARE(Box(dlg, "txtF", 4)->text(), f.trimmed());
    } else {
        QCOMPARE(ErrorLabel(dlg, 4)->text(), label);
        QVERIFY(prompts.calls.empty());
    }
    for (int p = 0; p < 10; ++p)
        if (p != 4)
            QVERIFY(ErrorLabel(dlg, p)->isHidden());

    // Mending the row and verifying again takes the label away.
    TypeRow(dlg, 4, "1A", "+", "0.5");
    prompts.AnswerOk();   // "All Settings Valid"
    Button(dlg, "cmdVerify")->click();
    QVERIFY(ErrorLabel(dlg, 4)->isHidden());
    QCOMPARE(prompts.boxTexts().back(), std::string("All Settings Valid"));
}

void TestFrmMPC::saveCommitsAValidScreen()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    dlg.show();
    TypeRow(dlg, 2, "1A", "+", ".5");
    Button(dlg, "cmdSave")->click();

    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    std::vector<int> want = Sample();
    // Point 2 starts at entry 9. The factor .5 counts as 0.5000, so its low pair is 0 and its high
    // pair 50.
    want[9] = 26, want[10] = 1, want[11] = 0, want[12] = 50;
    QCOMPARE(Data(dlg), want);
    QVERIFY(prompts.calls.empty());
}

void TestFrmMPC::saveWithAnInvalidRowStaysAndCommitsNothing()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    dlg.show();
    // Row 0 is valid and comes before the failing row 7, so storing row by row would leave its
    // values in the set. Save must commit all rows or none.
    TypeRow(dlg, 0, "FF", "+", "0.1234");
    TypeRow(dlg, 7, "7", "+", "0.5x");
    Button(dlg, "cmdSave")->click();

    QVERIFY(dlg.isVisible());
    QCOMPARE(ErrorLabel(dlg, 7)->text(), QString("Invalid Factor"));
    QVERIFY(ErrorLabel(dlg, 7)->isVisible());
    QCOMPARE(Data(dlg), Sample());
    QVERIFY(prompts.calls.empty());

    // Mended, the same Save commits both rows.
    TypeRow(dlg, 7, "7", "+", "0.5");
    Button(dlg, "cmdSave")->click();
    QVERIFY(!dlg.isVisible());
    std::vector<int> want = Sample();
    // FF is 255, and 0.1234 is stored as 34, then 12. Row 7's single digit is accepted as a flow
    // rate of 7.
    want[1] = 255, want[2] = 1, want[3] = 34, want[4] = 12;
    want[29] = 7, want[30] = 1, want[31] = 0, want[32] = 50;
    QCOMPARE(Data(dlg), want);
}

// Filling the boxes from SetData must not count as a change, or every close would bring up the
// question.
void TestFrmMPC::closeWithoutChangesAsksNothing()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    dlg.show();
    QVERIFY(dlg.close());
    QVERIFY(prompts.calls.empty());
    QCOMPARE(Data(dlg), Sample());
}

void TestFrmMPC::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("invalidRow");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Yes saves and closes") << int(vbYes) << false << true << true;
    QTest::newRow("No closes, keeps the values from before") << int(vbNo) << false << true << false;
    QTest::newRow("Cancel stays") << int(vbCancel) << false << false << false;
    // Yes is checked like Save, so a failing row keeps the dialog open and the set as it was.
    QTest::newRow("Yes with an invalid row stays") << int(vbYes) << true << false << false;
}

void TestFrmMPC::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, invalidRow);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    ScriptedPrompts prompts;
    prompts.answers = {answer};
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    dlg.show();
    // This valid row is the change that brings up the question. In the case with an invalid row it
    // must stay uncommitted along with row 5.
    TypeRow(dlg, 9, "C8", "-", "0.0001");
    if (invalidRow)
        TypeRow(dlg, 5, "5", "?", "0.5");

    QCOMPARE(dlg.close(), closed);

    QCOMPARE(prompts.boxTexts(), std::vector<std::string>{"Do you want to save changes?"});
    QCOMPARE(prompts.calls[0].buttons, MsgButtons::YesNoCancel);
    QCOMPARE(prompts.calls[0].icon, MsgIcon::None);
    QCOMPARE(dlg.isVisible(), !closed);
    QCOMPARE(ErrorLabel(dlg, 5)->isVisible(), invalidRow);
    std::vector<int> want = Sample();
    if (saved)
        want[37] = 200, want[38] = 0, want[39] = 1, want[40] = 0;
    QCOMPARE(Data(dlg), want);
}

void TestFrmMPC::loadDefaultsThenClose()
{
    ScriptedPrompts prompts;
    // Used up in order, one for each press of Load Defaults. None is left for the close, which
    // must therefore ask nothing.
    prompts.answers = {vbNo, vbYes};
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    dlg.show();

    Button(dlg, "cmdDefaults")->click();   // No: nothing changes
    QCOMPARE(Box(dlg, "txtFR", 1)->text(), QString("05"));
    QCOMPARE(Data(dlg), Sample());

    Button(dlg, "cmdDefaults")->click();   // Yes
    for (int p = 0; p < 10; ++p) {
        QCOMPARE(Box(dlg, "txtFR", p)->text(), QString("00"));
        QCOMPARE(Box(dlg, "txtD", p)->text(), QString("-"));
        QCOMPARE(Box(dlg, "txtF", p)->text(), QString("0.0000"));
    }
    QVERIFY(dlg.close());
    const std::vector<std::string> asked(2, "Are you sure you want to reset all data to defaults?");
    QCOMPARE(prompts.boxTexts(), asked);
    QCOMPARE(prompts.calls[0].buttons, MsgButtons::YesNo);
    // The zeros are in the set although Save was never pressed: confirming the defaults is enough.
    QCOMPARE(Data(dlg), std::vector<int>(41, 0));
}

void TestFrmMPC::boxesAreNamedByPointAndColumn()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    const std::pair<const char*, const char*> columns[] = {
        {"txtFR", "flow rate"}, {"txtD", "direction"}, {"txtF", "factor"}};
    for (int p = 0; p < 10; ++p)
        for (const auto& [column, caption] : columns)
            QCOMPARE(QAccessible::queryAccessibleInterface(Box(dlg, column, p))->text(QAccessible::Name),
                     QString("Point %1 %2").arg(p).arg(caption));
}

void TestFrmMPC::aFailedCheckTakesTheFocusAndDescribesTheBox_data()
{
    QTest::addColumn<QString>("button");
    QTest::addRow("Verify") << "cmdVerify";
    QTest::addRow("Save") << "cmdSave";
}

// Verify and Save with invalid rows put the focus in the first failing box along the tab order;
// every failing box carries its own error for a screen reader, until a check finds it mended.
void TestFrmMPC::aFailedCheckTakesTheFocusAndDescribesTheBox()
{
    QFETCH(QString, button);
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    QVERIFY(ShowActive(dlg));
    // Two boxes of row 3 fail: the focus must go to the first, the direction, while the row's
    // label shows the later message, the factor's.
    TypeRow(dlg, 3, "1A", "x", "abc");
    TypeRow(dlg, 6, "", "+", "0.5");
    // Starts in the last row, so the focus has to move back: the first failing box is counted from
    // the top, not from where the operator was.
    Box(dlg, "txtF", 9)->setFocus();
    // Every box's description, by its name: what a screen reader adds to the box's name.
    const auto descriptions = [&dlg] {
        QMap<QString, QString> described;
        // Boxes without a description are left out, so comparing the whole map also proves that no
        // other box carries an error.
        for (QLineEdit* box : dlg.findChildren<QLineEdit*>())
            if (const QString d = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description); !d.isEmpty())
                described[box->objectName()] = d;
        return described;
    };

    QTest::mouseClick(Button(dlg, button.toLatin1()), Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(QApplication::focusWidget(), Box(dlg, "txtD", 3));
    QCOMPARE(ErrorLabel(dlg, 3)->text(), QString("Invalid Factor"));
    QCOMPARE(descriptions(), (QMap<QString, QString>{{"txtD3", "Unknown Direction"},
                                                     {"txtF3", "Invalid Factor"},
                                                     {"txtFR6", "Blank Flow Rate"}}));

    // Row 3 mended: its boxes are plain again and the focus goes to the row still failing.
    TypeRow(dlg, 3, "1A", "+", "0.5");
    QTest::mouseClick(Button(dlg, button.toLatin1()), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), Box(dlg, "txtFR", 6));
    QCOMPARE(descriptions(), (QMap<QString, QString>{{"txtFR6", "Blank Flow Rate"}}));

    TypeRow(dlg, 6, "06", "+", "0.5");
    prompts.AnswerOk();   // "All Settings Valid"
    QTest::mouseClick(Button(dlg, "cmdVerify"), Qt::LeftButton);
    QVERIFY(descriptions().isEmpty());
    QCOMPARE(prompts.boxTexts(), std::vector<std::string>{"All Settings Valid"});
}

void TestFrmMPC::focusSelectsAll()
{
    ScriptedPrompts prompts;
    frmMPC dlg(prompts);
    dlg.SetData(Sample());
    QVERIFY(ShowActive(dlg));
    QLineEdit* box = Box(dlg, "txtF", 6);
    // Clears any selection left from opening, so that the one found below must come from the
    // focus.
    box->deselect();
    // QLineEdit selects its text by itself when reached with Tab but not with the mouse, so this
    // reason tests the dialog's own selecting.
    box->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(box->selectedText(), QString("0.2827"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_COMPARE(Box(dlg, "txtFR", 7)->selectedText(), QString("1D"));
}

void TestFrmMPC::editMultiPointCalibrationTakesTheSavedValues()
{
    ScriptedPrompts prompts;
    std::vector<int> mpc(41, 0);
    // Queued before the call below, which blocks while the dialog is open: the timer fires in the
    // dialog's own event loop, finds it as the active modal widget and works it from there.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<frmMPC*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        TypeRow(*dlg, 0, "1A", "+", "0.4507");
        Button(*dlg, "cmdSave")->click();
    });
    EditMultiPointCalibration(prompts, mpc, nullptr);
    QCOMPARE(mpc[1], 26);
    QCOMPARE(mpc[2], 1);
    QCOMPARE(mpc[3], 7);
    QCOMPARE(mpc[4], 45);
}

QTEST_MAIN(TestFrmMPC)
#include "tst_frmMPC.moc"
