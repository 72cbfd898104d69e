/*
 * Tests the link search over a collection's folder tree: how one record is matched against a text,
 * a case rule and chosen fields, the depth-first folder order, the full search over all folders,
 * and the step-wise search that resumes from a position. Each file-based test builds a fresh
 * collection with neue_Sammlung, whose layout comment lists the expected hits. The folder list
 * from Ordner_in_Baumreihenfolge then feeds Links_suchen or repeated calls to Naechster_Treffer.
 * Hits are compared in the short "folder:record" form made by Kurz, and because folder paths end
 * in "/", cutting off the data folder's length leaves the relative part.
 */
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/LinksDat.h"
#include "core/Linksuche.h"
#include "core/Ordnerbaum.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

using Sammlungsbau::Zeile;

// Hits as "<folder below the data folder>:<record index>" ("" for the
// data folder itself).
QString Kurz(const QString &daten, const Linktreffer &t)
{
    // Cutting daten.size() characters relies on each hit's folder starting with the data folder
    // path; for the data folder itself the rest is empty, giving ":0".
    return t.ordner.mid(daten.size()) + QLatin1Char(':') + QString::number(t.datensatz);
}

// Keeps the order of the hits, so list comparisons check the order as well as the members.
QStringList Kurz(const QString &daten, const QList<Linktreffer> &treffer)
{
    QStringList l;
    for (const Linktreffer &t : treffer)
        l << Kurz(daten, t);
    return l;
}

// Same cut as Kurz, so folder orders can be compared whatever temporary location the collection
// was built in.
QStringList Relativ(const QString &daten, const QStringList &ordner)
{
    QStringList l;
    for (const QString &o : ordner)
        l << o.mid(daten.size());
    return l;
}

// The order in which the main tree adds its nodes: the loader's own
// sub-folder reader, depth first.
void Baum_ablaufen(const QString &ordner, QStringList &liste)
{
    // The folder comes before its sub-folders, which puts the data folder at position 0 of the
    // list.
    liste << ordner;
    // Following Unterordner_lesen's own order makes the comparison in baumreihenfolge check
    // against the loader rather than against a fixed sort.
    for (const Ordnereintrag &e : Unterordner_lesen(ordner))
        Baum_ablaufen(e.Pfad, liste);
}

// Maps the letters to the three flags in the order title, URL, info: "TU" gives {true, true,
// false} and "" gives none; any other letter is ignored.
Suchkriterien Kriterien(const QString &text, bool grossKlein, const QString &felder)
{
    Suchkriterien k;
    k.text = text;
    k.grossKlein = grossKlein;
    k.felder = {{felder.contains(QLatin1Char('T')), felder.contains(QLatin1Char('U')),
                 felder.contains(QLatin1Char('I'))}};
    return k;
}

}  // namespace

class TstLinksuche : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Numbers the collections s1, s2, ... so every call of neue_Sammlung, including each data row,
    // gets its own folder inside the one environment.
    int zaehler = 0;

    // The data folder of a fresh collection:
    //   (root)        0 "Start"                      https://start.example/
    //   alpha/        0 "Reiseführer Italien"        https://reisen.example/it   info "Sommer"
    //                 1 "Kochen"                     https://REISE.example/k
    //                 2 "Nichts"                     https://x.example/          info "reise im Herbst"
    //   Beta/         (no file)
    //   Beta/gamma/   0 "REISE nach Rom"             https://rom.example/
    //   delta/        (empty file)
    //   Zeta/         0 "Wetter"                     https://wetter.example/
    //                 1 "Reisewetter"                https://wetter.example/reise
    // Sorted by case "Beta" and "Zeta" would come before "alpha".
    QString neue_Sammlung()
    {
        // daten(qkd) below is the data folder, where the root's own records are written.
        const QString qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        Sammlungsbau::links(Sammlungsbau::daten(qkd),
                            Zeile(QStringLiteral("https://start.example/"), QStringLiteral("Start")));
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("alpha")),
                            Zeile(QStringLiteral("https://reisen.example/it"), QStringLiteral("Reiseführer Italien"),
                                  QStringLiteral("Vorgabe"), QStringLiteral("Sommer"))
                                + Zeile(QStringLiteral("https://REISE.example/k"), QStringLiteral("Kochen"))
                                + Zeile(QStringLiteral("https://x.example/"), QStringLiteral("Nichts"),
                                        QStringLiteral("Vorgabe"), QStringLiteral("reise im Herbst")));
        // Beta gets no links file, so the searches must pass over a folder without one.
        Sammlungsbau::ordner(qkd, QStringLiteral("Beta"));
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Beta/gamma")),
                            Zeile(QStringLiteral("https://rom.example/"), QStringLiteral("REISE nach Rom")));
        // An empty byte array gives delta a file with zero records.
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("delta")), QByteArray());
        Sammlungsbau::links(Sammlungsbau::ordner(qkd, QStringLiteral("Zeta")),
                            Zeile(QStringLiteral("https://wetter.example/"), QStringLiteral("Wetter"))
                                + Zeile(QStringLiteral("https://wetter.example/reise"), QStringLiteral("Reisewetter")));
        // The returned path ends in "/", which Kurz, Relativ and the chopped(1) calls all rely on.
        return Sammlungsbau::daten(qkd);
    }

private slots:
    void eintrag_passt_data();
    void eintrag_passt();
    void baumreihenfolge();
    void links_suchen_data();
    void links_suchen();
    void naechster_Treffer_data();
    void naechster_Treffer();
    void weitersuchen_geht_alle_Treffer_der_Reihe_nach();
    void doppelte_Linkdatei_einmal();
    void unlesbare_Dateien_halten_nicht_auf();
    void grosse_Ordner();
    void abbrechen_zwischen_Ordnern();
};

void TstLinksuche::eintrag_passt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grossKlein");
    QTest::addColumn<QString>("felder");
    QTest::addColumn<bool>("passt");

    // The record: title "Übersicht Fahrplan", URL "https://Bahn.example/plan",
    // info "für Später".
    QTest::newRow("Titel, Kleinschreibung ohne Rücksicht") << "übersicht" << false << "T" << true;
    // With case respected, lower-case "ü" misses the capital "Ü"; the row above shows that
    // ignoring case reaches non-ASCII letters too.
    QTest::newRow("Titel, Kleinschreibung mit Rücksicht") << "übersicht" << true << "T" << false;
    QTest::newRow("Titel, genau geschrieben") << "Übersicht" << true << "T" << true;
    QTest::newRow("nur in der Url, Url gewählt") << "bahn" << false << "U" << true;
    QTest::newRow("nur in der Url, Url nicht gewählt") << "bahn" << false << "TI" << false;
    // The URL's host is spelt "Bahn", so the case rule applies to URLs as it does to titles.
    QTest::newRow("Url mit Rücksicht") << "bahn" << true << "U" << false;
    QTest::newRow("nur in der Info, Info gewählt") << "SPÄTER" << false << "I" << true;
    QTest::newRow("nur in der Info, Info nicht gewählt") << "später" << false << "TU" << false;
    QTest::newRow("kein Feld gewählt") << "Fahrplan" << false << "" << false;
    // An empty text matches nothing, even with every field chosen.
    QTest::newRow("leerer Text") << "" << false << "TUI" << false;
    QTest::newRow("nirgends") << "Flughafen" << false << "TUI" << false;
    // "Vorgabe" stands only in the browser field, which is outside the three searchable fields.
    QTest::newRow("Browser und Datum zählen nicht") << "Vorgabe" << false << "TUI" << false;
}

void TstLinksuche::eintrag_passt()
{
    QFETCH(QString, text);
    QFETCH(bool, grossKlein);
    QFETCH(QString, felder);
    QFETCH(bool, passt);
    // Browser and date are filled so that the last row can show they are not searched.
    Linkeintrag e;
    e.Titel = QStringLiteral("Übersicht Fahrplan");
    e.Url = QStringLiteral("https://Bahn.example/plan");
    e.Info = QStringLiteral("für Später");
    e.Webbrowser = QStringLiteral("Vorgabe");
    e.Datum = QStringLiteral("01.02.2003");
    const Suchkriterien k = Kriterien(text, grossKlein, felder);
    QCOMPARE(Eintrag_passt(e, k), passt);
    // Links_suchen_in returns the indices of matching records in one list; the empty record at
    // index 0 matches in no row, and both copies of e are reported, giving {1, 2}.
    QCOMPARE(Links_suchen_in(Linkliste_t{Linkeintrag{}, e, e}, k),
             passt ? QList<int>({1, 2}) : QList<int>());
}

void TstLinksuche::baumreihenfolge()
{
    const QString daten = neue_Sammlung();
    // Two folders that differ only in case, plus a hidden one, check that all are kept and where
    // they sort.
    QDir(daten).mkpath(QStringLiteral("Beta/Ast"));
    QDir(daten).mkpath(QStringLiteral("Beta/ast"));
    QDir(daten).mkpath(QStringLiteral(".versteckt"));
    // A link to a folder above would make the walk endless.
    QVERIFY(QFile::link(daten, daten + QStringLiteral("alpha/schleife")));

    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    // Expected order is depth-first and ignores case: the hidden folder first, then "Beta/Ast",
    // "Beta/ast", "Beta/gamma"; the symbolic link "alpha/schleife" does not appear at all.
    QCOMPARE(Relativ(daten, ordner),
             QStringList({QString(), QStringLiteral(".versteckt/"), QStringLiteral("alpha/"),
                          QStringLiteral("Beta/"), QStringLiteral("Beta/Ast/"), QStringLiteral("Beta/ast/"),
                          QStringLiteral("Beta/gamma/"), QStringLiteral("delta/"), QStringLiteral("Zeta/")}));
    QStringList baum;
    Baum_ablaufen(daten, baum);
    QCOMPARE(ordner, baum);
    // The data folder given without its "/" gives the same keys.
    QCOMPARE(Ordner_in_Baumreihenfolge(daten.chopped(1)), ordner);
    // A missing data folder yields an empty list, not a list holding just that path.
    QVERIFY(Ordner_in_Baumreihenfolge(daten + QStringLiteral("fehlt")).isEmpty());
}

void TstLinksuche::links_suchen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grossKlein");
    QTest::addColumn<QString>("felder");
    QTest::addColumn<QStringList>("treffer");

    // Ignoring case, the titles "Reiseführer Italien", "REISE nach Rom" and "Reisewetter" match;
    // "Nichts" holds the text only in its info.
    QTest::newRow("Titel ohne Rücksicht")
        << "reise" << false << "T"
        << QStringList{"alpha/:0", "Beta/gamma/:0", "Zeta/:1"};
    // Only the all-capital title matches when case is respected.
    QTest::newRow("Titel mit Rücksicht") << "REISE" << true << "T" << QStringList{"Beta/gamma/:0"};
    // "alpha" 0 and "Zeta" 1 hold the text in title and URL: one hit each.
    QTest::newRow("Titel und Url")
        << "reise" << false << "TU"
        << QStringList{"alpha/:0", "alpha/:1", "Beta/gamma/:0", "Zeta/:1"};
    // Only alpha 1's host is written "REISE"; Zeta 1's "/reise" is lower case.
    QTest::newRow("Url mit Rücksicht") << "REISE" << true << "U" << QStringList{"alpha/:1"};
    // "reise im Herbst" matches while "Sommer" does not, so alpha 0 is no info hit.
    QTest::newRow("Info") << "REISE" << false << "I" << QStringList{"alpha/:2"};
    QTest::newRow("alle Felder")
        << "reise" << false << "TUI"
        << QStringList{"alpha/:0", "alpha/:1", "alpha/:2", "Beta/gamma/:0", "Zeta/:1"};
    // The root record shows up with an empty folder part.
    QTest::newRow("Datenordner") << "start" << false << "T" << QStringList{":0"};
    QTest::newRow("kein Feld") << "reise" << false << "" << QStringList{};
    QTest::newRow("kein Treffer") << "Flughafen" << false << "TUI" << QStringList{};
}

void TstLinksuche::links_suchen()
{
    QFETCH(QString, text);
    QFETCH(bool, grossKlein);
    QFETCH(QString, felder);
    QFETCH(QStringList, treffer);
    const QString daten = neue_Sammlung();
    const QList<Linktreffer> gefunden =
        Links_suchen(Ordner_in_Baumreihenfolge(daten), Kriterien(text, grossKlein, felder));
    // The comparison checks order too: hits come in folder tree order, then by record index.
    QCOMPARE(Kurz(daten, gefunden), treffer);
    // Each hit carries the record as it stands in its folder's file.
    for (const Linktreffer &t : gefunden) {
        Linkliste_t liste;
        // Reading the file again proves t.datensatz indexes the record inside its own folder's
        // file.
        QVERIFY(LinksDat::lesen(LinksDat::Datei_zu_Ordner(t.ordner), liste));
        QCOMPARE(t.eintrag, liste.at(t.datensatz));
    }
}

void TstLinksuche::naechster_Treffer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("felder");
    QTest::addColumn<int>("ordner");
    QTest::addColumn<int>("datensatz");
    QTest::addColumn<QString>("treffer");  // "" = none

    // Folder positions: 0 root, 1 alpha, 2 Beta, 3 Beta/gamma, 4 delta, 5 Zeta.
    QTest::newRow("von vorn") << "reise" << "T" << 0 << -1 << "alpha/:0";
    // The search begins after the given record: from alpha 0, with title and URL, the next hit is
    // alpha 1 by its URL.
    QTest::newRow("nach dem Treffer im selben Ordner") << "reise" << "TU" << 1 << 0 << "alpha/:1";
    // Past the folder without a file.
    QTest::newRow("über den leeren Ordner") << "reise" << "T" << 1 << 0 << "Beta/gamma/:0";
    // From Beta/gamma 0 the search crosses delta's zero records to reach Zeta 1.
    QTest::newRow("über die leere Datei") << "reise" << "T" << 3 << 0 << "Zeta/:1";
    // Starting at the folder without a file simply moves on to the next folder.
    QTest::newRow("ab einem Ordner ohne Datei") << "reise" << "T" << 2 << -1 << "Beta/gamma/:0";
    QTest::newRow("erster Datensatz des Ordners") << "start" << "T" << 0 << -1 << ":0";
    // Zeta 1 is the last hit, so nothing follows it.
    QTest::newRow("nach dem letzten Treffer") << "reise" << "T" << 5 << 1 << "";
    // A folder position past the end of the list finds nothing.
    QTest::newRow("hinter dem letzten Ordner") << "reise" << "T" << 6 << -1 << "";
    // No turn back to the first folder.
    QTest::newRow("kein Neubeginn vorn") << "start" << "T" << 0 << 0 << "";
    QTest::newRow("gar kein Treffer") << "Flughafen" << "TUI" << 0 << -1 << "";
}

void TstLinksuche::naechster_Treffer()
{
    QFETCH(QString, text);
    QFETCH(QString, felder);
    QFETCH(int, ordner);
    QFETCH(int, datensatz);
    QFETCH(QString, treffer);
    const QString daten = neue_Sammlung();
    const QStringList liste = Ordner_in_Baumreihenfolge(daten);
    // Six folders, matching the positions listed in the data comment.
    QCOMPARE(liste.size(), 6);

    Suchposition pos{ordner, datensatz};
    Linktreffer t;
    // A marker: when nothing is found t must stay untouched, which the else branch checks.
    t.datensatz = 99;
    // pos is both the start and the result: on a hit it moves to the hit's folder index and
    // record, so the next call continues after it.
    const bool gefunden = Naechster_Treffer(liste, Kriterien(text, false, felder), pos, t);
    QCOMPARE(gefunden, !treffer.isEmpty());
    if (gefunden) {
        QCOMPARE(Kurz(daten, t), treffer);
        QCOMPARE(pos.ordner, liste.indexOf(t.ordner));
        QCOMPARE(pos.datensatz, t.datensatz);
        QVERIFY(!t.eintrag.Titel.isEmpty());
    } else {
        // On failure the position is left exactly as it was.
        QCOMPARE(pos.ordner, ordner);
        QCOMPARE(pos.datensatz, datensatz);
        QCOMPARE(t.datensatz, 99);
    }
}

void TstLinksuche::weitersuchen_geht_alle_Treffer_der_Reihe_nach()
{
    const QString daten = neue_Sammlung();
    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    const Suchkriterien k = Kriterien(QStringLiteral("reise"), false, QStringLiteral("TUI"));
    QList<Linktreffer> schritte;
    // A default-built position starts the walk at the front, so the loop reaches every hit that
    // Links_suchen returns.
    Suchposition pos;
    Linktreffer t;
    while (Naechster_Treffer(ordner, k, pos, t)) {
        schritte << t;
        // Stops the test if the search never advances past a hit.
        QVERIFY(schritte.size() < 100);
    }
    QCOMPARE(Kurz(daten, schritte), Kurz(daten, Links_suchen(ordner, k)));
    QCOMPARE(schritte.size(), 5);
    // After the final failed call pos still names the last hit, Zeta 1.
    QCOMPARE(pos.ordner, 5);
    QCOMPARE(pos.datensatz, 1);
}

void TstLinksuche::doppelte_Linkdatei_einmal()
{
    const QString daten = neue_Sammlung();
    const QString zeta = daten + QStringLiteral("Zeta/");
    // Puts a second, upper-case spelt file next to Zeta's existing "Links.dat".
    Testumgebung::datei_schreiben(zeta + QStringLiteral("LINKS.DAT"),
                                  Zeile(QStringLiteral("https://anders.example/"), QStringLiteral("Reise anders")));
    // A folder whose only file is spelt otherwise is searched too.
    const QString gross = Sammlungsbau::ordner(daten.chopped(1) + QStringLiteral(".qkd"), QStringLiteral("gross"));
    Testumgebung::datei_schreiben(gross + QStringLiteral("LINKS.DAT"),
                                  Zeile(QStringLiteral("https://gross.example/"), QStringLiteral("Reise gross")));

    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    // Zeta is listed once although it holds two such files.
    QCOMPARE(ordner.count(zeta), 1);
    const Suchkriterien k = Kriterien(QStringLiteral("reise"), false, QStringLiteral("T"));
    // The folder's own file is the one spelt "Links.dat".
    QCOMPARE(Kurz(daten, Links_suchen(ordner, k)),
             QStringList({"alpha/:0", "Beta/gamma/:0", "gross/:0", "Zeta/:1"}));
    // From gross 0 the next hit is Zeta 1 from "Links.dat"; the record "Reise anders" in
    // "LINKS.DAT" is never reached.
    Suchposition pos{int(ordner.indexOf(gross)), 0};
    Linktreffer t;
    QVERIFY(Naechster_Treffer(ordner, k, pos, t));
    QCOMPARE(Kurz(daten, t), QStringLiteral("Zeta/:1"));
    // After Zeta 1 no hit remains.
    QVERIFY(!Naechster_Treffer(ordner, k, pos, t));
}

void TstLinksuche::unlesbare_Dateien_halten_nicht_auf()
{
    const QString daten = neue_Sammlung();
    // "alpha" gets a folder where its file should be, "Beta/gamma" bytes
    // that are no records at all.
    const QString alpha = daten + QStringLiteral("alpha/");
    QVERIFY(QFile::remove(alpha + QStringLiteral("Links.dat")));
    // A directory now stands under the file name, so opening it as a file fails.
    QVERIFY(QDir(alpha).mkdir(QStringLiteral("Links.dat")));
    QByteArray muell;
    for (int i = 0; i < 4096; ++i)
        muell.append(char((i * 37 + 11) % 256));
    Testumgebung::datei_schreiben(daten + QStringLiteral("Beta/gamma/Links.dat"), muell);

    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    // The text is chosen so only Zeta 1 could match, which keeps the check independent of what the
    // broken files might yield.
    const Suchkriterien k = Kriterien(QStringLiteral("reisewetter"), false, QStringLiteral("T"));
    // Both broken folders are passed over instead of ending the search.
    QCOMPARE(Kurz(daten, Links_suchen(ordner, k)), QStringList{"Zeta/:1"});
    Suchposition pos;
    Linktreffer t;
    QVERIFY(Naechster_Treffer(ordner, k, pos, t));
    QCOMPARE(Kurz(daten, t), QStringLiteral("Zeta/:1"));
}

void TstLinksuche::grosse_Ordner()
{
    // More records than a 16-bit position can count.
    const QString daten = neue_Sammlung();
    QByteArray viele;
    // 40000 filler records before the two targets put them at indices 40000 and 40001.
    for (int i = 0; i < 40000; ++i)
        viele += Zeile(QStringLiteral("https://n.example/%1").arg(i), QStringLiteral("Eintrag %1").arg(i));
    viele += Zeile(QStringLiteral("https://ziel.example/"), QStringLiteral("Ziel ganz hinten"));
    viele += Zeile(QStringLiteral("https://ziel.example/2"), QStringLiteral("Ziel noch einmal"));
    Sammlungsbau::links(daten + QStringLiteral("alpha/"), viele);

    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    const Suchkriterien k = Kriterien(QStringLiteral("ziel"), false, QStringLiteral("T"));
    QCOMPARE(Kurz(daten, Links_suchen(ordner, k)), QStringList({"alpha/:40000", "alpha/:40001"}));
    // 32767 is the largest signed 16-bit value; from there the search must still reach 40000.
    Suchposition pos{1, 32767};
    Linktreffer t;
    QVERIFY(Naechster_Treffer(ordner, k, pos, t));
    // The position holds the hit index beyond the 16-bit range.
    QCOMPARE(pos.datensatz, 40000);
    QVERIFY(Naechster_Treffer(ordner, k, pos, t));
    QCOMPARE(pos.datensatz, 40001);
    QCOMPARE(t.eintrag.Titel, QStringLiteral("Ziel noch einmal"));
}

void TstLinksuche::abbrechen_zwischen_Ordnern()
{
    const QString daten = neue_Sammlung();
    const QStringList ordner = Ordner_in_Baumreihenfolge(daten);
    int gefragt = 0;
    // Asked before each folder: after two answers of "no", only the root
    // and "alpha" have been searched.
    const QList<Linktreffer> treffer =
        Links_suchen(ordner, Kriterien(QStringLiteral("e"), false, QStringLiteral("T")),
                     [&gefragt] { return ++gefragt > 2; });
    // Exactly three calls: asking stops once the answer is to cancel.
    QCOMPARE(gefragt, 3);
    // Ignoring case, the root's "Start" has no "e" and neither has "Nichts", so only "Reiseführer
    // Italien" and "Kochen" are hits.
    QCOMPARE(Kurz(daten, treffer), QStringList({"alpha/:0", "alpha/:1"}));
}

QTEST_GUILESS_MAIN(TstLinksuche)
#include "tst_linksuche.moc"
