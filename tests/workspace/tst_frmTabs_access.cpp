// The main window used without a mouse and with a screen reader: walking a list with the keys,
// Enter on a focused button, and the names the lists and drop-downs give.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "workspace/TabUnit.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"

namespace {

// Selects the tab page that contains the control. The focus and click steps need this, because a
// widget on a page that is not shown cannot take the focus. If no page contains the control, the
// current tab stays as it was.
void ShowTabOf(frmTabs& w, QWidget* control)
{
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    for (int t = 0; t < tabs->count(); ++t)
        if (tabs->widget(t)->isAncestorOf(control))
            tabs->setCurrentIndex(t);
}

// Scrolls first because visualItemRect gives viewport coordinates: for an entry scrolled out of
// sight they lie outside the viewport and the click would miss it. The row must exist, since
// item(row) gives null past the end.
void ClickEntry(QListWidget* lst, int row)
{
    lst->scrollToItem(lst->item(row));
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, lst->visualItemRect(lst->item(row)).center());
}

QString AccessibleName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// What a screen reader gives as a control's label: the caption that names it.
QString LabelledBy(QWidget* w)
{
    // Each relation is a pair of the related object's interface and the relation's kind, so
    // first.first is the interface of the caption. With no caption the result is an empty string,
    // which then shows up in the comparison as a plain mismatch.
    const auto labels = QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

} // namespace

// Each test slot builds its own WorkspaceEnv and window, so nothing one test changes is seen by
// the next, and the slots can run alone or in any order.
class TestFrmTabsAccess : public QObject {
    Q_OBJECT
private slots:
    void keysWalkAListAndEnterGoesIntoThePane_data();
    void keysWalkAListAndEnterGoesIntoThePane();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void listsAreNamedForAScreenReader();
    void dropDownsAreLabelledByTheirCaptions();
    void buttonsControlOnlyNamedTargets_data();
    void buttonsControlOnlyNamedTargets();
};

void TestFrmTabsAccess::keysWalkAListAndEnterGoesIntoThePane_data()
{
    // Both columns hold object names, which the test looks up in a fresh window for each row.
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");   // the pane's box that a click or Enter puts the focus in
    QTest::addRow("product labels") << "lstProductLabels" << "txtProductLabel";
    QTest::addRow("per-product lines") << "lstProductExtraLineText" << "cboExtraProductLineStart";
    QTest::addRow("prices") << "lstPricing" << "txtMoneyPrice";
    QTest::addRow("header, with check boxes") << "lstHeader" << "txtHeader";
    QTest::addRow("calibration factors") << "lstCalibrationFactors" << "txtCalibrationFactor";
}

void TestFrmTabsAccess::keysWalkAListAndEnterGoesIntoThePane()
{
    QFETCH(QString, list);
    QFETCH(QString, box);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Focus events reach a widget only while its window is active, and the tabbing step below
    // depends on them.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* lst = Ctl<QListWidget>(w, list.toLatin1());
    QWidget* pane = Ctl(w, box.toLatin1());
    ShowTabOf(w, lst);
    // The pane has to start disabled; otherwise the check after tabbing in would prove nothing
    // about what entering the list does.
    QVERIFY(!pane->isEnabled());

    // Tabbing in makes the first entry current and shows its pane; the focus stays in the list.
    lst->setFocus(Qt::TabFocusReason);
    QCOMPARE(lst->currentRow(), 0);
    QVERIFY(pane->isEnabled());
    QCOMPARE(w.focusWidget(), lst);
    // Each arrow key moves on through the list.
    QTest::keyClick(lst, Qt::Key_Down);
    QTest::keyClick(lst, Qt::Key_Down);
    // Row 0 from tabbing in, then two Down keys: 0, 1, 2.
    QCOMPARE(lst->currentRow(), 2);
    QCOMPARE(w.focusWidget(), lst);
    // Entries without a check box carry no valid check state, so the Space step runs just for the
    // lists that have one. Space must flip the box and leave the focus in the list.
    if (lst->item(2)->data(Qt::CheckStateRole).isValid()) {
        const Qt::CheckState before = lst->item(2)->checkState();
        QTest::keyClick(lst, Qt::Key_Space);
        QVERIFY(lst->item(2)->checkState() != before);
        QCOMPARE(w.focusWidget(), lst);
    }
    // Enter moves into the pane of the current entry.
    QTest::keyClick(lst, Qt::Key_Return);
    QCOMPARE(w.focusWidget(), pane);
    // Enter moves the focus only: the entry reached with the arrow keys is still the current one.
    QCOMPARE(lst->currentRow(), 2);
    // A click on an entry still opens it with the focus in the pane.
    lst->setFocus(Qt::BacktabFocusReason);
    // Up goes from row 2 to row 1 with the focus back in the list, so the click on row 4 has to
    // change both the row and the focus for the checks after it to hold.
    QTest::keyClick(lst, Qt::Key_Up);
    QCOMPARE(w.focusWidget(), lst);
    ClickEntry(lst, 4);
    QCOMPARE(lst->currentRow(), 4);
    QCOMPARE(w.focusWidget(), pane);
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsAccess::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Key and modifiers travel as plain ints and are cast back in the test. Keypad Enter is a key
    // code of its own and comes with the keypad modifier, so it gets separate rows from Return.
    QTest::addColumn<int>("modifiers");
    QTest::addRow("window button, Return") << "cmdSaveVarnelFile" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("window button, keypad Enter") << "cmdSaveVarnelFile" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::addRow("pane Save, Return") << "cmdSaveLabel" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::addRow("pane Save, keypad Enter") << "cmdSaveLabel" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestFrmTabsAccess::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* pressed = Ctl<QPushButton>(w, button.toLatin1());
    // The two buttons need different preparation: the pane's Save needs an entry opened and a text
    // typed, while the window's button leads to a save dialog.
    const bool pane = button == "cmdSaveLabel";
    if (pane) {
        auto* lst = Ctl<QListWidget>(w, "lstProductLabels");
        ClickEntry(lst, 0);
        auto* box = Ctl<QLineEdit>(w, "txtProductLabel");
        // With the whole text selected, the typed letters replace the old label instead of being
        // added to it.
        box->selectAll();
        QTest::keyClicks(box, "diesel");
    } else {
        env.fakes.prompts.inputs = {std::nullopt};   // the save dialog, cancelled
    }
    // The spy is in place before the first key, so it counts the clicks from both the real key
    // press and the repeated one.
    QSignalSpy clicks(pressed, &QPushButton::clicked);
    pressed->setFocus(Qt::TabFocusReason);

    QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A held key presses only once.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), /*autorep=*/true);
    // sendEvent delivers the event before it returns, so a second click would already be in the
    // count checked next.
    QApplication::sendEvent(pressed, &repeat);

    QCOMPARE(clicks.count(), 1);
    // The label is typed as "diesel" and kept in capitals, behind its number and padded with
    // spaces.
    if (pane)
        QCOMPARE(w.Data().lstProductLabels.entry(0), std::string("01: DIESEL                   "));
    else
        QCOMPARE(env.fakes.prompts.calls.back().kind, std::string("save"));
    // Saving the label and cancelling the dialog both have to end with the busy flag down.
    QVERIFY(!w.GetWorking());
}

void TestFrmTabsAccess::listsAreNamedForAScreenReader()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    // One row for each list: its object name and the exact name expected. lstDebug and lstOstrel
    // share a name, so names need not be unique. A list added to the window needs a row here, or
    // the count at the end fails.
    const std::pair<const char*, const char*> names[] = {
        {"lstProductLabels", "Product labels"},
        {"lstExtraLines", "Additional product descriptions"},
        {"lstProductExtraLineText", "Additional descriptions to print per product"},
        {"lstPricing", "Product prices"},
        {"lstMoneyAmounts", "Pricing amounts"},
        {"lstHeader", "Ticket header lines"},
        {"lstFooter", "Ticket footer lines"},
        {"lstTicketLines", "Ticket print lines"},
        {"lstSampleTicket", "Sample ticket"},
        {"lstFeeLabels", "Special charge labels"},
        {"lstFeeAmounts", "Special charge amounts"},
        {"lstCalibrationFactors", "Calibration factors"},
        {"lstDwellFactors", "Dwell factors"},
        {"lstCompensationTables", "Compensation tables"},
        {"lstMPC", "Multipoint calibration"},
        {"lstDebug", "Traffic log"},
        {"lstOstrel", "Traffic log"},
    };
    for (const auto& [list, name] : names)
        QCOMPARE(AccessibleName(Ctl(w, list)), QString(name));
    // Every list of the window is in the table.
    QCOMPARE(w.findChildren<QListWidget*>().size(), qsizetype(std::size(names)));
}

void TestFrmTabsAccess::dropDownsAreLabelledByTheirCaptions()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    auto* lst = Ctl<QListWidget>(w, "lstProductExtraLineText");
    ShowTabOf(w, lst);
    // Rows count from 0, so entry 2 is the one for PC 3, and the captions of the start and end
    // boxes have to follow it.
    ClickEntry(lst, 2);
    // The captions are compared as they stand, including the space at the end of "Register: ".
    const std::pair<const char*, const char*> captions[] = {
        {"cboRegister", "Register: "},
        {"cboExtraProductLineStart", "Start for PC 3"},
        {"cboExtraProductLineEnd", "End for PC 3"},
    };
    for (const auto& [combo, caption] : captions)
        QCOMPARE(LabelledBy(Ctl(w, combo)), QString(caption));
}

void TestFrmTabsAccess::buttonsControlOnlyNamedTargets_data()
{
    QTest::addColumn<bool>("developer");
    QTest::addRow("operator") << false;
    QTest::addRow("developer mode") << true;
}

// A screen reader tells what a button acts on by its controller-for relations: each must name
// what it points at, on every tab.
void TestFrmTabsAccess::buttonsControlOnlyNamedTargets()
{
    QFETCH(bool, developer);
    WorkspaceEnv env;
    // Set before the window is built, because the window receives the services in its constructor.
    env.fakes.app.developer = developer;
    frmTabs w(env.fakes.services);
    w.show();
    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    // In developer mode the developer tab's buttons are walked too.
    if (developer)
        QVERIFY(w.findChild<QPushButton*>("cmdVersion"));

    // A tab is named by its caption.
    const auto captionOf = [tabs](QObject* o) {
        // Only a TabUnit lying inside a page gets a caption; the cast to QWidget is reached after
        // that check. For other targets the result is empty, and the test then asks only that they
        // have some name.
        for (int t = 0; t < tabs->count(); ++t)
            if (dynamic_cast<TabUnit*>(o) && tabs->widget(t)->isAncestorOf(static_cast<QWidget*>(o)))
                return tabs->tabText(t);
        return QString();
    };
    int relations = 0;
    // Failures are collected instead of stopping at the first one, so one run lists each wrongly
    // named target with its button.
    QStringList misnamed;
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
        for (const auto& [target, relation] : access->relations(QAccessible::Controlled)) {
            ++relations;
            // Trimmed, so that a name made of blanks counts as no name.
            const QString name = target->text(QAccessible::Name).trimmed();
            const QString caption = captionOf(target->object());
            // Two ways to fail: the target has no name, or it is a tab whose name differs from the
            // caption on the tab bar.
            if (name.isEmpty() || (!caption.isEmpty() && name != caption))
                misnamed << button->objectName() + " -> " + target->object()->objectName() + " '" + name + "'";
        }
    }
    QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join('\n')));
    // Without this, a window whose buttons had no such relations at all would pass with an empty
    // list of failures.
    QVERIFY(relations > 0);
}

QTEST_MAIN(TestFrmTabsAccess)
#include "tst_frmTabs_access.moc"
