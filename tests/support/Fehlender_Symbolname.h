#pragma once
#include "platform/Meldungen.h"

#include <QList>
#include <QString>
#include <QTest>

// Icon names that count as none at all, one row each in a column "name":
// the link dialog, the folder dialog and the download refuse them alike.
inline void Fehlende_Symbolnamen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leer") << QString();
    QTest::newRow("Leerzeichen") << QStringLiteral("  ");
    QTest::newRow("Punkt") << QStringLiteral(".");
    QTest::newRow("zwei Punkte mit Endung") << QStringLiteral("...ico");
}

// Checks that the only message shown is the refusal of a missing icon name,
// in the words, style and caption the user knows from every dialog that
// downloads an icon. Reports failure as a QtTest check does.
inline void Nur_Symbolname_fehlt_gemeldet(const QList<Meldungsaufruf> &aufrufe)
{
    QCOMPARE(aufrufe.size(), 1);
    QCOMPARE(aufrufe[0].text, QStringLiteral("Sie müssen einen Namen für\r\ndas zu Downloadende Symbol eingeben!"));
    QCOMPARE(aufrufe[0].stil, 48);
    QCOMPARE(aufrufe[0].titel, QStringLiteral("Eingabefehler"));
}
