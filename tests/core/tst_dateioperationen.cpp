/*
 * Exercises the core file helpers against real folders: path splitting, name cleaning, existence
 * checks, deleting through the trash, copying, searching, listing, folder dates, program lookup
 * and opening. Each slot gets its own fresh numbered folder from neuer_Ordner and builds files and
 * symbolic links in it. Many checks compare a Baum snapshot of names and contents taken before and
 * after. Data-driven slots pair a _data function, which fills QTest columns, with a slot that
 * fetches one row at a time. Platform services such as the trash and special folders are replaced
 * through Plattform setters before the helper under test is called.
 */
#include "core/Dateioperationen.h"
#include "platform/basis/Papierkorb.h"
#include "platform/basis/Plattform.h"
#include "platform/basis/Spezialordner.h"
#include "support/Testumgebung.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtTest>

#include <algorithm>

// Stands in for the desktop's file handler.
class Oeffner : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to oeffnen, in arrival order; the Oeffnen test compares the whole list once
    // the handler is removed.
    QList<QUrl> geoeffnet;
public slots:
    // Its name is the slot string passed to QDesktopServices::setUrlHandler, so renaming it stops
    // URLs from arriving here.
    void oeffnen(const QUrl &url) { geoeffnet.append(url); }
};

namespace {

// Takes the list by value and returns a sorted copy, so results in no fixed order can still be
// compared with QCOMPARE.
QStringList sortiert(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Every entry below a folder, relative, with "/" after folders and "@" after
// symbolic links, and the contents of files.
QStringList Baum(const QString &ordner, const QString &praefix = QString())
{
    QStringList l;
    // Hidden and System are included so dot files and links whose target is gone are listed too;
    // sorting by name keeps the snapshot stable between calls.
    const QFileInfoList e = QDir(ordner).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &i : e) {
        const QString name = praefix + i.fileName();
        // Links are tested before folders because isDir follows a link. Without this order a link
        // to a folder would be descended into: a link Verweis becomes just "Verweis@", and its
        // target's files are not listed.
        if (i.isSymLink())
            l << name + QLatin1Char('@');
        else if (i.isDir())
            l << name + QLatin1Char('/') << Baum(i.filePath(), name + QLatin1Char('/'));
        else
            l << name + QLatin1Char('=') + QString::fromUtf8(Testumgebung::datei_lesen(i.filePath()));
    }
    return l;
}

}  // namespace

class TstDateioperationen : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Only ever grows, so the folders are named o1, o2, ... and no two calls in one run share a
    // folder.
    int m_nr = 0;
    // The trailing slash lets callers append file names directly.
    QString neuer_Ordner() { return m_umgebung.neuer_Ordner(QStringLiteral("o%1").arg(++m_nr)) + QLatin1Char('/'); }

    FakePapierkorb *Papierkorb_einsetzen(const QString &ablage)
    {
        // The raw pointer is kept before the unique_ptr is moved into Plattform, so the test can
        // still set scheitern and read weggeworfen.
        auto fake = std::make_unique<FakePapierkorb>(ablage);
        FakePapierkorb *k = fake.get();
        Plattform::setze_papierkorb(std::move(fake));
        return k;
    }

private slots:
    // Directory parts keep their trailing slash, and a path without any slash has "/" as its
    // directory. An already slashed path gets no second slash, and a backslash is an ordinary
    // character, not a separator.
    void Pfadteile_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("verzeichnis");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mitStrich");
        QTest::newRow("Datei") << "/a/b/c.txt" << "/a/b/" << "c.txt" << "/a/b/c.txt/";
        QTest::newRow("Ordnerschluessel") << "/a/b/" << "/a/b/" << "" << "/a/b/";
        QTest::newRow("ohne Strich") << "c.txt" << "/" << "c.txt" << "c.txt/";
        QTest::newRow("Wurzel") << "/" << "/" << "" << "/";
        QTest::newRow("leer") << "" << "/" << "" << "/";
        QTest::newRow("Rueckstrich ist kein Trenner") << "a\\b" << "/" << "a\\b" << "a\\b/";
    }
    void Pfadteile()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, verzeichnis);
        QFETCH(QString, name);
        QFETCH(QString, mitStrich);
        QCOMPARE(Verzeichnis_aus_Pfad(pfad), verzeichnis);
        QCOMPARE(Dateiname_aus_Pfad(pfad), name);
        QCOMPARE(Pfad_mit_Backslash(pfad), mitStrich);
    }

    // Forbidden characters are dropped and double quotes become single ones. Each control
    // character becomes one space, so CR LF gives two spaces. Names that end up empty or made only
    // of one or two dots become "_", but three dots stay.
    void Dateiname_bereinigen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Anfuehrung und Frage") << "Er sagte \"Hallo?\"" << "Er sagte 'Hallo'";
        QTest::newRow("alle verbotenen") << "a/b\\c:d*e<f>g|h?i" << "abcdefghi";
        QTest::newRow("Steuerzeichen") << QStringLiteral("a\tb\r\nc") + QChar(0) + QStringLiteral("d\u0085e")
                                       << "a b  c d e";
        QTest::newRow("leer") << "" << "_";
        QTest::newRow("nur verbotene") << "??" << "_";
        QTest::newRow("Punkt") << "." << "_";
        QTest::newRow("zwei Punkte") << ".." << "_";
        QTest::newRow("wird zwei Punkte") << "/.." << "_";
        QTest::newRow("drei Punkte bleiben") << "..." << "...";
        QTest::newRow("Umlaute bleiben") << "Gr\u00FC\u00DFe \u20AC" << "Gr\u00FC\u00DFe \u20AC";
        // The limit is 255 bytes of UTF-8, not 255 characters, so 300 ASCII letters keep 255.
        QTest::newRow("255 ASCII") << QString(300, QLatin1Char('a')) << QString(255, QLatin1Char('a'));
        // Each ä takes two UTF-8 bytes: 255 / 2 rounded down leaves 127 characters.
        QTest::newRow("zwei Byte") << QString(200, QChar(0xE4)) << QString(127, QChar(0xE4));
        // 254 ASCII bytes plus a two-byte ä would make 256, so the ä is dropped whole rather than
        // cut in half.
        QTest::newRow("Rand") << QString(254, QLatin1Char('a')) + QChar(0xE4) << QString(254, QLatin1Char('a'));
        QString emoji;
        for (int i = 0; i < 100; ++i)
            emoji += QString::fromUcs4(U"\U0001F600");
        // Each emoji is two UTF-16 units and four UTF-8 bytes. 63 emoji make 252 bytes and a 64th
        // would make 256, so 63 emoji remain, which is 126 units.
        QTest::newRow("Ersatzpaare nicht geteilt") << emoji << emoji.left(126);
        // 253 bytes plus a four-byte emoji exceed 255, so the whole surrogate pair goes.
        QTest::newRow("Ersatzpaar am Rand") << QString(253, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600")
                                            << QString(253, QLatin1Char('a'));
    }
    void Dateiname_bereinigen()
    {
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        ::Dateiname_bereinigen(name);
        QCOMPARE(name, erwartet);
        // Checked on every row, not only on the length rows, as a rule the cleaner must always
        // keep.
        QVERIFY(name.toUtf8().size() <= 255);
        // 0xD83D is the high surrogate that starts the emoji used above; a name ending in it would
        // mean a pair had been split.
        QVERIFY(!name.endsWith(QChar(0xD83D)));
    }

    // Links.dat, tmplinks.dat and data.ini count as reserved in any letter case, as do empty and
    // dot names. A suffix such as .bak makes a name ordinary.
    void Dateiname_reserviert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("reserviert");
        QTest::newRow("Links.dat") << "Links.dat" << true;
        QTest::newRow("gross") << "LINKS.DAT" << true;
        QTest::newRow("tmpLinks") << "tmplinks.DAT" << true;
        QTest::newRow("Data.ini") << "data.INI" << true;
        QTest::newRow("leer") << "" << true;
        QTest::newRow("Punkt") << "." << true;
        QTest::newRow("zwei Punkte") << ".." << true;
        QTest::newRow("Sicherung") << "Links.dat.bak" << false;
        QTest::newRow("Ordner") << "Reisen" << false;
    }
    void Dateiname_reserviert()
    {
        QFETCH(QString, name);
        QFETCH(bool, reserviert);
        QCOMPARE(::Dateiname_reserviert(name), reserviert);
    }

    void Vorhanden()
    {
        const QString o = neuer_Ordner();
        const QString datei = Testumgebung::datei_schreiben(o + QStringLiteral("a.txt"), "x");
        QVERIFY(Datei_vorhanden(datei));
        // A folder given with its trailing slash counts as present.
        QVERIFY(Datei_vorhanden(o));
        QVERIFY(!Datei_vorhanden(o + QStringLiteral("fehlt")));
        QVERIFY(!Datei_vorhanden(QString()));
        // A link whose target is gone is still an entry of the folder.
        QVERIFY(QFile::link(o + QStringLiteral("weg"), o + QStringLiteral("kaputt")));
        QVERIFY(Datei_vorhanden(o + QStringLiteral("kaputt")));
    }

    // Crosses a file or a folder with a trash that either accepts or refuses.
    void Loeschen_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::addColumn<bool>("scheitern");
        QTest::newRow("Datei") << false << false;
        QTest::newRow("Ordner mit Inhalt") << true << false;
        QTest::newRow("Papierkorb weigert sich") << false << true;
        QTest::newRow("Ordner, Papierkorb weigert sich") << true << true;
    }
    void Loeschen()
    {
        QFETCH(bool, ordner);
        QFETCH(bool, scheitern);
        const QString o = neuer_Ordner();
        // A second fresh folder is given to the fake trash as its ablage.
        FakePapierkorb *korb = Papierkorb_einsetzen(neuer_Ordner());
        korb->scheitern = scheitern;
        QString pfad;
        QString weg;
        if (ordner) {
            Testumgebung::datei_schreiben(o + QStringLiteral("Sub/Links.dat"), "x");
            pfad = o + QStringLiteral("Sub/");
            // The folder is passed with a trailing slash, but the trash is expected to receive it
            // without one.
            weg = o + QStringLiteral("Sub");
        } else {
            pfad = weg = Testumgebung::datei_schreiben(o + QStringLiteral("a.txt"), "x");
        }
        // The result follows the trash's answer.
        QCOMPARE(Datei_loeschen(pfad, 0), !scheitern);
        // A refused deletion still reaches the trash exactly once. There is no fallback to
        // deleting directly, which is why the entry still exists afterwards.
        QCOMPARE(korb->weggeworfen, QStringList{weg});
        QCOMPARE(QFileInfo::exists(weg), scheitern);
    }

    // Paths that must never reach the trash: empty, the root in single or doubled form, a path
    // that does not exist, and the home folder.
    void Loeschen_verweigert_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::newRow("leer") << "";
        QTest::newRow("Wurzel") << "/";
        QTest::newRow("Wurzel doppelt") << "//";
        QTest::newRow("fehlt") << "/gibt/es/nicht";
        QTest::newRow("Heimordner") << "~";
    }
    void Loeschen_verweigert()
    {
        QFETCH(QString, pfad);
        // The row only holds "~"; it is replaced here by the real home path with a trailing slash.
        if (pfad == QLatin1String("~"))
            pfad = QDir::homePath() + QLatin1Char('/');
        // An empty ablage is enough because nothing may be thrown away.
        FakePapierkorb *korb = Papierkorb_einsetzen(QString());
        QVERIFY(!Datei_loeschen(pfad));
        QVERIFY(korb->weggeworfen.isEmpty());
    }

    void Kopieren_Datei()
    {
        const QString o = neuer_Ordner();
        const QString q = Testumgebung::datei_schreiben(o + QStringLiteral("quelle.qkd"), "neu");
        // The owner's execute bit is set on the source so the copy can be checked for it.
        QFile::setPermissions(q, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Missing folders on the way are made.
        const QString z = o + QStringLiteral("a/b/ziel.qkd");
        QVERIFY(Datei_kopieren(q, z));
        QCOMPARE(Testumgebung::datei_lesen(z), QByteArray("neu"));
        QVERIFY(QFileInfo(z).permissions() & QFileDevice::ExeOwner);
        // An existing file is replaced.
        const QString alt = Testumgebung::datei_schreiben(o + QStringLiteral("alt.qkd"), "alter Inhalt");
        QVERIFY(Datei_kopieren(q, alt));
        QCOMPARE(Testumgebung::datei_lesen(alt), QByteArray("neu"));
        // The source is left unchanged by being copied over another file.
        QCOMPARE(Testumgebung::datei_lesen(q), QByteArray("neu"));
    }

    void Kopieren_Ordner()
    {
        const QString o = neuer_Ordner();
        const QString q = o + QStringLiteral("Daten");
        Testumgebung::datei_schreiben(q + QStringLiteral("/Links.dat"), "1");
        Testumgebung::datei_schreiben(q + QStringLiteral("/Reisen/Links.dat"), "2");
        Testumgebung::datei_schreiben(q + QStringLiteral("/Reisen/Italien/.versteckt"), "3");
        QDir().mkpath(q + QStringLiteral("/Leer"));
        Testumgebung::datei_schreiben(o + QStringLiteral("aussen/geheim.txt"), "aussen");
        // Verweis points to a folder outside Daten that holds geheim.txt, so following the link
        // would bring that file into the copy.
        QVERIFY(QFile::link(o + QStringLiteral("aussen"), q + QStringLiteral("/Verweis")));

        const QString z = o + QStringLiteral("Kopie/Daten/");
        // Source with a trailing slash, target two levels deep where neither Kopie nor Daten
        // exists yet.
        QVERIFY(Datei_kopieren(q + QLatin1Char('/'), z));
        const QStringList erwartet{QStringLiteral("Leer/"),
                                   QStringLiteral("Links.dat=1"),
                                   QStringLiteral("Reisen/"),
                                   QStringLiteral("Reisen/Italien/"),
                                   QStringLiteral("Reisen/Italien/.versteckt=3"),
                                   QStringLiteral("Reisen/Links.dat=2"),
                                   QStringLiteral("Verweis@")};
        // Leer/ shows that empty folders are copied, and .versteckt shows that hidden files are
        // copied.
        QCOMPARE(Baum(z), erwartet);
        // The link is copied as a link: nothing from outside came along.
        QCOMPARE(QFileInfo(z + QStringLiteral("Verweis")).symLinkTarget(), o + QStringLiteral("aussen"));

        // Into an existing folder: its own files stay, same names are replaced.
        const QString vorhanden = o + QStringLiteral("Vorhanden");
        Testumgebung::datei_schreiben(vorhanden + QStringLiteral("/eigen.txt"), "e");
        Testumgebung::datei_schreiben(vorhanden + QStringLiteral("/Links.dat"), "alt");
        // Here the source has no trailing slash and the target already exists. The contents are
        // merged straight into Vorhanden rather than into a new Vorhanden/Daten.
        QVERIFY(Datei_kopieren(q, vorhanden));
        QCOMPARE(Testumgebung::datei_lesen(vorhanden + QStringLiteral("/eigen.txt")), QByteArray("e"));
        QCOMPARE(Testumgebung::datei_lesen(vorhanden + QStringLiteral("/Links.dat")), QByteArray("1"));
        QCOMPARE(Testumgebung::datei_lesen(vorhanden + QStringLiteral("/Reisen/Links.dat")), QByteArray("2"));
    }

    // Paths are relative and get the fresh folder put in front of them. The rows cover a missing
    // source, and a folder copied into or onto itself with or without a trailing slash. They also
    // cover a file onto itself, a file onto a folder or the reverse, a target below a file, and an
    // empty target.
    void Kopieren_scheitert_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Quelle fehlt") << "fehlt" << "ziel";
        QTest::newRow("Ordner in sich selbst") << "Daten" << "Daten/Unter/Kopie";
        QTest::newRow("Ordner auf sich selbst") << "Daten/" << "Daten";
        QTest::newRow("Datei auf sich selbst") << "Daten/a.txt" << "Daten/a.txt";
        QTest::newRow("Datei auf Ordner") << "Daten/a.txt" << "Daten/Unter";
        QTest::newRow("Ordner auf Datei") << "Daten/Unter" << "Daten/a.txt";
        QTest::newRow("Ziel unter einer Datei") << "Daten/a.txt" << "Daten/a.txt/b.txt";
        QTest::newRow("leeres Ziel") << "Daten/a.txt" << "";
    }
    void Kopieren_scheitert()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        const QString o = neuer_Ordner();
        Testumgebung::datei_schreiben(o + QStringLiteral("Daten/a.txt"), "a");
        Testumgebung::datei_schreiben(o + QStringLiteral("Daten/Unter/b.txt"), "b");
        // Snapshot taken first, so a failed copy must leave behind no partial files and no newly
        // made folders.
        const QStringList vorher = Baum(o);
        // An empty target stays empty instead of becoming the fresh folder itself.
        QVERIFY(!Datei_kopieren(o + quelle, ziel.isEmpty() ? ziel : o + ziel));
        QCOMPARE(Baum(o), vorher);
    }

    // Matching ignores letter case. Each matching file adds the folder that holds it, relative to
    // the search root. With "*" the folder A/B/ appears three times, once for each of links.DAT,
    // x.txt and .Links.dat, so hidden files are searched too.
    void Suchen_rekursiv_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Links.dat") << "LINKS.DAT" << QStringList{"", "A/", "A/B/"};
        QTest::newRow("klein gesucht") << "links.dat" << QStringList{"", "A/", "A/B/"};
        QTest::newRow("jede Datei einmal") << "*" << QStringList{"", "A/", "A/B/", "A/B/", "A/B/", "C/"};
        QTest::newRow("nichts") << "FEHLT.TXT" << QStringList{};
    }
    void Suchen_rekursiv()
    {
        QFETCH(QString, muster);
        QFETCH(QStringList, erwartet);
        const QString o = neuer_Ordner();
        Testumgebung::datei_schreiben(o + QStringLiteral("Links.dat"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("A/Links.dat"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("A/B/links.DAT"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("A/B/x.txt"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("A/B/.Links.dat"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("C/Data.ini"), "");
        QDir().mkpath(o + QStringLiteral("D"));
        // A link back up would make the walk endless; one to a file is skipped too.
        QVERIFY(QFile::link(o, o + QStringLiteral("A/zurueck")));
        QVERIFY(QFile::link(o + QStringLiteral("Links.dat"), o + QStringLiteral("D/Links.dat")));
        // Results are appended after what the list already holds.
        QStringList liste{QStringLiteral("vorher")};
        Dateien_suchen_rekursiv(o, muster, liste);
        QCOMPARE(liste.takeFirst(), QStringLiteral("vorher"));
        // The expected folders become absolute so they can be compared with what the search
        // returns.
        for (QString &e : erwartet)
            e.prepend(o);
        // Sorted on both sides because the order of the walk is not fixed.
        QCOMPARE(sortiert(liste), sortiert(erwartet));
    }

    // Only plain files lying directly in the folder are listed, as bare upper-case names. Files in
    // Unter and the link verweis.ico are left out.
    void Auflisten()
    {
        const QString o = neuer_Ordner();
        Testumgebung::datei_schreiben(o + QStringLiteral("stern.ico"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("Ordner.ICO"), "");
        Testumgebung::datei_schreiben(o + QStringLiteral("Unter/tief.ico"), "");
        QVERIFY(QFile::link(o + QStringLiteral("stern.ico"), o + QStringLiteral("verweis.ico")));
        QStringList alle;
        Dateien_auflisten(o, QStringLiteral("*"), alle);
        QCOMPARE(sortiert(alle), (QStringList{"ORDNER.ICO", "STERN.ICO"}));
        QStringList eine{QStringLiteral("vorher")};
        // Works without a trailing slash and with a pattern in another case, and appends after the
        // existing entry.
        Dateien_auflisten(o.chopped(1), QStringLiteral("Stern.ico"), eine);
        QCOMPARE(eine, (QStringList{"vorher", "STERN.ICO"}));
    }

    void Ordnerlisten()
    {
        const QString o = neuer_Ordner();
        QDir().mkpath(o + QStringLiteral("A/B"));
        QDir().mkpath(o + QStringLiteral("A/C"));
        QDir().mkpath(o + QStringLiteral("D"));
        Testumgebung::datei_schreiben(o + QStringLiteral("A/datei"), "");
        // A link from D back to the root. No entry in the expected list runs through it, so links
        // are not followed.
        QVERIFY(QFile::link(o, o + QStringLiteral("D/schleife")));

        QStringList liste{QStringLiteral("alt")};
        // Unlike the search helpers, this call replaces the list: "alt" is gone, and the root
        // comes first with its trailing slash.
        Ordnerliste_erstellen(o.chopped(1), liste);
        // Five folders: the root, A, A/B, A/C and D. The file A/datei and the link D/schleife are
        // not listed.
        QCOMPARE(liste.size(), 5);
        QCOMPARE(liste.first(), o);
        QCOMPARE(sortiert(liste),
                 sortiert({o, o + "A/", o + "A/B/", o + "A/C/", o + "D/"}));
        // Depth first: each folder is directly followed by the folders below it.
        const qsizetype a = liste.indexOf(o + "A/");
        // A has two subfolders, so both entries right after A/ must lie below it.
        QVERIFY(a >= 0 && a + 2 < liste.size());
        QVERIFY(liste[a + 1].startsWith(o + "A/") && liste[a + 2].startsWith(o + "A/"));

        QStringList gesammelt{QStringLiteral("bleibt")};
        // The list comes first here, and the result is appended: A itself, then its subfolders,
        // while the earlier entry stays.
        Unterordner_sammeln(gesammelt, o + QStringLiteral("A"));
        QCOMPARE(gesammelt.first(), QStringLiteral("bleibt"));
        QCOMPARE(sortiert(gesammelt.mid(1)), sortiert({o + "A/", o + "A/B/", o + "A/C/"}));
        QCOMPARE(gesammelt.at(1), o + "A/");

        QStringList leer{QStringLiteral("alt")};
        // A missing folder empties the list instead of leaving "alt" in it.
        Ordnerliste_erstellen(o + QStringLiteral("fehlt"), leer);
        QVERIFY(leer.isEmpty());
    }

    void Erstelldatum()
    {
        // Two seconds of slack on either side allow for coarse clocks and timestamps.
        const QDateTime vorher = QDateTime::currentDateTime().addSecs(-2);
        const QString o = neuer_Ordner();
        QString datum, zeit;
        QVERIFY(Ordner_Erstelldatum(o, datum, zeit));
        // The date is dd.MM.yyyy (10 characters) and the time HH:mm:ss (8), matching the format
        // parsed below.
        QCOMPARE(datum.size(), 10);
        QCOMPARE(zeit.size(), 8);
        const QDateTime t = QDateTime::fromString(datum + QLatin1Char(' ') + zeit,
                                                  QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QVERIFY(t.isValid());
        // Milliseconds are taken off the lower bound because the returned time holds whole seconds
        // only.
        QVERIFY(t >= vorher.addMSecs(-vorher.time().msec()));
        QVERIFY(t <= QDateTime::currentDateTime().addSecs(2));

        // The preset values show that a failing call leaves its outputs untouched.
        QString d2 = QStringLiteral("x"), z2 = QStringLiteral("y");
        QVERIFY(!Ordner_Erstelldatum(o + QStringLiteral("fehlt"), d2, z2));
        const QString datei = Testumgebung::datei_schreiben(o + QStringLiteral("a.txt"), "");
        // A file is refused too; only folders give a date.
        QVERIFY(!Ordner_Erstelldatum(datei, d2, z2));
        QCOMPARE(d2, QStringLiteral("x"));
    }

    // Entries ending in "/" are made as folders. The name comes back spelled as it is on disk, an
    // exact match wins over names that differ only in case, and a missing name comes back as
    // asked.
    void Im_Ordner_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("genau") << QStringList{"Links.dat"} << "Links.dat" << "Links.dat";
        QTest::newRow("andere Schreibung") << QStringList{"LINKS.DAT"} << "Links.dat" << "LINKS.DAT";
        QTest::newRow("genau vor aehnlich") << QStringList{"DATA.INI", "Data.ini", "data.ini"} << "Data.ini"
                                            << "Data.ini";
        QTest::newRow("fehlt") << QStringList{"anderes"} << "Links.dat" << "Links.dat";
        QTest::newRow("Ordner") << QStringList{"SYMBOLE/"} << "Symbole" << "SYMBOLE";
    }
    void Im_Ordner()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        const QString o = neuer_Ordner();
        for (const QString &d : dateien) {
            if (d.endsWith(QLatin1Char('/')))
                QDir().mkpath(o + d);
            else
                Testumgebung::datei_schreiben(o + d, "");
        }
        // The folder path is put unchanged in front of the name that was found.
        QCOMPARE(Datei_im_Ordner(o, name), o + erwartet);
    }

    void Spezialordner()
    {
        auto fake = std::make_unique<FakeSpezialordner>();
        fake->ordner.insert(6, QStringLiteral("/x/Favoriten"));
        Plattform::setze_spezialordner(std::move(fake));
        QCOMPARE(Spezialordner_Pfad(6), QStringLiteral("/x/Favoriten"));
        // A number the fake does not hold gives an empty path.
        QCOMPARE(Spezialordner_Pfad(33), QString());
    }

    // The expected program is the first word of Exec, with quotes removed and arguments dropped.
    // The rows add a desktop name with a dash that is found as vendor/editor.desktop, a desktop
    // file that is absent, a type with no default, a missing file, and no xdg-mime on PATH.
    void Programm_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("programm");
        QTest::newRow("Exec in Anfuehrung") << "seite.html" << "/opt/mein browser/browse";
        QTest::newRow("Anbieter-Unterordner") << "text.txt" << "editor";
        QTest::newRow("Desktop-Datei fehlt") << "x.quoted" << "";
        QTest::newRow("kein Programm registriert") << "x.bin" << "";
        QTest::newRow("Datei fehlt") << "" << "";
        QTest::newRow("xdg-mime fehlt") << "ohne-xdg.html" << "";
    }
    void Programm()
    {
        QFETCH(QString, datei);
        QFETCH(QString, programm);
        const QString o = neuer_Ordner();
        const QString bin = o + QStringLiteral("bin");
        // Script that answers "query filetype" with a MIME type chosen by extension and "query
        // default" with a desktop file name chosen by type; anything else exits 1. Its text/plain
        // answer carries a charset parameter, and the editor row only passes if that parameter is
        // cut off before the second query.
        Testumgebung::datei_schreiben(bin + QStringLiteral("/xdg-mime"),
                                      "#!/bin/sh\n"
                                      "if [ \"$1 $2\" = \"query filetype\" ]; then\n"
                                      "  case \"$3\" in\n"
                                      "    *.html) echo text/html ;;\n"
                                      "    *.txt) echo 'text/plain; charset=us-ascii' ;;\n"
                                      "    *.quoted) echo application/x-quoted ;;\n"
                                      "    *) echo application/octet-stream ;;\n"
                                      "  esac\n"
                                      "  exit 0\n"
                                      "fi\n"
                                      "if [ \"$1 $2\" = \"query default\" ]; then\n"
                                      "  case \"$3\" in\n"
                                      "    text/html) echo mein-browser.desktop ;;\n"
                                      "    text/plain) echo vendor-editor.desktop ;;\n"
                                      "    application/x-quoted) echo fehlt.desktop ;;\n"
                                      "  esac\n"
                                      "  exit 0\n"
                                      "fi\n"
                                      "exit 1\n");
        // The execute bit lets the script be run through PATH.
        QFile::setPermissions(bin + QStringLiteral("/xdg-mime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The user's data folder is taken from XDG_DATA_HOME as the environment already has it;
        // the browser's desktop file goes there.
        const QString heim = qEnvironmentVariable("XDG_DATA_HOME");
        // The commented Exec, the TryExec line and the Exec of the action section must all be
        // ignored; only the quoted Exec of the Desktop Entry counts.
        Testumgebung::datei_schreiben(heim + QStringLiteral("/applications/mein-browser.desktop"),
                                      "[Desktop Entry]\n# Exec=kommentar\nName=Mein Browser\n"
                                      "TryExec=falsch\nExec=\"/opt/mein browser/browse\" --neu %U\n"
                                      "[Desktop Action privat]\nExec=privat\n");
        const QString system = o + QStringLiteral("share");
        // Uses CR LF line ends, an action section before the entry, and spaces around "=" after
        // Exec.
        Testumgebung::datei_schreiben(system + QStringLiteral("/applications/vendor/editor.desktop"),
                                      "[Desktop Action x]\r\nExec=falsch\r\n[Desktop Entry]\r\nExec = editor %f\r\n");

        // Saved so both variables can be put back after the lookup.
        const QByteArray altPfad = qgetenv("PATH");
        const QByteArray altDaten = qgetenv("XDG_DATA_DIRS");
        // For the ohne-xdg row PATH names a folder that is never made, so no xdg-mime can be
        // found.
        if (datei.startsWith(QLatin1String("ohne-xdg")))
            qputenv("PATH", (o + QStringLiteral("leer")).toLocal8Bit());
        else
            qputenv("PATH", bin.toLocal8Bit() + ':' + altPfad);
        qputenv("XDG_DATA_DIRS", system.toLocal8Bit());
        // The empty row uses a path that is never written, so the lookup meets a missing file.
        const QString pfad = datei.isEmpty() ? o + QStringLiteral("fehlt.html")
                                             : Testumgebung::datei_schreiben(o + datei, "x");
        const QString ergebnis = Programm_zu_Datei(pfad);
        // Restored before QCOMPARE, because a failing comparison returns from the slot and would
        // leave the environment changed for later tests.
        qputenv("PATH", altPfad);
        qputenv("XDG_DATA_DIRS", altDaten);
        QCOMPARE(ergebnis, programm);
    }

    void Oeffnen()
    {
        Oeffner oeffner;
        // Every file URL opened through QDesktopServices goes to oeffner instead of to the
        // desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffnen");
        const QString o = neuer_Ordner();
        // The space and the # in the name test the URL encoding: # must stay part of the path
        // rather than start a fragment.
        const QString datei = Testumgebung::datei_schreiben(o + QStringLiteral("Hilfe #1.htm"), "x");
        QVERIFY(Datei_oeffnen(datei));
        // A missing path and an empty path both return false without reaching the handler, since
        // the final list holds a single URL.
        QVERIFY(!Datei_oeffnen(o + QStringLiteral("fehlt.htm")));
        QVERIFY(!Datei_oeffnen(QString()));
        // Removed before the comparison, because a failing QCOMPARE returns early and oeffner is
        // destroyed at the end of this scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(oeffner.geoeffnet, QList<QUrl>{QUrl::fromLocalFile(datei)});
    }
};

QTEST_MAIN(TstDateioperationen)
#include "tst_dateioperationen.moc"
