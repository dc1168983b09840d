#include <QtTest>

#include "platform/QtPlatform.h"
#include "platform/QtText.h"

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

    // Every byte crosses to Qt and back unchanged; the 0x80..0x9F block maps as Windows-1252.
    void textIsWindows1252ByteForByte()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        const QString shown = ToQt(all);
        QCOMPARE(shown.size(), qsizetype(256));
        QCOMPARE(FromQt(shown), all);
        QCOMPARE(shown[0x80], QChar(0x20AC));   // euro sign
        QCOMPARE(shown[0x96], QChar(0x2013));   // en dash
        QCOMPARE(shown[0x81], QChar(0x0081));   // unassigned: kept
        QCOMPARE(shown[0xE9], QChar(0x00E9));
        QCOMPARE(FromQt(QString(QChar(0x2713))), std::string("?"));
        QCOMPARE(ToQt(""), QString());
    }
};

QTEST_MAIN(tst_qtplatform)
#include "tst_qtplatform.moc"
