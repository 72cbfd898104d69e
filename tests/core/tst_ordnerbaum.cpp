/*
 * Tests how collection subfolders are listed and sorted, and how each folder's icon numbers and
 * names are worked out from an optional Data.ini. Also tests what the reader then leaves on disk:
 * the file deleted, kept byte for byte, or rewritten. Every test first calls neue_Sammlung, which
 * points the shared Sammlung() state at a new .qkd file, calls Symbole_laden and then sets the
 * default icons. The readers Unterordner_lesen and Wurzel_lesen depend on that state, so this
 * setup has to run before them. Results are compared as name lists or as
 * "Icon|Icon_Name|Icon_select|Icon_select_Name" strings built the same way the data columns are
 * written.
 */
#include "support/Testumgebung.h"

#include "core/IniDatei.h"
#include "core/Ordnerbaum.h"
#include "core/Sammlung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace {

// Keeps only the names, in list order, so one comparison checks both which entries came back and
// how they are ordered.
QStringList Namen(const QList<Ordnereintrag> &liste)
{
    QStringList n;
    for (const Ordnereintrag &e : liste)
        n << e.Name;
    return n;
}

// Creates the parent folders first, then saves a 16x16 green image as ICO. QVERIFY here returns
// from this helper only, so a failed save is recorded as a failure but the calling test goes on.
void Symbol_anlegen(const QString &pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::green);
    QVERIFY(bild.save(pfad, "ICO"));
}

// The section that data_ini and wurzel read back with INI_lesen; it matches the "[Ordner Icon]"
// header written in the rows.
const QString Sektion = QStringLiteral("Ordner Icon");

}  // namespace

class TstOrdnerbaum : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Gives each collection its own folder b1, b2, … so that files from earlier rows never show up
    // in a later one.
    int zaehler = 0;

    // A collection with its data folder; the icon folder only when asked.
    // Returns the data folder's key.
    QString neue_Sammlung(bool symbolordner)
    {
        // The folder path ends in "/" so that the names below can be appended directly.
        const QString ordner = umgebung.neuer_Ordner(QStringLiteral("b%1").arg(++zaehler)) + QLatin1Char('/');
        if (symbolordner) {
            QDir().mkpath(ordner + QStringLiteral("Symbole"));
            Symbol_anlegen(ordner + QStringLiteral("Symbole/STERN.ICO"));
            Symbol_anlegen(ordner + QStringLiteral("Symbole/Sub/Mond.ico"));
            // Names whose upper case of QString would change their length.
            Symbol_anlegen(ordner + QStringLiteral("Symbole/Straße.ico"));
            // A dotted capital İ and a dotless ı in a subfolder, so that a name inside a subfolder
            // of the icon folder is looked up too.
            Symbol_anlegen(ordner + QStringLiteral("Symbole/İzmir/ılık.ico"));
            // A name spelled with a combining accent, which the row "Akzent vorhanden" expects to
            // be found.
            Symbol_anlegen(ordner + QStringLiteral("Symbole/Cafe\u0301.ico"));
        }
        // The collection file gets an empty settings section; Sammlung().Pfad is pointed at it on
        // the next lines.
        Testumgebung::datei_schreiben(ordner + QStringLiteral("Test.qkd"), "[Ordner Einstellungen]\r\n");
        Sammlungszustand &s = Sammlung();
        s.Pfad = ordner + QStringLiteral("Test.qkd");
        // Called after Pfad is set so that it works on this collection. The defaults are assigned
        // afterwards, so the 1/F_CLOSE and 2/F_OPEN values the rows expect come from the next two
        // lines.
        Symbole_laden(true);
        // Three default numbers paired by position with the three names below; the rows expect the
        // closed folder to get 1/F_CLOSE and the open one 2/F_OPEN.
        s.Standard_Icons = {{1, 2, 3}};
        s.Standard_Icon_Namen = {QStringLiteral("F_CLOSE"), QStringLiteral("F_OPEN"), QStringLiteral("LINK")};
        // The data folder "Test/" lies beside the .qkd file; its key ends in "/", as the readers'
        // results do.
        const QString daten = ordner + QStringLiteral("Test/");
        QDir().mkpath(daten);
        return daten;
    }

private slots:
    void sortieren_data();
    void sortieren();
    void unterordner_lesen();
    void verknuepfungen_und_Dateien_uebergangen();
    void data_ini_data();
    void data_ini();
    void data_ini_anders_geschrieben();
    void wurzel_data();
    void wurzel();
};

// The rows fix the order: names compared without regard to case, upper case first when two names
// differ only in case, a prefix before its longer names, and character-by-character comparison
// rather than numeric.
void TstOrdnerbaum::sortieren_data()
{
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("b A c") << QStringList{"b", "A", "c"} << QStringList{"A", "b", "c"};
    QTest::newRow("schon sortiert") << QStringList{"a", "B", "c"} << QStringList{"a", "B", "c"};
    QTest::newRow("gleiche Namen anders geschrieben")
        << QStringList{"b", "a", "B", "A"} << QStringList{"A", "a", "B", "b"};
    // Case is ignored here, so "Reise" is a prefix of "reisen", and "reisen" is a prefix of
    // "Reisen2".
    QTest::newRow("Präfix zuerst") << QStringList{"Reisen2", "reisen", "Reise"} << QStringList{"Reise", "reisen", "Reisen2"};
    // "10" comes before "2" because the first characters '1' and '2' decide, not the numbers'
    // values.
    QTest::newRow("Ziffern vor Buchstaben") << QStringList{"x", "10", "2"} << QStringList{"10", "2", "x"};
    QTest::newRow("leer") << QStringList() << QStringList();
}

void TstOrdnerbaum::sortieren()
{
    QFETCH(QStringList, namen);
    QFETCH(QStringList, erwartet);
    QList<Ordnereintrag> liste;
    for (const QString &n : namen)
        liste.append({n, QStringLiteral("/x/") + n + QLatin1Char('/'), 0, {}, 0, {}});
    // Sorts in place; the result is read back from `liste`.
    Ordnerliste_sortieren(liste);
    QCOMPARE(Namen(liste), erwartet);
    // Each path still belongs to its name.
    for (const Ordnereintrag &e : liste)
        QCOMPARE(e.Pfad, QStringLiteral("/x/") + e.Name + QLatin1Char('/'));
}

// Covers a collection without an icon folder and without any Data.ini, so every entry should carry
// the collection defaults.
void TstOrdnerbaum::unterordner_lesen()
{
    const QString daten = neue_Sammlung(false);
    // Each folder gets a child "Tiefer", which must not appear in the data folder's listing:
    // reading goes one level deep.
    for (const char *n : {"b", "A", "c"})
        QVERIFY(QDir().mkpath(daten + QLatin1String(n) + QStringLiteral("/Tiefer")));

    const QList<Ordnereintrag> liste = Unterordner_lesen(daten);
    QCOMPARE(Namen(liste), (QStringList{"A", "b", "c"}));
    for (const Ordnereintrag &e : liste) {
        QCOMPARE(e.Pfad, daten + e.Name + QLatin1Char('/'));
        QCOMPARE(e.Icon, qint16(1));
        QCOMPARE(e.Icon_select, qint16(2));
        QCOMPARE(e.Icon_Name, QStringLiteral("F_CLOSE"));
        QCOMPARE(e.Icon_select_Name, QStringLiteral("F_OPEN"));
        // Reading creates no file.
        QVERIFY(!QFileInfo::exists(e.Pfad + QStringLiteral("Data.ini")));
    }
    // The key without its trailing "/" means the same folder.
    QCOMPARE(Namen(Unterordner_lesen(daten.chopped(1))), (QStringList{"A", "b", "c"}));
    // Asking for a subfolder's key lists that folder's own children.
    QCOMPARE(Namen(Unterordner_lesen(daten + QStringLiteral("b/"))), QStringList{"Tiefer"});
    // A folder that does not exist yields an empty list rather than an error.
    QVERIFY(Unterordner_lesen(daten + QStringLiteral("fehlt/")).isEmpty());
}

// The listing keeps the two real folders, including the one whose name starts with ".", and leaves
// out the file Links.dat and both symbolic links.
void TstOrdnerbaum::verknuepfungen_und_Dateien_uebergangen()
{
    const QString daten = neue_Sammlung(false);
    QVERIFY(QDir().mkpath(daten + QStringLiteral("echt")));
    QVERIFY(QDir().mkpath(daten + QStringLiteral(".versteckt")));
    Testumgebung::datei_schreiben(daten + QStringLiteral("Links.dat"), "\"u\",\"t\"\r\n");
    // A link to the folder itself would make the tree endless.
    QVERIFY(QFile::link(daten, daten + QStringLiteral("schleife")));
    // A link to an ordinary subfolder is left out as well, not only the one that loops.
    QVERIFY(QFile::link(daten + QStringLiteral("echt"), daten + QStringLiteral("verweis")));
    // ".versteckt" sorts first because '.' comes before letters.
    QCOMPARE(Namen(Unterordner_lesen(daten)), (QStringList{".versteckt", "echt"}));
}

// Rows for a subfolder "Reisen" with its own Data.ini. Names come back in upper case, and the
// stored Icon numbers are not kept: rows storing 9 or 12 expect 4 and 5 once the named icon is
// found. A file whose values are all defaults is deleted.
void TstOrdnerbaum::data_ini_data()
{
    QTest::addColumn<bool>("symbolordner");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("erwartet");  // Icon|Icon_Name|Icon_select|Icon_select_Name
    QTest::addColumn<QString>("datei");     // "weg", "gleich" or what the file then holds (same format)

    // The names match the defaults without regard to case, so the file carries nothing of its own.
    QTest::newRow("nur Standardschlüssel: gelöscht")
        << true << QByteArray("[Ordner Icon]\r\nIcon=1\r\nIcon_Name=f_close\r\nIcon_select=2\r\nIcon_select_Name=F_Open\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("weg");
    // Icon 0 and empty names count as "not set", just like the defaults.
    QTest::newRow("leere Schlüssel: gelöscht")
        << true << QByteArray("[Ordner Icon]\r\nIcon=0\r\nIcon_Name=\r\nIcon_select=0\r\nIcon_select_Name=\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("weg");
    QTest::newRow("leere Datei: gelöscht")
        << true << QByteArray("") << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("weg");
    // Default names need no icon folder to be recognised.
    QTest::newRow("Standard ohne Symbolordner: gelöscht")
        << false << QByteArray("[Ordner Icon]\r\nIcon_Name=F_CLOSE\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("weg");
    // The reported numbers differ from the stored 9 and 12, yet the file stays untouched because
    // both names exist.
    QTest::newRow("eigene Symbole vorhanden: bleibt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=stern.ico\r\nIcon_select=12\r\nIcon_select_Name=SUB\\MOND.ICO\r\n")
        << QStringLiteral("4|STERN.ICO|5|SUB\\MOND.ICO") << QStringLiteral("gleich");
    QTest::newRow("nur offenes Symbol eigen: bleibt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=0\r\nIcon_Name=\r\nIcon_select=9\r\nIcon_select_Name=STERN.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|4|STERN.ICO") << QStringLiteral("gleich");
    // Only the missing closed icon is reset on disk; the open one keeps its stored 9 in the file
    // while the entry reports 4.
    QTest::newRow("fehlendes Symbol: berichtigt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=WEG.ICO\r\nIcon_select=9\r\nIcon_select_Name=STERN.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|4|STERN.ICO") << QStringLiteral("1|F_CLOSE|9|STERN.ICO");
    // Without an icon folder nothing can be checked, so the stored names are reported as they are,
    // with the default numbers 1 and 2, and the file is left alone.
    QTest::newRow("fehlendes Symbol ohne Symbolordner: unverändert")
        << false << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=WEG.ICO\r\nIcon_select=9\r\nIcon_select_Name=STERN.ICO\r\n")
        << QStringLiteral("1|WEG.ICO|2|STERN.ICO") << QStringLiteral("gleich");
    // Once both missing names are reset, only defaults remain, so the file goes.
    QTest::newRow("beide fehlen: gelöscht")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=WEG.ICO\r\nIcon_select=9\r\nIcon_select_Name=AUCH\\WEG.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("weg");
    // Names whose upper case has a different length are still found, and the file is kept.
    QTest::newRow("ß und ı vorhanden: bleibt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=stra\xC3\x9F" "e.ico\r\nIcon_select=12\r\n"
                              "Icon_select_Name=\xC4\xB0ZMIR\\ILIK.ICO\r\n")
        << QStringLiteral("4|STRAßE.ICO|5|İZMIR\\ILIK.ICO") << QStringLiteral("gleich");
    // One name is missing and one with a combining accent is found; only the missing one is reset.
    QTest::newRow("Akzent vorhanden, ß fehlt: berichtigt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=FU\xC3\x9F.ICO\r\nIcon_select=12\r\n"
                              "Icon_select_Name=CAFE\xCC\x81.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|4|CAFE\u0301.ICO") << QStringLiteral("1|F_CLOSE|12|CAFE\u0301.ICO");
    // A name that climbs out of the icon folder through "..\" is treated as missing and reset.
    QTest::newRow("Schlüssel verlässt den Symbolordner: berichtigt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=..\\..\\Test.qkd\r\nIcon_select=9\r\nIcon_select_Name=STERN.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|4|STERN.ICO") << QStringLiteral("1|F_CLOSE|9|STERN.ICO");
}

void TstOrdnerbaum::data_ini()
{
    QFETCH(bool, symbolordner);
    QFETCH(QByteArray, ini);
    QFETCH(QString, erwartet);
    QFETCH(QString, datei);

    const QString daten = neue_Sammlung(symbolordner);
    const QString dataIni = Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Data.ini"), ini);
    // "Andere" has no Data.ini; the test checks that it keeps the defaults and gets no file, so
    // one folder's file never affects another.
    QVERIFY(QDir().mkpath(daten + QStringLiteral("Andere")));

    const QList<Ordnereintrag> liste = Unterordner_lesen(daten);
    QCOMPARE(Namen(liste), (QStringList{"Andere", "Reisen"}));
    // Index 1, because sorting puts "Andere" before "Reisen".
    const Ordnereintrag &e = liste.at(1);
    // Each arg() fills the lowest free marker in turn, producing the same format as the erwartet
    // column.
    QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(e.Icon).arg(e.Icon_Name).arg(e.Icon_select).arg(e.Icon_select_Name), erwartet);
    const Ordnereintrag &andere = liste.at(0);
    QCOMPARE(andere.Icon, qint16(1));
    QCOMPARE(andere.Icon_select_Name, QStringLiteral("F_OPEN"));

    if (datei == QLatin1String("weg")) {
        QVERIFY(!QFileInfo::exists(dataIni));
    } else if (datei == QLatin1String("gleich")) {
        // Byte-for-byte comparison: even reordering or rewriting the same values would fail here.
        QCOMPARE(Testumgebung::datei_lesen(dataIni), ini);
    } else {
        // Reads the four keys back through INI_lesen, so the check covers the values and not the
        // file's layout.
        const QString steht = QStringLiteral("%1|%2|%3|%4").arg(
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon")), INI_lesen(dataIni, Sektion, QStringLiteral("Icon_Name")),
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon_select")),
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon_select_Name")));
        QCOMPARE(steht, datei);
        // The corrected file is stable: a second load changes nothing.
        const QByteArray jetzt = Testumgebung::datei_lesen(dataIni);
        // A second read of the same folder must not touch the file again.
        Unterordner_lesen(daten);
        QCOMPARE(Testumgebung::datei_lesen(dataIni), jetzt);
    }
    // Checked after every row, including the ones that rewrite a file.
    QVERIFY(!QFileInfo::exists(daten + QStringLiteral("Andere/Data.ini")));
}

// The file name, section and key are written in another case; they are still read, and the file
// keeps its own name with no "Data.ini" created next to it.
void TstOrdnerbaum::data_ini_anders_geschrieben()
{
    const QString daten = neue_Sammlung(true);
    const QString dataIni = Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/DATA.INI"),
                                                          "[ordner icon]\r\nicon_name=Stern.ico\r\n");
    const QList<Ordnereintrag> liste = Unterordner_lesen(daten);
    QCOMPARE(liste.size(), 1);
    // Icon 4 because "Stern.ico" names an icon in the icon folder; the name is reported in upper
    // case.
    QCOMPARE(liste.at(0).Icon, qint16(4));
    QCOMPARE(liste.at(0).Icon_Name, QStringLiteral("STERN.ICO"));
    QVERIFY(QFileInfo::exists(dataIni));
    QVERIFY(!QFileInfo::exists(daten + QStringLiteral("Reisen/Data.ini")));
}

// Rows for the root entry. Unlike a subfolder's file, a root Data.ini holding only default values
// is kept; an unknown closed icon is reset while the open one falls back to the defaults.
void TstOrdnerbaum::wurzel_data()
{
    QTest::addColumn<bool>("symbolordner");
    // A null array means "write no file", which is different from an empty file.
    QTest::addColumn<QByteArray>("ini");  // null: no file
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<QString>("datei");   // "fehlt", "gleich" or the file's values

    QTest::newRow("ohne Data.ini") << true << QByteArray() << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("fehlt");
    QTest::newRow("Standardschlüssel: bleibt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=1\r\nIcon_Name=F_CLOSE\r\nIcon_select=2\r\nIcon_select_Name=F_OPEN\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("gleich");
    // Only the closed icon is stored; the open one is reported with defaults 2/F_OPEN.
    QTest::newRow("eigenes Symbol")
        << true << QByteArray("[Ordner Icon]\r\nIcon=7\r\nIcon_Name=SUB\\MOND.ICO\r\n")
        << QStringLiteral("4|SUB\\MOND.ICO|2|F_OPEN") << QStringLiteral("gleich");
    // After the reset, the file holds Icon 1 and F_CLOSE and no open-icon values, which INI_lesen
    // reads as empty.
    QTest::newRow("fehlendes Symbol: berichtigt")
        << true << QByteArray("[Ordner Icon]\r\nIcon=7\r\nIcon_Name=WEG.ICO\r\n")
        << QStringLiteral("1|F_CLOSE|2|F_OPEN") << QStringLiteral("1|F_CLOSE||");
    QTest::newRow("fehlendes Symbol ohne Symbolordner")
        << false << QByteArray("[Ordner Icon]\r\nIcon=7\r\nIcon_Name=WEG.ICO\r\n")
        << QStringLiteral("1|WEG.ICO|2|F_OPEN") << QStringLiteral("gleich");
}

void TstOrdnerbaum::wurzel()
{
    QFETCH(bool, symbolordner);
    QFETCH(QByteArray, ini);
    QFETCH(QString, erwartet);
    QFETCH(QString, datei);

    const QString daten = neue_Sammlung(symbolordner);
    const QString dataIni = daten + QStringLiteral("Data.ini");
    // isNull rather than isEmpty, so that an empty array could still stand for an empty file.
    if (!ini.isNull())
        Testumgebung::datei_schreiben(dataIni, ini);

    // The data folder is passed without its trailing "/"; the entry's Pfad comes back with it, and
    // its Name is the caption passed in.
    const Ordnereintrag e = Wurzel_lesen(daten.chopped(1), QStringLiteral("Bookmarks"));
    QCOMPARE(e.Name, QStringLiteral("Bookmarks"));
    QCOMPARE(e.Pfad, daten);
    QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(e.Icon).arg(e.Icon_Name).arg(e.Icon_select).arg(e.Icon_select_Name), erwartet);

    // With no file at the start, reading must not create one.
    if (datei == QLatin1String("fehlt")) {
        QVERIFY(!QFileInfo::exists(dataIni));
    } else if (datei == QLatin1String("gleich")) {
        QCOMPARE(Testumgebung::datei_lesen(dataIni), ini);
    } else {
        const QString steht = QStringLiteral("%1|%2|%3|%4").arg(
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon")), INI_lesen(dataIni, Sektion, QStringLiteral("Icon_Name")),
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon_select")),
            INI_lesen(dataIni, Sektion, QStringLiteral("Icon_select_Name")));
        QCOMPARE(steht, datei);
    }
}

QTEST_MAIN(TstOrdnerbaum)
#include "tst_ordnerbaum.moc"
