// Code that replaces lists talks to the set alone: the window's panes, list views and sample
// header and footer follow the set's own notices, with no call into the window.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest>

#include "core/CloneProduct.h"
#include "core/DataFile.h"
#include "core/TempAppFolder.h"
#include "core/VarnelData.h"
#include "core/modStrings.h"
#include "exchange/PricingCsv.h"
#include "workspace/frmTabs.h"
#include "WorkspaceEnv.h"

namespace {

// An import's window that is not the window on screen: it only counts what it is told.
struct DetachedImportWindow : PricingImportWindow {
    bool working = false;
    int calls = 0;
    bool GetWorking() override { return working; }
    void SetWorking() override { working = true; }
    void ClearWorking() override { working = false; }
    void SetModified(bool) override { ++calls; }
    void SetFilenameCaption(const ScreenText&) override { ++calls; }
};

// Opens a pane as far as the test needs: enabled and holding a value.
void OpenPane(const frmTabs& w, const char* box)
{
    Ctl(w, box)->setEnabled(true);
    Ctl<QLineEdit>(w, box)->setText("OPEN");
}

bool PaneOpen(const frmTabs& w, const char* box)
{
    return Ctl(w, box)->isEnabled() && !Ctl<QLineEdit>(w, box)->text().isEmpty();
}

} // namespace

class TestModelNotices : public QObject {
    Q_OBJECT
private slots:
    void importReachesPanesListsAndSample();
    void cloneClosesTheCalibrationPanes();
};

void TestModelNotices::importReachesPanesListsAndSample()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();

    // The CSV of the set with a new first label.
    const std::string label = "01: " + PadString("IMPORTED PROPANE", 25);
    const std::string oldLabel = d.lstProductLabels.entry(0);
    d.lstProductLabels.setText(0, label);
    QVERIFY(SaveSettings(env.fakes.services, d, env.path("notices.vrn")));
    QVERIFY(ExportCSV(env.path("notices.vrn"), env.path("notices.csv"), env.fakes.services));
    d.lstProductLabels.setText(0, oldLabel);

    // A printed header line, and a sample that no longer shows it.
    {
        const FillingLists filling(d);
        d.lstHeader.setText(0, "01: " + PadString("ACME FUEL CO", 25));
        d.lstHeader.setSelected(0, true);
    }
    auto* sample = Ctl<QPlainTextEdit>(w, "txtSampleHeaderFooter");
    sample->setPlainText("STALE");
    for (const char* box : {"txtProductLabel", "txtMoneyPrice", "txtFeeLabel"})
        OpenPane(w, box);
    const QString caption = Ctl<QLabel>(w, "lblFilename")->text();
    w.mbModified = false;

    MemoryList debug;
    DetachedImportWindow other;
    QVERIFY(ImportCSV(env.path("notices.csv"), debug, d, env.fakes.services, other));

    QCOMPARE(other.calls, 2);
    QCOMPARE(Ctl<QLabel>(w, "lblFilename")->text(), caption);
    // The replaced lists' panes closed (marking the set modified); another tab's pane stays.
    QVERIFY(!PaneOpen(w, "txtProductLabel"));
    QVERIFY(!PaneOpen(w, "txtMoneyPrice"));
    QVERIFY(PaneOpen(w, "txtFeeLabel"));
    QVERIFY(w.mbModified);
    QCOMPARE(Ctl<QListWidget>(w, "lstProductLabels")->item(0)->text(), QString::fromStdString(label));
    QCOMPARE(sample->toPlainText(), QString("ACME FUEL CO             \n"));
}

void TestModelNotices::cloneClosesTheCalibrationPanes()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    VarnelData& d = w.Data();
    d.lstCalibrationFactors.setText(0, "01: 01.2345");
    for (const char* box : {"txtCalibrationFactor", "txtDwellFactor", "txtCompensationTable", "txtFeeLabel"})
        OpenPane(w, box);
    env.fakes.prompts.inputs = {std::string("1"), std::string("2"), std::string("3")};
    w.mbModified = false;

    QVERIFY(CloneACalibratedProduct(d, env.fakes.services, CloneWindow{}));

    for (const char* box : {"txtCalibrationFactor", "txtDwellFactor", "txtCompensationTable"})
        QVERIFY2(!PaneOpen(w, box), box);
    QVERIFY(PaneOpen(w, "txtFeeLabel"));
    QVERIFY(w.mbModified);
    QCOMPARE(Ctl<QListWidget>(w, "lstCalibrationFactors")->item(2)->text(), QString("03: 01.2345"));
}

QTEST_MAIN(TestModelNotices)
#include "tst_model_notices.moc"
