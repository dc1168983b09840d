#pragma once
// Folder and file names as people name them, as the rows of a Qt Test table: column "name",
// the name as the file system holds it (UTF-8).
#include <QByteArray>
#include <QTest>

inline void AddFileNameRows()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("Kunden");
    QTest::newRow("spaces") << QByteArray("my projects");
    QTest::newRow("latin") << QByteArray("Dokumente f\u00fcr Kunden M\u00e4rz Gr\u00f6\u00dfe");
    QTest::newRow("cyrillic") << QByteArray("\u0414\u043e\u043a\u0443\u043c\u0435\u043d\u0442\u044b");
    QTest::newRow("han") << QByteArray("\u6f22\u5b57");
    QTest::newRow("emoji") << QByteArray("\U0001F4C1 files");
}

// Names as the file system holds them (column "name") and as the desktop's file manager shows
// them (column "shown"): every letter as itself, a decomposed letter as one, a byte that is no
// UTF-8 as "?".
inline void AddShownNameRows()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* label, const char* name, const QString& shown) {
        QTest::newRow(label) << QByteArray(name) << shown;
    };
    row("polish", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xC5\x82\xC4\x85ka", QString::fromUtf8("\u0141\u00f3d\u017a \u0142\u0105ka"));
    row("czech", "\xC5\x98\x65\xC5\xA1\x65n\xC3\xAD", QString::fromUtf8("\u0158e\u0161en\u00ed"));
    row("turkish", "\xC4\xB0stanbul \xC5\x9F\x75\x62\x65", QString::fromUtf8("\u0130stanbul \u015fube"));
    row("greek", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", QString::fromUtf8("\u0391\u03b8\u03ae\u03bd\u03b1"));
    row("cyrillic", "\xD0\xA6\xD0\xB5\xD0\xBD\xD1\x8B", QString::fromUtf8("\u0426\u0435\u043d\u044b"));
    row("han", "\xE6\xBC\xA2\xE5\xAD\x97", QString::fromUtf8("\u6f22\u5b57"));
    row("decomposed", "Bu\xCC\x88ro", QString("B") + QChar(0x00FC) + QString("ro"));
    // Letters that NFC would replace by others (angstrom, ohm, a compatibility ideograph) stay.
    row("angstrom and ohm signs", "\xE2\x84\xAB \xE2\x84\xA6 \xEF\xA4\x80 A\xCC\x8A",
        QString::fromUtf8("\u212B \u2126 \uF900 \u00C5"));
    row("not UTF-8", "caf\xE9 Preise", QString("caf? Preise"));
}
