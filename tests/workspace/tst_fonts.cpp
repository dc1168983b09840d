// The main window under other fonts than ours: the default font, the default family at 125 % of
// its size and a wider family. With every shown tab in front in turn, in developer mode, in both
// register layouts, no control covers a sibling, leaves its parent or the window, or gets less room
// than it asks for, and the window fits a 1366x768 screen.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "WorkspaceEnv.h"
#include "workspace/frmTabs.h"

namespace {

// A control whose child widgets are its own parts (a list's viewport and scroll bars, a combo
// box's editor, a line edit's buttons), not controls a form placed on it.
bool IsWholeControl(const QWidget& w)
{
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLabel*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QAbstractSlider*>(&w) ||
           qobject_cast<const QProgressBar*>(&w) || qobject_cast<const QTabBar*>(&w) ||
           qobject_cast<const QMenuBar*>(&w) ||
           (qobject_cast<const QAbstractScrollArea*>(&w) && !qobject_cast<const QScrollArea*>(&w));
}

// The visible controls placed on a widget, and the widget they lie on: its child widgets; for a
// tab widget, the page in front, on the tab widget's stack; for a scroll area, what it scrolls.
struct Siblings {
    const QWidget* parent = nullptr;
    QWidgetList controls;
};

Siblings ControlsOn(const QWidget& w)
{
    Siblings s;
    if (IsWholeControl(w))
        return s;
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&w)) {
        if (QWidget* page = tabs->currentWidget(); page && page->isVisible())
            s = {page->parentWidget(), {page}};
        return s;
    }
    if (const auto* area = qobject_cast<const QScrollArea*>(&w)) {
        if (QWidget* content = area->widget(); content && content->isVisible())
            s = {area->viewport(), {content}};
        return s;
    }
    s.parent = &w;
    for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            s.controls << child;
    return s;
}

QString Name(const QWidget& w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    const QVariant text = w.property("text");
    return QString::fromLatin1(w.metaObject()->className()) +
           (text.isValid() ? " \"" + text.toString() + '"' : QString());
}

QString Rect(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The room a control asks for at least, as its layout would give it: its minimum hint up to its
// maximum size, never below its minimum size, in each direction its size policy does not ignore.
QSize LeastRoom(const QWidget& w)
{
    QSize least = w.minimumSizeHint().boundedTo(w.maximumSize()).expandedTo(w.minimumSize());
    if (w.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        least.setWidth(w.minimumWidth());
    if (w.sizePolicy().verticalPolicy() == QSizePolicy::Ignored)
        least.setHeight(w.minimumHeight());
    return least;
}

// Every control at and below `holder` that covers a visible sibling, does not lie wholly in its
// parent or in the window, or has less room than it asks for (its caption cut), one line each;
// rectangles in the parent's coordinates, or the window's where so said.
QStringList ControlsOutOfPlace(const QWidget& holder, const QWidget& window)
{
    QStringList out;
    const Siblings s = ControlsOn(holder);
    for (qsizetype i = 0; i < s.controls.size(); ++i) {
        const QWidget& a = *s.controls[i];
        const QRect r = a.geometry();
        if (!s.parent->rect().contains(r))
            out << Name(a) + ' ' + Rect(r) + " leaves " + Name(*s.parent) + ' ' + Rect(s.parent->rect());
        const QRect inWindow(a.mapTo(&window, QPoint(0, 0)), a.size());
        if (!window.rect().contains(inWindow))
            out << Name(a) + ' ' + Rect(inWindow) + " leaves the window " + Rect(window.rect());
        for (qsizetype j = i + 1; j < s.controls.size(); ++j) {
            const QWidget& b = *s.controls[j];
            if (r.intersects(b.geometry()))
                out << Name(a) + ' ' + Rect(r) + " overlaps " + Name(b) + ' ' + Rect(b.geometry()) + " on " +
                           Name(*s.parent);
        }
        if (const QSize least = LeastRoom(a); a.width() < least.width() || a.height() < least.height())
            out << Name(a) + ' ' + Rect(r) + QStringLiteral(" squeezed below the %1x%2 it asks for")
                                                 .arg(least.width())
                                                 .arg(least.height());
        out << ControlsOutOfPlace(a, window);
    }
    return out;
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyTabShowsItsControlsWhole_data();
    void everyTabShowsItsControlsWhole();

private:
    QFont defaultFont_;
};

void TestFonts::initTestCase() { defaultFont_ = QApplication::font(); }

void TestFonts::cleanup() { QApplication::setFont(defaultFont_); }

void TestFonts::everyTabShowsItsControlsWhole_data()
{
    QTest::addColumn<QString>("family");   // empty: the default family
    QTest::addColumn<double>("scale");     // of the default font's size
    QTest::addColumn<QString>("dravinType");
    const struct {
        const char* name;
        QString dravinType;
    } layouts[] = {{"stand-alone", "0"}, {"3400", "1"}};
    for (const auto& [layout, type] : layouts) {
        QTest::addRow("default font, %s", layout) << QString() << 1.0 << type;
        QTest::addRow("default family at 125 %%, %s", layout) << QString() << 1.25 << type;
        // The widest family of fonts-dejavu-core, which the setup script installs: its captions run
        // about a fifth wider than the default family's.
        QTest::addRow("DejaVu Sans Mono, %s", layout) << "DejaVu Sans Mono" << 1.0 << type;
    }
}

void TestFonts::everyTabShowsItsControlsWhole()
{
    QFETCH(QString, family);
    QFETCH(double, scale);
    QFETCH(QString, dravinType);
    QFont font = defaultFont_;
    if (!family.isEmpty())
        font.setFamilies({family});
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    QApplication::setFont(font);

    WorkspaceEnv env;
    env.setIni("TabsDravinType", dravinType.toStdString());
    env.fakes.app.developer = true;
    frmTabs w(env.fakes.services);
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(w.font()).family(), family);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Settle();

    auto* tabs = Ctl<QTabWidget>(w, "ssTabs");
    QStringList problems;
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        Settle();
        for (const QString& line : ControlsOutOfPlace(w, w))
            problems << QStringLiteral("\"%1\" in front: %2").arg(tabs->tabText(t), line);
    }
    if (const QSize frame = w.frameGeometry().size(); frame.width() > 1366 || frame.height() > 768)
        problems << QStringLiteral("the window is %1x%2, more than a 1366x768 screen")
                        .arg(frame.width())
                        .arg(frame.height());
    // All of them, one line each under the row's name: a failure message is cut short.
    for (const QString& line : problems)
        qWarning().noquote() << line;
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(problems.size())));
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
