// The main window's list editors driven as an operator would: a click on an entry, typing with
// key events, Save; the pricing pane, the ticket preview and the header/footer buttons, the
// multipoint editor's buttons and the clone. The rules themselves have their own tables.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "core/VarnelData.h"
#include "link/test_sections_fixture.h"
#include "sim/MemoryPort.h"
#include "workspace/CalibrationTab.h"
#include "workspace/EditPanes.h"
#include "workspace/PricingPane.h"
#include "workspace/FieldNames.h"
#include "workspace/frmMPC.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"
#include "support/Press.h"

namespace {

// Brings the list's tab to the front and clicks entry row as the operator does.
void ClickEntry(frmTabs& w, const char* list, int row)
{
    // Controls are looked up by object name, so the strings passed in have to match the names in
    // the window.
    auto* lst = Ctl<QListWidget>(w, list);
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    for (int t = 0; t < tabs->count(); ++t)
        if (tabs->widget(t)->isAncestorOf(lst))
            tabs->setCurrentIndex(t);
    // visualItemRect gives viewport coordinates. Without scrolling first, a far entry such as row
    // 99 of the extra lines would lie outside the viewport and the click would miss it.
    lst->scrollToItem(lst->item(row));
    const QRect r = lst->visualItemRect(lst->item(row));
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();   // the select-all of the box that got the focus
}

// Replaces the box's text through key events, so its key filters see every character; setText
// would go round them. An empty text sends no characters after the Backspace, which leaves the box
// empty, as the "compensation empty refused" row needs.
void Retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Fills s with blanks up to n characters: Pad("ABC", 25) is ABC and 22 blanks. s must not be
// longer than n, because the unsigned difference would wrap to a huge count and the string
// constructor would throw.
std::string Pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Brings the tab that holds the control to the front.
void FrontTabOf(frmTabs& w, const char* control)
{
    // The same search as in ClickEntry but without the click, so a test can record a closed pane
    // before it makes the click it is testing.
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    for (int t = 0; t < tabs->count(); ++t)
        if (tabs->widget(t)->isAncestorOf(Ctl(w, control)))
            tabs->setCurrentIndex(t);
}

// Every entry of every list with its check state, and the products' description-line pairs.
std::vector<std::string> SetSnapshot(const VarnelData& d)
{
    // Two snapshots are equal only if no entry text, check state or line pair differs, so
    // comparing them shows a write to any list and not just to the one under test.
    std::vector<std::string> s;
    // The cast relies on the list ids running from 0 to kListCount - 1 without gaps.
    for (int id = 0; id < kListCount; ++id)
        for (const ListEntry& e : d.list(ListId(id)).entries())
            s.push_back(e.text + (e.selected ? "|1" : "|0"));
    // The start and count pairs are kept outside the lists and need their own strings: start 5
    // with count 3 gives "5/3".
    for (std::size_t p = 0; p < d.ExtraLineStart.size(); ++p)
        s.push_back(std::to_string(d.ExtraLineStart[p]) + "/" + std::to_string(d.ExtraLineCount[p]));
    return s;
}

// What an edit pane shows: each control enabled or not, with its text or choice.
QStringList PaneState(frmTabs& w, const QStringList& controls)
{
    // A control that is neither a line edit nor a combo box, such as the Save button, adds just
    // its name and enabled state, with an empty text.
    QStringList state;
    for (const QString& name : controls) {
        QWidget* c = Ctl(w, name.toLatin1());
        QString shown;
        if (auto* edit = qobject_cast<QLineEdit*>(c))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            shown = QString::number(combo->currentIndex());
        state << name + (c->isEnabled() ? " on: " : " off: ") + shown;
    }
    return state;
}

// The controls of an edit pane: the pane table's box(es) and Save, or the pricing pane's.
QStringList PaneControls(const QString& save)
{
    // Save comes first because its enabled state is part of what the pane shows. The pricing pane
    // is not in the Panes() table, so it takes its boxes from PriceBoxSpecs() and returns early.
    QStringList controls{save};
    if (save == "cmdSaveMoney") {
        for (const PriceBoxSpec& b : PriceBoxSpecs())
            controls << b.name;
        return controls;
    }
    for (const PaneSpec& p : Panes())
        if (save == p.saveButton) {
            controls << p.box;
            // box2 is null for a pane with a single box, so it has to be tested before it is
            // added.
            if (p.box2)
                controls << p.box2;
        }
    return controls;
}

// A value each pane would store, different from what the fixture holds.
void TypeNewValue(frmTabs& w, const QString& save)
{
    // The values go in with setText and setCurrentIndex, not with keys. They have to be ones the
    // Save would accept; otherwise a Save that wrongly ran while busy could refuse them and leave
    // no trace.
    if (save == "cmdSaveMoney") {
        Ctl<QLineEdit>(w, "txtMoneyPrice")->setText("02.5000");   // as leaving the box formats it
        return;
    }
    for (const PaneSpec& p : Panes()) {
        if (save != p.saveButton)
            continue;
        if (p.kind == PaneKind::LineChoice) {
            Ctl<QComboBox>(w, p.box)->setCurrentIndex(1);
            Ctl<QComboBox>(w, p.box2)->setCurrentIndex(2);
        } else {
            // A number pane with the pattern "0" takes one digit, so it gets 7. The other number
            // panes get 1.5, which also fits the narrowest of them, the calibration factor with
            // its top of 01.9999.
            const bool digit = p.kind == PaneKind::Number && std::string(p.pattern) == "0";
            Ctl<QLineEdit>(w, p.box)->setText(p.kind == PaneKind::Text ? "NEW" : digit ? "7" : "1.5");
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The class has no fields: each test builds its own WorkspaceEnv and then its own
// frmTabs, so no data carries over. The environment is declared first because the window uses its
// services and has to be destroyed before it.
class TestFrmTabsEditors : public QObject {
    Q_OBJECT
private slots:
    void paneSaves_data();
    void paneSaves();
    void lineChoicePane_data();
    void lineChoicePane();
    void saveAfterARefillWritesNothing();
    void pricingPane();
    void pricingRateOutOfRangeIsRefused();
    void refusedNumberSaysWhatTheBoxTakes_data();
    void refusedNumberSaysWhatTheBoxTakes();
    void clicksAndSavesWhileBusyOnlyRefuse_data();
    void clicksAndSavesWhileBusyOnlyRefuse();
    void keysInTheBoxes();
    void taxesMarkModified();
    void taxLabelsKeepWhatIsStored();
    void ticketPreviewFollowsTheLines();
    void centeringButtons();
    void everyFieldHasAnAccessibleName();
    void cloneThroughTheDefaultsCommand();
    void multipointGetEditSend();
    void sendMpcNeedsValuesReadOrSaved_data();
    void sendMpcNeedsValuesReadOrSaved();
};

// One row for each pane with a text or number box, plus two refusals. Rows count from 0 and entry
// numbers from 1, so row 4 is entry "05: ". An empty caption means that the pane has no label to
// check.
void TestFrmTabsEditors::paneSaves_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opened");   // the box's text after the click
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("entry");    // "" when the Save refuses
    QTest::addRow("product label, upper-cased") << "lstProductLabels" << 4 << "txtProductLabel" << "lbl_ThisProduct"
                                                << "PC 5"
                                                << "winter diesel"
                                                << "cmdSaveLabel" << QString::fromStdString("05: " + Pad("WINTER DIESEL", 25));
    // The last of the 100 extra lines; this list numbers its entries with three digits.
    QTest::addRow("last extra line") << "lstExtraLines" << 99 << "txtExtraLine" << "lbl_ThisExtraLine"
                                     << "Label #100" << "Hose 2" << "cmdSaveExtraLine"
                                     << QString::fromStdString("100: " + Pad("HOSE 2", 25));
    QTest::addRow("header keeps check") << "lstHeader" << 2 << "txtHeader" << "lbl_ThisHeader"
                                        << "Line 3" << "abc" << "cmdSaveHeader"
                                        << QString::fromStdString("03: " + Pad("ABC", 25));
    QTest::addRow("footer") << "lstFooter" << 3 << "txtFooter" << "lbl_ThisFooter" << "Line 4" << "Thank you"
                            << "cmdSaveFooter" << QString::fromStdString("04: " + Pad("THANK YOU", 25));
    // Fee labels are padded to 15 characters, where the other labels in this table are padded to
    // 25.
    QTest::addRow("fee label 15 wide") << "lstFeeLabels" << 6 << "txtFeeLabel" << "lbl_ThisFeeLabel" << "# 7"
                                       << "delivery" << "cmdSaveFeeLabel"
                                       << QString::fromStdString("07: " + Pad("DELIVERY", 15));
    // The Save fills the number out to the stored form: 12.5 becomes 0012.50, with four digits
    // before the point and two after it.
    QTest::addRow("fee amount 12.5") << "lstFeeAmounts" << 0 << "txtFeeAmount" << "lbl_ThisFeeAmount" << "# 1"
                                     << "12.5" << "cmdSaveFeeAmount" << "01: 0012.50";
    QTest::addRow("calibration 1.5") << "lstCalibrationFactors" << 2 << "txtCalibrationFactor" << ""
                                     << "" << "1.5" << "cmdSaveCalibrationFactor" << "03: 01.5000";
    QTest::addRow("dwell 999.9") << "lstDwellFactors" << 0 << "txtDwellFactor" << "" << "" << "999.9"
                                 << "cmdSaveDwellFactor" << "01: 999.9";
    QTest::addRow("compensation 7") << "lstCompensationTables" << 8 << "txtCompensationTable" << "" << ""
                                    << "7" << "cmdSaveCompensationTable" << "09: 7";
    // Nothing is typed here, so the box is empty when Save is clicked, and an empty box is not
    // taken as 0.
    QTest::addRow("compensation empty refused") << "lstCompensationTables" << 8 << "txtCompensationTable" << ""
                                                << "" << "" << "cmdSaveCompensationTable" << "";
    QTest::addRow("fee amount point alone refused") << "lstFeeAmounts" << 1 << "txtFeeAmount" << "lbl_ThisFeeAmount"
                                                    << "# 2" << "." << "cmdSaveFeeAmount" << "";
}

void TestFrmTabsEditors::paneSaves()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, save);
    QFETCH(QString, entry);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    auto* lst = Ctl<QListWidget>(w, list.toLatin1());
    // Text and check state are read before the click: a refused Save must leave the text as it
    // was, and a successful one must replace the text without touching the check.
    const QString before = lst->item(row)->text();
    const bool checkedBefore = lst->item(row)->checkState() == Qt::Checked;
    auto* edit = Ctl<QLineEdit>(w, box.toLatin1());
    // A pane is closed until an entry is clicked; the enabled state of its box is what tells open
    // from closed throughout these tests.
    QVERIFY(!edit->isEnabled());

    ClickEntry(w, list.toLatin1(), row);
    QVERIFY(edit->isEnabled());
    if (!caption.isEmpty())
        QCOMPARE(Ctl<QLabel>(w, caption.toLatin1())->text(), opened);
    // The click's handler must have released the busy flag, or the Save that follows would be
    // refused.
    QVERIFY(!w.GetWorking());
    Retype(edit, typed);
    // Cleared after the typing, so that what is checked below is the effect of the Save alone.
    w.mbModified = false;
    QTest::mouseClick(Ctl<QPushButton>(w, save.toLatin1()), Qt::LeftButton);

    // A refusal keeps the pane open with the typed text, so the operator can correct it; the entry
    // and the modified flag stay as they were.
    if (entry.isEmpty()) {
        QCOMPARE(lst->item(row)->text(), before);
        QVERIFY(edit->isEnabled());
        QCOMPARE(edit->text(), typed);
        QVERIFY(!w.mbModified);
    } else {
        QCOMPARE(lst->item(row)->text(), entry);
        QCOMPARE((lst->item(row)->checkState() == Qt::Checked), checkedBefore);
        // A Save that goes through closes the pane: box disabled, box and caption emptied.
        QVERIFY(!edit->isEnabled());
        QVERIFY(edit->text().isEmpty());
        if (!caption.isEmpty())
            QVERIFY(Ctl<QLabel>(w, caption.toLatin1())->text().isEmpty());
        QVERIFY(w.mbModified);
    }
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsEditors::lineChoicePane_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("message");   // a refusal's box, else empty
    QTest::addColumn<int>("storedStart");
    QTest::addColumn<int>("storedCount");
    QTest::addRow("lines 5 to 7") << 5 << 7 << "" << 5 << 3;
    // With no start line the end is ignored: end 4 is stored as count 0 and no message appears.
    QTest::addRow("none with any end") << 0 << 4 << "" << 0 << 0;
    // The -1 values in the two refused rows are fillers; the test does not compare them.
    QTest::addRow("start without end") << 5 << 0
                                       << "You have selected a Start Line and no End Line, you must select a valid End Line to continue."
                                       << -1 << -1;
    QTest::addRow("end before start") << 7 << 5
                                      << "You have selected an End Line that is before the Start Line, you must select a valid End Line to continue."
                                      << -1 << -1;
}

void TestFrmTabsEditors::lineChoicePane()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, message);
    QFETCH(int, storedStart);
    QFETCH(int, storedCount);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    d.lstExtraLines.setText(4, "005: FIFTH LINE               ");
    const std::string before = d.lstProductExtraLineText.entry(1);

    ClickEntry(w, "lstProductExtraLineText", 1);
    auto* cboStart = Ctl<QComboBox>(w, "cboExtraProductLineStart");
    auto* cboEnd = Ctl<QComboBox>(w, "cboExtraProductLineEnd");
    // {none} and the 100 extra lines.
    QCOMPARE(cboStart->count(), 101);
    QCOMPARE(cboStart->itemText(0), QString("{none}"));
    QCOMPARE(cboStart->itemText(5), QString::fromStdString(Pad("FIFTH LINE", 25)));
    QCOMPARE(Ctl<QLabel>(w, "lbl_ThisProductExtraLineStart")->text(), QString("Start for PC 2"));
    QCOMPARE(Ctl<QLabel>(w, "lbl_ThisProductExtraLineEnd")->text(), QString("End for PC 2"));
    cboStart->setCurrentIndex(start);
    cboEnd->setCurrentIndex(end);
    // The answer is queued before Save is clicked, because the message box comes up during that
    // click.
    if (!message.isEmpty())
        env.fakes.prompts.AnswerOk();
    w.mbModified = false;
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveExtraProductLine"), Qt::LeftButton);

    if (message.isEmpty()) {
        // The pairs are indexed by product number, not by row: row 1 is PC 2, so its pair is at
        // index 2.
        QCOMPARE(int(d.ExtraLineStart[2]), storedStart);
        QCOMPARE(int(d.ExtraLineCount[2]), storedCount);
        // The entry shows the text of the start line, or 25 blanks when there is none. Start 5
        // with count 3 reads "02: ", the padded FIFTH LINE, then " : 003".
        const std::string text = storedStart == 5 ? Pad("FIFTH LINE", 25) : std::string(25, ' ');
        QCOMPARE(d.lstProductExtraLineText.entry(1),
                 "02: " + text + " : " + (storedCount ? "003" : "000"));
        QVERIFY(!cboStart->isEnabled());
        QVERIFY(w.mbModified);
    } else {
        QCOMPARE(env.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(env.fakes.prompts.calls[0].text), message);
        QCOMPARE(d.lstProductExtraLineText.entry(1), before);
        QVERIFY(cboStart->isEnabled());
        QVERIFY(!w.mbModified);
    }
}

// A code refill leaves the list without a current entry: the Save closes the pane, writes nothing.
void TestFrmTabsEditors::saveAfterARefillWritesNothing()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    ClickEntry(w, "lstFeeLabels", 2);
    auto* edit = Ctl<QLineEdit>(w, "txtFeeLabel");
    VarnelList& fees = w.Data().lstFeeLabels;
    // The texts are copied out first, because clear() empties the list they come from.
    std::vector<std::string> kept;
    for (int i = 0; i < fees.count(); ++i)
        kept.push_back(fees.entry(i));
    // Putting the same texts back leaves the contents equal but drops the current entry. The pane
    // is still open, and its Save no longer has an entry to write to.
    fees.clear();
    for (const std::string& e : kept)
        fees.add(e);
    Retype(edit, "LOST");
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveFeeLabel"), Qt::LeftButton);
    QVERIFY(!edit->isEnabled());
    // Every entry is compared, so LOST landing in some other row would show as well.
    for (int i = 0; i < fees.count(); ++i)
        QCOMPARE(fees.entry(i), kept[std::size_t(i)]);
}

void TestFrmTabsEditors::pricingPane()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    ClickEntry(w, "lstPricing", 0);
    QCOMPARE(Ctl<QLabel>(w, "lbl_ThisMoneyPrice")->text(), QString("1: Price"));
    auto* price = Ctl<QLineEdit>(w, "txtMoneyPrice");
    QCOMPARE(price->text(), QString("00.0000"));
    QCOMPARE(Ctl<QLineEdit>(w, "txtMoneyTax1Type")->text(), QString("%"));
    QCOMPARE(Ctl<QLineEdit>(w, "txtMoneyFeeTaxable")->text(), QString("N"));

    // Leaving a rate box formats it.
    w.activateWindow();
    // Leaving a box is a focus event, and focus moves between boxes only in an active window.
    // Without this wait the formatting below might not take place.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* tax1 = Ctl<QLineEdit>(w, "txtMoneyTax1");
    // The box must hold the focus first, so that giving it to the price box counts as leaving this
    // one.
    tax1->setFocus();
    Retype(tax1, "5");
    price->setFocus();
    QCOMPARE(tax1->text(), QString("05.0000"));

    // Enter in a rate box formats it and moves along the row.
    Retype(price, "2.459");
    QTest::keyClick(price, Qt::Key_Return);
    QCOMPARE(price->text(), QString("02.4590"));
    Retype(Ctl<QLineEdit>(w, "txtMoneyDiscountDays"), "7");
    Retype(Ctl<QLineEdit>(w, "txtMoneyFeeTaxable"), "y");
    QCOMPARE(Ctl<QLineEdit>(w, "txtMoneyFeeTaxable")->text(), QString("Y"));
    // Cleared just before the last Enter, so the flag checked at the end comes from the Save and
    // not from the typing.
    w.mbModified = false;
    // Enter in the last box saves.
    QTest::keyClick(Ctl<QLineEdit>(w, "txtMoneyFeeTaxable"), Qt::Key_Return);

    const VarnelData& d = w.Data();
    // The rates are stored as six digits without their point: 02.4590 is 024590, and 05.0000 with
    // its type is 050000%. The 7 typed for the days is in the group 0700, and the closing Y is the
    // letter typed as y.
    QCOMPARE(d.lstMoneyAmounts.entry(0), std::string("01: 024590050000%000000%000000%0700Y"));
    // The pricing list's entry is built from the product label and the new price, so the Save has
    // to refresh it along with the stored amounts.
    QCOMPARE(d.lstPricing.entry(0), d.lstProductLabels.entry(0) + " Price = $ 02.4590");
    QCOMPARE(Ctl<QListWidget>(w, "lstPricing")->item(0)->text(), QString::fromStdString(d.lstPricing.entry(0)));
    QVERIFY(!price->isEnabled());
    QVERIFY(price->text().isEmpty());
    QVERIFY(Ctl<QLabel>(w, "lbl_ThisMoneyPrice")->text().isEmpty());
    QVERIFY(w.mbModified);
    // After a pricing Save the preview's state must no longer count the pricing as known.
    QVERIFY(!w.State().preview.PricingKnown());
}

void TestFrmTabsEditors::pricingRateOutOfRangeIsRefused()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The row is refused as a whole: the price is still valid, but none of the row is stored while
    // another rate is bad.
    const std::string before = w.Data().lstMoneyAmounts.entry(3);
    ClickEntry(w, "lstPricing", 3);
    // Neither typing nor a paste can put these in; a text set from outside the filters can.
    Ctl<QLineEdit>(w, "txtMoneyTax1")->setText("150");
    Ctl<QLineEdit>(w, "txtMoneyDiscount")->setText("abc");
    w.mbModified = false;
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSaveMoney"), Qt::LeftButton);
    QCOMPARE(w.Data().lstMoneyAmounts.entry(3), before);
    QVERIFY(Ctl<QLineEdit>(w, "txtMoneyPrice")->isEnabled());
    // The refused text stays as it was entered, neither formatted nor cut to the range.
    QCOMPARE(Ctl<QLineEdit>(w, "txtMoneyTax1")->text(), QString("150"));
    QCOMPARE(Ctl<QLineEdit>(w, "txtMoneyPrice")->text(), QString("00.0000"));
    QVERIFY(!w.mbModified);
}

void TestFrmTabsEditors::refusedNumberSaysWhatTheBoxTakes_data()
{
    // Each row breaks the rule its message states: 2.5 is above 01.9999, 1000 is above 999.9, 150
    // is above 99.9999, and an empty box or a point alone holds no number.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");   // set from outside the filters where they would stop it
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("status");
    QTest::addRow("calibration factor") << "lstCalibrationFactors" << "txtCalibrationFactor" << "2.5"
                                        << "cmdSaveCalibrationFactor"
                                        << "Calibration factor not saved: enter a number from 00.0000 to 01.9999.";
    QTest::addRow("dwell factor") << "lstDwellFactors" << "txtDwellFactor" << "1000" << "cmdSaveDwellFactor"
                                  << "Dwell factor not saved: enter a number from 000.0 to 999.9.";
    QTest::addRow("compensation table") << "lstCompensationTables" << "txtCompensationTable" << ""
                                        << "cmdSaveCompensationTable"
                                        << "Compensation table not saved: enter a number from 0 to 9.";
    QTest::addRow("special charge amount")
        << "lstFeeAmounts" << "txtFeeAmount" << "." << "cmdSaveFeeAmount"
        << "Special charge amount not saved: enter a number from 0000.00 to 9999.99.";
    QTest::addRow("pricing rate") << "lstPricing" << "txtMoneyTax1" << "150" << "cmdSaveMoney"
                                  << "Tax 1 rate not saved: enter a number from 00.0000 to 99.9999.";
}

// A Save refused for its number keeps the pane open and says in the status line what the box takes;
// the next Save that goes through clears it.
void TestFrmTabsEditors::refusedNumberSaysWhatTheBoxTakes()
{
    QFETCH(QString, list);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, save);
    QFETCH(QString, status);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Taken over all lists, so a refused Save that wrote anywhere would be noticed.
    const std::vector<std::string> before = SetSnapshot(w.Data());
    ClickEntry(w, list.toLatin1(), 2);
    auto* edit = Ctl<QLineEdit>(w, box.toLatin1());
    edit->setText(text);
    QTest::mouseClick(Ctl<QPushButton>(w, save.toLatin1()), Qt::LeftButton);
    auto* statusLine = Ctl<QLabel>(w, "lblProgress");
    QCOMPARE(statusLine->text(), status);
    // The same sentence must be in the log, not just on the screen.
    QVERIFY(env.logText().find(status.toStdString()) != std::string::npos);
    QVERIFY(edit->isEnabled());
    QVERIFY(SetSnapshot(w.Data()) == before);
    // This kind of refusal uses the status line and opens no message box.
    QVERIFY(env.fakes.prompts.calls.empty());

    // 1 lies within the range of all five boxes, so one value serves every row for the Save that
    // goes through.
    edit->setText("1");
    QTest::mouseClick(Ctl<QPushButton>(w, save.toLatin1()), Qt::LeftButton);
    QVERIFY(!edit->isEnabled());
    QVERIFY(statusLine->text().isEmpty());
}

void TestFrmTabsEditors::clicksAndSavesWhileBusyOnlyRefuse_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("save");      // empty: the list's click is tried
    QTest::addColumn<QString>("handler");   // its log line; empty: nothing is logged
    QTest::addColumn<bool>("filling");      // gbFillingLists set in place of the busy flag
    // The rows come from the Panes() table, so a pane added there is tested here without a change.
    // Each pane gives a click row and a Save row.
    for (const PaneSpec& p : Panes()) {
        const QString list = ListName(p.list);
        QTest::addRow("%s click", p.clickHandler) << list << "" << p.clickHandler << false;
        QTest::addRow("%s", p.saveHandler) << list << p.saveButton << p.saveHandler << false;
        // A click made while lists are being filled is ignored without a log line, hence the empty
        // handler; the case is tried just for the panes that have a keptAnswer.
        if (p.keptAnswer != KeptAnswer::None)
            QTest::addRow("%s while filling", p.clickHandler) << list << "" << "" << true;
    }
    // The pricing pane is not in the table and needs its two rows written out.
    QTest::addRow("lstPricing_Click") << "lstPricing" << "" << kPricingClickHandler << false;
    QTest::addRow("cmdSaveMoney_Click") << "lstPricing" << kPricingSaveButton << kPricingSaveHandler << false;
}

// A click on a list or a pane's Save while another command holds the busy flag (or while code fills
// the header and footer) gives only its refusal: no pane opens or closes, nothing is written.
void TestFrmTabsEditors::clicksAndSavesWhileBusyOnlyRefuse()
{
    QFETCH(QString, list);
    QFETCH(QString, save);
    QFETCH(QString, handler);
    QFETCH(bool, filling);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    QString paneSave = save;
    if (save.isEmpty()) {
        // For a click row the pane stays closed. Just its tab is brought forward, and its Save
        // button is looked up so that PaneControls can find its boxes.
        FrontTabOf(w, list.toLatin1());
        for (const PaneSpec& p : Panes())
            if (list == ListName(p.list))
                paneSave = p.saveButton;
        if (list == "lstPricing")
            paneSave = kPricingSaveButton;
    } else {
        // This has to come before the busy flag is set, since the click that opens the pane would
        // itself be refused.
        ClickEntry(w, list.toLatin1(), 1);   // the pane open, with a value its Save would store
        TypeNewValue(w, save);
    }
    // The reference state is taken after the preparation and before the busy flag, so any
    // difference later is due to the one action under test.
    const QStringList pane = PaneState(w, PaneControls(paneSave));
    const std::vector<std::string> set = SetSnapshot(w.Data());
    w.mbModified = false;
    // The optional lets the guard exist just in the filling rows and end at a chosen moment, by
    // reset(), not at the end of the test.
    std::optional<FillingLists> fillingLists;
    if (filling)
        fillingLists.emplace(w.Data());
    else
        w.SetWorking();
    // The log already holds lines from the set-up; the length marks where the new ones begin.
    const std::size_t logBefore = env.logText().size();

    if (save.isEmpty())
        ClickEntry(w, list.toLatin1(), 2);
    else
        QTest::mouseClick(Ctl<QPushButton>(w, save.toLatin1()), Qt::LeftButton);
    fillingLists.reset();

    // The refusal: the handler's name in the log, and no other line.
    const QStringList added = QString::fromStdString(env.logText().substr(logBefore)).split('\n', Qt::SkipEmptyParts);
    // A busy refusal logs exactly one line, and a click during filling logs none.
    QCOMPARE(added.size(), handler.isEmpty() ? 0 : 1);
    for (const QString& line : added)
        QVERIFY2(!handler.isEmpty() && line.contains(" " + handler + " "), qPrintable(line));
    QCOMPARE(PaneState(w, PaneControls(paneSave)), pane);
    QVERIFY(SetSnapshot(w.Data()) == set);
    QVERIFY(!w.mbModified);
    QVERIFY(env.fakes.prompts.calls.empty());
    // A refused command must not release a busy flag that another one holds: it is still set in
    // the busy rows, and was not set in the filling rows.
    QCOMPARE(w.GetWorking(), !filling);
    w.ClearWorking();
}

// What the key filters do to real key events in the window's boxes: characters filtered, editing
// keys and Ctrl shortcuts left alone, a paste filtered like typing.
void TestFrmTabsEditors::keysInTheBoxes()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ClickEntry(w, "lstCalibrationFactors", 0);
    auto* factor = Ctl<QLineEdit>(w, "txtCalibrationFactor");
    QVERIFY(factor->hasSelectedText());   // select-all on focus
    // Key by key: 3 and a are refused, 1, the point and 5 are taken, x is dropped and 9 is taken,
    // which leaves 1.59.
    Retype(factor, "3a1.5x9");            // 3 would reach 2 or more; letters are dropped
    QCOMPARE(factor->text(), QString("1.59"));
    // Backspace removes the 9, and after Home the Delete removes the 1, so 1.59 becomes .5. A
    // filter that swallowed any of these keys would leave a different text.
    QTest::keyClick(factor, Qt::Key_Backspace);
    QTest::keyClick(factor, Qt::Key_Home);
    QTest::keyClick(factor, Qt::Key_Delete);
    QCOMPARE(factor->text(), QString(".5"));
    QTest::keyClick(factor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(factor->selectedText(), QString(".5"));
    // The paste replaces the text that Ctrl+A has just selected and loses its letters, so 1x.2z3
    // arrives as 1.23.
    QGuiApplication::clipboard()->setText("1x.2z3");
    QTest::keyClick(factor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(factor->text(), QString("1.23"));

    ClickEntry(w, "lstHeader", 0);
    auto* header = Ctl<QLineEdit>(w, "txtHeader");
    // The tab character is dropped and the letters are upper-cased, the same as if they had been
    // typed.
    QGuiApplication::clipboard()->setText("acme\tfuel");
    QTest::keyClick(header, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(header->text(), QString("ACMEFUEL"));
    QTest::keyClick(header, Qt::Key_Return);   // Enter saves the pane
    QCOMPARE(w.Data().lstHeader.entry(0), "01: " + Pad("ACMEFUEL", 25));
    QVERIFY(!header->isEnabled());
}

void TestFrmTabsEditors::taxesMarkModified()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.ShowTab(Tab::Taxes);
    auto* tax2 = Ctl<QLineEdit>(w, "txtTax2");
    // Code puts a text in first so that there is a character to delete; the flag is cleared after
    // it.
    w.Data().setTax2("VAT");
    w.mbModified = false;
    // Moves the cursor to the end without selecting, so the Backspace removes one character.
    tax2->end(false);
    QTest::keyClick(tax2, Qt::Key_Backspace);   // an edit without a character key
    QVERIFY(w.mbModified);
    w.mbModified = false;
    w.Data().setTax2("GST");   // code's own change is not the operator's
    QCOMPARE(tax2->text(), QString("GST"));
    QVERIFY(!w.mbModified);
    auto* chk = Ctl<QCheckBox>(w, "chkTax1");
    const bool was = chk->isChecked();
    // Two clicks bring the box back to its first state, yet the set counts as modified: the flag
    // records that the operator made a change, not that a value differs.
    chk->click();
    chk->click();
    QCOMPARE(chk->isChecked(), was);
    QVERIFY(w.mbModified);
}

// The boxes keep what the data file and the register keep, 16 characters, and so does the report.
void TestFrmTabsEditors::taxLabelsKeepWhatIsStored()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    w.ShowTab(Tab::Taxes);
    auto* tax1 = Ctl<QLineEdit>(w, "txtTax1");
    tax1->selectAll();
    // Far more than the box can hold, to show that a paste is cut to 16 characters.
    QGuiApplication::clipboard()->setText(QString(10000, 'a'));
    QTest::keyClick(tax1, Qt::Key_V, Qt::ControlModifier);
    // One more key in a full box must change nothing.
    QTest::keyClick(tax1, Qt::Key_B);
    const std::string kept(16, 'A');
    QCOMPARE(tax1->text(), QString::fromStdString(kept));
    QCOMPARE(w.Data().tax1(), kept);
    auto* tax2 = Ctl<QLineEdit>(w, "txtTax2");
    tax2->clear();
    // The first 16 characters end exactly after THE, so the last word is lost.
    QTest::keyClicks(tax2, "sales tax of the county");
    QCOMPARE(w.Data().tax2(), std::string("SALES TAX OF THE"));

    QString report;
    // Queued before the command is triggered, because the modal preview keeps trigger() from
    // returning until it is closed. The timer fires inside the preview's event loop, reads the
    // text and closes it. If no preview came up, the report stays empty and the checks below fail.
    QTimer::singleShot(0, &w, [&report] {
        if (QWidget* preview = QApplication::activeModalWidget()) {
            if (auto* text = preview->findChild<QTextEdit*>())
                report = text->toPlainText();
            preview->close();
        }
    });
    Ctl<QAction>(w, "mnuPrintVRNTab")->trigger();
    // The line break right after the text shows that the report has no 17th character.
    QVERIFY2(report.contains(QString::fromStdString("Tax1: " + kept + "\n")), qPrintable(report));
    QVERIFY(report.contains("Tax2: SALES TAX OF THE\n"));
}

void TestFrmTabsEditors::ticketPreviewFollowsTheLines()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    // The operator checks the first header line on its tab.
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(int(Tab::HeaderFooter));
    // Checked before the ticket tab comes to the front, so that the sample shown there already has
    // this line at its top.
    d.lstHeader.setSelected(0, true);
    auto* lines = Ctl<QListWidget>(w, "lstTicketLines");
    auto* sample = Ctl<QListWidget>(w, "lstSampleTicket");
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(int(Tab::TicketPrint));
    QVERIFY(sample->count() > 0);
    // from() counts characters from 1, so position 5 is the text after the "01: " prefix.
    QCOMPARE(sample->item(0)->text(), QString::fromStdString(d.lstHeader.from(0, 5)));
    // Re-checking the fixed lines leaves the list where a new operator sees it: at its top.
    QCOMPARE(lines->verticalScrollBar()->value(), 0);
    QCOMPARE(sample->verticalScrollBar()->value(), 0);
    QVERIFY(w.State().preview.AllKnown());

    // Unchecking a line that is not fixed rebuilds the sample without it; a fixed one is
    // checked again.
    d.lstTicketLines.setSelected(11, true);
    // Counted after row 11 has been checked, so that its line is in the sample and unchecking it
    // takes exactly one row away.
    const int rows = sample->count();
    w.mbModified = false;
    lines->item(11)->setCheckState(Qt::Unchecked);
    QCOMPARE(sample->count(), rows - 1);
    QVERIFY(w.mbModified);
    // The mask has one letter for each ticket line, by row; N stands for an unchecked one.
    QCOMPARE(w.State().preview.LastTicketMask()[11], 'N');
    // Row 0 is a fixed line: its check comes back in the data, and the sample keeps the row count
    // it had after row 11 went.
    lines->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(d.lstTicketLines.selected(0));
    QCOMPARE(sample->count(), rows - 1);
}

void TestFrmTabsEditors::centeringButtons()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    d.lstHeader.setText(0, "01: " + Pad("ABC", 25));
    d.lstHeader.setSelected(0, true);
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(int(Tab::HeaderFooter));

    // With the busy flag held, the button must leave both the entry and the modified flag alone.
    // The flag is released afterwards so that the same click can take effect.
    w.SetWorking();
    w.mbModified = false;
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdCenterHeaderLines"), Qt::LeftButton);
    QCOMPARE(d.lstHeader.entry(0), "01: " + Pad("ABC", 25));
    QVERIFY(!w.mbModified);
    w.ClearWorking();

    QTest::mouseClick(Ctl<QPushButton>(w, "cmdCenterHeaderLines"), Qt::LeftButton);
    // ABC leaves 22 of the 25 characters free, 11 on each side: 11 blanks in front, then ABC
    // padded to 14.
    const std::string centered = "01: " + std::string(11, ' ') + Pad("ABC", 14);
    QCOMPARE(d.lstHeader.entry(0), centered);
    QVERIFY(w.mbModified);
    // The sample shows the line without its four-character "01: " prefix, and the centering must
    // reach it at once.
    QCOMPARE(Ctl<QPlainTextEdit>(w, "txtSampleHeaderFooter")->toPlainText().split('\n').first(),
             QString::fromStdString(centered.substr(4)));
    // Used on an entry that is already centered, this button moves the text back to the left edge.
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdCenterHeaderLine"), Qt::LeftButton);
    QCOMPARE(d.lstHeader.entry(0), "01: " + Pad("ABC", 25));
}

void TestFrmTabsEditors::everyFieldHasAnAccessibleName()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    // Walks the real widgets and not a list of names, so a field added to the window without an
    // accessible name fails here with its object name.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c) && !qobject_cast<QPlainTextEdit*>(c))
            continue;
        if (c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
            continue;   // the combo boxes' own inner editors
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    QCOMPARE(Ctl(w, "txtCalibrationFactor")->accessibleName(), QString("Calibration factor"));
    // Every name of the table matches a control of the window; elsewhere each is told as missing.
    std::string missing;
    // NameFields returns the names it found no control for, so the result must be empty for the
    // whole window.
    for (const std::string& control : NameFields(w))
        missing += control + " ";
    QVERIFY2(missing.empty(), missing.c_str());
    // An empty widget has none of the controls, so every name of the table must come back. This
    // shows that the empty result above is not just a function that reports nothing.
    QWidget bare;
    QCOMPARE(NameFields(bare).size(), std::size_t(kNamedFieldCount));
}

void TestFrmTabsEditors::cloneThroughTheDefaultsCommand()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    // Product 1 gets a value of its own in each of the three lists that the clone copies.
    d.lstCalibrationFactors.setText(0, "01: 01.2345");
    d.lstDwellFactors.setText(0, "01: 012.5");
    d.lstCompensationTables.setText(0, "01: 3");
    // Opens a dwell pane on another product, so that the check further down can tell that the
    // clone closes it.
    ClickEntry(w, "lstDwellFactors", 5);
    // The answers to three questions, in order: the product to copy from, then the first and last
    // product to copy to. All three must be used up.
    env.fakes.prompts.inputs = {std::string("1"), std::string("2"), std::string("3")};
    w.mbModified = false;
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdCloneProduct"), Qt::LeftButton);
    LetLoopRun();
    QCOMPARE(env.fakes.prompts.inputs.size(), std::size_t(0));
    // Products 2 and 3 are rows 1 and 2.
    for (int i : {1, 2}) {
        QCOMPARE(d.lstCalibrationFactors.from(i, 5), std::string("01.2345"));
        QCOMPARE(d.lstDwellFactors.from(i, 5), std::string("012.5"));
        QCOMPARE(d.lstCompensationTables.from(i, 5), std::string("3"));
    }
    // Row 3 is product 4, the first one past the range. It must still equal its untouched
    // neighbour, so the copy did not run on too far.
    QCOMPARE(d.lstCalibrationFactors.from(3, 5), d.lstCalibrationFactors.from(4, 5));
    QVERIFY(!Ctl(w, "txtDwellFactor")->isEnabled());
    QVERIFY(w.mbModified);
    QVERIFY(!w.GetWorking());
}

// Get MPC -> Edit MPC -> Send MPC: the register receives what the operator typed over what it sent.
void TestFrmTabsEditors::multipointGetEditSend()
{
    WorkspaceEnv env;
    // Stored before the window is made, so that it is in place whenever the window reads it.
    env.setIni("TabsLastXRMPort", "0");
    SimRegister sim;
    sim.softwareVersion = "R-180 ";   // the first version with the multipoint commands
    std::string stored;
    // Ten points of four bytes each, 40 in all. The second byte of each four is the direction and
    // is set to 1; the others hold their own position, so bytes in the wrong order would show.
    for (int k = 1; k <= 40; ++k)
        stored += char(k % 4 == 2 ? 1 : k);   // directions "+", every other value its number
    sim.store['^'] = stored;
    frmTabs w(env.fakes.services, std::make_unique<MemoryPort>(sim, env.fakes.clock));
    w.show();
    auto* lstMPC = Ctl<QListWidget>(w, "lstMPC");
    QCOMPARE(lstMPC->count(), 0);
    QVERIFY(std::all_of(w.Calibration().m_aMPC.begin(), w.Calibration().m_aMPC.end(), [](int v) { return v == 0; }));
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(int(Tab::Calibration));

    QTest::mouseClick(Ctl<QPushButton>(w, "cmdGetMPC"), Qt::LeftButton);
    LetLoopRun();
    QCOMPARE(lstMPC->count(), 10);
    // The first four bytes are 1, 1, 3 and 4. The third is the lower pair of decimals and the
    // fourth the upper pair, which gives +0.0403.
    QCOMPARE(lstMPC->item(0)->text(), QString("00: 01 +0.0403"));

    // The editor is modal and blocks the click that opens it, so the typing is queued beforehand
    // and runs in the editor's own event loop.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<frmMPC*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        const std::pair<const char*, const char*> row[] = {{"txtFR1", "1A"}, {"txtD1", "-"}, {"txtF1", "0.4507"}};
        for (const auto& [name, text] : row) {
            auto* box = dlg->findChild<QLineEdit*>(name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
        dlg->findChild<QPushButton*>("cmdSave")->click();
    });
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdEditMPC"), Qt::LeftButton);
    // The list shows the edited values as soon as the editor has saved, before anything is sent.
    QCOMPARE(lstMPC->item(1)->text(), QString("01: 1A -0.4507"));

    // Emptied so that what is compared below can come only from the Send.
    sim.store['^'].clear();
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSendMPC"), Qt::LeftButton);
    LetLoopRun();
    std::string expected = stored;
    // Point 01 starts at byte 4. The text 1A is read as hexadecimal, "-" is stored as 0, and
    // 0.4507 is split into 07 and then 45, the lower pair first.
    expected[4] = 0x1A;
    expected[5] = 0;
    expected[6] = 7;
    expected[7] = 45;
    // Compared as hex text, so that control characters and the zero byte can be read when the
    // check fails.
    QCOMPARE(QByteArray::fromStdString(sim.store['^']).toHex(' '), QByteArray::fromStdString(expected).toHex(' '));
    // The last frame is the command character followed by all 40 bytes, not just the point that
    // was edited.
    QCOMPARE(sim.frames().back(), "^" + expected);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsEditors::sendMpcNeedsValuesReadOrSaved_data()
{
    // Opening the editor is not enough to allow a Send; it must have been saved. One Get is enough
    // without the editor.
    QTest::addColumn<QString>("before");   // what the operator did first
    QTest::addColumn<bool>("sent");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("editor closed without Save") << "close" << false;
    QTest::newRow("editor saved") << "save" << true;
    QTest::newRow("Get MPC") << "get" << true;
}

// Right after start-up the multipoint values are zeros that nobody read or entered: "Send MPC"
// refuses them until "Get MPC" has read the register's or the editor has saved some.
void TestFrmTabsEditors::sendMpcNeedsValuesReadOrSaved()
{
    QFETCH(QString, before);
    QFETCH(bool, sent);
    WorkspaceEnv env;
    env.setIni("TabsLastXRMPort", "0");
    SimRegister sim;
    sim.softwareVersion = "R-180 ";
    sim.store['^'] = std::string(40, '\x01');
    frmTabs w(env.fakes.services, std::make_unique<MemoryPort>(sim, env.fakes.clock));
    w.show();
    Ctl<QTabWidget>(w, "ssTabs")->setCurrentIndex(int(Tab::Calibration));
    if (before == "get") {
        QTest::mouseClick(Ctl<QPushButton>(w, "cmdGetMPC"), Qt::LeftButton);
        LetLoopRun();
    } else if (!before.isEmpty()) {
        // Queued before the click, as the editor is modal. It takes its own copy of the row's
        // text, and does nothing if no editor came up.
        QTimer::singleShot(0, &w, [before] {
            auto* dlg = qobject_cast<frmMPC*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            if (before == "save")
                dlg->findChild<QPushButton*>("cmdSave")->click();
            else
                dlg->reject();
        });
        QTest::mouseClick(Ctl<QPushButton>(w, "cmdEditMPC"), Qt::LeftButton);
    }
    // Counted after the preparation, because Get MPC puts frames of its own on the line.
    const std::size_t framesBefore = sim.frames().size();
    // An answer is queued just for the rows that expect the message; the others check that no box
    // came up.
    if (!sent)
        env.fakes.prompts.AnswerOk();
    QTest::mouseClick(Ctl<QPushButton>(w, "cmdSendMPC"), Qt::LeftButton);
    LetLoopRun();

    if (sent) {
        QVERIFY(env.fakes.prompts.calls.empty());
        QCOMPARE(sim.frames().back().substr(0, 1), std::string("^"));
    } else {
        // Exactly one box, with this text, and nothing may reach the register.
        QCOMPARE(env.fakes.prompts.boxTexts(), std::vector<std::string>{kNoMPCToSendMessage});
        QCOMPARE(env.fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
        QCOMPARE(sim.frames().size(), framesBefore);
    }
    QVERIFY(!w.GetWorking());
}

// Makes the main function and the QApplication that widgets need. The class is declared in a
// source file, so the meta-object code generated for its slots has to be included after it.
QTEST_MAIN(TestFrmTabsEditors)
#include "tst_frmTabs_editors.moc"
