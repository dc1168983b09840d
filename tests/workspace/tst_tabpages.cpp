// The window's size comes from what the tabs declare: each tab is built on its first visit, fits
// the room it declares in either layout, and the window never changes size as tabs appear.
#include <QTabWidget>
#include <QtTest>

#include "WorkspaceEnv.h"
#include "workspace/TabPages.h"
#include "workspace/TabUnit.h"
#include "workspace/frmTabs.h"

namespace {

// Width and height must each fit, and equal counts as fitting: 800x600 fits in 800x600, while
// 801x10 does not.
bool Fits(QSize size, QSize room) { return size.width() <= room.width() && size.height() <= room.height(); }

// Finds the tab widget by its object name; the reference is good only as long as the window lives.
QTabWidget& Tabs(frmTabs& w) { return *Ctl<QTabWidget>(w, "ssTabs"); }

} // namespace

class TestTabPages : public QObject {
    Q_OBJECT
private slots:
    void everyTabFitsWhatItDeclares_data();
    void everyTabFitsWhatItDeclares();
    void windowIsTheLargestDeclarationInItsFrame();
    void firstVisitBuildsTheTabOnce();
    void windowKeepsItsSizeAsTabsAreFirstShown();
};

void TestTabPages::everyTabFitsWhatItDeclares_data()
{
    // The column names and types must match the QFETCH lines of the test that reads these rows.
    QTest::addColumn<QString>("dravinType");
    QTest::addColumn<bool>("developer");
    QTest::newRow("stand-alone, developer") << "0" << true;
    QTest::newRow("3400") << "1" << false;
}

void TestTabPages::everyTabFitsWhatItDeclares()
{
    QFETCH(QString, dravinType);
    QFETCH(bool, developer);
    WorkspaceEnv env;
    // The setting and the developer flag are in place before the window is constructed, so they
    // already hold when it and its tabs are built.
    env.setIni("TabsDravinType", dravinType.toStdString());
    env.fakes.app.developer = developer;
    frmTabs w(env.fakes.services);
    w.show();
    for (int t = 0; t < kTabCount; ++t) {
        const TabDeclaration& declared = DeclarationOf(Tab(t));
        // Builds the tab without making it current, so the loop also measures tabs that are not
        // visible in this layout.
        TabUnit& tab = w.BuildTab(Tab(t));
        QCOMPARE(tab.windowTitle(), QString::fromLatin1(declared.caption));
        QCOMPARE(Tabs(w).tabText(t), QString::fromLatin1(declared.caption));
        // Each arg call fills the lowest marker left, so the order of the calls must follow the
        // numbers in the text.
        const QString seen = QStringLiteral("%1: asks %2x%3 (at least %4x%5), declares %6x%7")
                                 .arg(declared.caption)
                                 .arg(tab.sizeHint().width())
                                 .arg(tab.sizeHint().height())
                                 .arg(tab.minimumSizeHint().width())
                                 .arg(tab.minimumSizeHint().height())
                                 .arg(declared.size.width())
                                 .arg(declared.size.height());
        // The preferred size and the least size the tab accepts are both held to the declaration,
        // as either could exceed it.
        QVERIFY2(Fits(tab.sizeHint(), declared.size), qPrintable(seen));
        QVERIFY2(Fits(tab.minimumSizeHint(), declared.size), qPrintable(seen));
    }
}

void TestTabPages::windowIsTheLargestDeclarationInItsFrame()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // Starts out invalid, at -1 by -1, so the first declaration replaces it. Width and height grow
    // separately: 800x300 and 500x600 give 800x600, a size that no single tab need declare.
    QSize largest;
    for (int t = 0; t < kTabCount; ++t)
        largest = largest.expandedTo(DeclarationOf(Tab(t)).size);
    // The page has the room of the largest declaration, and the window no more than its frame asks.
    QVERIFY(Fits(largest, Tabs(w).currentWidget()->size()));
    // The width must match exactly, while the check above lets the page be taller than the largest
    // declaration.
    QCOMPARE(Tabs(w).currentWidget()->width(), largest.width());
    QCOMPARE(w.size(), w.sizeHint());
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(w.minimumSize(), w.maximumSize());
}

void TestTabPages::firstVisitBuildsTheTabOnce()
{
    WorkspaceEnv env;
    frmTabs w(env.fakes.services);
    w.show();
    // The page must not exist yet, or the visit below would prove nothing about when it is built.
    QVERIFY(!w.findChild<QWidget*>("tabPrices"));
    Tabs(w).setCurrentIndex(int(Tab::Prices));
    QWidget* prices = w.findChild<QWidget*>("tabPrices");
    QVERIFY(prices);
    QVERIFY(prices->isVisible());
    // Leaves the tab and comes back, which must neither rebuild the page nor add a second one.
    Tabs(w).setCurrentIndex(int(Tab::ProductLabels));
    Tabs(w).setCurrentIndex(int(Tab::Prices));
    // One match with the same address: a second page or a replaced one would fail here.
    QCOMPARE(w.findChildren<QWidget*>("tabPrices"), QList<QWidget*>{prices});
    // For a tab that is already built, BuildTab hands back the existing page.
    QCOMPARE(&w.BuildTab(Tab::Prices), prices);
}

void TestTabPages::windowKeepsItsSizeAsTabsAreFirstShown()
{
    WorkspaceEnv env;
    env.fakes.app.developer = true;
    frmTabs w(env.fakes.services);
    w.show();
    // Lets pending layout work finish, so the sizes taken next are settled ones to compare every
    // later tab with.
    QCoreApplication::processEvents();
    const QSize size = w.size();
    const QSize page = Tabs(w).currentWidget()->size();
    for (int t = 0; t < kTabCount; ++t) {
        // Hidden tabs are passed over, since this test is about tabs being shown.
        if (!Tabs(w).isTabVisible(t))
            continue;
        Tabs(w).setCurrentIndex(t);
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), size);
        QCOMPARE(Tabs(w).currentWidget()->size(), page);
        // The tab was built by the visit above, so this reads the shown page, which must fill its
        // room exactly.
        QCOMPARE(w.BuildTab(Tab(t)).size(), page);
    }
}

QTEST_MAIN(TestTabPages)
#include "tst_tabpages.moc"
