// A list widget over one of the traffic log's lists: the one that shows it last keeps following
// it when an older one goes.
#include <QListWidget>
#include <QtTest>
#include <memory>

#include "core/LogLines.h"
#include "workspace/LogListWidget.h"

class TestLogListWidget : public QObject {
    Q_OBJECT
private slots:
    void olderWidgetGoingLeavesTheNewerOneFollowing()
    {
        LogLines lines;
        lines.AddItem("kept");
        QListWidget older, newer;
        auto olderView = std::make_unique<LogListWidget>(&older, lines);
        LogListWidget newerView(&newer, lines);
        olderView.reset();
        lines.AddItem("after");
        QCOMPARE(newer.count(), 2);
        QCOMPARE(newer.item(1)->text(), QString("after"));
        QCOMPARE(older.count(), 1);
    }
};

QTEST_MAIN(TestLogListWidget)
#include "tst_loglistwidget.moc"
