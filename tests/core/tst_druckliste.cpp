/*
 * Tests the print listing of a link collection: Druckueberschrift turns a folder path into a
 * backslash heading under "Bookmarks", Druckzeilen turns one entry into the lines its four field
 * switches select, and two sources hand out Druckblock values one at a time through naechster.
 * Druckquelle_Ordner prints a given list for one folder, while Druckquelle_alle walks a data
 * folder and its subfolders. The helpers flatten what a source yields into marked lines, so whole
 * listings can be compared at once. The cases check folder and link order, the skipping of
 * duplicate, unreadable, empty and linked-out folders, progress as blocks are pulled, and that a
 * walk leaves every file and timestamp unchanged.
 */
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/Druckeinstellungen.h"
#include "core/Druckliste.h"

#include <QDateTime>
#include <QDirIterator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

using Sammlungsbau::Zeile;

// Parses a four-character switch text and unwraps the result directly, so test data may only use
// texts the parser accepts. The positions select title, URL, date line and info line, in that
// order, as feldzeilen_data shows.
Druckfelder Felder(const QString &schalter) { return Druckfelder_aus_Text(schalter).value(); }

// Everything a source gives, one line a row; lines of a heading block are
// marked "# " (empty ones too), so that bold and plain can be told apart.
QStringList Alles(Druckquelle &q)
{
    QStringList l;
    Druckblock b;
    // One Druckblock is reused for every call; the loop ends on the first false from naechster,
    // and each block's lines are appended in the order given.
    while (q.naechster(b))
        for (const QString &z : std::as_const(b.zeilen))
            l << (b.ueberschrift ? QStringLiteral("# ") + z : z);
    return l;
}

// The heading lines alone, without "Ordner: ".
QStringList Ueberschriften(const QStringList &alles)
{
    QStringList l;
    // Keeps only marked heading lines; mid(10) drops the ten characters of "# Ordner: ", so "#
    // Ordner: Bookmarks\Reisen" becomes "Bookmarks\Reisen".
    for (const QString &z : alles)
        if (z.startsWith(QLatin1String("# Ordner: ")))
            l << z.mid(10);
    return l;
}

// Every entry below a folder with its last change, to see that nothing was
// touched, not even rewritten with the same bytes.
QStringList Zeitstempel(const QString &ordner)
{
    QStringList l;
    // Hidden and system entries are included and subdirectories are descended into, so no file
    // anywhere below the folder escapes the comparison.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo i(it.next());
        // Path plus modification time in milliseconds since the epoch: a rewrite with identical
        // bytes still changes the stamp and so shows up.
        l << i.filePath() + QLatin1Char(' ')
                 + QString::number(i.lastModified().toMSecsSinceEpoch());
    }
    // Sorted because the iterator's order is not fixed; two snapshots then compare equal exactly
    // when they hold the same entries and times.
    l.sort();
    return l;
}

// The fixed date and time and the info text derived from the title are what feldzeilen expects
// back as "Geändert am 24.12.2020 um 18:30:00" and "Info: Notiz zu <title>".
Linkeintrag Eintrag(const QString &titel, const QString &url)
{
    Linkeintrag e;
    e.Titel = titel;
    e.Url = url;
    e.Info = QStringLiteral("Notiz zu ") + titel;
    e.Datum = QStringLiteral("24.12.2020");
    e.Zeit = QStringLiteral("18:30:00");
    return e;
}

}  // namespace

class TstDruckliste : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Counts the collections made so far, giving each one its own folder s1, s2 and so on;
    // symbolischer_Link_nicht_verfolgt reuses the current value to name its outside folder.
    int zaehler = 0;

    // Each call creates a fresh collection in a new folder; the returned value is what the tests
    // hand to Sammlungsbau::daten and Sammlungsbau::ordner.
    QString neue_Sammlung() { return Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler))); }

private slots:
    // Each slot ending in _data feeds rows to the slot of the same name without it, and QtTest
    // runs that slot once per row.
    void ueberschrift_data();
    void ueberschrift();
    void feldzeilen_data();
    void feldzeilen();
    void ordner_listing_data();
    void ordner_listing();
    void alle_Ordner_Reihenfolge();
    void gleiche_Titel_bleiben_in_Dateireihenfolge_data();
    void gleiche_Titel_bleiben_in_Dateireihenfolge();
    void alle_Ordner_ohne_Felder_nur_Ueberschriften();
    void doppelte_Linkdatei_einmal();
    void unlesbare_Datei_uebersprungen_data();
    void unlesbare_Datei_uebersprungen();
    void leere_Ordner_drucken_nichts();
    void symbolischer_Link_nicht_verfolgt();
    void sammlung_bleibt_unberuehrt();
    void fortschritt_ueber_die_Ordner();
};

void TstDruckliste::ueberschrift_data()
{
    QTest::addColumn<QString>("relativ");
    QTest::addColumn<bool>("datenMitSchraegstrich");
    QTest::addColumn<QString>("erwartet");

    // An empty relative part is the data folder itself, which heads as plain "Bookmarks" with no
    // separator after it.
    QTest::newRow("Wurzel") << "" << true << "Bookmarks";
    // The trailing slash of the folder is dropped and every '/' becomes '\'.
    QTest::newRow("direkt darunter") << "Sub/" << true << "Bookmarks\\Sub";
    QTest::newRow("tiefer, mit Umlauten") << "Küche/Töpfe & Pfannen/Gußeisen/" << true
                                          << "Bookmarks\\Küche\\Töpfe & Pfannen\\Gußeisen";
    // The data folder comes without its final slash; the heading must still get exactly one
    // separator between "Bookmarks" and "Reisen".
    QTest::newRow("Datenordner ohne Schrägstrich") << "Reisen/Italien/" << false << "Bookmarks\\Reisen\\Italien";
}

void TstDruckliste::ueberschrift()
{
    QFETCH(QString, relativ);
    QFETCH(bool, datenMitSchraegstrich);
    QFETCH(QString, erwartet);
    const QString daten = QStringLiteral("/home/anna/Links/");
    // chopped(1) removes only the final '/' of the data folder for the rows that test it without
    // one.
    QCOMPARE(Druckueberschrift(daten + relativ, datenMitSchraegstrich ? daten : daten.chopped(1)), erwartet);
}

void TstDruckliste::feldzeilen_data()
{
    QTest::addColumn<QString>("schalter");
    QTest::addColumn<QStringList>("zeilen");

    const QString t = QStringLiteral("Straßenbahn Köln");
    const QString u = QStringLiteral("https://kvb.example/fahrplan?linie=1");
    const QString d = QStringLiteral("Geändert am 24.12.2020 um 18:30:00");
    const QString i = QStringLiteral("Info: Notiz zu Straßenbahn Köln");
    // The output order follows the switch positions: title, URL, date line, info line. For
    // example, "1001" gives the title and then the info, with no URL and no date.
    QTest::newRow("Vorgabe 1100") << "1100" << QStringList{t, u};
    QTest::newRow("alles") << "1111" << QStringList{t, u, d, i};
    // With every switch off, an entry gives no lines at all.
    QTest::newRow("nichts") << "0000" << QStringList{};
    QTest::newRow("nur Datum und Info") << "0011" << QStringList{d, i};
    QTest::newRow("Titel und Info") << "1001" << QStringList{t, i};
    QTest::newRow("nur Url") << "0100" << QStringList{u};
}

void TstDruckliste::feldzeilen()
{
    QFETCH(QString, schalter);
    QFETCH(QStringList, zeilen);
    const Linkeintrag e = Eintrag(QStringLiteral("Straßenbahn Köln"), QStringLiteral("https://kvb.example/fahrplan?linie=1"));
    QCOMPARE(Druckzeilen(e, Felder(schalter)), zeilen);
}

void TstDruckliste::ordner_listing_data()
{
    QTest::addColumn<QString>("schalter");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QStringList>("erwartet");

    // In a single-folder source the block starts directly with this heading line and is followed
    // by two empty heading lines; there is no empty line before it.
    const QString kopf = QStringLiteral("# Ordner: Bookmarks\\Reisen");
    // In this source every link's selected lines are followed by one plain empty line.
    QTest::newRow("1100: Titel, Url, Leerzeile")
        << "1100" << 2
        << QStringList{kopf, "# ", "# ", "Zürich", "https://z.example/", "", "Bahnhöfe", "https://b.example/", ""};
    // Even with no field selected, each link still adds its separating empty line, so three links
    // give three empty lines.
    QTest::newRow("nichts an: eine Leerzeile je Link")
        << "0000" << 3 << QStringList{kopf, "# ", "# ", "", "", ""};
    // With zero links, only the heading block comes out, whatever the switches.
    QTest::newRow("leerer Ordner: nur die Überschrift") << "1111" << 0 << QStringList{kopf, "# ", "# "};
}

void TstDruckliste::ordner_listing()
{
    QFETCH(QString, schalter);
    QFETCH(int, anzahl);
    QFETCH(QStringList, erwartet);
    // In the order given, not sorted: the list's order or the marked links.
    const Linkliste_t alle{Eintrag(QStringLiteral("Zürich"), QStringLiteral("https://z.example/")),
                           Eintrag(QStringLiteral("Bahnhöfe"), QStringLiteral("https://b.example/")),
                           Eintrag(QStringLiteral("Ausflüge"), QStringLiteral("https://a.example/"))};
    // Only the list passed in is printed, with no sorting; mid(0, anzahl) takes the first 0 to 3
    // entries, and the two paths yield the heading "Bookmarks\Reisen".
    auto q = Druckquelle_Ordner(QStringLiteral("/d/Links/Reisen/"), QStringLiteral("/d/Links/"),
                                alle.mid(0, anzahl), Felder(schalter));
    // Progress is 0.0 before the first block and 1.0 once naechster has returned false.
    QCOMPARE(q->fortschritt(), 0.0);
    QCOMPARE(Alles(*q), erwartet);
    QCOMPARE(q->fortschritt(), 1.0);
    QCOMPARE(q->uebersprungen(), 0);
}

void TstDruckliste::alle_Ordner_Reihenfolge()
{
    const QString qkd = neue_Sammlung();
    const QString daten = Sammlungsbau::daten(qkd);
    // The root's link file holds titles in mixed case and with umlauts, written so that neither
    // file order nor plain byte order matches the expected sort.
    Sammlungsbau::links(daten, Zeile(QStringLiteral("https://beta/"), QStringLiteral("beta"))
                                   + Zeile(QStringLiteral("https://Alpha/"), QStringLiteral("Alpha"))
                                   + Zeile(QStringLiteral("https://zeta/"), QStringLiteral("Zeta"))
                                   + Zeile(QStringLiteral("https://aelter/"), QStringLiteral("älter"))
                                   + Zeile(QStringLiteral("https://alpha-klein/"), QStringLiteral("alpha"))
                                   + Zeile(QStringLiteral("https://oel/"), QStringLiteral("Öl")));
    // Created in an order that is none of the orders sought.
    for (const char *o : {"Zebra", "Ärger", "Apfel Süd", "apfel/kern", "apfel", "Beere"}) {
        const QString name = QString::fromUtf8(o);
        // Each folder gets exactly one link, so each folder block below is six lines long;
        // "apfel/kern" becomes a subfolder of "apfel".
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, name),
                            Zeile(QStringLiteral("https://x/") + name, QStringLiteral("Link in ") + name));
    }
    // A folder without a link file gets no heading at all, which is why "Beere\ohne Datei" is
    // missing from the expected list.
    Sammlungsbau::ordner(qkd, QStringLiteral("Beere/ohne Datei"));

    auto q = Druckquelle_alle(daten, Felder(QStringLiteral("1100")));
    const QStringList alles = Alles(*q);
    // Part by part: "apfel\kern" under "apfel" before "Apfel Süd" (a
    // comparison of whole paths puts the blank before the "\"); "Ä" with
    // "A"; case does not count.
    QCOMPARE(Ueberschriften(alles),
             (QStringList{"Bookmarks", "Bookmarks\\apfel", "Bookmarks\\apfel\\kern", "Bookmarks\\Apfel Süd",
                          "Bookmarks\\Ärger", "Bookmarks\\Beere", "Bookmarks\\Zebra"}));
    // The root's block: an empty line, the heading, two empty lines, then
    // title and URL of each link by title, German, case not counting,
    // "Alpha" and "alpha" in file order.
    QCOMPARE(alles.mid(0, 16),
             (QStringList{"# ", "# Ordner: Bookmarks", "# ", "# ", "Alpha", "https://Alpha/", "alpha",
                          "https://alpha-klein/", "älter", "https://aelter/", "beta", "https://beta/", "Öl",
                          "https://oel/", "Zeta", "https://zeta/"}));
    // In Druckquelle_alle each block starts with an empty heading line, and link lines follow one
    // another without the empty separator lines that Druckquelle_Ordner adds.
    QCOMPARE(alles.mid(16, 6),
             (QStringList{"# ", "# Ordner: Bookmarks\\apfel", "# ", "# ", "Link in apfel", "https://x/apfel"}));
    // The root block has 16 lines, and the six other folders have six lines each (four heading
    // lines, title, URL): 16 + 36 = 52.
    QCOMPARE(alles.size(), 16 + 6 * 6);
    QCOMPARE(q->uebersprungen(), 0);
}

void TstDruckliste::gleiche_Titel_bleiben_in_Dateireihenfolge_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::newRow("aufsteigend") << QStringList{"https://1/", "https://2/", "https://3/", "https://4/"};
    QTest::newRow("absteigend") << QStringList{"https://4/", "https://3/", "https://2/", "https://1/"};
    QTest::newRow("gemischt") << QStringList{"https://3/", "https://1/", "https://4/", "https://2/"};
    // Short lists come out in order from almost any sort; a longer one only
    // from a stable sort.
    QStringList viele;
    // Because 37 and 60 share no factor, (i * 37) % 60 hits each of 0..59 exactly once, giving a
    // shuffled URL order without repeats: 0, 37, 14, 51, …
    for (int i = 0; i < 60; ++i)
        viele << QStringLiteral("https://%1/").arg((i * 37) % 60);
    QTest::newRow("sechzig") << viele;
}

void TstDruckliste::gleiche_Titel_bleiben_in_Dateireihenfolge()
{
    QFETCH(QStringList, urls);
    const QString qkd = neue_Sammlung();
    // Equal titles, in case and not, between others that sort around them.
    QByteArray datei = Zeile(QStringLiteral("https://z/"), QStringLiteral("Zug"));
    // Four spellings of one word, equal when case is ignored; cycling through them with i % 4
    // mixes the spellings, yet their URLs must come out in file order.
    const QStringList titel{"Gleich", "GLEICH", "gleich", "Gleich"};
    for (int i = 0; i < urls.size(); ++i)
        datei += Zeile(urls.at(i), titel.at(i % titel.size()));
    // "Anfang" sorts before the equal titles and "Zug" after them, so the equal ones must sit
    // together between the two.
    datei += Zeile(QStringLiteral("https://a/"), QStringLiteral("Anfang"));
    Sammlungsbau::links(Sammlungsbau::daten(qkd), datei);

    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("0100")));
    const QStringList alles = Alles(*q);
    // With only the URL switch each link is one line; mid(4) skips the empty line, the heading and
    // the two empty lines of the root block.
    QCOMPARE(alles.mid(4), QStringList{"https://a/"} + urls + QStringList{"https://z/"});
}

void TstDruckliste::alle_Ordner_ohne_Felder_nur_Ueberschriften()
{
    const QString qkd = neue_Sammlung();
    Sammlungsbau::links(Sammlungsbau::daten(qkd), Zeile(QStringLiteral("https://a/"), QStringLiteral("A"))
                                                      + Zeile(QStringLiteral("https://b/"), QStringLiteral("B")));
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Unter")),
                        Zeile(QStringLiteral("https://c/"), QStringLiteral("C")));
    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("0000")));
    // Folders with links still print their four heading lines when no field is on, but no link
    // lines and no separators follow.
    QCOMPARE(Alles(*q), (QStringList{"# ", "# Ordner: Bookmarks", "# ", "# ", "# ", "# Ordner: Bookmarks\\Unter",
                                     "# ", "# "}));
}

void TstDruckliste::doppelte_Linkdatei_einmal()
{
    const QString qkd = neue_Sammlung();
    const QString o = Sammlungsbau::ordner(qkd, QStringLiteral("Doppelt"));
    Sammlungsbau::links(o, Zeile(QStringLiteral("https://klein/"), QStringLiteral("Aus Links.dat")));
    // Writes a second file whose name differs from Links.dat only in case, so the folder holds two
    // candidate link files.
    Testumgebung::datei_schreiben(o + QStringLiteral("LINKS.DAT"),
                                  Zeile(QStringLiteral("https://gross/"), QStringLiteral("Aus LINKS.DAT")));
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Einfach")),
                        Zeile(QStringLiteral("https://e/"), QStringLiteral("E")));

    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("1000")));
    const QStringList alles = Alles(*q);
    // The folder is listed once; "Bookmarks" is missing because the root got no links in this
    // test.
    QCOMPARE(Ueberschriften(alles), (QStringList{"Bookmarks\\Doppelt", "Bookmarks\\Einfach"}));
    // Exactly one of the two files is printed; which one wins is not checked.
    QCOMPARE(alles.count(QStringLiteral("Aus Links.dat")) + alles.count(QStringLiteral("Aus LINKS.DAT")), 1);
}

void TstDruckliste::unlesbare_Datei_uebersprungen_data()
{
    QTest::addColumn<bool>("ohneLeserecht");
    QTest::newRow("Links.dat ist ein Ordner") << false;
    QTest::newRow("ohne Leserecht") << true;
}

void TstDruckliste::unlesbare_Datei_uebersprungen()
{
    QFETCH(bool, ohneLeserecht);
    const QString qkd = neue_Sammlung();
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("A")), Zeile(QStringLiteral("https://a/"), QStringLiteral("A")));
    // "B kaputt" sorts between "A" and "C", so the broken folder is met in the middle of the walk.
    const QString kaputt = Sammlungsbau::ordner(qkd, QStringLiteral("B kaputt"));
    if (ohneLeserecht) {
        Sammlungsbau::links(kaputt, Zeile(QStringLiteral("https://b/"), QStringLiteral("B")));
        QFile f(kaputt + QStringLiteral("Links.dat"));
        // The owner may write but not read; if the file still opens, this user bypasses
        // permissions and the case cannot be tested.
        QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        if (f.open(QIODevice::ReadOnly))
            QSKIP("Dieser Benutzer liest auch Dateien ohne Leserecht (root).");
    } else {
        // The file the folder search finds is "LINKS.DAT"; the name the
        // program reads first, "Links.dat", is a folder.
        QVERIFY(QDir().mkpath(kaputt + QStringLiteral("Links.dat")));
        // The folder search can only find the real file under its upper-case name here.
        Testumgebung::datei_schreiben(kaputt + QStringLiteral("LINKS.DAT"),
                                      Zeile(QStringLiteral("https://b/"), QStringLiteral("B")));
    }
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("C")), Zeile(QStringLiteral("https://c/"), QStringLiteral("C")));

    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("1000")));
    Druckblock b;
    // Files are read as the listing reaches them: after the first folder
    // the broken one has not been met yet.
    QVERIFY(q->naechster(b));
    QVERIFY(q->naechster(b));
    QCOMPARE(b.zeilen, QStringList{"A"});
    // Still zero: the broken folder has not been reached yet.
    QCOMPARE(q->uebersprungen(), 0);
    QStringList rest;
    while (q->naechster(b))
        rest += b.zeilen;
    // The broken folder adds neither a heading nor lines; C's block follows directly.
    QCOMPARE(rest, (QStringList{"", "Ordner: Bookmarks\\C", "", "", "C"}));
    // The count rises to one only after the walk has gone past B.
    QCOMPARE(q->uebersprungen(), 1);
    // Gives the owner read and write again once the checks are done.
    QFile(kaputt + QStringLiteral("Links.dat")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TstDruckliste::leere_Ordner_drucken_nichts()
{
    const QString qkd = neue_Sammlung();
    // A link file that exists but is empty.
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("leer")), QByteArray());
    // A link file holding only CRLF line ends and blanks, which counts as no links.
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("nur Leerzeilen")), QByteArray("\r\n  \r\n\r\n"));
    Sammlungsbau::ordner(qkd, QStringLiteral("ohne Datei"));

    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("1111")));
    // None of the three folders, nor the root, produces even a heading.
    QCOMPARE(Alles(*q), QStringList());
    QCOMPARE(q->uebersprungen(), 0);
    // Progress still reaches 1.0 when no block was ever produced.
    QCOMPARE(q->fortschritt(), 1.0);

    // No data folder at all: nothing, and no walk over anything else.
    auto keine = Druckquelle_alle(QString(), Felder(QStringLiteral("1111")));
    // An empty data path gives an empty listing instead of walking some other folder.
    QCOMPARE(Alles(*keine), QStringList());
}

void TstDruckliste::symbolischer_Link_nicht_verfolgt()
{
    const QString qkd = neue_Sammlung();
    const QString daten = Sammlungsbau::daten(qkd);
    // The outside folder is outside the collection and named with the current counter so it stays
    // distinct per collection.
    const QString draussen = umgebung.neuer_Ordner(QStringLiteral("draussen%1").arg(zaehler));
    // Sammlungsbau::links takes a folder path ending in '/', as Sammlungsbau::ordner and daten
    // return it.
    Sammlungsbau::links(draussen + QLatin1Char('/'), Zeile(QStringLiteral("https://fremd/"), QStringLiteral("Fremd")));
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Echt")), Zeile(QStringLiteral("https://echt/"), QStringLiteral("Echt")));
    // "Verweis" is a symbolic link from inside the data folder to the outside folder.
    QVERIFY(QFile::link(draussen, daten + QStringLiteral("Verweis")));
    // A link to a folder of the collection itself would list it twice.
    QVERIFY(QFile::link(daten + QStringLiteral("Echt"), daten + QStringLiteral("Echt2")));

    auto q = Druckquelle_alle(daten, Felder(QStringLiteral("1100")));
    const QStringList alles = Alles(*q);
    // Only the real folder heads the listing: neither "Verweis" nor "Echt2" is entered.
    QCOMPARE(Ueberschriften(alles), QStringList{"Bookmarks\\Echt"});
    QVERIFY(!alles.contains(QStringLiteral("Fremd")));
}

void TstDruckliste::sammlung_bleibt_unberuehrt()
{
    const QString qkd = neue_Sammlung();
    const QString daten = Sammlungsbau::daten(qkd);
    Sammlungsbau::links(daten, Zeile(QStringLiteral("https://b/"), QStringLiteral("b"))
                                   + Zeile(QStringLiteral("https://a/"), QStringLiteral("A")));
    const QString o = Sammlungsbau::ordner(qkd, QStringLiteral("Doppelt"));
    Sammlungsbau::links(o, Zeile(QStringLiteral("https://x/"), QStringLiteral("x")));
    // A second, malformed link file beside the real one, so the walk also meets unreadable
    // content.
    Testumgebung::datei_schreiben(o + QStringLiteral("LINKS.DAT"), "kaputt\r\n\"nur,\"zwei");
    Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("leer")), QByteArray());
    // The folder that contains the collection, so both snapshots cover everything the test made.
    const QString wurzel = QFileInfo(qkd).absolutePath();
    const QStringList vorher = Testumgebung::Bestand(wurzel);
    const QStringList zeitenVorher = Zeitstempel(wurzel);

    auto q = Druckquelle_alle(daten, Felder(QStringLiteral("1111")));
    // The whole listing is pulled, so every folder and file is reached before the snapshots are
    // compared.
    QVERIFY(!Alles(*q).isEmpty());

    // Same entries as before: nothing was created or removed.
    QCOMPARE(Testumgebung::Bestand(wurzel), vorher);
    // Same timestamps as before: nothing was rewritten.
    QCOMPARE(Zeitstempel(wurzel), zeitenVorher);
}

void TstDruckliste::fortschritt_ueber_die_Ordner()
{
    const QString qkd = neue_Sammlung();
    // Four folders with two links each, and none in the root, so exactly four headings come out.
    for (const char *o : {"a", "b", "c", "d"})
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, QString::fromLatin1(o)),
                            Zeile(QStringLiteral("https://1/"), QStringLiteral("1"))
                                + Zeile(QStringLiteral("https://2/"), QStringLiteral("2")));
    auto q = Druckquelle_alle(Sammlungsbau::daten(qkd), Felder(QStringLiteral("1000")));
    QCOMPARE(q->fortschritt(), 0.0);
    QList<double> stand;
    Druckblock b;
    // Records progress each time a heading block arrives.
    while (q->naechster(b))
        if (b.ueberschrift)
            stand << q->fortschritt();
    // At each heading the folders before it are done.
    QCOMPARE(stand, (QList<double>{0.0, 0.25, 0.5, 0.75}));
    // After the last block the source reports completion.
    QCOMPARE(q->fortschritt(), 1.0);
}

// Runs the test object with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstDruckliste)
#include "tst_druckliste.moc"
