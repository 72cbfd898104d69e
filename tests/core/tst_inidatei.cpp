/*
 * Exercises the INI helpers from core/IniDatei.h through data-driven Qt Test slots. Each case
 * writes raw bytes to a fresh file, then calls INI_lesen, INI_schreiben, INI_schreiben_mehrere,
 * the font helpers or Url_Datei_schreiben. It then compares either the returned value or the exact
 * bytes left on disk. The fixture's Testumgebung supplies the base folder and the file I/O, and
 * the counter behind neue_Datei gives every row its own file. Failure tests pair a write with a
 * before/after comparison of the file or folder to show that a failed write changes nothing.
 */
#include "core/IniDatei.h"
#include "support/Groessengrenze.h"
#include "support/Testumgebung.h"

#include <QFileInfo>
#include <QtTest>

#include <optional>


namespace {

// The three-byte UTF-8 byte-order mark. Files starting with it are read as UTF-8, and the writers
// are expected to put it in front of any file they had to switch to UTF-8.
const QByteArray BOM("\xEF\xBB\xBF", 3);

// Builds an INI_Eintrag from two ASCII literals and a value in brace order: section, key, value.
// This keeps the data tables short.
INI_Eintrag E(const char *sektion, const char *schluessel, const QString &wert)
{
    return {QString::fromUtf8(sektion), QString::fromUtf8(schluessel), wert};
}

}  // namespace

// Registers INI_Eintrag with the meta-type system so that a QList<INI_Eintrag> can serve as a
// QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(INI_Eintrag)

class TstIniDatei : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Pre-incremented, so the first file is f1.ini. Mehrere_scheitern draws folder names from the
    // same counter, so no two paths in a run collide.
    int m_nr = 0;
    // Only builds a path and creates nothing, so a test can also use it as a file that is missing.
    QString neue_Datei() { return m_umgebung.pfad() + QStringLiteral("/f%1.ini").arg(++m_nr); }

private slots:
    // Rows cover trimming, case-insensitive section and key matching, first match wins, comments,
    // line-end styles, quote stripping and the cp1252/UTF-8 choice. An expected value of Vorgabe
    // marks a row where the key must not be found.
    void Lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("sektion");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erwartet");
        const QString S = QStringLiteral("Ordner Einstellungen");
        const QString K = QStringLiteral("Hot Tracking");
        QTest::newRow("einfach") << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\n") << S << K
                                 << QStringLiteral("1");
        // Spaces around the key and the value are trimmed, while the inner space of '1 2'
        // survives.
        QTest::newRow("Leerzeichen") << QByteArray("[Ordner Einstellungen]\r\n  Hot Tracking  =   1 2  \r\n")
                                     << S << K << QStringLiteral("1 2");
        QTest::newRow("Gross und klein") << QByteArray("[ORDNER einstellungen]\r\nhot TRACKING=1\r\n") << S << K
                                         << QStringLiteral("1");
        QTest::newRow("Sektion mit Leerzeichen") << QByteArray(" [ Ordner Einstellungen ] \r\nHot Tracking=1\r\n")
                                                 << S << K << QStringLiteral("1");
        // Two keys differ only in case, and the first one in the section is returned.
        QTest::newRow("erster Schluessel gilt")
            << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\nhot tracking=2\r\n") << S << K
            << QStringLiteral("1");
        // The key exists only in another section, so the default comes back. The x=2 in the wanted
        // section is not the key asked for.
        QTest::newRow("andere Sektion") << QByteArray("[Andere]\r\nHot Tracking=1\r\n[Ordner Einstellungen]\r\nx=2\r\n")
                                        << S << K << QStringLiteral("Vorgabe");
        // A key above the first header belongs to no section and is not found.
        QTest::newRow("vor jeder Sektion") << QByteArray("Hot Tracking=1\r\n[Ordner Einstellungen]\r\n") << S << K
                                           << QStringLiteral("Vorgabe");
        QTest::newRow("Kommentar") << QByteArray("[Ordner Einstellungen]\r\n;Hot Tracking=1\r\n") << S << K
                                   << QStringLiteral("Vorgabe");
        QTest::newRow("nur LF") << QByteArray("[A]\nx=1\n[Ordner Einstellungen]\nHot Tracking=7\n") << S << K
                                << QStringLiteral("7");
        // An empty value counts as a hit: the result is an empty string, not the default.
        QTest::newRow("leerer Wert ist kein fehlender") << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=\r\n")
                                                        << S << K << QString();
        // Only the first '=' splits key from value. Looking up 'url' also shows that key matching
        // ignores case.
        QTest::newRow("Gleichheitszeichen im Wert") << QByteArray("[S]\r\nURL=http://x/?a=b\r\n")
                                                    << QStringLiteral("S") << QStringLiteral("url")
                                                    << QStringLiteral("http://x/?a=b");
        // One matching pair of double or single quotes is removed and the inside trimmed, so '" a
        // b "' gives 'a b'.
        QTest::newRow("Anfuehrungszeichen") << QByteArray("[S]\r\nk=\" a b \"\r\n") << QStringLiteral("S")
                                            << QStringLiteral("k") << QStringLiteral("a b");
        QTest::newRow("Hochkommas") << QByteArray("[S]\r\nk='abc'\r\n") << QStringLiteral("S")
                                    << QStringLiteral("k") << QStringLiteral("abc");
        // Only the outer pair goes. Mismatched quotes, or a single quote character alone, stay as
        // they are.
        QTest::newRow("nur ein Paar") << QByteArray("[S]\r\nk=\"\"abc\"\"\r\n") << QStringLiteral("S")
                                      << QStringLiteral("k") << QStringLiteral("\"abc\"");
        QTest::newRow("ungleiche Zeichen") << QByteArray("[S]\r\nk=\"abc'\r\n") << QStringLiteral("S")
                                           << QStringLiteral("k") << QStringLiteral("\"abc'");
        QTest::newRow("einzelnes Zeichen") << QByteArray("[S]\r\nk=\"\r\n") << QStringLiteral("S")
                                           << QStringLiteral("k") << QStringLiteral("\"");
        // The explicit length keeps the zero byte inside the array. The reader drops it, joining
        // 'a' and 'b'.
        QTest::newRow("Nullzeichen") << QByteArray("[S]\r\nk=a\0b\r\n", 13) << QStringLiteral("S")
                                     << QStringLiteral("k") << QStringLiteral("ab");
        // Without a byte-order mark the byte is decoded as cp1252 and comes back as u with umlaut.
        QTest::newRow("cp1252") << QByteArray("[S]\r\nk=M\xFCller\r\n") << QStringLiteral("S")
                                << QStringLiteral("k") << QStringLiteral("M\u00FCller");
        QTest::newRow("UTF-8 mit Kennung") << BOM + "[S]\r\nk=\xE6\x97\xA5\r\n" << QStringLiteral("S")
                                           << QStringLiteral("k") << QStringLiteral("\u65E5");
        // The last line may lack a line end.
        QTest::newRow("letzte Zeile ohne Ende") << QByteArray("[S]\r\nk=5") << QStringLiteral("S")
                                                << QStringLiteral("k") << QStringLiteral("5");
    }
    // Reads with Vorgabe as the default so that a missing key shows in the compared result.
    void Lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, sektion);
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), inhalt);
        QCOMPARE(INI_lesen(pfad, sektion, schluessel, QStringLiteral("Vorgabe")), erwartet);
    }

    // Without a file the given default comes back trimmed (' v ' gives 'v'). When no default is
    // passed, the result is an empty string.
    void Lesen_ohne_Datei()
    {
        QCOMPARE(INI_lesen(neue_Datei(), QStringLiteral("S"), QStringLiteral("k"), QStringLiteral(" v ")),
                 QStringLiteral("v"));
        QCOMPARE(INI_lesen(neue_Datei(), QStringLiteral("S"), QStringLiteral("k")), QString());
    }

    // Each row gives whether the file exists, its bytes before, the call and the exact bytes
    // after. Lines not touched, such as comments, blank lines and other sections with their own
    // line ends, must survive byte for byte.
    void Schreiben_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("sektion");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QByteArray>("nachher");
        QTest::newRow("neue Datei") << false << QByteArray() << "Ordner Einstellungen" << "Hot Tracking" << "1"
                                    << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\n");
        QTest::newRow("leere Datei") << true << QByteArray() << "S" << "k" << "1"
                                     << QByteArray("[S]\r\nk=1\r\n");
        // Only the matching line is rebuilt: 'k = alt' becomes 'k=neu' without spaces. The '  ;
        // Kommentar =' line is not taken as a key despite its '='.
        QTest::newRow("an Ort und Stelle, alles andere bleibt")
            << true << QByteArray("; Kopf\n[S]\n  ; Kommentar =\nk = alt\nx=1\n\n[T]\r\nk=9\r\n")
            << "S" << "k" << "neu"
            << QByteArray("; Kopf\n[S]\n  ; Kommentar =\nk=neu\nx=1\n\n[T]\r\nk=9\r\n");
        // The key line keeps its stored spelling and only the value changes.
        QTest::newRow("Gross und klein") << true << QByteArray("[ordner EINSTELLUNGEN]\r\nHOT tracking=1\r\n")
                                         << "Ordner Einstellungen" << "Hot Tracking" << "0"
                                         << QByteArray("[ordner EINSTELLUNGEN]\r\nHOT tracking=0\r\n");
        QTest::newRow("nur der erste Schluessel") << true << QByteArray("[S]\r\nk=1\r\nK=2\r\n") << "S" << "k" << "3"
                                                  << QByteArray("[S]\r\nk=3\r\nK=2\r\n");
        // A missing key goes after the section's last non-blank line, here the comment, and before
        // the blank line that precedes [B]. Section 'a' matches [A].
        QTest::newRow("Schluessel ans Ende der Sektion")
            << true << QByteArray("[A]\r\nx=1\r\n; Ende A\r\n\r\n[B]\r\ny=2\r\n") << "a" << "z" << "3"
            << QByteArray("[A]\r\nx=1\r\n; Ende A\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("Schluessel in leere Sektion") << true << QByteArray("[A]\r\n[B]\r\n") << "A" << "k" << "v"
                                                     << QByteArray("[A]\r\nk=v\r\n[B]\r\n");
        // An unterminated last line first gets a line end, then the new key follows it.
        QTest::newRow("Schluessel nach letzter Zeile ohne Ende") << true << QByteArray("[A]\r\nx=1") << "A" << "y"
                                                                 << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
        QTest::newRow("neue Sektion nach Zeile ohne Ende") << true << QByteArray("[A]\r\nx=1") << "B" << "y" << "2"
                                                           << QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
        // A commented-out key does not count, so a live key is added after it.
        QTest::newRow("auskommentierter Schluessel bleibt") << true << QByteArray("[S]\r\n;k=1\r\n") << "S" << "k"
                                                            << "2" << QByteArray("[S]\r\n;k=1\r\nk=2\r\n");
        // Each CR and each LF in the value becomes one space, so 'a\r\nb\nc' is stored as 'a  b c'
        // with two spaces.
        QTest::newRow("CR und LF im Wert") << true << QByteArray("[S]\r\nk=1\r\n") << "S" << "k" << "a\r\nb\nc"
                                           << QByteArray("[S]\r\nk=a  b c\r\n");
        // A file without a byte-order mark stays cp1252 while the new value fits, so the value is
        // written as the single byte 0xC4.
        QTest::newRow("cp1252 bleibt cp1252") << true << QByteArray("[S]\r\n; M\xFCll\r\nk=1\r\n") << "S" << "k"
                                              << "\u00C4" << QByteArray("[S]\r\n; M\xFCll\r\nk=\xC4\r\n");
        QTest::newRow("UTF-8 bleibt UTF-8") << true << QByteArray("[S]\r\n; M\xC3\xBCll\r\nk=1\r\n") << "S" << "k"
                                            << "2" << QByteArray("[S]\r\n; M\xC3\xBCll\r\nk=2\r\n");
        // A value cp1252 cannot hold makes the whole file UTF-8 with a byte-order mark, and the
        // old cp1252 comment is re-encoded too.
        QTest::newRow("cp1252 wird UTF-8") << true << QByteArray("[S]\r\n; M\xFCll\r\nk=1\r\n") << "S" << "k"
                                           << "\u65E5" << BOM + "[S]\r\n; M\xC3\xBCll\r\nk=\xE6\x97\xA5\r\n";
        // Writing the value already stored leaves the bytes alone, including the missing final
        // line end.
        QTest::newRow("Wert unveraendert") << true << QByteArray("[S]\nk=1") << "S" << "k" << "1"
                                           << QByteArray("[S]\nk=1");
        // A file with LF line ends keeps them: new lines take the same.
        QTest::newRow("LF: neuer Schluessel") << true << QByteArray("[S]\nk=1\n") << "S" << "x" << "2"
                                              << QByteArray("[S]\nk=1\nx=2\n");
        QTest::newRow("LF: neue Sektion") << true << QByteArray("[S]\nk=1\n") << "T" << "x" << "2"
                                          << QByteArray("[S]\nk=1\n[T]\nx=2\n");
        QTest::newRow("LF: nach letzter Zeile ohne Ende") << true << QByteArray("[S]\nk=1") << "S" << "x" << "2"
                                                          << QByteArray("[S]\nk=1\nx=2\n");
        QTest::newRow("LF: Sektion nach Zeile ohne Ende") << true << QByteArray("[S]\nk=1") << "T" << "x" << "2"
                                                          << QByteArray("[S]\nk=1\n[T]\nx=2\n");
    }
    // After the byte check, the value is read back. The expected read is the written value with CR
    // and LF turned into spaces and then trimmed.
    void Schreiben()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QByteArray, vorher);
        QFETCH(QString, sektion);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QByteArray, nachher);
        // For rows where vorhanden is false, nothing exists at this path and the writer must
        // create the file.
        const QString pfad = neue_Datei();
        if (vorhanden)
            Testumgebung::datei_schreiben(pfad, vorher);
        QVERIFY(INI_schreiben(pfad, sektion, schluessel, wert));
        QCOMPARE(Testumgebung::datei_lesen(pfad), nachher);
        QString erwartet = wert;
        erwartet.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QCOMPARE(INI_lesen(pfad, sektion, schluessel), erwartet.trimmed());
    }

    // Names the writer must refuse: an empty key, a section that is only blank, a key containing
    // '=' and a section containing ']'.
    void Ungueltige_Namen_data()
    {
        QTest::addColumn<QString>("sektion");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("leerer Schluessel") << "S" << "";
        QTest::newRow("leere Sektion") << " " << "k";
        QTest::newRow("Gleichheitszeichen") << "S" << "a=b";
        QTest::newRow("Klammer") << "S]" << "k";
    }
    // Each refusal must return false and leave the existing file's bytes untouched.
    void Ungueltige_Namen()
    {
        QFETCH(QString, sektion);
        QFETCH(QString, schluessel);
        const QByteArray alt("[S]\r\nk=1\r\n");
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), alt);
        QVERIFY(!INI_schreiben(pfad, sektion, schluessel, QStringLiteral("x")));
        QCOMPARE(Testumgebung::datei_lesen(pfad), alt);
    }

    void Schreiben_scheitert()
    {
        // The parent "folder" is a regular file: no file can be created, and
        // no folder is made for it.
        const QString datei = Testumgebung::datei_schreiben(neue_Datei(), "x");
        QVERIFY(!INI_schreiben(datei + QStringLiteral("/Data.ini"), QStringLiteral("S"), QStringLiteral("k"),
                               QStringLiteral("v")));
        QCOMPARE(Testumgebung::datei_lesen(datei), QByteArray("x"));

        // A missing parent folder also makes Url_Datei_schreiben fail, and that folder must not
        // exist afterwards.
        const QString fehlt = m_umgebung.pfad() + QStringLiteral("/fehlt/Data.ini");
        QVERIFY(!Url_Datei_schreiben(fehlt, QStringLiteral("http://x/")));
        QVERIFY(!QFileInfo::exists(m_umgebung.pfad() + QStringLiteral("/fehlt")));

        // Disk full: the old file stays as it was.
        const QByteArray alt = "[S]\r\nk=1\r\n" + QByteArray(1000, ';') + "\r\n";
        // The file is about 1 KB, under the 2048 limit, while the 3000-character value pushes the
        // rewritten content past it.
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), alt);
        bool ok;
        {
            // The Groessengrenze object lives only inside this block, so it is gone before the
            // file is read back.
            Groessengrenze grenze(2048);
            ok = INI_schreiben(pfad, QStringLiteral("S"), QStringLiteral("k"), QString(3000, QLatin1Char('v')));
        }
        QVERIFY(!ok);
        QCOMPARE(Testumgebung::datei_lesen(pfad), alt);
    }

    // True comes from True, ' true ', Wahr, -1 and 1, and false from False, Falsch and 0. Empty or
    // unknown text such as 'ja' returns the default either way.
    void Bool_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("vorgabe");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("true") << " true " << false << true;
        QTest::newRow("Wahr") << "Wahr" << false << true;
        QTest::newRow("-1") << "-1" << false << true;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("Falsch") << "Falsch" << true << false;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("leer") << "" << true << true;
        QTest::newRow("Unsinn") << "ja" << true << true;
        QTest::newRow("Unsinn falsch") << "ja" << false << false;
    }
    void Bool()
    {
        QFETCH(QString, wert);
        QFETCH(bool, vorgabe);
        QFETCH(bool, erwartet);
        QCOMPARE(INI_Bool(wert, vorgabe), erwartet);
    }

    // Either a comma or a point works as the decimal separator, but not both in one value. On
    // failure the default 7.0 comes back and the flag is false.
    void Zahl_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("Komma") << "8,25" << true << 8.25;
        QTest::newRow("Punkt") << "8.25" << true << 8.25;
        QTest::newRow("ganz") << " 10 " << true << 10.0;
        QTest::newRow("negativ") << "-1,5" << true << -1.5;
        QTest::newRow("beides") << "1.000,5" << false << 7.0;
        QTest::newRow("Text") << "acht" << false << 7.0;
        QTest::newRow("leer") << "" << false << 7.0;
    }
    void Zahl()
    {
        QFETCH(QString, wert);
        QFETCH(bool, ok);
        QFETCH(double, erwartet);
        // The flag starts opposite to the expected outcome, so the check passes only if INI_Zahl
        // writes it in every case.
        bool gelungen = !ok;
        QCOMPARE(INI_Zahl(wert, 7.0, &gelungen), erwartet);
        QCOMPARE(gelungen, ok);
    }

    // Saving appends the section after the existing comment, with keys in fixed order, booleans as
    // True/False and the size with a decimal comma. The colour is stored as red + green*256 +
    // blue*65536: (1,2,3) gives 1 + 512 + 196608 = 197121.
    void Schrift_speichern_und_laden()
    {
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), "; Schriften\r\n");
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        f.setItalic(false);
        f.setUnderline(true);
        const QColor farbe(1, 2, 3);
        QVERIFY(Schrift_speichern(pfad, QStringLiteral("Link Einstellungen"), f, farbe));
        QCOMPARE(Testumgebung::datei_lesen(pfad),
                 QByteArray("; Schriften\r\n[Link Einstellungen]\r\nFett=True\r\nKursiv=False\r\n"
                            "Schriftart=DejaVu Sans\r\nSchriftgroesse=8,25\r\nUnterstrichen=True\r\n"
                            "Schriftfarbe=197121\r\n"));

        // g starts with another family and size, so each comparison below proves a field was
        // loaded. The section is named in lower case to show the lookup ignores case.
        QFont g(QStringLiteral("Serif"));
        g.setPointSize(12);
        QColor gelesen(Qt::red);
        ::Schrift_laden(pfad, QStringLiteral("link einstellungen"), g, &gelesen);
        QCOMPARE(g.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(g.pointSizeF(), 8.25);
        QVERIFY(g.bold());
        QVERIFY(!g.italic());
        QVERIFY(g.underline());
        QCOMPARE(gelesen, farbe);
    }

    // Every row starts from Serif at 12 points, not bold, with colour (10,20,30). Values that
    // cannot be read leave those settings as they are.
    void Schrift_laden_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QColor>("farbe");
        const QColor vorlage(10, 20, 30);
        QTest::newRow("keine Schluessel") << QByteArray("[F]\r\nanderes=1\r\n") << false << 12.0 << "Serif"
                                          << vorlage;
        // Wahr counts as true, and a point works as the decimal separator for the size.
        QTest::newRow("Punkt und Wahr") << QByteArray("[F]\r\nFett=Wahr\r\nSchriftgroesse=9.5\r\n") << true << 9.5
                                        << "Serif" << vorlage;
        // Unknown words, an empty font name and a colour word are ignored rather than resetting
        // the font.
        QTest::newRow("Unsinn behaelt Vorlage")
            << QByteArray("[F]\r\nFett=vielleicht\r\nSchriftgroesse=gross\r\nSchriftart=\r\n"
                          "Schriftfarbe=blau\r\n")
            << false << 12.0 << "Serif" << vorlage;
        // A negative colour value leaves the colour unchanged.
        QTest::newRow("Systemfarbe bleibt") << QByteArray("[F]\r\nSchriftfarbe=-2147483640\r\n") << false << 12.0
                                            << "Serif" << vorlage;
        // 16777216 is 2^24, one past the largest 24-bit value, so it is rejected.
        QTest::newRow("Farbe zu gross") << QByteArray("[F]\r\nSchriftfarbe=16777216\r\n") << false << 12.0
                                        << "Serif" << vorlage;
        // 16711680 is 255*65536, lying wholly in the blue part, so it loads as (0,0,255).
        QTest::newRow("Farbe blau") << QByteArray("[F]\r\nSchriftfarbe=16711680\r\n") << false << 12.0 << "Serif"
                                    << QColor(0, 0, 255);
    }
    void Schrift_laden()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, fett);
        QFETCH(double, groesse);
        QFETCH(QString, art);
        QFETCH(QColor, farbe);
        const QString pfad = Testumgebung::datei_schreiben(neue_Datei(), inhalt);
        QFont f(QStringLiteral("Serif"));
        f.setPointSizeF(12);
        QColor c(10, 20, 30);
        ::Schrift_laden(pfad, QStringLiteral("F"), f, &c);
        QCOMPARE(f.bold(), fett);
        QCOMPARE(f.pointSizeF(), groesse);
        QCOMPARE(f.family(), art);
        QCOMPARE(c, farbe);
    }

    // A null colour pointer skips the colour, but the font keys, here Kursiv, are still applied.
    void Schrift_laden_ohne_Farbe_liest_Schrift()
    {
        const QString pfad =
            Testumgebung::datei_schreiben(neue_Datei(), "[F]\r\nKursiv=True\r\nSchriftfarbe=255\r\n");
        QFont f;
        f.setItalic(false);
        ::Schrift_laden(pfad, QStringLiteral("F"), f, nullptr);
        QVERIFY(f.italic());
    }

    // Entries are grouped by section in order of first appearance. Hot Tracking, listed last,
    // lands in the Ordner section after Icon_Name, and that section precedes Link Einstellungen.
    void Mehrere_Sektionen_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QList<INI_Eintrag>>("eintraege");
        QTest::addColumn<QByteArray>("nachher");
        const QList<INI_Eintrag> symbole{
            E("Ordner Einstellungen", "Icon", "4"), E("Ordner Einstellungen", "Icon_Name", "STERN.ICO"),
            E("Link Einstellungen", "Icon", "3"), E("Link Einstellungen", "Icon_Name", "LINK"),
            E("Ordner Einstellungen", "Hot Tracking", "0")};
        QTest::newRow("neue Datei") << false << QByteArray() << symbole
                                    << QByteArray("[Ordner Einstellungen]\r\nIcon=4\r\nIcon_Name=STERN.ICO\r\n"
                                                  "Hot Tracking=0\r\n[Link Einstellungen]\r\nIcon=3\r\n"
                                                  "Icon_Name=LINK\r\n");
        // The existing 'icon = 1' is rewritten in place as 'icon=4', keeping its spelling. New
        // keys go after the section's last entry and before the blank line, [Fremd] is untouched,
        // and the missing section is appended at the end.
        QTest::newRow("Kommentare und fremde Schluessel bleiben")
            << true
            << QByteArray("; Kopf\r\n[Ordner Einstellungen]\r\n; Symbole\r\nicon = 1\r\nHot Tracking=1\r\n"
                          "Anderes=x\r\n\r\n[Fremd]\r\nIcon=9\r\n")
            << symbole
            << QByteArray("; Kopf\r\n[Ordner Einstellungen]\r\n; Symbole\r\nicon=4\r\nHot Tracking=0\r\n"
                          "Anderes=x\r\nIcon_Name=STERN.ICO\r\n\r\n[Fremd]\r\nIcon=9\r\n"
                          "[Link Einstellungen]\r\nIcon=3\r\nIcon_Name=LINK\r\n");
        // Two entries for the same section and key, matched ignoring case, leave only the last
        // value in the file.
        QTest::newRow("derselbe Schluessel zweimal: der letzte gilt")
            << true << QByteArray("[S]\nk=1\n")
            << QList<INI_Eintrag>{E("S", "k", "2"), E("s", "K", "3")} << QByteArray("[S]\nk=3\n");
        // When every value already matches, the bytes stay as they were and no final line end is
        // added.
        QTest::newRow("nichts geaendert") << true << QByteArray("[A]\nx=1\n[B]\ny=2")
                                          << QList<INI_Eintrag>{E("A", "x", "1"), E("B", "y", "2")}
                                          << QByteArray("[A]\nx=1\n[B]\ny=2");
        // One value outside cp1252 turns the whole file into UTF-8 with a byte-order mark,
        // re-encoding the existing 0xC4 byte as well.
        QTest::newRow("ein Wert passt nicht in cp1252: alles UTF-8")
            << true << QByteArray("[A]\r\nk=\xC4\r\n[B]\r\nk=1\r\n")
            << QList<INI_Eintrag>{E("B", "k", QStringLiteral("\u65E5")), E("A", "j", QStringLiteral("\u00DF"))}
            << BOM + "[A]\r\nk=\xC3\x84\r\nj=\xC3\x9F\r\n[B]\r\nk=\xE6\x97\xA5\r\n";
    }
    void Mehrere_Sektionen()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QByteArray, vorher);
        QFETCH(QList<INI_Eintrag>, eintraege);
        QFETCH(QByteArray, nachher);
        const QString pfad = neue_Datei();
        if (vorhanden)
            Testumgebung::datei_schreiben(pfad, vorher);
        QString fehler;
        // Passing the error pointer checks that a successful batch leaves the text empty.
        QVERIFY(INI_schreiben_mehrere(pfad, eintraege, &fehler));
        QVERIFY(fehler.isEmpty());
        QCOMPARE(Testumgebung::datei_lesen(pfad), nachher);
    }

    // Each art value selects one way to fail: an invalid key after valid ones, the size limit, a
    // path that is a folder, or a path below a regular file.
    void Mehrere_scheitern_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("ungueltiger Schluessel nach gueltigen") << 0;
        QTest::newRow("Platte voll") << 1;
        QTest::newRow("Datei ist ein Ordner") << 2;
        QTest::newRow("Ordner ist eine Datei") << 3;
    }
    void Mehrere_scheitern()
    {
        // Whatever stops the write, nothing of it reaches the disk.
        QFETCH(int, art);
        // About 1.5 KB of existing text plus a 3000-character value makes the new content exceed
        // the 2048 limit in case 1.
        const QByteArray alt = "; Kopf\r\n[Ordner Einstellungen]\r\nIcon=1\r\n" + QByteArray(1500, ';') + "\r\n";
        QString pfad = Testumgebung::datei_schreiben(neue_Datei(), alt);
        QList<INI_Eintrag> eintraege{E("Ordner Einstellungen", "Icon", "7"), E("Link Einstellungen", "Icon", "8"),
                                     E("Link Einstellungen", "Icon_Name", QString(3000, QLatin1Char('v')))};
        // The folder whose listing is compared; in case 2 it becomes the new folder itself.
        QString bestand = QFileInfo(pfad).path();
        if (art == 0)
            eintraege.insert(2, E("Link Einstellungen", "a=b", "1"));
        if (art == 2) {
            pfad = m_umgebung.neuer_Ordner(QStringLiteral("ordner%1").arg(++m_nr));
            bestand = pfad;
        }
        // The existing regular file is used as a parent folder, so the write cannot succeed.
        if (art == 3)
            pfad += QStringLiteral("/Links.qkd");
        // The snapshot from Testumgebung::Bestand must match the one taken after the call, so a
        // failed write may leave nothing behind in that folder.
        const QStringList vorher = Testumgebung::Bestand(bestand);
        QString fehler;
        bool ok;
        {
            // Stays empty except in case 1, and is destroyed at the end of the block, before the
            // folder is compared.
            std::optional<Groessengrenze> grenze;
            if (art == 1)
                grenze.emplace(2048);
            ok = INI_schreiben_mehrere(pfad, eintraege, &fehler);
        }
        QVERIFY(!ok);
        // Every failure must also fill in an error text.
        QVERIFY(!fehler.isEmpty());
        QCOMPARE(Testumgebung::Bestand(bestand), vorher);
    }

    void Schrift_mit_anderen_Schluesseln()
    {
        // The font keys written together with other keys come out as
        // Schrift_speichern writes them; strikethrough has no key.
        const QString einzeln = Testumgebung::datei_schreiben(neue_Datei(), "[Link Einstellungen]\r\nIcon=3\r\n");
        // Both files start identical. One receives three single writes, the other one batched
        // write of the same data.
        const QString zusammen = Testumgebung::datei_schreiben(neue_Datei(), "[Link Einstellungen]\r\nIcon=3\r\n");
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSizeF(10.5);
        f.setItalic(true);
        f.setStrikeOut(true);
        QFont g(QStringLiteral("DejaVu Sans"));
        g.setPointSize(9);
        QVERIFY(Schrift_speichern(einzeln, QStringLiteral("Link Einstellungen"), f, QColor(0, 0, 255)));
        // An invalid QColor writes no Schriftfarbe key, as the expected bytes for Ordner
        // Einstellungen show.
        QVERIFY(Schrift_speichern(einzeln, QStringLiteral("Ordner Einstellungen"), g, QColor()));
        QVERIFY(INI_schreiben(einzeln, QStringLiteral("Link Einstellungen"), QStringLiteral("Icon"), QStringLiteral("4")));

        QList<INI_Eintrag> eintraege = Schrift_Eintraege(QStringLiteral("Link Einstellungen"), f, QColor(0, 0, 255));
        eintraege += Schrift_Eintraege(QStringLiteral("Ordner Einstellungen"), g, QColor());
        eintraege.append(E("Link Einstellungen", "Icon", QStringLiteral("4")));
        // Icon=4 comes last in the list, yet the existing Icon line keeps its place at the top of
        // the section.
        QVERIFY(INI_schreiben_mehrere(zusammen, eintraege));
        // Blue (0,0,255) is stored as 16711680, and 9 points are written without a decimal part.
        const QByteArray erwartet("[Link Einstellungen]\r\nIcon=4\r\nFett=False\r\nKursiv=True\r\n"
                                  "Schriftart=DejaVu Serif\r\nSchriftgroesse=10,5\r\nUnterstrichen=False\r\n"
                                  "Schriftfarbe=16711680\r\n[Ordner Einstellungen]\r\nFett=False\r\n"
                                  "Kursiv=False\r\nSchriftart=DejaVu Sans\r\nSchriftgroesse=9\r\n"
                                  "Unterstrichen=False\r\n");
        QCOMPARE(Testumgebung::datei_lesen(zusammen), erwartet);
        QCOMPARE(Testumgebung::datei_lesen(einzeln), erwartet);
    }

    void Url_Datei()
    {
        const QString neu = neue_Datei();
        // A new file gets an [InternetShortcut] section holding one URL key.
        QVERIFY(Url_Datei_schreiben(neu, QStringLiteral("http://example.org/a?b=c")));
        QCOMPARE(Testumgebung::datei_lesen(neu), QByteArray("[InternetShortcut]\r\nURL=http://example.org/a?b=c\r\n"));

        const QString alt = Testumgebung::datei_schreiben(
            neue_Datei(), "[DEFAULT]\r\nBASEURL=http://a/\r\n[InternetShortcut]\r\nurl=http://a/\r\nIconIndex=0\r\n");
        // Only the url line of [InternetShortcut] changes, keeping its lower-case spelling.
        // BASEURL under [DEFAULT] and IconIndex stay as they were.
        QVERIFY(Url_Datei_schreiben(alt, QStringLiteral("http://b/")));
        QCOMPARE(Testumgebung::datei_lesen(alt),
                 QByteArray("[DEFAULT]\r\nBASEURL=http://a/\r\n[InternetShortcut]\r\nurl=http://b/\r\nIconIndex=0\r\n"));
    }
};

// Supplies main(), creating the application object that QFont needs and running each private slot
// with its _data rows.
QTEST_MAIN(TstIniDatei)
#include "tst_inidatei.moc"
