/*
 * Tests LinksDat: reading one record line or a whole text into Linkeintrag records, cleaning
 * fields, formatting a line, and writing, appending and reading Links.dat files. Each data-driven
 * test takes its rows from the matching _data slot through QFETCH. File tests work in a fresh
 * folder from neuer_Ordner, so no test sees another's files. The file tests also check the exact
 * bytes and encoding written, that a file of an empty list goes to the trash, how failures are
 * reported, and that the old file is left whole when a write fails part way. The trash test puts a
 * FakePapierkorb into Plattform and sets it back to nullptr at its end.
 */
#include "support/Groessengrenze.h"
#include "support/Testumgebung.h"

#include "core/LinksDat.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Builds a record in one call; fields not given stay empty and the symbol stays 0, the same values
// Zeile_lesen gives for fields a short line lacks.
Linkeintrag Eintrag(const QString &url, const QString &titel, const QString &browser = QString(),
                    const QString &info = QString(), const QString &datum = QString(),
                    const QString &zeit = QString(), qint16 symbol = 0,
                    const QString &symbolname = QString())
{
    Linkeintrag e;
    e.Url = url;
    e.Titel = titel;
    e.Webbrowser = browser;
    e.Info = info;
    e.Datum = datum;
    e.Zeit = zeit;
    e.Symbol = symbol;
    e.Symbolname = symbolname;
    return e;
}

// "Titel|Url|Symbol|Symbolname" per record, to compare whole lists in one go.
QStringList Kurzform(const Linkliste_t &liste)
{
    QStringList ergebnis;
    for (const Linkeintrag &e : liste)
        ergebnis << QStringLiteral("%1|%2|%3|%4").arg(e.Titel, e.Url).arg(e.Symbol).arg(e.Symbolname);
    return ergebnis;
}

}  // namespace

// Each slot tests one LinksDat function or one file case; the umgebung member supplies the
// temporary folders and the file helpers.
class TstLinksDat : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Counts up so each call of neuer_Ordner gets its own folder name: f1, f2 and so on.
    int zaehler = 0;

    // The trailing slash lets callers append a file name directly, as in neuer_Ordner() +
    // "Links.dat".
    QString neuer_Ordner() { return umgebung.neuer_Ordner(QStringLiteral("f%1").arg(++zaehler)) + QLatin1Char('/'); }

private slots:
    void zeile_lesen_data();
    void zeile_lesen();
    void text_lesen_data();
    void text_lesen();
    void feld_bereinigt_data();
    void feld_bereinigt();
    void zeile_format();
    void rundreise_ueber_Datei();
    void cp1252_byte_genau();
    void utf8_bleibt_utf8_data();
    void utf8_bleibt_utf8();
    void anhaengen_legt_Datei_an();
    void anhaengen_an_Datei_ohne_Zeilenende();
    void leere_Liste_in_den_Papierkorb_data();
    void leere_Liste_in_den_Papierkorb();
    void fehlgeschlagenes_Schreiben_data();
    void fehlgeschlagenes_Schreiben();
    void schreiben_ueber_Dateigrenze_laesst_alte_Datei_data();
    void schreiben_ueber_Dateigrenze_laesst_alte_Datei();
    void lesen_fehlende_und_leere_Datei();
    void datei_zu_Ordner_ohne_Gross_Klein();
};

// Rows cover quoted and bare fields, commas inside quotes, short and overlong lines, and many
// forms of the symbol field; a symbol that cannot be read as a whole number in qint16 range reads
// as 0, while the other fields are still taken.
void TstLinksDat::zeile_lesen_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<bool>("ergebnis");
    // The order of this list must match the list zeile_lesen builds from the record for the
    // comparison.
    QTest::addColumn<QStringList>("texte");  // Url, Titel, Webbrowser, Info, Datum, Zeit, Symbolname
    QTest::addColumn<int>("symbol");

    QTest::newRow("vollständig")
        << QStringLiteral("\"http://a.de/\",\"Titel\",\"Vorgabe\",\"Info\",\"01.02.2003\",\"04:05:06\",7,\"SUB\\X.ICO\"")
        << true
        << QStringList{"http://a.de/", "Titel", "Vorgabe", "Info", "01.02.2003", "04:05:06", "SUB\\X.ICO"}
        << 7;
    QTest::newRow("Kommas in Feldern")
        << QStringLiteral("\"http://a.de/?x=1,2\",\"Titel, mit Komma\",\"\",\"a,b,c\",\"\",\"\",0,\"\"")
        << true << QStringList{"http://a.de/?x=1,2", "Titel, mit Komma", "", "a,b,c", "", "", ""} << 0;
    QTest::newRow("leere Felder")
        << QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\",0,\"\"") << true
        << QStringList{"", "", "", "", "", "", ""} << 0;
    QTest::newRow("nur Kommas") << QStringLiteral(",,,,,,,") << true
                                << QStringList{"", "", "", "", "", "", ""} << 0;
    QTest::newRow("kurze Zeile") << QStringLiteral("\"http://b.de/\",\"Kurz\"") << true
                                 << QStringList{"http://b.de/", "Kurz", "", "", "", "", ""} << 0;
    QTest::newRow("nur Adresse ohne Anführungszeichen")
        << QStringLiteral("http://c.de/") << true << QStringList{"http://c.de/", "", "", "", "", "", ""} << 0;
    QTest::newRow("Index nicht numerisch")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",abc,\"K.ICO\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", "K.ICO"} << 0;
    QTest::newRow("Index mit Ziffern und Text")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",12x,\"K\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", "K"} << 0;
    // 40000 is above the qint16 maximum of 32767, so the symbol falls back to 0.
    QTest::newRow("Index zu groß")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",40000,\"K\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", "K"} << 0;
    // -32768 is the smallest qint16 and is kept as it is.
    QTest::newRow("negativer Index")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",-32768,\"\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", ""} << -32768;
    // Blanks around a bare number are trimmed, so "  12 " reads as 12.
    QTest::newRow("Index mit Blanks")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",  12 ,\"\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", ""} << 12;
    QTest::newRow("Index in Anführungszeichen")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",\"5\",\"\"") << true
        << QStringList{"u", "t", "b", "i", "d", "z", ""} << 5;
    QTest::newRow("ungequotete Felder getrimmt")
        << QStringLiteral("  http://d.de/  , Titel mit Blank ,Vorgabe,Info,01.01.2020,10:00:00,3,STERN.ICO  ")
        << true << QStringList{"http://d.de/", "Titel mit Blank", "Vorgabe", "Info", "01.01.2020", "10:00:00", "STERN.ICO"}
        << 3;
    QTest::newRow("Blanks in Anführungszeichen bleiben")
        << QStringLiteral("\" u \",\"  t  \"") << true << QStringList{" u ", "  t  ", "", "", "", "", ""} << 0;
    // Text after a closing quote up to the next comma is dropped: "a"x y reads as a.
    QTest::newRow("Text nach schließendem Anführungszeichen")
        << QStringLiteral("\"a\"x y,\"b\"") << true << QStringList{"a", "b", "", "", "", "", ""} << 0;
    // The quote after the comma closes the first field, so the comma stays in the address, the
    // trailing T is dropped as text after a closing quote, and no title is read.
    QTest::newRow("Anführungszeichen ohne Ende")
        << QStringLiteral("\"http://e.de/,\"T") << true
        << QStringList{"http://e.de/,", "", "", "", "", "", ""} << 0;
    // Fields past the eighth are ignored; the symbol 4 and the name k are still read.
    QTest::newRow("überzählige Felder")
        << QStringLiteral("\"u\",\"t\",\"b\",\"i\",\"d\",\"z\",4,\"k\",\"mehr\",9") << true
        << QStringList{"u", "t", "b", "i", "d", "z", "k"} << 4;
    QTest::newRow("Umlaute und Tab")
        << QStringLiteral("\"http://ö.de/\",\"Grüße\tund Ärger\",\"\",\"ß\",\"\",\"\",0,\"\"") << true
        << QStringList{"http://ö.de/", "Grüße\tund Ärger", "", "ß", "", "", ""} << 0;
    // An empty or blank-only line is no record: Zeile_lesen returns false, and zeile_lesen checks
    // that the record keeps its old title.
    QTest::newRow("Leerzeile") << QString() << false << QStringList() << 0;
    QTest::newRow("nur Blanks") << QStringLiteral("  \t ") << false << QStringList() << 0;
}

void TstLinksDat::zeile_lesen()
{
    QFETCH(QString, zeile);
    QFETCH(bool, ergebnis);
    QFETCH(QStringList, texte);
    QFETCH(int, symbol);

    // Filled with "alt" first so a false result can be shown to leave the record as it was.
    Linkeintrag e = Eintrag(QStringLiteral("alt"), QStringLiteral("alt"));
    QCOMPARE(LinksDat::Zeile_lesen(zeile, e), ergebnis);
    if (!ergebnis) {
        QCOMPARE(e.Titel, QStringLiteral("alt"));  // untouched
        return;
    }
    const QStringList gelesen{e.Url, e.Titel, e.Webbrowser, e.Info, e.Datum, e.Zeit, e.Symbolname};
    QCOMPARE(gelesen, texte);
    QCOMPARE(int(e.Symbol), symbol);
}

// Each line is parsed on its own, so a short, broken or overlong line gives its own record without
// shifting the ones after it; CR LF, LF alone and CR alone all end a line, and blank lines give no
// record.
void TstLinksDat::text_lesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("erwartet");

    const QString a = QStringLiteral("\"http://a/\",\"A\",\"\",\"\",\"\",\"\",1,\"X\"");
    const QString b = QStringLiteral("\"http://b/\",\"B\",\"\",\"\",\"\",\"\",2,\"Y\"");
    const QString c = QStringLiteral("\"http://c/\",\"C\",\"\",\"\",\"\",\"\",3,\"Z\"");
    const QStringList abc{"A|http://a/|1|X", "B|http://b/|2|Y", "C|http://c/|3|Z"};

    QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c + "\r\n" << abc;
    QTest::newRow("nur LF") << a + "\n" + b + "\n" + c + "\n" << abc;
    QTest::newRow("nur CR") << a + "\r" + b + "\r" + c << abc;
    QTest::newRow("ohne letztes Zeilenende") << a + "\r\n" + b + "\r\n" + c << abc;
    QTest::newRow("Leerzeilen übersprungen")
        << "\r\n\r\n" + a + "\r\n   \r\n\n" + b + "\r\n\r\n" + c + "\r\n\r\n" << abc;
    // The short line still becomes a record with only an address, between A and B.
    QTest::newRow("kurze Zeile verschiebt nichts")
        << a + "\r\n\"http://kurz/\"\r\n" + b + "\r\n" + c + "\r\n"
        << QStringList{"A|http://a/|1|X", "|http://kurz/|0|", "B|http://b/|2|Y", "C|http://c/|3|Z"};
    QTest::newRow("offenes Anführungszeichen verschiebt nichts")
        << a + "\r\n\"http://x/,\"Titel ohne Ende\r\n" + b + "\r\n"
        << QStringList{"A|http://a/|1|X", "|http://x/,|0|", "B|http://b/|2|Y"};
    QTest::newRow("Zeile mit zu vielen Feldern")
        << a + ",\"mehr\",\"noch mehr\"\r\n" + b + "\r\n"
        << QStringList{"A|http://a/|1|X", "B|http://b/|2|Y"};
    // A leading U+FEFF is not part of the first address: the record reads as plain A.
    QTest::newRow("Byte-Order-Mark am Anfang") << QChar(0xFEFF) + a + "\r\n" << QStringList{"A|http://a/|1|X"};
    QTest::newRow("leerer Text") << QString() << QStringList();
    QTest::newRow("nur Leerzeilen") << QStringLiteral("\r\n\r\n  \n") << QStringList();
}

void TstLinksDat::text_lesen()
{
    QFETCH(QString, text);
    QFETCH(QStringList, erwartet);
    QCOMPARE(Kurzform(LinksDat::Text_lesen(text)), erwartet);
}

// Double quotes become single quotes, and CR, LF, NUL, tab, DEL and C1 control characters each
// become one blank, so CR LF turns into two blanks.
void TstLinksDat::feld_bereinigt_data()
{
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("unverändert") << QStringLiteral("Grüße, Welt") << QStringLiteral("Grüße, Welt");
    QTest::newRow("Anführungszeichen") << QStringLiteral("Der \"Titel\"") << QStringLiteral("Der 'Titel'");
    QTest::newRow("CR LF") << QStringLiteral("Zeile 1\r\nZeile 2") << QStringLiteral("Zeile 1  Zeile 2");
    // The explicit length 3 keeps the NUL inside the string instead of ending it there.
    QTest::newRow("NUL") << QString::fromUtf16(u"a\0b", 3) << QStringLiteral("a b");
    // The literal is split so that c is not read as part of the hex escape; the same holds for the
    // next row.
    QTest::newRow("Tab und DEL") << QString::fromUtf16(u"a\tb\x7f" "c") << QStringLiteral("a b c");
    QTest::newRow("C1-Steuerzeichen") << QString::fromUtf16(u"a\x85" "b") << QStringLiteral("a b");
    QTest::newRow("leer") << QString() << QString();
}

void TstLinksDat::feld_bereinigt()
{
    QFETCH(QString, feld);
    QFETCH(QString, erwartet);
    QCOMPARE(LinksDat::Feld_bereinigt(feld), erwartet);

    // Whatever a caller puts in a record, its line reads back as one record
    // with the cleaned text in every field.
    const Linkeintrag roh = Eintrag(feld, feld, feld, feld, feld, feld, 5, feld);
    const QString zeile = LinksDat::Zeile(roh);
    QVERIFY(!zeile.contains(QLatin1Char('\r')));
    QVERIFY(!zeile.contains(QLatin1Char('\n')));
    QVERIFY(!zeile.contains(QChar(0)));
    // Two copies joined by CR LF: if a line break slipped through cleaning, the count would not be
    // 2. The second record is compared so the first line's end is proven to split them cleanly.
    const Linkliste_t gelesen = LinksDat::Text_lesen(zeile + QStringLiteral("\r\n") + zeile);
    QCOMPARE(gelesen.size(), 2);
    QCOMPARE(gelesen.at(1), Eintrag(erwartet, erwartet, erwartet, erwartet, erwartet, erwartet, 5, erwartet));
}

void TstLinksDat::zeile_format()
{
    // Each text field is quoted; only the symbol is written bare as a signed number, here -5.
    QCOMPARE(LinksDat::Zeile(Eintrag("http://a/", "T", "Vorgabe", "I", "01.02.2003", "04:05:06", -5, "K.ICO")),
             QStringLiteral("\"http://a/\",\"T\",\"Vorgabe\",\"I\",\"01.02.2003\",\"04:05:06\",-5,\"K.ICO\""));
    // An empty record still gives all eight fields, with 0 for the symbol.
    QCOMPARE(LinksDat::Zeile(Linkeintrag()), QStringLiteral("\"\",\"\",\"\",\"\",\"\",\"\",0,\"\""));
}

void TstLinksDat::rundreise_ueber_Datei()
{
    const QString datei = neuer_Ordner() + QStringLiteral("Links.dat");
    const Linkliste_t liste{
        Eintrag("http://a.de/?q=1,2", "Komma, im Titel", "Vorgabe", "Info, mit Komma", "01.02.2003", "04:05:06", 4, "SUB\\STERN.ICO"),
        Eintrag("http://b.de/", "", "", "", "", "", 0, ""),  // a real record with an empty title
        Eintrag("http://c.de/", "Größe", "Firefox", "ß", "31.12.1999", "23:59:59", -1, ""),
    };
    QString fehler;
    QVERIFY2(LinksDat::schreiben(datei, liste, &fehler), qPrintable(fehler));
    // Starting with a leftover record proves lesen replaces the list instead of appending to it.
    Linkliste_t gelesen{Eintrag("rest", "rest")};
    QVERIFY(LinksDat::lesen(datei, gelesen, &fehler));
    QCOMPARE(gelesen, liste);
}

// Expects each non-ASCII character of the titles to be written as a single byte, with CR LF after
// each line, and an append to keep both.
void TstLinksDat::cp1252_byte_genau()
{
    const QString datei = neuer_Ordner() + QStringLiteral("Links.dat");
    const Linkliste_t liste{
        Eintrag("http://m.de/", "Müller & Söhne", "Vorgabe", "Straße €", "01.02.2003", "04:05:06", 0, ""),
        Eintrag("http://n.de/", "Ä", "", "", "", "", 12, "SUB\\Ö.ICO"),
    };
    QVERIFY(LinksDat::schreiben(datei, liste));
    // The literal is split after the escape so the following e is not taken into the hex value.
    const QByteArray erwartet =
        "\"http://m.de/\",\"M\xFCller & S\xF6hne\",\"Vorgabe\",\"Stra\xDF" "e \x80\",\"01.02.2003\",\"04:05:06\",0,\"\"\r\n"
        "\"http://n.de/\",\"\xC4\",\"\",\"\",\"\",\"\",12,\"SUB\\\xD6.ICO\"\r\n";
    QCOMPARE(Testumgebung::datei_lesen(datei), erwartet);

    // Appending keeps the file's encoding and its line ends.
    QVERIFY(LinksDat::anhaengen(datei, {Eintrag("http://o.de/", "Übel", "", "", "", "", 0, "")}));
    QCOMPARE(Testumgebung::datei_lesen(datei),
             erwartet + "\"http://o.de/\",\"\xDC" "bel\",\"\",\"\",\"\",\"\",0,\"\"\r\n");
}

// The same UTF-8 line once without and once with a leading byte-order mark.
void TstLinksDat::utf8_bleibt_utf8_data()
{
    QTest::addColumn<QByteArray>("vorher");

    QTest::newRow("UTF-8 ohne Marke")
        << QByteArray("\"http://a/\",\"K\xC3\xA4se\",\"\",\"\",\"\",\"\",0,\"\"\r\n");
    QTest::newRow("UTF-8 mit Marke")
        << QByteArray("\xEF\xBB\xBF\"http://a/\",\"K\xC3\xA4se\",\"\",\"\",\"\",\"\",0,\"\"\r\n");
}

void TstLinksDat::utf8_bleibt_utf8()
{
    QFETCH(QByteArray, vorher);
    // datei_schreiben returns the path, so the file is written before the append reads its
    // encoding.
    const QString datei = Testumgebung::datei_schreiben(neuer_Ordner() + QStringLiteral("Links.dat"), vorher);

    // The append must write the umlaut as two UTF-8 bytes and keep a leading mark where there was
    // one; reading then decodes both records.
    QVERIFY(LinksDat::anhaengen(datei, {Eintrag("http://b/", "Würze", "", "", "", "", 0, "")}));
    QCOMPARE(Testumgebung::datei_lesen(datei),
             vorher + "\"http://b/\",\"W\xC3\xBCrze\",\"\",\"\",\"\",\"\",0,\"\"\r\n");

    Linkliste_t gelesen;
    QVERIFY(LinksDat::lesen(datei, gelesen));
    QCOMPARE(Kurzform(gelesen), (QStringList{"Käse|http://a/|0|", "Würze|http://b/|0|"}));
}

// Appending to a missing file creates it with one CR LF line; a second call adds two more records
// after it.
void TstLinksDat::anhaengen_legt_Datei_an()
{
    const QString datei = neuer_Ordner() + QStringLiteral("Links.dat");
    QVERIFY(!QFileInfo::exists(datei));
    QVERIFY(LinksDat::anhaengen(datei, {Eintrag("http://a/", "Erster")}));
    QCOMPARE(Testumgebung::datei_lesen(datei), QByteArray("\"http://a/\",\"Erster\",\"\",\"\",\"\",\"\",0,\"\"\r\n"));
    QVERIFY(LinksDat::anhaengen(datei, {Eintrag("http://b/", "Zweiter"), Eintrag("http://c/", "Dritter")}));
    Linkliste_t gelesen;
    QVERIFY(LinksDat::lesen(datei, gelesen));
    QCOMPARE(Kurzform(gelesen), (QStringList{"Erster|http://a/|0|", "Zweiter|http://b/|0|", "Dritter|http://c/|0|"}));
}

void TstLinksDat::anhaengen_an_Datei_ohne_Zeilenende()
{
    // A file written by hand whose last line has no line end: the appended
    // record must not end up in the same line.
    const QString datei = Testumgebung::datei_schreiben(neuer_Ordner() + QStringLiteral("Links.dat"),
                                                        "\"http://a/\",\"Erster\",\"\",\"\",\"\",\"\",0,\"\"");
    // After the append, reading must find two records, not one merged line.
    QVERIFY(LinksDat::anhaengen(datei, {Eintrag("http://b/", "Zweiter")}));
    Linkliste_t gelesen;
    QVERIFY(LinksDat::lesen(datei, gelesen));
    QCOMPARE(Kurzform(gelesen), (QStringList{"Erster|http://a/|0|", "Zweiter|http://b/|0|"}));
}

// Rows: file present and trash works, so true; trash refuses, so false with a message and the file
// unchanged; no file at all, so true and nothing thrown away.
void TstLinksDat::leere_Liste_in_den_Papierkorb_data()
{
    QTest::addColumn<bool>("dateiDa");
    QTest::addColumn<bool>("korbScheitert");
    QTest::addColumn<bool>("ergebnis");

    QTest::newRow("Datei wandert in den Papierkorb") << true << false << true;
    QTest::newRow("Papierkorb verweigert") << true << true << false;
    QTest::newRow("keine Datei") << false << false << true;
}

void TstLinksDat::leere_Liste_in_den_Papierkorb()
{
    QFETCH(bool, dateiDa);
    QFETCH(bool, korbScheitert);
    QFETCH(bool, ergebnis);

    const QString ablage = neuer_Ordner();
    // Plattform takes ownership of the fake, so the raw pointer k is kept to read its state
    // afterwards.
    auto korb = std::make_unique<FakePapierkorb>(ablage);
    FakePapierkorb *k = korb.get();
    k->scheitern = korbScheitert;
    Plattform::setze_papierkorb(std::move(korb));

    const QString datei = neuer_Ordner() + QStringLiteral("Links.dat");
    const QByteArray inhalt("\"http://a/\",\"A\",\"\",\"\",\"\",\"\",0,\"\"\r\n");
    if (dateiDa)
        Testumgebung::datei_schreiben(datei, inhalt);

    QString fehler;
    // Writing an empty list means removing the file through the trash instead of leaving an empty
    // file.
    QCOMPARE(LinksDat::schreiben(datei, {}, &fehler), ergebnis);
    if (ergebnis) {
        QVERIFY(!QFileInfo::exists(datei));
        QCOMPARE(k->weggeworfen, dateiDa ? QStringList{datei} : QStringList());
    } else {
        QVERIFY(!fehler.isEmpty());
        QCOMPARE(Testumgebung::datei_lesen(datei), inhalt);
    }
    // Puts the default trash back so later tests do not use this fake.
    Plattform::setze_papierkorb(nullptr);
}

void TstLinksDat::fehlgeschlagenes_Schreiben_data()
{
    QTest::addColumn<bool>("anhaengen");
    QTest::newRow("schreiben") << false;
    QTest::newRow("anhängen") << true;
}

// A plain file named sperre stands where a folder is expected, so opening the path below it fails
// with ENOTDIR for both schreiben and anhaengen.
void TstLinksDat::fehlgeschlagenes_Schreiben()
{
    QFETCH(bool, anhaengen);
    const QString ordner = neuer_Ordner();
    const QByteArray sperre("kein Ordner");
    const QString kein_Ordner = Testumgebung::datei_schreiben(ordner + QStringLiteral("sperre"), sperre);
    const QString datei = kein_Ordner + QStringLiteral("/Links.dat");
    const Linkliste_t liste{Eintrag("http://a/", "A")};

    QString fehler;
    const bool ok = anhaengen ? LinksDat::anhaengen(datei, liste, &fehler)
                              : LinksDat::schreiben(datei, liste, &fehler);
    QVERIFY(!ok);
    // The system's own cause, not Qt's empty "Unknown error".
    QVERIFY2(fehler.endsWith(QStringLiteral(": ") + qt_error_string(ENOTDIR)), qPrintable(fehler));
    // The blocking file must keep its bytes: a failed write may not touch it.
    QCOMPARE(Testumgebung::datei_lesen(kein_Ordner), sperre);
}

void TstLinksDat::schreiben_ueber_Dateigrenze_laesst_alte_Datei_data()
{
    QTest::addColumn<bool>("anhaengen");
    QTest::addColumn<QString>("zusatz");  // appended to each title
    QTest::newRow("schreiben") << false << QString();
    QTest::newRow("anhängen") << true << QString();
    // The append turns the file into UTF-8: a rewrite of the whole file.
    QTest::newRow("anhängen, Datei wird UTF-8") << true << QStringLiteral(" \u0141\u00F3d\u017A");
}

// 4000 records of roughly 90 bytes each make about 360 KB, far above the 65536-byte limit, so the
// write always fails part way.
void TstLinksDat::schreiben_ueber_Dateigrenze_laesst_alte_Datei()
{
    QFETCH(bool, anhaengen);
    QFETCH(QString, zusatz);
    // The process may write no file beyond 64 KiB for a moment, so the
    // write fails part way even for root, as on a full disk; the old file
    // must stay whole, and the message must say why.
    const QString datei = neuer_Ordner() + QStringLiteral("Links.dat");
    const QByteArray alt("\"http://alt/\",\"Alt\",\"\",\"\",\"\",\"\",0,\"\"\r\n");
    Testumgebung::datei_schreiben(datei, alt);

    Linkliste_t gross;
    for (int i = 0; i < 4000; ++i)
        gross.append(Eintrag(QStringLiteral("http://example.org/seite/%1").arg(i),
                             QStringLiteral("Ein ziemlich langer Titel Nummer %1").arg(i) + zusatz));

    rlimit vorher{};
    // If the hard limit is already below 64 KiB the test is skipped instead of run against a
    // smaller limit.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &vorher), 0);
    if (vorher.rlim_max != RLIM_INFINITY && vorher.rlim_max < 64 * 1024)
        QSKIP("Die Dateigrößengrenze dieses Prozesses ist schon kleiner als 64 KiB.");
    QString fehler;
    bool ok;
    {
        const Groessengrenze grenze(64 * 1024);
        ok = anhaengen ? LinksDat::anhaengen(datei, gross, &fehler)
                       : LinksDat::schreiben(datei, gross, &fehler);
    }

    QVERIFY(!ok);
    // The message must start with the native path in „“ quotes and end with the disk-full text.
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Datei \u201E%1\u201C ").arg(QDir::toNativeSeparators(datei))),
             qPrintable(fehler));
    QVERIFY2(fehler.endsWith(QStringLiteral(": Der Datentr\u00E4ger ist voll.")), qPrintable(fehler));
    QCOMPARE(Testumgebung::datei_lesen(datei), alt);
    // No save file is left behind beside it.
    QCOMPARE(QDir(QFileInfo(datei).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Links.dat")});
}

// A missing file and an empty file both read as success with an emptied list; a folder named
// Links.dat cannot be read and gives false with a message.
void TstLinksDat::lesen_fehlende_und_leere_Datei()
{
    const QString ordner = neuer_Ordner();
    Linkliste_t liste{Eintrag("alt", "alt")};
    // The list starts with a record, so isEmpty proves lesen cleared it.
    QVERIFY(LinksDat::lesen(ordner + QStringLiteral("Links.dat"), liste));
    QVERIFY(liste.isEmpty());

    const QString leer = Testumgebung::datei_schreiben(ordner + QStringLiteral("leer/Links.dat"), QByteArray());
    liste = {Eintrag("alt", "alt")};
    QVERIFY(LinksDat::lesen(leer, liste));
    QVERIFY(liste.isEmpty());

    // A folder where the file should be cannot be read.
    QDir().mkpath(ordner + QStringLiteral("verzeichnis/Links.dat"));
    QString fehler;
    QVERIFY(!LinksDat::lesen(ordner + QStringLiteral("verzeichnis/Links.dat"), liste, &fehler));
    QVERIFY(!fehler.isEmpty());
}

// Datei_zu_Ordner names Links.dat when no file exists, but returns an existing file whose name
// differs only in case, with or without a trailing slash on the folder.
void TstLinksDat::datei_zu_Ordner_ohne_Gross_Klein()
{
    const QString ordner = neuer_Ordner();
    QCOMPARE(LinksDat::Datei_zu_Ordner(ordner), ordner + QStringLiteral("Links.dat"));
    Testumgebung::datei_schreiben(ordner + QStringLiteral("LINKS.DAT"), "x");
    QCOMPARE(LinksDat::Datei_zu_Ordner(ordner), ordner + QStringLiteral("LINKS.DAT"));
    // Without the trailing "/" the same file is meant.
    QCOMPARE(LinksDat::Datei_zu_Ordner(ordner.chopped(1)), ordner + QStringLiteral("LINKS.DAT"));
}

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TstLinksDat)
#include "tst_linksdat.moc"
