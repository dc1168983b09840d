// A tab built alone, without the main window: its page, its panes and its buttons work through
// the TabEnv it is handed (the set, the link's services, a fake frame and the register commands).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "EditorFixture.h"
#include "WorkspaceEnv.h"
#include "link/DravinLink.h"
#include "link/FakeCommandHost.h"
#include "link/LinkContext.h"
#include "link/RegisterCommands.h"
#include "sim/MemoryPort.h"
#include "sim/SimRegister.h"
#include "workspace/SendButtons.h"
#include "workspace/SpecialChargesTab.h"
#include "workspace/TabEnv.h"
#include "workspace/TabsFrame.h"
#include "workspace/TabsState.h"
#include "support/Press.h"

namespace {

// The window around the tab: the fake main window of the command tests, and what the tab told it.
class FakeFrame : public TabsFrame {
public:
    FakeCommandHost host;
    std::string status;
    std::vector<std::string> defaultsCalls;

    // The working flag lives in the host, so a test sees the same state whether it asks the frame
    // or the host.
    bool GetWorking() override { return host.GetWorking(); }
    void SetWorking() override { host.SetWorking(); }
    void ClearWorking() override { host.ClearWorking(); }
    void UpdateProgress(const std::string& s) override { host.UpdateProgress(s); }
    int RegisterIndex() override { return host.RegisterIndex(); }
    std::string ComPort() override { return host.ComPort(); }
    std::string ComSpeed() override { return host.ComSpeed(); }
    void SetVersionCaption(const std::string& s) override { host.SetVersionCaption(s); }
    void ShowTab(Tab tab) override { host.ShowTab(tab); }
    void SetModified(bool b) override { host.SetModified(b); }
    // Answers 0 even after SetModified(true); the tests read host.modified instead.
    int IsModified(int) override { return 0; }
    bool ExportVRNFile() override { return false; }
    // Keeps only the caller's name. The section and the action are dropped and no defaults are
    // loaded, so the set stays as it was.
    void RunDefaultsCommand(DefaultsSection, const std::string& sCaller, DefaultsAction) override
    {
        defaultsCalls.push_back(sCaller);
    }
    void ShowStatus(const std::string& sText) override { status = sText; }
};

// Everything one tab needs, with the register simulated on the in-memory port.
struct TabRig {
    // Members are built in the order they are declared, and later ones take references to earlier
    // ones: data refers into frame.host, port needs sim, and tabEnv needs nearly all of them.
    // Moving a line up can hand out an object that is not built yet.
    WorkspaceEnv env;
    FakeFrame frame;
    VarnelData& data = frame.host.Data();
    SimRegister sim;
    MemoryPort port{sim, env.fakes.clock};
    LinkContext ctx{env.fakes.services};
    DravinLink link{ctx, port, frame, data};
    RegisterCommands commands{link, frame, data};
    TabsState state{data};
    SendButtons sendButtons{commands, ctx, frame, frame, data};
    TabEnv tabEnv{data, ctx, frame, commands, state, sendButtons};

    // Runs once all the members exist and before a test builds its tab, so the tab starts on a
    // filled set.
    TabRig() { FillSet(data); }
};

// The row counts from 0 and must exist. The list scrolls first because the click lands at a
// position in the viewport, and a row out of view would have its centre outside it. Pending events
// are then handled before the caller looks at the pane.
void ClickRow(QListWidget* list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCoreApplication::processEvents();
}

} // namespace

class TestTabAlone : public QObject {
    Q_OBJECT
private slots:
    void paneEditsTheSetWithoutTheWindow();
    void replacedListClosesThePane();
    void defaultsButtonGoesToTheFrame();
};

void TestTabAlone::paneEditsTheSetWithoutTheWindow()
{
    TabRig rig;
    // The tab is declared after the rig, so it is destroyed first, while the set and the frame it
    // refers to still exist.
    SpecialChargesTab tab(rig.tabEnv);
    tab.show();
    QCOMPARE(tab.objectName(), QString("tabSpecialCharges"));
    QCOMPARE(tab.windowTitle(), QString("Special Charges"));

    auto* list = Ctl<QListWidget>(tab, "lstFeeLabels");
    QCOMPARE(list->count(), 9);
    // Rows count from 0 and entries from 1: row 6 is the entry shown as "# 7" and stored with the
    // prefix "07: ".
    ClickRow(list, 6);
    auto* box = Ctl<QLineEdit>(tab, "txtFeeLabel");
    QVERIFY(box->isEnabled());
    QCOMPARE(Ctl<QLabel>(tab, "lbl_ThisFeeLabel")->text(), QString("# 7"));

    // Emptied and filled by key presses, so the text passes through the box's own input handling,
    // which setText would bypass.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "delivery");
    // Lowered just before the save, so the check below sees only what the click caused.
    rig.frame.host.modified = false;
    QTest::mouseClick(Ctl<QPushButton>(tab, "cmdSaveFeeLabel"), Qt::LeftButton);

    // The typed "delivery" comes back in capitals and padded with blanks to 15 characters, 8
    // letters and 7 blanks, in the set and in the list alike.
    QCOMPARE(rig.data.lstFeeLabels.entry(6), std::string("07: DELIVERY       "));
    QCOMPARE(list->item(6)->text(), QString("07: DELIVERY       "));
    QVERIFY(!box->isEnabled());
    QVERIFY(rig.frame.host.modified);
    // The save must leave the working flag down.
    QVERIFY(!rig.frame.GetWorking());
}

void TestTabAlone::replacedListClosesThePane()
{
    TabRig rig;
    SpecialChargesTab tab(rig.tabEnv);
    tab.show();
    // Two panes are open at once, but only the amounts are replaced below, so the label pane shows
    // that the notice closes no more than it should.
    ClickRow(Ctl<QListWidget>(tab, "lstFeeLabels"), 1);
    ClickRow(Ctl<QListWidget>(tab, "lstFeeAmounts"), 0);
    auto* labelBox = Ctl<QLineEdit>(tab, "txtFeeLabel");
    auto* amountBox = Ctl<QLineEdit>(tab, "txtFeeAmount");
    QVERIFY(labelBox->isEnabled() && amountBox->isEnabled());
    rig.frame.host.modified = false;

    // The prefix number is 1 for row 0, matching the setText(0, ...) in the callback.
    const std::string fresh = EntryPrefix(1) + "0012.34";
    // The call names the lists being replaced and takes the code that writes them. The tab itself
    // is not called, so what it shows afterwards comes from the set's notice.
    rig.data.ReplaceLists({.lists = {ListId::FeeAmounts}}, [&] { rig.data.lstFeeAmounts.setText(0, fresh); });
    QCOMPARE(Ctl<QListWidget>(tab, "lstFeeAmounts")->item(0)->text(), QString::fromStdString(fresh));
    QVERIFY(!amountBox->isEnabled());
    QVERIFY(amountBox->text().isEmpty());
    QVERIFY(!Ctl<QPushButton>(tab, "cmdSaveFeeAmount")->isEnabled());
    QVERIFY(labelBox->isEnabled());
    QVERIFY(!labelBox->text().isEmpty());
    QVERIFY(rig.frame.host.modified);
}

void TestTabAlone::defaultsButtonGoesToTheFrame()
{
    TabRig rig;
    SpecialChargesTab tab(rig.tabEnv);
    tab.show();
    QTest::mouseClick(Ctl<QPushButton>(tab, "cmdDefaultFeeLabels"), Qt::LeftButton);
    // Gives the event loop a turn, so a call that the click left queued has arrived before the
    // check.
    LetLoopRun();
    // Comparing the whole list also fails if the frame is called twice.
    QCOMPARE(rig.frame.defaultsCalls, std::vector<std::string>{"cmdDefaultFeeLabels_Click"});
}

QTEST_MAIN(TestTabAlone)
#include "tst_tabalone.moc"
