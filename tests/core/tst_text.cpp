/*
 * Tests Text_ersetzen and Strings_tauschen. Text_ersetzen takes a 1-based start, a maximum count
 * and a compare mode. Data rows feed Ersetzen, which also checks that the input string is left
 * unchanged. Further tests cover the default arguments, a two-million-character text checked only
 * for its result, and a swap that must exchange the strings' buffers rather than copy them.
 */
#include "core/Text.h"
#include "support/Testumgebung.h"

#include <QtTest>

class TstText : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void Ersetzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suchen");
        QTest::addColumn<QString>("ersetzen");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("anzahl");
        QTest::addColumn<int>("vergleich");
        QTest::addColumn<QString>("erwartet");
        // INT_MAX, used as "no limit" on the number of replacements.
        const qint64 alle = 2147483647;
        QTest::newRow("Anfuehrungszeichen") << "Ein \"Titel\" hier\"" << "\"" << " " << 1ll << alle << 0
                                            << "Ein  Titel  hier ";
        QTest::newRow("leere Suche") << "abc" << "" << "x" << 1ll << alle << 0 << "abc";
        QTest::newRow("nicht gefunden") << "abc" << "d" << "x" << 1ll << alle << 0 << "abc";
        QTest::newRow("leerer Text") << "" << "a" << "x" << 1ll << alle << 0 << "";
        QTest::newRow("laenger") << "abab" << "ab" << "xyz" << 1ll << alle << 0 << "xyzxyz";
        QTest::newRow("kuerzer") << "xyzxyz" << "xyz" << "ab" << 1ll << alle << 0 << "abab";
        QTest::newRow("gleich lang") << "a-b-c" << "-" << "+" << 1ll << alle << 0 << "a+b+c";
        QTest::newRow("a durch a") << "banana" << "a" << "a" << 1ll << alle << 0 << "banana";
        QTest::newRow("leerer Ersatz") << "a--b-c-" << "-" << "" << 1ll << alle << 0 << "abc";
        QTest::newRow("ganzer Text") << "abc" << "abc" << "" << 1ll << alle << 0 << "";
        QTest::newRow("Suche laenger als Text") << "ab" << "abc" << "x" << 1ll << alle << 0 << "ab";
        // Matches are taken left to right without overlap: "aa" matches at the first character,
        // and the third "a" is left over, giving "ba".
        QTest::newRow("keine Ueberlappung") << "aaa" << "aa" << "b" << 1ll << alle << 0 << "ba";
        QTest::newRow("Ersatz nicht erneut gesucht") << "aa" << "a" << "aa" << 1ll << alle << 0 << "aaaa";
        // The replacement is not searched again. The first "ab" at index 1 becomes "b", and the
        // new "ab" it forms is left as it is.
        QTest::newRow("Ersatz bildet neuen Treffer") << "aab" << "ab" << "b" << 1ll << alle << 0 << "ab";
        QTest::newRow("exakt beachtet Gross") << "xABy" << "ab" << "-" << 1ll << alle << 0 << "xABy";
        // Any non-zero compare mode ignores case. -1 below behaves like 1, and the untouched parts
        // keep their case.
        QTest::newRow("ohne Gross und klein") << "xABy" << "ab" << "-" << 1ll << alle << 1 << "x-y";
        QTest::newRow("Rest behaelt Gross") << "AbcABC" << "b" << "_" << 1ll << alle << -1 << "A_cA_C";
        QTest::newRow("Umlaute ohne Gross") << "\u00C4\u00D6\u00DCx" << "\u00E4\u00F6" << "-" << 1ll << alle << 1
                                            << "-\u00DCx";
        // Lower-casing the whole text would make "İ" two characters long and
        // shift every match after it.
        QTest::newRow("Laenge bleibt bei I mit Punkt") << "\u0130abAB" << "ab" << "-" << 1ll << alle << 1
                                                       << "\u0130--";
        QTest::newRow("Anzahl 1") << "aaa" << "a" << "b" << 1ll << 1ll << 0 << "baa";
        QTest::newRow("Anzahl 2 laenger") << "a.a.a" << "a" << "xy" << 1ll << 2ll << 0 << "xy.xy.a";
        // A count of 0 replaces nothing; a negative count replaces every match.
        QTest::newRow("Anzahl 0") << "aaa" << "a" << "b" << 1ll << 0ll << 0 << "aaa";
        QTest::newRow("Anzahl negativ") << "aaa" << "a" << "b" << 1ll << -1ll << 0 << "bbb";
        // Start is 1-based and the part before it is kept: from the third character "ab" becomes
        // "xb", and the prefix "ab" is put back in front.
        QTest::newRow("Start 3") << "abab" << "a" << "x" << 3ll << alle << 0 << "abxb";
        // Starting on the "b" leaves only the second "ab" to match, giving "a" + "b" + "x".
        QTest::newRow("Start mitten im Treffer") << "abab" << "ab" << "x" << 2ll << alle << 0 << "abx";
        // Starts of 0 or below act like 1.
        QTest::newRow("Start 0") << "abab" << "a" << "x" << 0ll << alle << 0 << "xbxb";
        QTest::newRow("Start negativ") << "abab" << "a" << "x" << -5ll << alle << 0 << "xbxb";
        QTest::newRow("Start letztes Zeichen") << "abab" << "b" << "x" << 4ll << alle << 0 << "abax";
        // Starting past the end, including beyond the 32-bit range below, leaves the text
        // unchanged.
        QTest::newRow("Start hinter Text") << "abab" << "a" << "x" << 5ll << alle << 0 << "abab";
        QTest::newRow("Start riesig") << "abab" << "a" << "x" << 9000000000ll << alle << 0 << "abab";
        // From the second character, two matches: "a" + "bb" + "a".
        QTest::newRow("Start und Anzahl") << "aaaa" << "a" << "b" << 2ll << 2ll << 0 << "abba";
    }
    void Ersetzen()
    {
        QFETCH(QString, text);
        QFETCH(QString, suchen);
        QFETCH(QString, ersetzen);
        QFETCH(qint64, start);
        QFETCH(qint64, anzahl);
        QFETCH(int, vergleich);
        QFETCH(QString, erwartet);
        const QString vorher = text;
        QCOMPARE(Text_ersetzen(text, suchen, ersetzen, start, anzahl, vergleich), erwartet);
        QCOMPARE(text, vorher);
    }

    void Vorgaben_ersetzen_alles_exakt()
    {
        // Without start, count or mode, every match is replaced with an exact compare, so "A" is
        // kept.
        QCOMPARE(Text_ersetzen(QStringLiteral("aAaA"), QStringLiteral("a"), QStringLiteral("b")),
                 QStringLiteral("bAbA"));
    }

    void Grosse_Texte_data()
    {
        QTest::addColumn<QString>("suchen");
        QTest::addColumn<QString>("ersetzen");
        QTest::addColumn<int>("vergleich");
        QTest::newRow("laenger") << "a" << "bb" << 0;
        QTest::newRow("kuerzer") << "a" << "" << 0;
        // Searching "A" while ignoring case must match every lowercase "a".
        QTest::newRow("ohne Gross und klein") << "A" << "bb" << 1;
    }
    void Grosse_Texte()
    {
        QFETCH(QString, suchen);
        QFETCH(QString, ersetzen);
        QFETCH(int, vergleich);
        // How fast this runs is measured in bench/; here only the result.
        const QString text = QString(2000000, QLatin1Char('a')) + QStringLiteral("z");
        // Every "a" is replaced. For example, "bb" gives 2,000,000 × 2 + 1 = 4,000,001 characters,
        // and "" leaves only the "z".
        const QString r = Text_ersetzen(text, suchen, ersetzen, 1, 2147483647, vergleich);
        QCOMPARE(r.size(), qsizetype(2000000) * ersetzen.size() + 1);
        QVERIFY(r.endsWith(QLatin1Char('z')));
        QCOMPARE(r.count(QLatin1Char('a')), qsizetype(0));
    }

    void Tauschen()
    {
        QString a = QStringLiteral("kurz");
        QString b(100000, QLatin1Char('x'));
        const QChar *datenA = a.constData();
        const QChar *datenB = b.constData();
        Strings_tauschen(a, b);
        QCOMPARE(a, QString(100000, QLatin1Char('x')));
        QCOMPARE(b, QStringLiteral("kurz"));
        // Equal data pointers show that the buffers were exchanged and the 100,000 characters were
        // not copied.
        QCOMPARE(a.constData(), datenB);
        QCOMPARE(b.constData(), datenA);
    }
};

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
