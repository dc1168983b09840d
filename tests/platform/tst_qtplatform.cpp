#include <QtTest>

#include "platform/QtPlatform.h"

class tst_qtplatform : public QObject {
    Q_OBJECT
private slots:
    void vbFiltersBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("vb");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one") << "Varnel Files (*.vrn)|*.vrn" << "Varnel Files (*.vrn)";
        QTest::newRow("two") << "CSV (*.csv)|*.csv|All Files (*.*)|*.*" << "CSV (*.csv);;All Files (*.*)";
        QTest::newRow("bare description") << "Data|*.vrn;*.vrb" << "Data (*.vrn *.vrb)";
        QTest::newRow("empty") << "" << "";
    }
    void vbFiltersBecomeQtFilters()
    {
        QFETCH(QString, vb);
        QFETCH(QString, qt);
        QCOMPARE(QtFilterFromVb(vb.toStdString()), qt);
    }

    void busyPointerNestsAndRestores()
    {
        QtPump pump;
        QVERIFY(!pump.IsBusyPointer());
        pump.ShowBusyPointer();
        QVERIFY(pump.IsBusyPointer());
        pump.RestorePointer();
        QVERIFY(!pump.IsBusyPointer());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void driveFactsOfThisFolder()
    {
        QtSystemInfo system;
        auto facts = system.Drive(QDir::currentPath().toStdString());
        QVERIFY(facts.has_value());
        QVERIFY(!facts->root.empty());
        QCOMPARE(facts->root.front(), '/');
        QVERIFY(facts->typeCode >= 2 && facts->typeCode <= 6);
    }

    void hostNameAndAddress()
    {
        QtSystemInfo system;
        auto host = system.HostName();
        QVERIFY(host.value.has_value());
        QCOMPARE(*host.value, system.ComputerName());
        auto address = system.FirstAddress("localhost");
        QVERIFY(address.value.has_value());
        QCOMPARE(*address.value, std::string("127.0.0.1"));
    }
};

QTEST_MAIN(tst_qtplatform)
#include "tst_qtplatform.moc"
