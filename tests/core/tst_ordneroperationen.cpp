// Folder keys and display paths, names compared without regard to case,
// renaming, and moving a folder with everything in it: what each leaves on
// disk, and that every refusal or failure leaves the disk as it was.
#include "core/Ordneroperationen.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// The listing as it must look after a folder moved from `von` to `nach`
// (both relative, ending in "/").
QStringList umgezogen(const QStringList &vorher, const QString &von, const QString &nach)
{
    // Every entry starting with `von` gets `nach` in place of that prefix; the rest are kept, and
    // the result is sorted. Example: "Links/Reisen/Italien/Links.dat" with von
    // "Links/Reisen/Italien/" and nach "Links/Ziel/Italien/" becomes
    // "Links/Ziel/Italien/Links.dat". Because `von` ends in "/", "Links/Reisen/Italien2/x" would
    // be left as it is.
    QStringList l;
    for (const QString &e : vorher)
        l << (e.startsWith(von) ? nach + e.mid(von.size()) : e);
    l.sort();
    return l;
}

// Sorts a copy, so that both sides of a comparison are in the same order.
QStringList sortiert(QStringList l)
{
    l.sort();
    return l;
}

// The device number from stat(), or dev_t(-1) when stat fails; two paths on the same file system
// share it.
dev_t Geraet(const QString &pfad)
{
    struct stat s {};
    return ::stat(QFile::encodeName(pfad).constData(), &s) == 0 ? s.st_dev : dev_t(-1);
}

}  // namespace

class TstOrdneroperationen : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Gives each test and each data row its own folder s1, s2, …
    int nr = 0;
    QString basis;  // holds the data folder and what lies beside it; ends in "/"
    QString daten;  // the data folder, ending in "/"

    // "@" at the start stands for the data folder, "~" for the folder
    // around it.
    QString pfad(const QString &s) const
    {
        // Example: "@Reisen/" becomes daten + "Reisen/" and "~Anders/" becomes basis + "Anders/";
        // any other string, including "", is returned unchanged.
        if (s.startsWith(QLatin1Char('@')))
            return daten + s.mid(1);
        if (s.startsWith(QLatin1Char('~')))
            return basis + s.mid(1);
        return s;
    }

private slots:
    // Runs before every test function and every data row, so each row starts with an empty data
    // folder.
    void init()
    {
        // Resolved, so that what the file system reports compares with it.
        basis = QFileInfo(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++nr))).canonicalFilePath()
                + QLatin1Char('/');
        // The data folder is called "Links", so a folder "Links2" beside it can test that a shared
        // name prefix is not mistaken for being inside.
        daten = basis + QStringLiteral("Links/");
        QVERIFY(QDir().mkpath(daten));
    }

    // ------------------------------------------------------------ display path

    void anzeigepfad_data()
    {
        // A key is an absolute folder path; the display path starts with "Bookmarks" and uses "\"
        // between names.
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("anzeige");   // "" = no display path
        QTest::addColumn<QString>("zurueck");   // the key the display path reads back as

        // The data folder itself is the root and shows as "Bookmarks\".
        QTest::newRow("Wurzel") << "@" << "Bookmarks\\" << "@";
        QTest::newRow("Ordner") << "@Reisen/" << "Bookmarks\\Reisen\\" << "@Reisen/";
        QTest::newRow("tief") << "@Reisen/Italien/Rom/" << "Bookmarks\\Reisen\\Italien\\Rom\\"
                              << "@Reisen/Italien/Rom/";
        QTest::newRow("Umlaute") << "@Über/Größe äöüß/" << "Bookmarks\\Über\\Größe äöüß\\"
                                 << "@Über/Größe äöüß/";
        QTest::newRow("Blanks und Punkte im Namen") << "@ a. b /...x/" << "Bookmarks\\ a. b \\...x\\"
                                                   << "@ a. b /...x/";
        // A folder named "Bookmarks" inside the collection is not confused with the root.
        QTest::newRow("Ordner namens Bookmarks") << "@Bookmarks/" << "Bookmarks\\Bookmarks\\"
                                                 << "@Bookmarks/";
        // A key without its closing "/" is accepted, and it reads back with the "/".
        QTest::newRow("ohne Schrägstrich am Ende") << "@Reisen" << "Bookmarks\\Reisen\\" << "@Reisen/";
        // A name may hold "\" on Linux; it shows as it is and reads back as
        // the folders its display path spells.
        QTest::newRow("Name mit Backslash") << "@a\\b/" << "Bookmarks\\a\\b\\" << "@a/b/";
        QTest::newRow("außerhalb") << "~Anders/" << "" << "";
        // "Links2" begins with the same letters as the data folder "Links" but lies beside it, so
        // it has no display path.
        QTest::newRow("Name beginnt wie der Datenordner") << "~Links2/x/" << "" << "";
        // The data folder spelled without "/" is still the root.
        QTest::newRow("Wurzel ohne Schrägstrich") << "~Links" << "Bookmarks\\" << "@";
        // Keys holding ".", ".." or an empty part get no display path; they are refused rather
        // than resolved.
        QTest::newRow("mit ..") << "@Reisen/../../Anders/" << "" << "";
        QTest::newRow("mit .") << "@./Reisen/" << "" << "";
        QTest::newRow("doppelter Schrägstrich") << "@Reisen//Italien/" << "" << "";
        QTest::newRow("leer") << "" << "" << "";
    }
    void anzeigepfad()
    {
        QFETCH(QString, schluessel);
        QFETCH(QString, anzeige);
        QFETCH(QString, zurueck);
        // The data folder counts with and without its closing "/".
        for (const QString &d : {daten, daten.chopped(1)}) {
            // Both spellings of the data folder must give the same answers.
            QCOMPARE(Anzeigepfad(d, pfad(schluessel)), anzeige);
            if (!anzeige.isEmpty())
                QCOMPARE(Schluessel_aus_Anzeigepfad(d, anzeige), pfad(zurueck));
        }
    }

    void schluesselAusAnzeigepfad_data()
    {
        QTest::addColumn<QString>("anzeige");
        // The data folder here is the test's own; an empty column means the answer must be a null
        // string.
        QTest::addColumn<QString>("schluessel");  // "" = refused

        // The root name alone, with or without "\", gives the data folder.
        QTest::newRow("Wurzel ohne Backslash") << "Bookmarks" << "@";
        QTest::newRow("Wurzel") << "Bookmarks\\" << "@";
        QTest::newRow("ohne Backslash am Ende") << "Bookmarks\\Reisen" << "@Reisen/";
        QTest::newRow("tief") << "Bookmarks\\Reisen\\Italien\\" << "@Reisen/Italien/";
        QTest::newRow("Umlaut") << "Bookmarks\\Größe\\" << "@Größe/";
        QTest::newRow("Blank als Name") << "Bookmarks\\ \\" << "@ /";
        QTest::newRow("leer") << "" << "";
        QTest::newRow("andere Wurzel") << "Reisen\\" << "";
        // The root name must match exactly, including case.
        QTest::newRow("Wurzel klein") << "bookmarks\\Reisen\\" << "";
        QTest::newRow("Wurzel ohne Trenner") << "BookmarksReisen\\" << "";
        // A leading "\", an empty part between two "\", or two "\" at the end are all refused.
        QTest::newRow("Backslash vorn") << "\\Bookmarks\\" << "";
        QTest::newRow("leerer Teil") << "Bookmarks\\\\Reisen\\" << "";
        QTest::newRow("zwei Backslashes am Ende") << "Bookmarks\\Reisen\\\\" << "";
        // ".." and "." parts are refused, so the result can never point above or around the data
        // folder.
        QTest::newRow("..") << "Bookmarks\\..\\" << "";
        QTest::newRow(".. tiefer") << "Bookmarks\\Reisen\\..\\..\\x\\" << "";
        QTest::newRow(".") << "Bookmarks\\.\\Reisen\\" << "";
        // A "/" inside a part is refused, because it would split into further folders on disk.
        QTest::newRow("Schrägstrich im Namen") << "Bookmarks\\a/b\\" << "";
        QTest::newRow("absoluter Pfad als Name") << "Bookmarks\\/etc\\" << "";
        // A NUL character inside a name is refused as well.
        QTest::newRow("NUL im Namen") << QStringLiteral("Bookmarks\\a") + QChar(0) + QStringLiteral("b\\") << "";
    }
    void schluesselAusAnzeigepfad()
    {
        QFETCH(QString, anzeige);
        QFETCH(QString, schluessel);
        QCOMPARE(Schluessel_aus_Anzeigepfad(daten, anzeige), schluessel.isEmpty() ? QString() : pfad(schluessel));
        // Without a data folder, every display path is refused.
        QCOMPARE(Schluessel_aus_Anzeigepfad(QString(), anzeige), QString());
    }

    // ------------------------------------------------------------ names

    void nameVergeben_data()
    {
        // Name_vergeben returns the spelling already present in the folder for a name compared
        // without regard to case, or "" when it is free. `ausser` exempts only an entry spelled
        // exactly like it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ausser");
        QTest::addColumn<QString>("vergeben");

        QTest::newRow("gleich") << "Reisen" << "" << "Reisen";
        QTest::newRow("andere Schreibweise") << "REISEN" << "" << "Reisen";
        QTest::newRow("Datei") << "notiz.txt" << "" << "Notiz.TXT";
        QTest::newRow("versteckt") << ".VERSTECKT" << "" << ".Versteckt";
        QTest::newRow("Umlaut") << "über" << "" << "Über";
        QTest::newRow("frei") << "Reise" << "" << "";
        // The only match is the exempted folder itself, so the name counts as free; this is the
        // case of renaming a folder to its own name in other letters.
        QTest::newRow("nur der eigene Name") << "reisen" << "Reisen" << "";
        // Both "Arbeit" and "arbeit" exist; only "Arbeit" is exempted, so "arbeit" is still
        // reported.
        QTest::newRow("ausgenommen nur genau") << "ARBEIT" << "Arbeit" << "arbeit";
        QTest::newRow("ausgenommen, andere Schreibweise vorhanden") << "Arbeit" << "arbeit" << "Arbeit";
    }
    void nameVergeben()
    {
        QFETCH(QString, name);
        QFETCH(QString, ausser);
        QFETCH(QString, vergeben);
        // "Arbeit" and "arbeit" both exist, which needs a file system that tells case apart.
        for (const char *o : {"Reisen", "Arbeit", "arbeit", ".Versteckt", "Über"})
            QVERIFY(QDir().mkpath(daten + QString::fromUtf8(o)));
        // A file's name counts as taken, just like a folder's.
        Testumgebung::datei_schreiben(daten + QStringLiteral("Notiz.TXT"), "x");
        QCOMPARE(Name_vergeben(daten, name, ausser), vergeben);
        // A missing folder reports no name at all.
        QCOMPARE(Name_vergeben(daten + QStringLiteral("Fehlt/"), name, ausser), QString());
    }

    // ------------------------------------------------------------ renaming

    void umbenennen_data()
    {
        // Old and new keys of the folder, and whether the rename should succeed.
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<bool>("gelingt");

        QTest::newRow("neuer Name") << "@A" << "@B" << true;
        QTest::newRow("Schlüssel mit Schrägstrich") << "@A/" << "@B/" << true;
        // Renaming with only a change of case must work.
        QTest::newRow("nur Groß/Klein") << "@A" << "@a" << true;
        QTest::newRow("Umlaut") << "@A" << "@Ä" << true;
        // Moving under an existing folder as a new child "A" is allowed.
        QTest::newRow("in anderen Ordner") << "@A" << "@Leer/A" << true;
        // "@A" to "@A/" is the same folder; the test expects success and, by the comparison below,
        // an unchanged disk.
        QTest::newRow("gleicher Name") << "@A" << "@A/" << true;
        // An existing target is never replaced, even an empty folder.
        QTest::newRow("auf leeren Ordner") << "@A" << "@Leer" << false;
        QTest::newRow("auf vollen Ordner") << "@A" << "@Voll" << false;
        QTest::newRow("auf Datei") << "@A" << "@datei" << false;
        // The rows from here to the end must each leave the disk unchanged.
        QTest::newRow("Elternordner ist eine Datei") << "@A" << "@datei/A" << false;
        QTest::newRow("Elternordner fehlt") << "@A" << "@Fehlt/A" << false;
        QTest::newRow("Quelle fehlt") << "@Fehlt" << "@B" << false;
        // A folder cannot be renamed into its own subtree.
        QTest::newRow("in sich selbst") << "@A" << "@A/Kind/A" << false;
        // Both spellings are folders of their own here: the way through a
        // temporary name must end where it began.
        QTest::newRow("Groß/Klein auf vorhandenen") << "@Fall" << "@FALL" << false;
    }
    void umbenennen()
    {
        QFETCH(QString, alt);
        QFETCH(QString, neu);
        QFETCH(bool, gelingt);
        // A has a file and a child with its own file, so the listing shows whether the whole
        // subtree moved. "Fall" and "FALL" are two separate folders, each with a file.
        Testumgebung::datei_schreiben(daten + QStringLiteral("A/Links.dat"), "a\r\n");
        Testumgebung::datei_schreiben(daten + QStringLiteral("A/Kind/Data.ini"), "[Ordner Icon]\r\n");
        Testumgebung::datei_schreiben(daten + QStringLiteral("Voll/x"), "v");
        Testumgebung::datei_schreiben(daten + QStringLiteral("datei"), "d");
        Testumgebung::datei_schreiben(daten + QStringLiteral("Fall/f"), "1");
        Testumgebung::datei_schreiben(daten + QStringLiteral("FALL/F"), "2");
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Leer")));
        // A listing of everything under basis, taken before the call, so a refusal can be checked
        // against it.
        const QStringList vorher = Testumgebung::Bestand(basis);

        QCOMPARE(Ordner_umbenennen(pfad(alt), pfad(neu)), gelingt);
        if (!gelingt) {
            // A refused or failed rename leaves exactly the same listing.
            QCOMPARE(Testumgebung::Bestand(basis), vorher);
            return;
        }
        // Built from the key without "@", with closing "/" stripped and one added back, so "@A"
        // and "@A/" both give "Links/A/". "@Leer/A" gives "Links/Leer/A/".
        const QString von = QStringLiteral("Links/") + Pfad_ohne_Backslash(alt.mid(1)) + QLatin1Char('/');
        const QString nach = QStringLiteral("Links/") + Pfad_ohne_Backslash(neu.mid(1)) + QLatin1Char('/');
        // Everything under the old folder now appears under the new one, and nothing else changed.
        QCOMPARE(sortiert(Testumgebung::Bestand(basis)), umgezogen(vorher, von, nach));
    }

    // Every closing "/" is removed, but a lone "/" stays, since it is the file system root; ""
    // stays "".
    void ohneBackslash_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Schlüssel") << "/a/b/" << "/a/b";
        QTest::newRow("mehrere") << "/a/b//" << "/a/b";
        QTest::newRow("ohne") << "/a/b" << "/a/b";
        QTest::newRow("Wurzel") << "/" << "/";
        QTest::newRow("leer") << "" << "";
    }
    void ohneBackslash()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, erwartet);
        QCOMPARE(Pfad_ohne_Backslash(pfad), erwartet);
    }

    // ------------------------------------------------------------ moving

    void verschieben_data()
    {
        // The expected result, the new key after a successful move, and the message.
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("neu");      // new key for a move
        QTest::addColumn<QString>("meldung");  // exact; "*" = any German reason

        using V = Ordnerverschiebung;
        QTest::newRow("mit Unterordnern in anderen Ordner")
                << "@Reisen/Italien/" << "@Ziel/" << int(V::Verschoben) << "@Ziel/Italien/" << "";
        QTest::newRow("in die Wurzel") << "@Reisen/Italien/" << "@" << int(V::Verschoben) << "@Italien/" << "";
        QTest::newRow("ohne Schrägstriche") << "@Reisen/Italien" << "@Ziel" << int(V::Verschoben)
                                           << "@Ziel/Italien/" << "";
        QTest::newRow("Ordner mit Umlaut") << "@Reisen/Österreich/" << "@Ziel/" << int(V::Verschoben)
                                          << "@Ziel/Österreich/" << "";
        // Moving "Ziel" down into a folder three levels deep is allowed, since Ziel is not one of
        // its parents.
        QTest::newRow("tiefer hinein") << "@Ziel/" << "@Reisen/Italien/Rom/" << int(V::Verschoben)
                                      << "@Reisen/Italien/Rom/Ziel/" << "";
        // The target is reached through the link "Verweis", which points to "Reisen"; the new key
        // is the resolved path under "Reisen".
        QTest::newRow("Ziel über einen Verweis in der Sammlung")
                << "@Ziel/" << "@Verweis/Spanien/" << int(V::Verschoben) << "@Reisen/Spanien/Ziel/" << "";

        // A move into the folder that already holds the source reports NichtsZuTun rather than an
        // error.
        QTest::newRow("in den eigenen Elternordner") << "@Reisen/Italien/" << "@Reisen/" << int(V::NichtsZuTun)
                                                     << "" << "";
        // The ".." is resolved before comparing, so this target is still the source's parent.
        QTest::newRow("Elternordner anders geschrieben")
                << "@Reisen/Italien/" << "@Reisen/Italien/../" << int(V::NichtsZuTun) << "" << "";
        QTest::newRow("Ordner der Wurzel in die Wurzel") << "@Reisen/" << "@" << int(V::NichtsZuTun) << "" << "";

        // The data folder itself cannot be moved, even when it is reached through "..".
        QTest::newRow("Wurzel") << "@" << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Wurzel anders geschrieben") << "@Reisen/.." << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("in sich selbst") << "@Reisen/" << "@Reisen/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("in den eigenen Unterordner") << "@Reisen/" << "@Reisen/Italien/Rom/"
                                                    << int(V::Abgelehnt) << "" << "*";
        // Reaching the source's own subfolder through a link is refused just as the direct path
        // is.
        QTest::newRow("in den eigenen Unterordner über einen Verweis")
                << "@Reisen/" << "@Verweis/Italien/" << int(V::Abgelehnt) << "" << "*";
        // "Arbeit" already holds "italien", which differs only in case, so the move is refused
        // with this exact message.
        QTest::newRow("Name vorhanden, andere Schreibweise")
                << "@Reisen/Italien/" << "@Arbeit/" << int(V::Abgelehnt) << "" << "Der Pfad existiert bereits!";
        // A file "SPANIEN" blocks a folder "Spanien" the same way.
        QTest::newRow("Datei gleichen Namens")
                << "@Reisen/Spanien/" << "@Arbeit/" << int(V::Abgelehnt) << "" << "Der Pfad existiert bereits!";
        // A source that is a symbolic link is refused, even though it points into the collection.
        QTest::newRow("Quelle ist ein Verweis") << "@Verweis/" << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Quelle fehlt") << "@Fehlt/" << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Ziel fehlt") << "@Reisen/Italien/" << "@Fehlt/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Ziel ist eine Datei") << "@Reisen/Italien/" << "@Notiz.txt" << int(V::Abgelehnt) << ""
                                             << "*";
        QTest::newRow("Quelle außerhalb") << "~Draussen/" << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Ziel außerhalb") << "@Reisen/Italien/" << "~Draussen/" << int(V::Abgelehnt) << "" << "*";
        // "Links2" lies beside the data folder "Links", so a shared name prefix must not count as
        // inside.
        QTest::newRow("Ziel neben dem Datenordner, gleicher Namensanfang")
                << "@Reisen/Italien/" << "~Links2/" << int(V::Abgelehnt) << "" << "*";
        // "Ausweg" lies inside the data folder but links outside, so the resolved target is
        // outside and the move is refused.
        QTest::newRow("Ziel über einen Verweis nach draußen")
                << "@Reisen/Italien/" << "@Ausweg/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Ziel über .. nach draußen")
                << "@Reisen/Italien/" << "@../Draussen/" << int(V::Abgelehnt) << "" << "*";
        // Empty keys are refused, not read as the data folder.
        QTest::newRow("Quelle leer") << "" << "@Ziel/" << int(V::Abgelehnt) << "" << "*";
        QTest::newRow("Ziel leer") << "@Reisen/Italien/" << "" << int(V::Abgelehnt) << "" << "*";
    }
    void verschieben()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(int, ergebnis);
        QFETCH(QString, neu);
        QFETCH(QString, meldung);

        // One line in the Links.dat format, written into several folders so their contents can be
        // followed through a move.
        const QByteArray links = "\"http://rom.example/\",\"Rom\",\"Vorgabe\",\"\",\"01.02.2003\",\"04:05:06\",\"0\",\"\"\r\n";
        const QByteArray ini = "[Ordner Icon]\r\nIcon=4\r\nIcon_Name=STERN.ICO\r\n";
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Links.dat"), "r\r\n");
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Italien/Links.dat"), links);
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Italien/Data.ini"), ini);
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Italien/Rom/Links.dat"), links);
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Italien/Rom/Vatikan/Data.ini"), ini);
        Testumgebung::datei_schreiben(daten + QStringLiteral("Reisen/Österreich/Wien/Links.dat"), links);
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Reisen/Spanien")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Arbeit/italien")));
        Testumgebung::datei_schreiben(daten + QStringLiteral("Arbeit/SPANIEN"), "eine Datei");
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Ziel")));
        Testumgebung::datei_schreiben(daten + QStringLiteral("Notiz.txt"), "n");
        Testumgebung::datei_schreiben(basis + QStringLiteral("Draussen/Links.dat"), links);
        QVERIFY(QDir().mkpath(basis + QStringLiteral("Links2")));
        // Verweis links to a folder inside the collection, Ausweg to one outside; both serve as
        // sources and targets in the rows.
        QVERIFY(QFile::link(daten + QStringLiteral("Reisen"), daten + QStringLiteral("Verweis")));
        QVERIFY(QFile::link(basis + QStringLiteral("Draussen"), daten + QStringLiteral("Ausweg")));
        // Taken after the whole fixture is built, so it includes the links.
        const QStringList vorher = Testumgebung::Bestand(basis);

        // Computed before the move, from the resolved source. This is why init() resolved basis:
        // daten.size() only cuts the right prefix if both paths are resolved. Example:
        // "@Reisen/Italien" gives "Links/Reisen/Italien/".
        const QString von = QStringLiteral("Links/")
                            + Pfad_ohne_Backslash(QFileInfo(pfad(quelle)).canonicalFilePath().mid(daten.size()))
                            + QLatin1Char('/');

        const Ordnerverschiebung v = Ordner_verschieben(daten, pfad(quelle), pfad(ziel));
        QCOMPARE(int(v.ergebnis), ergebnis);
        // "*" only requires some message; every other row, including the empty message expected on
        // success, must match exactly.
        if (meldung == QLatin1String("*"))
            QVERIFY(!v.meldung.isEmpty());
        else
            QCOMPARE(v.meldung, meldung);
        // Every result other than Verschoben gives no new key and leaves the disk as it was.
        if (ergebnis != Ordnerverschiebung::Verschoben) {
            QCOMPARE(v.neuerSchluessel, QString());
            QCOMPARE(Testumgebung::Bestand(basis), vorher);
            return;
        }
        QCOMPARE(v.neuerSchluessel, pfad(neu));
        // The new key must name an existing folder.
        QVERIFY(QFileInfo(v.neuerSchluessel).isDir());
        // Everything in it came along, byte for byte, and nothing else moved.
        const QString nach = QStringLiteral("Links/") + neu.mid(1);
        QCOMPARE(sortiert(Testumgebung::Bestand(basis)), umgezogen(vorher, von, nach));
    }

    // The data folder is passed without its "/". A move inside it must still succeed, and the data
    // folder itself, given with "/" as the source, must still be refused.
    void verschiebenDatenordnerOhneSchraegstrich()
    {
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Reisen/Italien")));
        QVERIFY(QDir().mkpath(daten + QStringLiteral("Ziel")));
        const Ordnerverschiebung v = Ordner_verschieben(daten.chopped(1), daten + QStringLiteral("Reisen/Italien/"),
                                                        daten + QStringLiteral("Ziel/"));
        QCOMPARE(int(v.ergebnis), int(Ordnerverschiebung::Verschoben));
        QCOMPARE(v.neuerSchluessel, daten + QStringLiteral("Ziel/Italien/"));
        const QStringList vorher = Testumgebung::Bestand(daten);
        const Ordnerverschiebung w = Ordner_verschieben(daten.chopped(1), daten, daten + QStringLiteral("Ziel/"));
        QCOMPARE(int(w.ergebnis), int(Ordnerverschiebung::Abgelehnt));
        QCOMPARE(Testumgebung::Bestand(daten), vorher);
    }

    void verschiebenScheitertAmDateisystem()
    {
        // A rename cannot cross from one file system to another, whoever
        // asks, root included: the data folder is the folder both lie in.
        const dev_t hier = Geraet(basis);
        // A temporary folder on some other file system. Its QTemporaryDir removes it when the test
        // ends.
        std::unique_ptr<QTemporaryDir> anderswo;
        for (const QString &kandidat : {QStringLiteral("/dev/shm"), QStringLiteral("/run/user"),
                                        QStringLiteral("/var/tmp"), QDir::homePath()}) {
            // Skips candidates that are missing or on the same device as basis, including ones
            // whose stat fails in the same way.
            if (!QFileInfo(kandidat).isDir() || Geraet(kandidat) == hier)
                continue;
            auto d = std::make_unique<QTemporaryDir>(kandidat + QStringLiteral("/qm-ordner-XXXXXX"));
            // Checked again for the created folder itself, since the folder it was made in being
            // on another device is not enough to prove it.
            if (d->isValid() && Geraet(d->path()) != hier) {
                anderswo = std::move(d);
                break;
            }
        }
        // The test is skipped, not failed, when no second file system can be written to.
        if (!anderswo)
            QSKIP("no second file system to write to");

        // Resolved paths, so that the component-by-component comparison below matches real
        // folders.
        const QString hierEcht = QFileInfo(basis).canonicalFilePath() + QLatin1Char('/');
        const QString dortEcht = QFileInfo(anderswo->path()).canonicalFilePath() + QLatin1Char('/');
        // The deepest folder both lie in.
        QString gemeinsam = QStringLiteral("/");
        // Empty parts are skipped, so the leading and closing "/" give no components. Example:
        // "/var/tmp/s1/" and "/var/lib/x/" share "var", giving "/var/".
        const QStringList a = hierEcht.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const QStringList b = dortEcht.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
            gemeinsam += a[i] + QLatin1Char('/');

        const QString quelle = hierEcht + QStringLiteral("Links/Reisen/");
        Testumgebung::datei_schreiben(quelle + QStringLiteral("Links.dat"), "l\r\n");
        Testumgebung::datei_schreiben(quelle + QStringLiteral("Italien/Data.ini"), "i\r\n");
        const QString ziel = dortEcht + QStringLiteral("Ziel/");
        QVERIFY(QDir().mkpath(ziel));
        const QStringList hierVorher = Testumgebung::Bestand(hierEcht);
        const QStringList dortVorher = Testumgebung::Bestand(dortEcht);

        // The common folder is passed as the data folder, so both the source and the target count
        // as inside and only the rename itself can fail.
        const Ordnerverschiebung v = Ordner_verschieben(gemeinsam, quelle, ziel);
        QCOMPARE(int(v.ergebnis), int(Ordnerverschiebung::Fehlgeschlagen));
        QCOMPARE(v.neuerSchluessel, QString());
        // The failure message names the folder being moved.
        QVERIFY2(v.meldung.contains(QStringLiteral("Reisen")), qPrintable(v.meldung));
        // Both sides are compared with their earlier listings, so a failed move must leave no
        // partial copy on either file system.
        QCOMPARE(Testumgebung::Bestand(hierEcht), hierVorher);
        QCOMPARE(Testumgebung::Bestand(dortEcht), dortVorher);
    }
};

QTEST_MAIN(TstOrdneroperationen)
#include "tst_ordneroperationen.moc"
