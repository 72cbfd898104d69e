// Filing outside links into the collection: where each row lands, byte for
// byte, what is refused, and that nothing is ever written outside the data
// folder or half into a folder.
#include "support/Groessengrenze.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/LinksDat.h"
#include "core/Linkimport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

QList<Importzeile> Zeilen_aus(const QStringList &texte)
{
    QList<Importzeile> r;
    for (const QString &t : texte) {
        const QStringList f = t.split(QLatin1Char('|'));
        r << Importzeile{f.value(0), f.value(1), f.value(2)};
    }
    return r;
}

// One ready-made record, used as the content of pre-existing Links.dat files and of the file in
// the outside folder.
const QByteArray Altzeile = Sammlungsbau::Zeile(QStringLiteral("http://alt.example/"), QStringLiteral("Alt"));

}  // namespace

class TstLinkimport : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Numbers the per-test collection folders s1, s2 and so on, so no test sees another's files.
    int zaehler = 0;
    // basis is the collection root and daten its data folder. aussen lies under basis but outside
    // daten, so Bestand(basis) would show any write that reached it.
    QString basis, daten, aussen;

private slots:
    // QtTest calls init before each test function and before each data row, so every row starts
    // with a new collection and a fresh outside file.
    void init()
    {
        basis = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler));
        daten = Sammlungsbau::daten(Sammlungsbau::anlegen(basis));
        aussen = basis + QStringLiteral("/aussen/");
        QDir().mkpath(aussen);
        Sammlungsbau::links(aussen, Altzeile);
    }

    // Each row: what the data folder holds first, the rows, the records
    // expected ("folder below the data folder|title|url", in file order,
    // appended to what the file held), refused folders, rows without URL.
    void ablegen_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QStringList>("erwartet");
        // The checks below match each expected display path only as a substring of the report
        // entry at the same index.
        QTest::addColumn<QStringList>("abgelehnt");  // display paths the report names
        // Rows whose URL is empty or blank are counted here and not filed.
        QTest::addColumn<int>("ohneUrl");

        const QStringList keins;
        QTest::newRow("neuer Ordner") << keins << QStringList{"Eins|http://eins.example/|Bookmarks\\Neu\\"}
                                      << QStringList{"Neu/|Eins|http://eins.example/"} << keins << 0;
        // The new record is appended after the Altzeile the file already held.
        QTest::newRow("vorhandener Ordner") << QStringList{"Reisen/Links.dat"}
            << QStringList{"Rom|http://rom.example/|Bookmarks\\Reisen\\"}
            << QStringList{"Reisen/|Rom|http://rom.example/"} << keins << 0;
        // "Bookmarks\" alone maps to the data folder itself, shown here as an empty first column.
        QTest::newRow("Wurzel") << QStringList{"Links.dat"} << QStringList{"W|http://w.example/|Bookmarks\\"}
                                << QStringList{"|W|http://w.example/"} << keins << 0;
        // Only A exists beforehand; B and C are created along the way.
        QTest::newRow("ganze Kette") << QStringList{"A/"}
            << QStringList{"Tief|http://tief.example/|Bookmarks\\A\\B\\C\\"}
            << QStringList{"A/B/C/|Tief|http://tief.example/"} << keins << 0;
        // The address stays the same address: a quote in it is "%22".
        QTest::newRow("Anführungszeichen: im Titel Leerzeichen, in der Adresse %22") << keins
            << QStringList{"Er sagte \"Hallo\"|http://x.example/?q=\"exakte Phrase\"|Bookmarks\\Q\\"}
            << QStringList{"Q/|Er sagte  Hallo |http://x.example/?q=%22exakte Phrase%22"} << keins << 0;
        // Identical rows are both appended, with no check for duplicates.
        QTest::newRow("kein Abgleich auf Doppelte") << QStringList{"Reisen/Links.dat"}
            << QStringList{"Alt|http://alt.example/|Bookmarks\\Reisen\\", "Alt|http://alt.example/|Bookmarks\\Reisen\\"}
            << QStringList{"Reisen/|Alt|http://alt.example/", "Reisen/|Alt|http://alt.example/"} << keins << 0;
        // Records are grouped by folder, but within a folder they keep their input order: a1, then
        // a2.
        QTest::newRow("Ordner gemischt, Reihenfolge je Ordner") << keins
            << QStringList{"a1|http://a1/|Bookmarks\\A\\", "b1|http://b1/|Bookmarks\\B\\",
                           "a2|http://a2/|Bookmarks\\A\\"}
            << QStringList{"A/|a1|http://a1/", "A/|a2|http://a2/", "B/|b1|http://b1/"} << keins << 0;
        QTest::newRow("ohne Url übersprungen") << keins
            << QStringList{"leer||Bookmarks\\A\\", "blank| |Bookmarks\\A\\", "gut|http://gut/|Bookmarks\\A\\"}
            << QStringList{"A/|gut|http://gut/"} << keins << 2;
        // An existing folder is matched regardless of case, and its spelling on disk is kept.
        QTest::newRow("vorhandener Ordner in anderer Schreibung") << QStringList{"Reisen/"}
            << QStringList{"r|http://r/|Bookmarks\\reisen\\", "R|http://R/|Bookmarks\\REISEN\\"}
            << QStringList{"Reisen/|r|http://r/", "Reisen/|R|http://R/"} << keins << 0;
        // A new folder named in two spellings is created once, with the first spelling, "Neu".
        QTest::newRow("neuer Ordner in zwei Schreibungen") << keins
            << QStringList{"n|http://n/|Bookmarks\\Neu\\", "N|http://N/|Bookmarks\\NEU\\"}
            << QStringList{"Neu/|n|http://n/", "Neu/|N|http://N/"} << keins << 0;
        // An existing folder whose name contains a colon is still accepted.
        QTest::newRow("vorhandener Name mit Doppelpunkt") << QStringList{"Zeit: heute/"}
            << QStringList{"z|http://z/|Bookmarks\\Zeit: heute\\"}
            << QStringList{"Zeit: heute/|z|http://z/"} << keins << 0;
        // A slash inside a part is removed, so "News/Politik" gives "NewsPolitik". A path
        // containing ".." is refused as a whole.
        QTest::newRow("Schrägstrich im Namen") << keins
            << QStringList{"p|http://p/|Bookmarks\\News/Politik\\", "q|http://q/|Bookmarks\\..\\/x\\"}
            << QStringList{"NewsPolitik/|p|http://p/"} << QStringList{"Bookmarks\\..\\/x\\"} << 0;
        // A tab and \x01 each become a space, and the trailing space is kept, so the folder is "a
        // b ".
        QTest::newRow("Steuerzeichen im Namen") << keins
            << QStringList{QStringLiteral("s|http://s/|Bookmarks\\a\tb\x01\\")}
            << QStringList{"a b /|s|http://s/"} << keins << 0;
        // ".." is refused anywhere in the path, so nothing is written into aussen.
        QTest::newRow("..") << keins
            << QStringList{"x|http://x/|Bookmarks\\..\\aussen\\", "y|http://y/|Bookmarks\\A\\..\\..\\aussen\\"}
            << keins << QStringList{"Bookmarks\\..\\aussen\\", "Bookmarks\\A\\..\\..\\aussen\\"} << 0;
        // Parts made only of control characters, or turning into ".." through them, are refused.
        QTest::newRow("nur Steuerzeichen") << keins
            << QStringList{QStringLiteral("x|http://x/|Bookmarks\\\x01\x02\\"), QStringLiteral("y|http://y/|Bookmarks\\\x01..\\")}
            << keins << QStringList{QStringLiteral("Bookmarks\\\x01\x02\\"), QStringLiteral("Bookmarks\\\x01..\\")} << 0;
        QTest::newRow(".") << keins << QStringList{"x|http://x/|Bookmarks\\.\\"} << keins
                           << QStringList{"Bookmarks\\.\\"} << 0;
        QTest::newRow("leerer Teil") << keins << QStringList{"x|http://x/|Bookmarks\\A\\\\B\\"} << keins
                                     << QStringList{"Bookmarks\\A\\\\B\\"} << 0;
        // Collection file names are refused as folder parts, regardless of case and even with a
        // "?" after them; the bookmark reader instead prefixes such names with "_".
        QTest::newRow("reservierte Namen") << keins
            << QStringList{"x|http://x/|Bookmarks\\Links.dat\\", "y|http://y/|Bookmarks\\A\\data.INI\\",
                           "z|http://z/|Bookmarks\\tmpLinks.dat?\\"}
            << keins
            << QStringList{"Bookmarks\\Links.dat\\", "Bookmarks\\A\\data.INI\\", "Bookmarks\\tmpLinks.dat?\\"}
            << 0;
        // Paths not under "Bookmarks\" are refused. An empty one is shown in the report as an
        // empty pair of quotation marks.
        QTest::newRow("nicht in der Sammlung") << keins
            << QStringList{"x|http://x/|Andere\\x\\", "y|http://y/|..\\aussen\\", "z|http://z/|"}
            << keins << QStringList{"Andere\\x\\", "..\\aussen\\", "\u201E\u201C"} << 0;
        // A folder that is a symbolic link to aussen is refused, along with every path below it,
        // while the other rows are still filed.
        QTest::newRow("Ordner ist Verknüpfung nach draußen") << QStringList{"Weg@"}
            << QStringList{"x|http://x/|Bookmarks\\Weg\\", "y|http://y/|Bookmarks\\Weg\\tiefer\\",
                           "g|http://g/|Bookmarks\\Gut\\"}
            << QStringList{"Gut/|g|http://g/"} << QStringList{"Bookmarks\\Weg\\", "Bookmarks\\Weg\\tiefer\\"}
            << 0;
        // A Links.dat that is a symbolic link refuses its whole folder.
        QTest::newRow("Links.dat ist Verknüpfung") << QStringList{"Reisen/Links.dat@"}
            << QStringList{"x|http://x/|Bookmarks\\Reisen\\"} << keins << QStringList{"Bookmarks\\Reisen\\"} << 0;
        // A plain file where a folder is needed refuses that path and every path below it.
        QTest::newRow("Datei statt Ordner") << QStringList{"Block"}
            << QStringList{"x|http://x/|Bookmarks\\Block\\", "y|http://y/|Bookmarks\\Block\\unten\\",
                           "g|http://g/|Bookmarks\\Gut\\"}
            << QStringList{"Gut/|g|http://g/"} << QStringList{"Bookmarks\\Block\\", "Bookmarks\\Block\\unten\\"}
            << 0;
    }
    void ablegen()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QStringList, zeilen);
        QFETCH(QStringList, erwartet);
        QFETCH(QStringList, abgelehnt);
        QFETCH(int, ohneUrl);

        // A trailing "/" makes a directory. "Links.dat@" links to the outside file, and section(0,
        // -2) first creates the parent folders. Any other "@" links the whole folder to aussen.
        // "Links.dat" gets Altzeile, and any other name becomes a plain file.
        for (const QString &v : vorher) {
            if (v.endsWith(QLatin1Char('/'))) {
                QVERIFY(QDir().mkpath(daten + v));
            } else if (v.endsWith(QLatin1String("Links.dat@"))) {
                QDir().mkpath(daten + v.section(QLatin1Char('/'), 0, -2));
                QVERIFY(QFile::link(aussen + QStringLiteral("Links.dat"), daten + v.chopped(1)));
            } else if (v.endsWith(QLatin1Char('@'))) {
                QVERIFY(QFile::link(aussen, daten + v.chopped(1)));
            } else if (v.endsWith(QLatin1String("Links.dat"))) {
                Testumgebung::datei_schreiben(daten + v, Altzeile);
            } else {
                Testumgebung::datei_schreiben(daten + v, "kein Ordner");
            }
        }
        // Snapshot of everything under basis before the import, which later becomes the base of
        // the expected listing.
        const QStringList bestandVorher = Testumgebung::Bestand(basis);

        // The time window around the call bounds the date written into the records.
        const QDateTime von = QDateTime::currentDateTime();
        const Importbericht b = Links_importieren(daten, Zeilen_aus(zeilen));
        const QDateTime bis = QDateTime::currentDateTime();

        QCOMPARE(b.ohne_url, ohneUrl);
        QCOMPARE(b.importiert, erwartet.size());
        QCOMPARE(b.ordner_fehler.size(), abgelehnt.size());
        for (int i = 0; i < abgelehnt.size(); ++i)
            QVERIFY2(b.ordner_fehler.at(i).contains(abgelehnt.at(i)), qPrintable(b.ordner_fehler.at(i)));

        // The date and time the records got: today's, as the file format
        // writes them.
        QString datum, zeit;
        // Reads the last record of the first expected folder; appended records sit at the end of
        // the file.
        if (!erwartet.isEmpty()) {
            Linkliste_t l;
            QVERIFY(LinksDat::lesen(daten + erwartet.first().section(QLatin1Char('|'), 0, 0)
                                        + QStringLiteral("Links.dat"), l));
            QVERIFY(!l.isEmpty());
            datum = l.last().Datum;
            zeit = l.last().Zeit;
            const QDateTime wann =
                QDateTime::fromString(datum + QLatin1Char(' ') + zeit, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            QVERIFY2(wann.isValid(), qPrintable(datum + QLatin1Char(' ') + zeit));
            // The file stores whole seconds, so the lower bound drops the start time's
            // milliseconds. Otherwise a record written in the same second could look earlier than
            // the start.
            QVERIFY(wann >= von.addMSecs(-von.time().msec()) && wann <= bis);
        }

        // What the whole collection folder and its neighbours hold now: what
        // they held, plus the new folders and lines, and nothing else.
        QMap<QString, QByteArray> dateien;
        QStringList soll;
        for (const QString &e : bestandVorher) {
            const qsizetype gleich = e.indexOf(QLatin1Char('='));
            // Entries shaped "path=hex" without "@" are files and are decoded into their bytes so
            // new lines can be appended to them. Folders and links stay as they are.
            if (gleich > 0 && !e.contains(QLatin1Char('@')))
                dateien.insert(e.left(gleich), QByteArray::fromHex(e.mid(gleich + 1).toLatin1()));
            else
                soll << e;
        }
        const QString praefix = QDir(basis).relativeFilePath(daten);  // "Links/"
        for (const QString &e : erwartet) {
            const QStringList f = e.split(QLatin1Char('|'));
            QString weg = praefix + QLatin1Char('/');
            // Adds each level of the expected folder path as a folder entry, once, so a created
            // chain A/B/C appears as three folders.
            for (const QString &teil : f.at(0).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
                weg += teil + QLatin1Char('/');
                if (!soll.contains(weg))
                    soll << weg;
            }
            // The record every filed row must become: the address, the title, "Vorgabe", an empty
            // field and the date and time read above, appended in file order.
            dateien[weg + QStringLiteral("Links.dat")] += Sammlungsbau::Zeile(f.at(2), f.at(1), QStringLiteral("Vorgabe"),
                                                                             QString(), datum, zeit);
        }
        for (auto it = dateien.cbegin(); it != dateien.cend(); ++it)
            soll << it.key() + QLatin1Char('=') + QString::fromLatin1(it.value().toHex());
        QStringList ist = Testumgebung::Bestand(basis);
        soll.sort();
        ist.sort();
        // Compares the whole tree, so any extra folder, left-over file or change outside daten
        // fails the test.
        QCOMPARE(ist, soll);
    }

    // Each folder's file is written once, however its rows are spread.
    void ein_Schreiben_je_Ordner()
    {
        const QString a = Sammlungsbau::ordner(basis + QStringLiteral("/Links.qkd"), QStringLiteral("A"));
        const QString b = Sammlungsbau::ordner(basis + QStringLiteral("/Links.qkd"), QStringLiteral("B"));
        Sammlungsbau::links(a, Altzeile);
        Sammlungsbau::links(b, Altzeile);

        // Non-blocking, so read returns no more data once the queue is drained and the loop ends.
        const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(fd >= 0);
        // Counts writes that close the file, moves into the folder and creations, so a Links.dat
        // replaced by any of these routes is counted too.
        const uint32_t maske = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
        const int wa = inotify_add_watch(fd, QFile::encodeName(a).constData(), maske);
        const int wb = inotify_add_watch(fd, QFile::encodeName(b).constData(), maske);
        QVERIFY(wa >= 0 && wb >= 0);

        QStringList texte;
        for (int i = 0; i < 10; ++i)
            texte << QStringLiteral("t%1|http://t%1/|Bookmarks\\%2\\").arg(i).arg(i % 2 ? 'B' : 'A');
        const Importbericht r = Links_importieren(daten, Zeilen_aus(texte));
        QCOMPARE(r.importiert, 10);

        QMap<int, int> schreiben;
        // The buffer is aligned for inotify_event so the cast below reads whole events.
        alignas(inotify_event) char puffer[8192];
        for (;;) {
            const ssize_t n = read(fd, puffer, sizeof puffer);
            if (n <= 0)
                break;
            for (char *p = puffer; p < puffer + n;) {
                const auto *ev = reinterpret_cast<const inotify_event *>(p);
                if (ev->len > 0 && QString::fromUtf8(ev->name) == QLatin1String("Links.dat"))
                    ++schreiben[ev->wd];
                // Events vary in length; the name follows the fixed header and takes up len bytes.
                p += sizeof(inotify_event) + ev->len;
            }
        }
        close(fd);
        // Exactly one counted event per folder, although each folder got five rows at different
        // places in the input.
        QCOMPARE(schreiben.value(wa), 1);
        QCOMPARE(schreiben.value(wb), 1);
        // One old record plus five new ones makes six line ends.
        QCOMPARE(Sammlungsbau::links_lesen(a).count("\r\n"), 6);
    }

    // A file that cannot take its rows is left as it was; the other folders
    // get theirs.
    void Anhaengen_scheitert()
    {
        const QString voll = Sammlungsbau::ordner(basis + QStringLiteral("/Links.qkd"), QStringLiteral("Voll"));
        QByteArray alt;
        // The full folder starts with 40 old records.
        for (int i = 0; i < 40; ++i)
            alt += Altzeile;
        Sammlungsbau::links(voll, alt);

        QStringList texte;
        for (int i = 0; i < 3; ++i)
            texte << QStringLiteral("v%1|http://v%1.example/|Bookmarks\\Voll\\").arg(i);
        texte << QStringLiteral("g|http://g/|Bookmarks\\Gut\\");
        // A new file that does not fit is taken away again.
        for (int i = 0; i < 60; ++i)
            texte << QStringLiteral("gross%1|http://gross%1.example/|Bookmarks\\Gross\\").arg(i);
        Importbericht r;
        {
            // While grenze is in scope the limit is alt.size() + 20. The three rows for Voll and
            // the sixty for Gross fail, while Gut's single row is written, as the checks below
            // expect.
            Groessengrenze grenze(alt.size() + 20);
            r = Links_importieren(daten, Zeilen_aus(texte));
        }
        QCOMPARE(r.importiert, 1);
        // One report entry per failed folder, in input order, each naming its path and how many
        // links it lost.
        QCOMPARE(r.ordner_fehler.size(), 2);
        QVERIFY(r.ordner_fehler.at(0).contains(QStringLiteral("Bookmarks\\Voll\\")));
        QVERIFY(r.ordner_fehler.at(0).contains(QStringLiteral("3 Links")));
        QVERIFY(r.ordner_fehler.at(1).contains(QStringLiteral("Bookmarks\\Gross\\")));
        QVERIFY(r.ordner_fehler.at(1).contains(QStringLiteral("60 Links")));
        // The new Gross file that could not hold its rows must not be left behind.
        QVERIFY(!QFileInfo::exists(daten + QStringLiteral("Gross/Links.dat")));
        // Voll's file must still hold exactly its old bytes.
        QCOMPARE(Sammlungsbau::links_lesen(voll), alt);
        Linkliste_t gut;
        QVERIFY(LinksDat::lesen(daten + QStringLiteral("Gut/Links.dat"), gut));
        QCOMPARE(gut.size(), 1);
    }

    void fortschritt_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        // The percentages reported, in order.
        QTest::addColumn<QList<int>>("stufen");
        QTest::newRow("ein Ordner") << QStringList{"a|http://a/|Bookmarks\\A\\", "b|http://b/|Bookmarks\\A\\"}
                                    << QList<int>{0, 100};
        // The lists fit one first report for rows without a URL (1 of 4 = 25) and then one report
        // as each folder is done: A reaches 2 of 4 = 50, then B 75 and C 100. With one folder that
        // is 0 of 2 and then 100.
        QTest::newRow("drei Ordner, eine leere Url")
            << QStringList{"a|http://a/|Bookmarks\\A\\", "x||Bookmarks\\A\\", "b|http://b/|Bookmarks\\B\\",
                           "c|http://c/|Bookmarks\\C\\"}
            << QList<int>{25, 50, 75, 100};
        // A refused folder still counts as done, so the report reaches 100.
        QTest::newRow("nur abgelehnte") << QStringList{"a|http://a/|Bookmarks\\..\\"} << QList<int>{0, 100};
    }
    void fortschritt()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(QList<int>, stufen);
        QList<int> gemeldet;
        Links_importieren(daten, Zeilen_aus(zeilen), [&](int p) { gemeldet << p; });
        QCOMPARE(gemeldet, stufen);
    }

    void keine_Zeilen()
    {
        bool gerufen = false;
        const QStringList vorher = Testumgebung::Bestand(basis);
        // With no rows, progress is never reported, nothing is counted and the tree stays exactly
        // as it was.
        const Importbericht r = Links_importieren(daten, {}, [&](int) { gerufen = true; });
        QCOMPARE(r.importiert, 0);
        QVERIFY(r.ordner_fehler.isEmpty());
        QVERIFY(!gerufen);
        QCOMPARE(Testumgebung::Bestand(basis), vorher);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstLinkimport)
#include "tst_linkimport.moc"
