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
