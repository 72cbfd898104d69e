// The favourites folder: reading a tree of shortcut files, and writing the
// collection out as one.
#include "core/Favoriten.h"
#include "core/IniDatei.h"
#include "support/Groessengrenze.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

using Eintraege = QList<QStringList>;  // title, URL, target folder

namespace {

// The smallest shortcut file, a section header and a URL key with CRLF line ends; exported files
// are compared byte for byte against it.
QByteArray Verknuepfung(const QString &url)
{
    return "[InternetShortcut]\r\nURL=" + url.toUtf8() + "\r\n";
}

// A "Links.dat" line in UTF-8: every title survives, not only those
// Windows-1252 holds.
QByteArray Zeile(const QString &url, const QString &titel)
{
    // The URL is the first field and the title the second; the two-argument arg fills %1 and %2 in
    // one pass, so a "%2" inside a URL is not replaced again.
    return QStringLiteral("\"%1\",\"%2\",\"Vorgabe\",\"\",\"01.02.2003\",\"04:05:06\",0,\"\"\r\n")
        .arg(url, titel)
        .toUtf8();
}

// Keeps the order of the list, so order is part of every comparison made with it.
Eintraege Als_Liste(const QList<Favorit> &l)
{
    Eintraege e;
    for (const Favorit &f : l)
        e << QStringList{f.titel, f.url, f.zielordner};
    return e;
}

}  // namespace

class TstFavoriten : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;
    // Numbers the per-test folders t1, t2 and so on; init raises it before each run.
    int m_nr = 0;
    // The test's own folder; it replaces "{B}" in the tree descriptions and in the targets of
    // ablehnen.
    QString m_basis;
    QString m_fav;   // the favourites folder of a test
    QString m_qkd;   // a collection
    QString m_ziel;  // an export folder

    // Builds a tree from "path=content" lines; "path/" makes a folder,
    // "path@target" a symbolic link ({B} stands for the test's folder),
    // "path|" a FIFO.
    void bauen(const QString &wurzel, const QStringList &eintraege)
    {
        // The root is made first so that entries can be placed inside it.
        QDir().mkpath(wurzel);
        // Taken by value so that the "{B}" replacement can edit it.
        for (QString e : eintraege) {
            e.replace(QLatin1String("{B}"), m_basis);
            // '=' is tested first, so the URL after it may contain '@' or '|'. gleich > 0 requires
            // a non-empty path, while "k.url=" still gives a file with an empty URL.
            if (const qsizetype gleich = e.indexOf(QLatin1Char('=')); gleich > 0) {
                Testumgebung::datei_schreiben(wurzel + QLatin1Char('/') + e.left(gleich),
                                              Verknuepfung(e.mid(gleich + 1)));
            } else if (e.endsWith(QLatin1Char('|'))) {
                // A named pipe in place of a shortcut file; opening it for reading would wait for
                // a writer, so the reader must pass it over.
                QVERIFY(::mkfifo(QFile::encodeName(wurzel + QLatin1Char('/') + e.chopped(1)).constData(), 0644) == 0);
            } else if (const qsizetype at = e.indexOf(QLatin1Char('@')); at > 0) {
                // Name before '@', link target after it; the target need not exist, as "tot.url"
                // shows.
                QVERIFY(QFile::link(e.mid(at + 1), wurzel + QLatin1Char('/') + e.left(at)));
            } else {
                // Everything else must be a folder written with a trailing '/'.
                QVERIFY(e.endsWith(QLatin1Char('/')));
                QVERIFY(QDir().mkpath(wurzel + QLatin1Char('/') + e));
            }
        }
    }

    // Keeps each Bestand entry up to its first '=', leaving relative paths with folders marked by
    // a trailing '/'.
    QStringList Dateien(const QString &ordner) const
    {
        QStringList l;
        for (const QString &b : Testumgebung::Bestand(ordner))
            l << b.section(QLatin1Char('='), 0, 0);
        return l;
    }

private slots:
    // QtTest calls this before each test function and before each data row, so every run gets
    // fresh, empty folders.
    void init()
    {
        m_basis = m_umgebung.neuer_Ordner(QStringLiteral("t%1").arg(++m_nr));
        m_fav = m_basis + QStringLiteral("/fav");
        // The collection lives in "samm"; ablehnen refers to its data folder and symbol folder by
        // "{B}/samm/Links" and "{B}/samm/Symbole".
        m_qkd = Sammlungsbau::anlegen(m_basis + QStringLiteral("/samm"));
        m_ziel = m_basis + QStringLiteral("/ziel");
        // The export folder exists and is empty before each run.
        QDir().mkpath(m_ziel);
    }

    void einlesen_data()
    {
        QTest::addColumn<QStringList>("baum");
        QTest::addColumn<Eintraege>("erwartet");
        // Target folders are given as backslash paths under "Bookmarks", each ending in '\'.
        const QString B = QStringLiteral("Bookmarks\\");
        // Files in a folder come before its subfolders, and both are sorted by name. "notiz.txt"
        // and the file named "url" are not shortcuts, and the empty folder adds nothing.
        QTest::newRow("Ordner und Unterordner, Dateien vor Ordnern, nach Namen")
            << QStringList{"b.url=http://b/", "a.url=http://a/", "News/", "News/x.url=http://x/",
                           "News/Tief/y.url=http://y/", "Alt/z.url=http://z/", "notiz.txt=nein",
                           "url=nein", "leer/"}
            << Eintraege{{"a", "http://a/", B}, {"b", "http://b/", B}, {"z", "http://z/", B + "Alt\\"},
                         {"x", "http://x/", B + "News\\"}, {"y", "http://y/", B + "News\\Tief\\"}};
        // ".url" counts in exactly that case, and the name ends at the
        // first one.
        QTest::newRow("Endung groß geschrieben gibt keine Zeile")
            << QStringList{"A.URL=http://a/", "x.Url=http://x/", "b.url=http://b/"}
            << Eintraege{{"b", "http://b/", B}};
        // "a.url.url" is named "a": the title ends at the first ".url".
        QTest::newRow("zweimal .url: Name bis zum ersten")
            << QStringList{"a.url.url=http://a/"}
            << Eintraege{{"a", "http://a/", B}};
        // The big file gets an entry with an empty URL; it sorts after "klein" by name.
        QTest::newRow("riesige Datei ohne URL")
            << QStringList{"riesig.url", "klein.url=http://k/"}
            << Eintraege{{"klein", "http://k/", B}, {"riesig", "", B}};
        // An empty URL still gives an entry, and the empty folder "Sub" gives none.
        QTest::newRow("leere URL gibt trotzdem eine Zeile")
            << QStringList{"k.url=", "Sub/"}
            << Eintraege{{"k", "", B}};
        // Folder names from outside: none may become a path part that
        // leaves the collection or stands for one of its own files.
        QTest::newRow("seltsame Ordnernamen")
            << QStringList{"...x/a.url=http://1/", "a\\..\\..\\b/c.url=http://2/",
                           "Links.dat/d.url=http://3/", "ctl\x01\x1f/e.url=http://4/", "data.INI/f.url=http://5/"}
            << Eintraege{{"a", "http://1/", B + "...x\\"},
                         {"c", "http://2/", B + "a....b\\"},
                         {"e", "http://4/", B + "ctl  \\"},
                         {"f", "http://5/", B + "_data.INI\\"},
                         {"d", "http://3/", B + "_Links.dat\\"}};
        // The link back to the root, the loop into "Sub", the link to a file outside, the pipe and
        // the dangling link all give no entry.
        QTest::newRow("Verknuepfungen, Schleifen und FIFOs werden uebergangen")
            << QStringList{"ok.url=http://ok/", "Sub/s.url=http://s/", "Sub/zurueck@{B}/fav",
                           "schleife@{B}/fav/Sub", "aussen.url@{B}/geheim.url", "rohr.url|",
                           "tot.url@{B}/gibtsnicht"}
            << Eintraege{{"ok", "http://ok/", B}, {"s", "http://s/", B + "Sub\\"}};
    }

    void einlesen()
    {
        QFETCH(QStringList, baum);
        QFETCH(Eintraege, erwartet);
        // The big file is written here because bauen only writes short shortcut texts.
        if (baum.contains(QStringLiteral("riesig.url")))
            Testumgebung::datei_schreiben(m_fav + "/riesig.url", Verknuepfung("http://riesig/") + QByteArray(1 << 20, ' '));
        // Removed before bauen, which would otherwise demand a trailing '/' for it and fail.
        baum.removeAll(QStringLiteral("riesig.url"));
        // The file outside the favourites folder that "aussen.url" points to; its URL must never
        // show up.
        Testumgebung::datei_schreiben(m_basis + QStringLiteral("/geheim.url"), Verknuepfung(QStringLiteral("http://geheim/")));
        bauen(m_fav, baum);
        QCOMPARE(Als_Liste(Favoriten_einlesen(m_fav)), erwartet);
        // With a trailing "/" the same.
        QCOMPARE(Als_Liste(Favoriten_einlesen(m_fav + QLatin1Char('/'))), erwartet);
    }

    void einlesen_abbrechen()
    {
        bauen(m_fav, {"a.url=http://a/", "S/b.url=http://b/"});
        int gefragt = 0;
        // The callback returns false on its first call and true from the second on; the walk stops
        // there, keeping what it has already read, here only "a".
        const QList<Favorit> l = Favoriten_einlesen(m_fav, [&] { return ++gefragt > 1; });
        QCOMPARE(Als_Liste(l), (Eintraege{{"a", "http://a/", "Bookmarks\\"}}));
        // An empty path gives an empty list, and so does a folder that does not exist.
        QVERIFY(Favoriten_einlesen(QString()).isEmpty());
        QVERIFY(Favoriten_einlesen(m_basis + QStringLiteral("/fehlt")).isEmpty());
    }

    // Export, then read the exported folder back: the same links in the same
    // folders.
    void hin_und_zurueck()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        // The second title has characters outside ASCII, to see them survive through the UTF-8
        // line and the file name.
        links(daten(m_qkd), Zeile("http://wurzel/", "Wurzel") + Zeile("http://zwei/", QString::fromUtf8("Zwei – ä€")));
        links(ordner(m_qkd, "Reisen"), Zeile("http://r/", "Rom"));
        links(ordner(m_qkd, "Reisen/Italien"), Zeile("http://n/", "Neapel") + Zeile("http://v/", "Venedig"));
        // A folder without a link file, and after it one with an empty link file.
        ordner(m_qkd, "Leer");
        links(ordner(m_qkd, "Ohne"), QByteArray());
        // Takes the data folder, the export folder and the collection.
        const Exportbericht b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        QVERIFY2(b.abgelehnt.isEmpty(), qPrintable(b.abgelehnt));
        // One file for each of the five links.
        QCOMPARE(b.geschrieben, 5);
        QCOMPARE(b.fehlgeschlagen, 0);
        QVERIFY(b.fehler.isEmpty());
        Eintraege e = Als_Liste(Favoriten_einlesen(m_ziel));
        // Sorted, because the read-back order need not match the order in the collection.
        std::sort(e.begin(), e.end());
        Eintraege erwartet{{"Neapel", "http://n/", "Bookmarks\\Reisen\\Italien\\"},
                           {"Rom", "http://r/", "Bookmarks\\Reisen\\"},
                           {"Venedig", "http://v/", "Bookmarks\\Reisen\\Italien\\"},
                           {"Wurzel", "http://wurzel/", "Bookmarks\\"},
                           {QString::fromUtf8("Zwei – ä€"), "http://zwei/", "Bookmarks\\"}};
        QCOMPARE(e, erwartet);
        // Folders without links give no folder.
        QVERIFY(!QFileInfo::exists(m_ziel + "/Leer"));
        QVERIFY(!QFileInfo::exists(m_ziel + "/Ohne"));
        // The file is what the INI writer makes of a new shortcut.
        const QString probe = m_basis + "/probe.url";
        // Writes a reference shortcut for the same URL, to compare the exported bytes against.
        QVERIFY(Url_Datei_schreiben(probe, "http://r/"));
        QCOMPARE(Testumgebung::datei_lesen(m_ziel + "/Reisen/Rom.url"), Testumgebung::datei_lesen(probe));
    }

    void namen_data()
    {
        QTest::addColumn<QStringList>("titel");
        QTest::addColumn<QStringList>("dateien");
        // Traced in file order: "Gleich.url", "Gleich (2).url", then "gleich" clashes without case
        // and becomes "gleich (3).url". "Gleich (2)" finds its name taken and becomes "Gleich (2)
        // (2).url", and the last "Gleich" becomes "Gleich (4).url".
        QTest::newRow("gleiche Namen, auch in anderer Schreibung")
            << QStringList{"Gleich", "Gleich", "gleich", "Gleich (2)", "Gleich"}
            << QStringList{"Gleich (2) (2).url", "Gleich (2).url", "gleich (3).url", "Gleich (4).url", "Gleich.url"};
        // '/', ':' and '?' are removed, slashes and backslashes in "../../x" and "..\..\y"
        // disappear, and a tab becomes a blank. ".." and "" both become "_", so one of them gets "
        // (2)".
        QTest::newRow("verbotene Zeichen und Wege nach aussen")
            << QStringList{"a/b:c?", "..", "../../x", "..\\..\\y", "", "z\ty"}
            << QStringList{"....x.url", "....y.url", "_ (2).url", "_.url", "abc.url", "z y.url"};
        // 300 characters are cut so the whole name fits 255 bytes: 251 + ".url" = 255, and 247 + "
        // (2).url" = 255.
        const QString lang = QString(300, QLatin1Char('x'));
        QTest::newRow("lange Namen")
            << QStringList{lang, lang}
            << QStringList{QString(251, 'x') + ".url", QString(247, 'x') + " (2).url"};
        // 2-byte characters: 251 bytes hold 125 of them; with " (2)" 123.
        const QString ae = QString(200, QChar(0xE4));
        QTest::newRow("lange Namen mit Umlauten")
            << QStringList{ae, ae}
            << QStringList{QString(123, QChar(0xE4)) + " (2).url", QString(125, QChar(0xE4)) + ".url"};
        // 4-byte characters are never split.
        QString emoji;
        // Each emoji is four bytes in UTF-8 and two QString units; after "ab" 249 bytes are left,
        // which hold 62 emoji (248 bytes), that is left(124).
        for (int i = 0; i < 70; ++i)
            emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("lange Namen mit Zeichen aus vier Bytes")
            << QStringList{QString::fromUtf8("ab") + emoji}
            << QStringList{QString::fromUtf8("ab") + emoji.left(2 * 62) + ".url"};
    }

    void namen()
    {
        QFETCH(QStringList, titel);
        QFETCH(QStringList, dateien);
        QByteArray inhalt;
        for (int i = 0; i < titel.size(); ++i)
            inhalt += Zeile(QStringLiteral("http://%1/").arg(i), titel[i]);
        Sammlungsbau::links(Sammlungsbau::daten(m_qkd), inhalt);
        const Exportbericht b = Favoriten_exportieren(Sammlungsbau::daten(m_qkd), m_ziel, m_qkd);
        QCOMPARE(b.fehlgeschlagen, 0);
        QCOMPARE(b.geschrieben, titel.size());
        // Hidden files are included so that a name starting with '.' would also be counted.
        QStringList auf_platte = QDir(m_ziel).entryList(QDir::Files | QDir::Hidden);
        auf_platte.sort();
        dateien.sort();
        QCOMPARE(auf_platte, dateien);
        // Every link has its own file: all URLs are there once.
        QStringList urls;
        for (const Favorit &f : Favoriten_einlesen(m_ziel))
            urls << f.url;
        QCOMPARE(urls.size(), titel.size());
        // As many distinct URLs as links: no file was overwritten by another link.
        QCOMPARE(QSet<QString>(urls.begin(), urls.end()).size(), titel.size());
    }

    // Collection folder names that would leave the export folder are
    // cleaned; the files still land inside it.
    void ordnernamen_der_Sammlung()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        // A collection folder named with backslashes and "..", and one named like the link file
        // itself.
        links(ordner(m_qkd, "a\\..\\..\\b"), Zeile("http://1/", "eins"));
        links(ordner(m_qkd, "Links.dat"), Zeile("http://2/", "zwei"));
        const Exportbericht b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        QCOMPARE(b.geschrieben, 2);
        // Both are renamed as in reading, and their files land below the export folder.
        QCOMPARE(Dateien(m_ziel), (QStringList{"_Links.dat/", "_Links.dat/zwei.url", "a....b/", "a....b/eins.url"}));
    }

    void ablehnen_data()
    {
        QTest::addColumn<QString>("ziel");
        // Each target must be refused: empty, missing, relative, the file system root, the home
        // folder, the data folder, a folder inside it, the folder holding the collection, a link
        // to the data folder, and the symbol folder.
        QTest::newRow("leer") << "";
        QTest::newRow("fehlt") << "{B}/fehlt";
        QTest::newRow("relativ") << "ziel";
        QTest::newRow("Wurzel") << "/";
        QTest::newRow("persoenlicher Ordner") << "{HOME}";
        QTest::newRow("Datenordner") << "{B}/samm/Links";
        QTest::newRow("im Datenordner") << "{B}/samm/Links/Reisen";
        QTest::newRow("haelt die Sammlung") << "{B}";
        QTest::newRow("Verknuepfung in den Datenordner") << "{B}/zeiger";
        QTest::newRow("Symbolordner") << "{B}/samm/Symbole";
    }

    void ablehnen()
    {
        QFETCH(QString, ziel);
        // Fills in the test folder and the home folder before the row is used.
        ziel.replace("{B}", m_basis).replace("{HOME}", QDir::homePath());
        Sammlungsbau::links(Sammlungsbau::ordner(m_qkd, "Reisen"), Zeile("http://r/", "Rom"));
        // "{B}/zeiger" is a symbolic link to the data folder, for the row that targets it.
        QVERIFY(QFile::link(m_basis + "/samm/Links", m_basis + "/zeiger"));
        // Snapshots of the test folder and the home listing, to prove a refusal writes nothing
        // anywhere.
        const QStringList vorher = Testumgebung::Bestand(m_basis);
        const QStringList heim_vorher = QDir::home().entryList(QDir::AllEntries | QDir::Hidden);
        const Exportbericht b = Favoriten_exportieren(Sammlungsbau::daten(m_qkd), ziel, m_qkd);
        // A refusal carries a non-empty reason and writes no file.
        QVERIFY(!b.abgelehnt.isEmpty());
        QCOMPARE(b.geschrieben, 0);
        QCOMPARE(Testumgebung::Bestand(m_basis), vorher);
        QCOMPARE(QDir::home().entryList(QDir::AllEntries | QDir::Hidden), heim_vorher);
    }

    // Links in the export folder that point out are never written through,
    // neither as folders nor as files.
    void nie_durch_Verknuepfungen()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        // An outside folder holding an old "Rom.url", for links in the export folder to point at.
        const QString aussen = m_umgebung.neuer_Ordner(QStringLiteral("aussen%1").arg(m_nr));
        Testumgebung::datei_schreiben(aussen + "/Rom.url", "alt");
        // "Reisen" in the export folder is a link to the outside folder, so writing Rom and
        // Mailand there would land outside.
        QVERIFY(QFile::link(aussen, m_ziel + "/Reisen"));
        // "Paris.url" points to an outside file that exists, "Oslo.url" to one that does not.
        QVERIFY(QFile::link(aussen + "/Rom.url", m_ziel + "/Paris.url"));
        QVERIFY(QFile::link(aussen + "/neu.url", m_ziel + "/Oslo.url"));
        links(ordner(m_qkd, "Reisen"), Zeile("http://r/", "Rom") + Zeile("http://m/", "Mailand"));
        links(daten(m_qkd), Zeile("http://p/", "Paris") + Zeile("http://o/", "Oslo"));
        const QStringList aussen_vorher = Testumgebung::Bestand(aussen);
        const Exportbericht b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        // The outside folder is unchanged: nothing was written through any of the three links.
        QCOMPARE(Testumgebung::Bestand(aussen), aussen_vorher);
        // Paris and Oslo are written under "(2)" names, while the two links of "Reisen" fail and
        // are reported in a single message naming the folder.
        QCOMPARE(b.geschrieben, 2);
        QCOMPARE(b.fehlgeschlagen, 2);
        QCOMPARE(b.fehler.size(), 1);
        QVERIFY2(b.fehler.first().contains("Reisen"), qPrintable(b.fehler.first()));
        QCOMPARE(Testumgebung::datei_lesen(m_ziel + "/Paris (2).url"), Verknuepfung("http://p/"));
        QCOMPARE(Testumgebung::datei_lesen(m_ziel + "/Oslo (2).url"), Verknuepfung("http://o/"));
    }

    // A shortcut from an earlier export is brought up to date, keeping its
    // other keys; a second export gives no "(2)" copies.
    void erneut_exportieren()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        // A shortcut from an earlier export, with an outdated URL and an extra key.
        Testumgebung::datei_schreiben(m_ziel + "/Rom.url", "[InternetShortcut]\r\nURL=http://alt/\r\nIconIndex=3\r\n");
        links(daten(m_qkd), Zeile("http://r/", "Rom") + Zeile("http://p/", "Paris"));
        // Both exports report two files written, so updating an existing shortcut counts as
        // writing.
        QCOMPARE(Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd).geschrieben, 2);
        QCOMPARE(Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd).geschrieben, 2);
        // No "(2)" copies appear after the second export.
        QCOMPARE(Dateien(m_ziel), (QStringList{"Paris.url", "Rom.url"}));
        // Only the URL changed; the extra key keeps its place after it.
        QCOMPARE(Testumgebung::datei_lesen(m_ziel + "/Rom.url"),
                 QByteArray("[InternetShortcut]\r\nURL=http://r/\r\nIconIndex=3\r\n"));
    }

    // A second export into the same folder brings each shortcut up to date
    // (whatever its name's length) and leaves alone one that already says
    // what the link says.
    void zweiter_Export_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("url_vorher");
        QTest::addColumn<QString>("url_nachher");
        QTest::addColumn<QString>("in_der_Datei");
        // 160 Cyrillic letters: the name is cut to 125 of them, 254 bytes
        // with ".url", right at the limit of a file name.
        const QString kyrillisch = QString(160, QChar(0x0416));
        QTest::newRow("Name an der Grenze, neue Adresse")
            << kyrillisch << QStringLiteral("http://alt/") << QStringLiteral("http://neu/") << QStringLiteral("http://neu/");
        QTest::newRow("Name an der Grenze, gleiche Adresse")
            << kyrillisch << QStringLiteral("http://r/") << QStringLiteral("http://r/") << QStringLiteral("http://r/");
        // The file gets the trimmed URL; since the collection line does not change, the second
        // export must leave the file as it is.
        QTest::newRow("Blanks um die Adresse")
            << QStringLiteral("Rom") << QStringLiteral("  http://r/ ") << QStringLiteral("  http://r/ ")
            << QStringLiteral("http://r/");
        // A new URL with blanks around it is also written trimmed.
        QTest::newRow("Blanks um die neue Adresse")
            << QStringLiteral("Rom") << QStringLiteral("http://r/") << QStringLiteral(" http://s/ ")
            << QStringLiteral("http://s/");
    }

    void zweiter_Export()
    {
        QFETCH(QString, titel);
        QFETCH(QString, url_vorher);
        QFETCH(QString, url_nachher);
        QFETCH(QString, in_der_Datei);
        using Sammlungsbau::daten, Sammlungsbau::links;
        links(daten(m_qkd), Zeile(url_vorher, titel));
        Exportbericht b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        QCOMPARE(b.fehlgeschlagen, 0);
        const QStringList namen = QDir(m_ziel).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(namen.size(), 1);
        const QString datei = m_ziel + QLatin1Char('/') + namen.first();
        // The name starts with the title; only the first 100 characters are checked, since long
        // titles are cut.
        QVERIFY(namen.first().startsWith(titel.left(100)));
        // Marked as old, so that a rewrite shows.
        const QDateTime alt = QDateTime::currentDateTime().addDays(-30);
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(alt, QFileDevice::FileModificationTime));
        }
        const QByteArray vorher = Testumgebung::datei_lesen(datei);
        const QDateTime zeit_vorher = QFileInfo(datei).lastModified();

        links(daten(m_qkd), Zeile(url_nachher, titel));
        b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        QVERIFY2(b.fehler.isEmpty(), qPrintable(b.fehler.join('\n')));
        QCOMPARE(b.geschrieben, 1);
        // Still the one file under the same name: the update did not make a second one.
        QCOMPARE(QDir(m_ziel).entryList(QDir::Files | QDir::Hidden), namen);
        QCOMPARE(INI_lesen(datei, "InternetShortcut", "URL"), in_der_Datei);
        QCOMPARE(Testumgebung::datei_lesen(datei), Verknuepfung(in_der_Datei));
        // When the URL is unchanged, bytes and time stay the same, so the file was not touched.
        if (url_vorher == url_nachher) {
            QCOMPARE(Testumgebung::datei_lesen(datei), vorher);
            QCOMPARE(QFileInfo(datei).lastModified(), zeit_vorher);
        }
    }

    // A full disk: each link that could not be written is counted and named,
    // and leaves no empty file behind.
    void schreibfehler()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        // A URL of 609 characters, longer than the size limit set below.
        const QString lang = "http://x/" + QString(600, 'a');
        links(daten(m_qkd), Zeile("http://kurz/", "Kurz") + Zeile(lang, "Lang1") + Zeile(lang, "Lang2"));
        Exportbericht b;
        {
            // The limit applies only inside this block: with it, the two files with long URLs fail
            // and the short one is written.
            Groessengrenze grenze(200);
            b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd);
        }
        QCOMPARE(b.geschrieben, 1);
        QCOMPARE(b.fehlgeschlagen, 2);
        QCOMPARE(b.fehler.size(), 2);
        // The error line starts with the link's title in quotes.
        QVERIFY2(b.fehler.at(0).startsWith("\"Lang1\""), qPrintable(b.fehler.at(0)));
        // Only the file that succeeded is left; the failed ones leave no empty file behind.
        QCOMPARE(Dateien(m_ziel), QStringList{"Kurz.url"});
    }

    void fortschritt_und_abbruch()
    {
        using Sammlungsbau::daten, Sammlungsbau::ordner, Sammlungsbau::links;
        links(daten(m_qkd), Zeile("http://1/", "a") + Zeile("http://2/", "b"));
        links(ordner(m_qkd, "S"), Zeile("http://3/", "c"));
        QList<QPair<int, int>> stand;
        // No cancel callback; the progress callback gets the number of links done and the total.
        Exportbericht b = Favoriten_exportieren(daten(m_qkd), m_ziel, m_qkd, {},
                                                [&](int i, int n) { stand << qMakePair(i, n); });
        // Three links over two folders, reported once after each.
        QCOMPARE(stand, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        const QString ziel2 = m_basis + "/ziel2";
        QDir().mkpath(ziel2);
        // The callback cancels as soon as "a.url" exists, so the export stops after its first
        // file.
        b = Favoriten_exportieren(daten(m_qkd), ziel2, m_qkd, [&] { return QFileInfo::exists(ziel2 + "/a.url"); });
        QCOMPARE(b.geschrieben, 1);
        QCOMPARE(Dateien(ziel2), QStringList{"a.url"});
    }
};

QTEST_GUILESS_MAIN(TstFavoriten)
#include "tst_favoriten.moc"
