// A tab built on its first visit looks as it would had it been built with the window: each row runs
// one thing that changes the set or the log (a data file, the defaults, a register reply, an
// import, a long log) in a window that built every tab at start and in one that leaves them to
// their visits, then shows the tab in both and compares every named control and the modified flag.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "EditorFixture.h"
#include "WorkspaceEnv.h"
#include "core/DataFile.h"
#include "exchange/PricingCsv.h"
#include "link/SectionCommands.h"
#include "link/test_sections_fixture.h"
#include "sim/MemoryPort.h"
#include "support/Press.h"
#include "workspace/TabPages.h"
#include "workspace/TabUnit.h"
#include "workspace/TabsLayout.h"
#include "workspace/frmTabs.h"

using namespace sections;

namespace {

QTabWidget& Tabs(frmTabs& w) { return *Ctl<QTabWidget>(w, "ssTabs"); }

// One window over a simulated register, in developer mode (every tab can be visited), with a
// data file and its pricing CSV in its folder.
struct Rig {
    WorkspaceEnv env;
    SimRegister sim;
    std::unique_ptr<frmTabs> w;

    Rig(bool reopen, bool allBuiltAtOnce)
    {
        env.fakes.app.developer = true;
        env.setIni("TabsLastXRMPort", "0");
        VarnelData set;
        FillSet(set);
        {
            const FillingLists filling(set);
            set.lstHeader.setSelected(0, true);
            set.lstFooter.setSelected(1, true);
        }
        // One priced product, so the sample ticket shows the pricing lines.
        set.lstMoneyAmounts.setText(0, "01: " + kPricedMoney);
        set.lstPricing.setText(0, set.PricingEntry(1));
        set.setTax1("STATE TAX");
        set.setTax2("COUNTY TAX");
        set.setTaxOnTax(1);
        QVERIFY(SaveSettings(env.fakes.services, set, DataFile()));
        QVERIFY(ExportCSV(DataFile(), CsvFile(), env.fakes.services));
        // What a register holds.
        FillFixture(set);
        sim.store['M'] = PricingCommand(set).substr(1);
        sim.store['F'] = FeesAndLabelsCommand(set).substr(1);
        sim.store['L'] = ProductLabelsCommand(set).substr(1);
        sim.store['H'] = TicketHeaderCommand(set, 5).substr(1);
        sim.store['B'] = TicketFooterCommand(set, 5).substr(1);
        sim.store['a'] = TicketConfigurationCommand(set).substr(1);
        sim.store['b'] = ExtraLineFlagsCommand(set).substr(1);
        sim.store['c'] = ExtraLinesCommand(set).substr(1);
        if (reopen)
            env.setIni("TabsLastFile", DataFile());
        w = std::make_unique<frmTabs>(env.fakes.services, std::make_unique<MemoryPort>(sim, env.fakes.clock));
        if (allBuiltAtOnce)
            BuildAllTabs(*w);
        w->show();
    }
    std::string DataFile() const { return env.path("set.vrn"); }
    std::string CsvFile() const { return env.path("set.csv"); }
    QWidget& Page(Tab tab) { return *Tabs(*w).widget(int(tab)); }
};

struct Scenario {
    const char* name;
    bool reopen;                          // the window reopens the data file as it starts
    std::function<void(Rig&)> run;
    std::vector<Tab> shows;               // the tabs the scenario brings to the front itself
    std::vector<Tab> onlyFor = {};        // the tabs it is run for; empty: all
};

const std::vector<Scenario>& Scenarios()
{
    static const std::vector<Scenario> all = {
        {"start with the defaults", false, [](Rig&) {}, {}},
        {"start reopening the data file", true, [](Rig&) {}, {}},
        {"data file opened",
         false,
         [](Rig& r) {
             r.env.fakes.prompts.inputs = {r.DataFile()};
             QTest::mouseClick(Ctl<QPushButton>(*r.w, "cmdLoadVarnelFile"), Qt::LeftButton);
         },
         {}},
        {"defaults after a data file", true, [](Rig& r) { Press(Ctl<QPushButton>(*r.w, "cmdDefaults")); }, {}},
        {"get all from the register",
         true,
         [](Rig& r) { Press(Ctl<QPushButton>(*r.w, "cmdGetDravin")); },
         {Tab::ProductLabels, Tab::Prices, Tab::HeaderFooter, Tab::TicketPrint, Tab::SpecialCharges}},
        {"log past its limit",
         false,
         [](Rig& r) {
             for (int i = 1; i <= 1010; ++i)
                 r.w->Output("line " + std::to_string(i));
         },
         {},
         {Tab::Debug, Tab::Ostrel}},
        {"register version", false, [](Rig& r) { r.w->Commands().GetDravinVersion({}); }, {}},
        {"header and footer query", true, [](Rig& r) { r.w->Commands().GetHeaderFooter({}); }, {}},
        {"pricing import",
         false,
         [](Rig& r) {
             r.env.fakes.prompts.inputs = {r.CsvFile()};
             QTest::mouseClick(Ctl<QPushButton>(*r.w, "cmdImportCSVPricing"), Qt::LeftButton);
         },
         {}},
    };
    return all;
}

bool IsLogList(const QListWidget& list)
{
    return list.objectName() == "lstDebug" || list.objectName() == "lstOstrel";
}

bool CurrentInView(const QListWidget& list)
{
    return list.currentItem() && list.viewport()->rect().contains(list.visualItemRect(list.currentItem()));
}

// What the operator sees of a tab: each named control, shown or not, enabled or not, and its
// texts, entries, check states, current entry and scroll position.
QStringList Seen(QWidget& tab)
{
    QStringList seen;
    for (QWidget* c : tab.findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        QString line = QStringLiteral("%1 %2 %3").arg(name).arg(c->isVisibleTo(&tab)).arg(c->isEnabled());
        if (auto* list = qobject_cast<QListWidget*>(c)) {
            line += QStringLiteral(" row %1 sideways %2 policy %3")
                        .arg(list->currentRow())
                        .arg(list->horizontalScrollBar()->value())
                        .arg(int(list->horizontalScrollBarPolicy()));
            // A log list by whether its current line is in view: the developer tab lays out its
            // buttons on the first visit, which moves its list by a row either way.
            if (IsLogList(*list))
                line += QStringLiteral(" current in view %1").arg(CurrentInView(*list));
            else
                line += QStringLiteral(" scroll %1").arg(list->verticalScrollBar()->value());
            for (int i = 0; i < list->count(); ++i)
                line += "\n" + list->item(i)->text() + " " + list->item(i)->data(Qt::CheckStateRole).toString();
        } else if (auto* label = qobject_cast<QLabel*>(c)) {
            line += " " + label->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            line += " " + edit->text();
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(c)) {
            line += " " + text->toPlainText();
        } else if (auto* button = qobject_cast<QAbstractButton*>(c)) {
            line += QStringLiteral(" %1 %2").arg(button->text()).arg(button->isChecked());
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            line += QStringLiteral(" %1 %2").arg(combo->count()).arg(combo->currentIndex());
        }
        seen << line;
    }
    return seen;
}

} // namespace

class TestFirstVisit : public QObject {
    Q_OBJECT
private slots:
    void tabShowsWhatItWouldHaveShownBuiltAtStart_data();
    void tabShowsWhatItWouldHaveShownBuiltAtStart();
};

void TestFirstVisit::tabShowsWhatItWouldHaveShownBuiltAtStart_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("scenario");
    const TabsLayout layout = LayoutFor(false, true);
    for (int t = int(Tab::Prices); t < kTabCount; ++t) {
        if (t < int(layout.tabVisible.size()) && !layout.tabVisible[std::size_t(t)])
            continue;
        for (int s = 0; s < int(Scenarios().size()); ++s) {
            const Scenario& scenario = Scenarios()[std::size_t(s)];
            const auto has = [t](const std::vector<Tab>& tabs) {
                return std::find(tabs.begin(), tabs.end(), Tab(t)) != tabs.end();
            };
            if (has(scenario.shows) || (!scenario.onlyFor.empty() && !has(scenario.onlyFor)))
                continue;
            QTest::addRow("%s, %s", DeclarationOf(Tab(t)).caption, scenario.name) << t << s;
        }
    }
}

void TestFirstVisit::tabShowsWhatItWouldHaveShownBuiltAtStart()
{
    QFETCH(int, tab);
    QFETCH(int, scenario);
    const Scenario& s = Scenarios()[std::size_t(scenario)];
    Rig eager(s.reopen, true);
    Rig late(s.reopen, false);
    for (Rig* r : {&eager, &late}) {
        s.run(*r);
        QVERIFY(r->env.fakes.prompts.answers.empty() && r->env.fakes.prompts.inputs.empty());
    }
    QCOMPARE(late.Page(Tab(tab)).layout()->count(), 0);

    for (Rig* r : {&eager, &late}) {
        r->w->ShowTab(Tab(tab));
        QCoreApplication::processEvents();
    }

    QCOMPARE(late.Page(Tab(tab)).layout()->count(), 1);
    QCOMPARE(Seen(late.w->BuildTab(Tab(tab))), Seen(eager.w->BuildTab(Tab(tab))));
    QCOMPARE(late.w->mbModified, eager.w->mbModified);
}

QTEST_MAIN(TestFirstVisit)
#include "tst_firstvisit.moc"
