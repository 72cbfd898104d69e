/*
 * Tests the Einstellung helpers that turn settings text into bool, floating-point, integer,
 * browser-list and checkbox-visibility values and back. Each *_data slot fills rows that the
 * matching slot reads with QFETCH. Several slots write a value and read it back, so both
 * directions must agree. The Testumgebung member is not used by any slot shown here.
 */
#include "core/Programmeinstellungen.h"
#include "support/Testumgebung.h"

#include <QtTest>

using namespace Einstellung;

class TstProgrammeinstellungen : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void Bool_lesen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("erwartet");  // -1: no value
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("true mit Leerzeichen") << " true " << 1;
        QTest::newRow("False") << "False" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        // "-1" must read as true, not as invalid, so the numeric form is accepted alongside the
        // words.
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("leer") << "" << -1;
        QTest::newRow("Unsinn") << "ja" << -1;
        // A decimal fraction is rejected as a bool even though it is a valid number.
        QTest::newRow("Bruch") << "1,5" << -1;
    }
    void Bool_lesen()
    {
        QFETCH(QString, wert);
        QFETCH(int, erwartet);
        const std::optional<bool> b = alsBool(wert);
        // has_value is checked first so that a row expecting no value fails here rather than
        // dereferencing an empty optional.
        QCOMPARE(b.has_value(), erwartet >= 0);
        if (b)
            QCOMPARE(int(*b), erwartet);
    }

    void Bool_schreiben()
    {
        // The written form is capitalised, and the two round-trip checks after it show that
        // alsBool reads that spelling back.
        QCOMPARE(Bool(true), QStringLiteral("True"));
        QCOMPARE(Bool(false), QStringLiteral("False"));
        QCOMPARE(alsBool(Bool(true)), std::optional<bool>(true));
        QCOMPARE(alsBool(Bool(false)), std::optional<bool>(false));
    }

    void Zahl_lesen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<double>("erwartet");
        // Comma and dot are both accepted as the decimal separator.
        QTest::newRow("Komma") << "8,25" << true << 8.25;
        QTest::newRow("Punkt") << "8.25" << true << 8.25;
        QTest::newRow("ganz") << "14400" << true << 14400.0;
        QTest::newRow("negativ") << "-120,5" << true << -120.5;
        QTest::newRow("Leerzeichen") << " 3 " << true << 3.0;
        // A thousands dot combined with a decimal comma is rejected rather than read as 1000.5.
        QTest::newRow("Komma und Punkt") << "1.000,5" << false << 0.0;
        QTest::newRow("zwei Kommas") << "1,0,5" << false << 0.0;
        QTest::newRow("leer") << "" << false << 0.0;
        QTest::newRow("Text") << "breit" << false << 0.0;
        // "inf" and "nan" must give no value, so every accepted text is a finite number.
        QTest::newRow("unendlich") << "inf" << false << 0.0;
        QTest::newRow("keine Zahl") << "nan" << false << 0.0;
    }
    void Zahl_lesen()
    {
        QFETCH(QString, wert);
        QFETCH(bool, gueltig);
        QFETCH(double, erwartet);
        const std::optional<double> z = alsZahl(wert);
        QCOMPARE(z.has_value(), gueltig);
        if (z)
            QCOMPARE(*z, erwartet);
    }

    void Ganzzahl_lesen_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("ganz") << "42" << true << 42;
        QTest::newRow("negativ") << " -7 " << true << -7;
        // Fractions are rounded to the nearest integer, with halves going to the even neighbour:
        // 1234,4 gives 1234, 1234,6 gives 1235, 2,5 gives 2 and 3.5 gives 4.
        QTest::newRow("Bruch abgerundet") << "1234,4" << true << 1234;
        QTest::newRow("Bruch aufgerundet") << "1234,6" << true << 1235;
        QTest::newRow("Haelfte zur geraden") << "2,5" << true << 2;
        QTest::newRow("Haelfte zur geraden oben") << "3.5" << true << 4;
        // 99999999999 lies far above the int maximum of 2147483647, so the result is no value
        // rather than a wrapped or clipped number.
        QTest::newRow("zu gross") << "99999999999" << false << 0;
        QTest::newRow("Text") << "links" << false << 0;
        QTest::newRow("leer") << "" << false << 0;
    }
    void Ganzzahl_lesen()
    {
        QFETCH(QString, wert);
        QFETCH(bool, gueltig);
        QFETCH(int, erwartet);
        const std::optional<int> z = alsGanzzahl(wert);
        QCOMPARE(z.has_value(), gueltig);
        if (z)
            QCOMPARE(*z, erwartet);
    }

    void Zahl_schreiben_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("Bruch") << 8.25 << "8,25";
        QTest::newRow("ganz") << 14400.0 << "14400";
        QTest::newRow("negativ") << -1.5 << "-1,5";
        QTest::newRow("null") << 0.0 << "0";
        // Minus zero is written without a sign.
        QTest::newRow("minus null") << -0.0 << "0";
        QTest::newRow("klein") << 0.001 << "0,001";
        // Large values are written in full digits with no exponent, and the round trip below shows
        // that this text still reads back.
        QTest::newRow("gross ohne Exponent") << 1e15 << "1000000000000000";
        QTest::newRow("Zehntel") << 0.1 << "0,1";
    }
    void Zahl_schreiben()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(Zahl(wert), text);
        // Round trip: the written text must read back to the very same double, e.g. 0.1 gives
        // "0,1" and then 0.1 again.
        QCOMPARE(alsZahl(Zahl(wert)), std::optional<double>(wert));
    }

    void Browserliste_lesen_data()
    {
        QTest::addColumn<QString>("bezeichnungen");
        QTest::addColumn<QString>("pfade");
        QTest::addColumn<QList<Browsereintrag>>("erwartet");
        // Both strings are '|'-separated with a bar after every item, and the i-th label is paired
        // with the i-th path.
        QTest::newRow("zwei Paare") << "mit Std. Browser \u00F6ffnen|Firefox|" << "Std|/usr/bin/firefox|"
                                    << QList<Browsereintrag>{{"mit Std. Browser \u00F6ffnen", "Std"},
                                                             {"Firefox", "/usr/bin/firefox"}};
        // An item counts only when a bar follows it: "B" has no bar, so it is dropped even though
        // "pb|" exists.
        QTest::newRow("letzte Bezeichnung ohne Strich") << "A|B" << "pa|pb|"
                                                        << QList<Browsereintrag>{{"A", "pa"}};
        // When the lists differ in length, the pairs stop at the shorter list, and a path without
        // a terminating bar counts for nothing.
        QTest::newRow("Bezeichnung ohne Pfad") << "A|B|" << "pa|" << QList<Browsereintrag>{{"A", "pa"}};
        QTest::newRow("letzter Pfad ohne Strich") << "A|B|" << "pa|pb" << QList<Browsereintrag>{{"A", "pa"}};
        QTest::newRow("mehr Pfade") << "A|" << "pa|pb|" << QList<Browsereintrag>{{"A", "pa"}};
        QTest::newRow("leer") << "" << "" << QList<Browsereintrag>{};
        // Labels without any paths give an empty list.
        QTest::newRow("keine Pfade") << "A|B|" << "" << QList<Browsereintrag>{};
    }
    void Browserliste_lesen()
    {
        QFETCH(QString, bezeichnungen);
        QFETCH(QString, pfade);
        QFETCH(QList<Browsereintrag>, erwartet);
        QCOMPARE(Einstellung::Browserliste_lesen(bezeichnungen, pfade), erwartet);
    }

    void Browserliste_schreiben()
    {
        const QList<Browsereintrag> liste{{"Std", "Std"}, {"Firefox", "/usr/bin/firefox"}};
        // Both outputs start as "alt", which shows that writing replaces their content rather than
        // appending to it.
        QString b = QStringLiteral("alt"), p = QStringLiteral("alt");
        Einstellung::Browserliste_schreiben(liste, b, p);
        QCOMPARE(b, QStringLiteral("Std|Firefox|"));
        QCOMPARE(p, QStringLiteral("Std|/usr/bin/firefox|"));
        QCOMPARE(Einstellung::Browserliste_lesen(b, p), liste);

        // A "|" inside an entry must not shift the pairs after it.
        Einstellung::Browserliste_schreiben({{"A|B", "/a"}, {"C", "/c|d"}, {"E", "/e"}}, b, p);
        const QList<Browsereintrag> zurueck = Einstellung::Browserliste_lesen(b, p);
        QCOMPARE(zurueck.size(), 3);
        QCOMPARE(zurueck[1].Bezeichnung, QStringLiteral("C"));
        QCOMPARE(zurueck[2], (Browsereintrag{"E", "/e"}));

        // An empty list must clear both strings.
        Einstellung::Browserliste_schreiben({}, b, p);
        QVERIFY(b.isEmpty() && p.isEmpty());
    }

    void CheckBoxWert_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<QString>("zurueck");  // what writing the parsed value gives
        // Seven digits: as the slot at the end shows, the first five are the panel flags, the
        // sixth is the toolbar and the seventh the status bar, so "1111101" hides only the
        // toolbar.
        QTest::newRow("Symbolleiste aus") << "1111101" << true << "1111101";
        QTest::newRow("alles aus ist ein Wert") << "0000000" << true << "0000000";
        QTest::newRow("gemischt") << "0101010" << true << "0101010";
        // A digit that is neither 0 nor 1, here 2, reads as off and is written back as '0'.
        QTest::newRow("andere Ziffer ist aus") << "2111111" << true << "0111111";
        QTest::newRow("Leerzeichen") << " 1111111 " << true << "1111111";
        QTest::newRow("fehlt") << "" << false << "";
        // A lone "0" has the wrong length and so gives no value.
        QTest::newRow("Vorgabe 0") << "0" << false << "";
        QTest::newRow("zu kurz") << "111111" << false << "";
        QTest::newRow("zu lang") << "11111111" << false << "";
        QTest::newRow("keine Ziffer") << "11a1111" << false << "";
    }
    void CheckBoxWert()
    {
        QFETCH(QString, wert);
        QFETCH(bool, gueltig);
        QFETCH(QString, zurueck);
        const std::optional<Sichtbarkeit> s = CheckBoxWert_lesen(wert);
        QCOMPARE(s.has_value(), gueltig);
        if (s)
            QCOMPARE(CheckBoxWert_schreiben(*s), zurueck);
    }

    void CheckBoxWert_Stellen()
    {
        // "1011001" splits into 1,0,1,1,0 for the five panels, 0 for the toolbar and 1 for the
        // status bar.
        const std::optional<Sichtbarkeit> s = CheckBoxWert_lesen(QStringLiteral("1011001"));
        QVERIFY(s);
        QCOMPARE(s->Panel, (std::array<bool, 5>{{true, false, true, true, false}}));
        QVERIFY(!s->Symbolleiste);
        QVERIFY(s->Statusleiste);
    }
};

QTEST_GUILESS_MAIN(TstProgrammeinstellungen)
#include "tst_programmeinstellungen.moc"
