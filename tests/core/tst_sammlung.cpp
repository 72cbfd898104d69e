/*
 * Tests the shared collection state returned by Sammlung() and its symbol handling: the Bildliste
 * image list, the upper-case key rule for symbol names, the built-in pictures, how the data and
 * symbol folders are found, loading icons by key, loading the default symbols from the .qkd
 * settings file, and creating a new collection. anlegen builds each test collection on disk in a
 * fresh Testumgebung folder, and neue_Sammlung then points Sammlung().Pfad at Test.qkd and calls
 * Symbole_laden(true). Because the state is global, init resets it before each test. The tests
 * keep the order: set the path, then call Symbole_laden, then Icon_laden or Standardsymbole_laden.
 * After a load that clears the list, indices 1 to 3 hold the three built-in pictures, so the first
 * file loaded becomes index 4.
 */
#include "support/Testumgebung.h"

#include "core/Bildliste.h"
#include "core/IniDatei.h"
#include "core/Sammlung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QtTest>

namespace {

// Every generated picture is filled with this colour. icon_laden compares a loaded icon's centre
// pixel with it to tell a picture read from a file apart from a built-in one.
const QColor Rot(220, 20, 20);

// Creates the entries below ordner: "x/" a folder, "a->b" a symbolic link a
// pointing to b, a name with "KAPUTT" a file that is no picture, any other
// file a red picture in the format its suffix names.
void anlegen(const QString &ordner, const QStringList &eintraege)
{
    for (const QString &eintrag : eintraege) {
        if (eintrag.contains(QStringLiteral("->"))) {
            const QStringList teile = eintrag.split(QStringLiteral("->"));
            // The link may sit in a subfolder that no earlier entry created, so its parent folder
            // is made first.
            QDir().mkpath(QFileInfo(ordner + teile.at(0)).absolutePath());
            // The target is passed exactly as written. A relative target such as "../GEHEIM.ICO"
            // is therefore resolved from the link's own folder.
            QVERIFY(QFile::link(teile.at(1), ordner + teile.at(0)));
            continue;
        }
        // A trailing '/' marks a folder. Links were already handled above, so an entry like
        // "SUB->../Draussen" never reaches this check.
        if (eintrag.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(ordner + eintrag));
            continue;
        }
        const QString pfad = ordner + eintrag;
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        // This check comes before the picture branch, so an entry such as "KAPUTT.ICO" gets plain
        // text bytes even though its suffix names a picture format.
        if (eintrag.contains(QStringLiteral("KAPUTT"))) {
            Testumgebung::datei_schreiben(pfad, "das ist kein Bild");
            continue;
        }
        QImage bild(32, 32, QImage::Format_ARGB32);
        bild.fill(Rot);
        // The upper-cased suffix becomes the QImage format name, e.g. "stern.ico" gives "ICO" and
        // "Bild.bmp" gives "BMP". If no writer exists for that format, save returns false and the
        // check reports the path.
        const QByteArray format = QFileInfo(pfad).suffix().toUpper().toLatin1();
        QVERIFY2(bild.save(pfad, format.constData()), qPrintable(pfad));
    }
}

// Turns "1,2,4" into {1, 2, 4}; a part that is not a number becomes 0 through toInt.
QList<int> Zahlen(const QString &text)
{
    QList<int> z;
    for (const QString &t : text.split(QLatin1Char(',')))
        z << t.toInt();
    return z;
}

}  // namespace

class TstSammlung : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // The counter gives each call to neue_Sammlung and sammlung_anlegen_scheitert a folder name
    // not yet used, because all data rows share one Testumgebung.
    int zaehler = 0;

    // A fresh folder holding the collection file "Test.qkd" (not created).
    QString neue_Sammlung(const QStringList &eintraege, const QByteArray &qkd = QByteArray())
    {
        // The folder ends with '/' so that entry names and "Test.qkd" can be appended directly.
        const QString ordner = umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)) + QLatin1Char('/');
        anlegen(ordner, eintraege);
        const QString pfad = ordner + QStringLiteral("Test.qkd");
        // isNull rather than isEmpty: the default argument writes no file, while an empty but
        // non-null array would write an empty one.
        if (!qkd.isNull())
            Testumgebung::datei_schreiben(pfad, qkd);
        // The path must be set before Symbole_laden(true), because symbole_laden shows that the
        // symbol folder found depends on it.
        Sammlung().Pfad = pfad;
        Symbole_laden(true);
        return ordner;
    }

private slots:
    // QtTest runs init before every test function and every data row, so no row sees a path,
    // symbol folder or icons left over from an earlier one.
    void init();

    void bildliste();
    void symbolschluessel_gross_data();
    void symbolschluessel_gross();
    void standardbilder();
    void symbole_laden();

    void datenordner_data();
    void datenordner();
    void symbolordner_zu_data();
    void symbolordner_zu();
    void symbolschluessel_zu_data();
    void symbolschluessel_zu();

    void icon_laden_data();
    void icon_laden();
    void icon_laden_nur_einmal();

    void standardsymbole_laden_data();
    void standardsymbole_laden();

    void sammlung_anlegen();
    void sammlung_anlegen_mit_vorhandenem_Symbolordner();
    void sammlung_anlegen_scheitert_data();
    void sammlung_anlegen_scheitert();
};

void TstSammlung::init()
{
    Sammlungszustand &s = Sammlung();
    s.Pfad.clear();
    s.Symbolordner.clear();
    s.ILSymbole.leeren();
    // Rows that expect 1,2,3 can pass only if Standardsymbole_laden sets every index itself,
    // because the reset leaves them at 2,1,3.
    s.Standard_Icons = {{2, 1, 3}};
    s.Standard_Icon_Namen = {};
}

void TstSammlung::bildliste()
{
    Bildliste liste;
    const quint64 v0 = liste.version();
    // hinzufuegen returns the index it assigned, and numbering starts at 1. Index 0 is never used:
    // bild(0) is null and schluessel(0) is empty, as checked further down.
    QCOMPARE(liste.hinzufuegen(QStringLiteral("sub\\stern.ico"), Standardbilder::Link()), 1);
    QCOMPARE(liste.hinzufuegen(QStringLiteral("B.ICO"), QIcon()), 2);
    QVERIFY(liste.version() > v0);
    // Keys are stored in upper case as "SUB\\STERN.ICO", and lookup finds them under any spelling.
    QCOMPARE(liste.index(QStringLiteral("SUB\\STERN.ICO")), 1);
    QCOMPARE(liste.index(QStringLiteral("Sub\\Stern.Ico")), 1);
    QCOMPARE(liste.schluessel(1), QStringLiteral("SUB\\STERN.ICO"));
    QCOMPARE(liste.index(QStringLiteral("C.ICO")), -1);
    // An empty key finds nothing.
    QCOMPARE(liste.index(QString()), -1);

    // Replacing keeps the index and changes the picture.
    const quint64 v1 = liste.version();
    // An entry added with an empty QIcon keeps a null picture until it is replaced.
    QVERIFY(liste.bild(2).isNull());
    // "b.ico" matches the existing key "B.ICO", so the picture is replaced in place: the index
    // stays 2, the count stays 2 and the version grows.
    QCOMPARE(liste.hinzufuegen(QStringLiteral("b.ico"), Standardbilder::Ordner_zu()), 2);
    QCOMPARE(liste.anzahl(), 2);
    QVERIFY(!liste.bild(2).isNull());
    QVERIFY(liste.version() > v1);

    QVERIFY(liste.bild(0).isNull());
    QVERIFY(liste.bild(3).isNull());
    QCOMPARE(liste.schluessel(0), QString());
    QCOMPARE(liste.schluessel(3), QString());

    // After leeren the numbering starts at 1 again.
    liste.leeren();
    QCOMPARE(liste.anzahl(), 0);
    QCOMPARE(liste.index(QStringLiteral("B.ICO")), -1);
    QCOMPARE(liste.hinzufuegen(QStringLiteral("NEU"), QIcon()), 1);
}

void TstSammlung::symbolschluessel_gross_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("gleich");    // another spelling that finds the same file
    QTest::addColumn<QString>("ungleich");  // one that must not

    QTest::newRow("ASCII") << QStringLiteral("sub\\stern.ico") << QStringLiteral("SUB\\STERN.ICO")
                           << QStringLiteral("Sub\\Stern.Ico") << QStringLiteral("SUB\\STERN.IC");
    // Upper-casing goes character by character with no change in length: "ß" stays "ß" rather than
    // becoming "SS", so "STRAẞE.ICO" names the same file but "STRASSE.ICO" does not.
    QTest::newRow("ß bleibt ß") << QStringLiteral("straße.ico") << QStringLiteral("STRAßE.ICO")
                                << QStringLiteral("STRAẞE.ICO") << QStringLiteral("STRASSE.ICO");
    QTest::newRow("ẞ bleibt ẞ") << QStringLiteral("GROẞ.ico") << QStringLiteral("GROẞ.ICO")
                                << QStringLiteral("groß.ico") << QStringLiteral("GROSS.ICO");
    // "İ" stays as it is, while dotless "ı" becomes "I". So "ılık" gives "ILIK", which "ilik.ICO"
    // matches and "İLİK.ICO" does not.
    QTest::newRow("İ bleibt İ") << QStringLiteral("İzmir.ico") << QStringLiteral("İZMIR.ICO")
                                << QStringLiteral("İZMIR.ico") << QStringLiteral("IZMIR.ICO");
    QTest::newRow("ı wird I") << QStringLiteral("ılık.ico") << QStringLiteral("ILIK.ICO")
                              << QStringLiteral("ilik.ICO") << QStringLiteral("İLİK.ICO");
    // The combining accent stays a separate character, so the name without the accent is a
    // different key.
    QTest::newRow("kombinierender Akzent") << QStringLiteral("cafe\u0301.ico")
                                           << QStringLiteral("CAFE\u0301.ICO")
                                           << QStringLiteral("Cafe\u0301.Ico")
                                           << QStringLiteral("CAFE.ICO");
    // The ligature stays one character and is not expanded into "FI".
    QTest::newRow("Ligatur bleibt") << QStringLiteral("\uFB01sch.ico") << QStringLiteral("\uFB01SCH.ICO")
                                    << QStringLiteral("\uFB01SCH.ico") << QStringLiteral("FISCH.ICO");
    // A character outside the BMP is upper-cased as a whole surrogate pair, U+10428 becoming
    // U+10400, and it stays two UTF-16 units long.
    QTest::newRow("außerhalb der BMP") << QStringLiteral("\U00010428.ico")
                                       << QStringLiteral("\U00010400.ICO")
                                       << QStringLiteral("\U00010400.ico") << QStringLiteral("\U00010428X.ICO");
    // A lone high surrogate passes through unchanged while the letter after it is still
    // upper-cased.
    QTest::newRow("halbes Surrogatpaar") << QString(QChar(0xD801)) + QStringLiteral("a")
                                         << QString(QChar(0xD801)) + QStringLiteral("A")
                                         << QString(QChar(0xD801)) + QStringLiteral("A")
                                         << QStringLiteral("A");
}

void TstSammlung::symbolschluessel_gross()
{
    QFETCH(QString, name);
    QFETCH(QString, schluessel);
    QFETCH(QString, gleich);
    QFETCH(QString, ungleich);

    const QString gross = Symbolschluessel_gross(name);
    QCOMPARE(gross, schluessel);
    // Keys are cut and compared by position: the length must stay.
    QCOMPARE(gross.size(), name.size());
    // Upper-casing is idempotent: applying it to a key changes nothing.
    QCOMPARE(Symbolschluessel_gross(gross), gross);
    QVERIFY(Symbolnamen_gleich(name, schluessel));
    QVERIFY(Symbolnamen_gleich(gleich, name));
    QVERIFY(!Symbolnamen_gleich(ungleich, name));

    // The image list finds the picture under every spelling of the key.
    Bildliste liste;
    // Adding under the unconverted name stores the converted key, which both spellings then find.
    QCOMPARE(liste.hinzufuegen(name, Standardbilder::Link()), 1);
    QCOMPARE(liste.schluessel(1), schluessel);
    QCOMPARE(liste.index(schluessel), 1);
    QCOMPARE(liste.index(name), 1);
}

void TstSammlung::standardbilder()
{
    const QList<QIcon> bilder{Standardbilder::Ordner_zu(), Standardbilder::Ordner_offen(), Standardbilder::Link()};
    QList<QImage> kleine;
    for (const QIcon &icon : bilder) {
        const QList<QSize> groessen = icon.availableSizes();
        QVERIFY(groessen.contains(QSize(16, 16)));
        QVERIFY(groessen.contains(QSize(32, 32)));
        const QImage bild = icon.pixmap(QSize(16, 16)).toImage();
        QCOMPARE(bild.size(), QSize(16, 16));
        // Something is drawn, and the corners stay transparent.
        int deckend = 0;
        // Counts pixels whose alpha is above 128. More than 60 of the 256 pixels in the 16x16
        // picture must be opaque.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                deckend += qAlpha(bild.pixel(x, y)) > 128;
        QVERIFY(deckend > 60);
        // At least one of the bottom-left and top-right corners must be mostly transparent.
        QCOMPARE(qAlpha(bild.pixel(0, 15)) < 128 || qAlpha(bild.pixel(15, 0)) < 128, true);
        kleine << bild;
    }
    // Three different pictures: folders yellow, the link blue.
    QVERIFY(kleine[0] != kleine[1]);
    // The closed-folder picture must be yellowish at pixel (8,10), and the link picture's pixel
    // (10,10) must have more than 60 units more blue than red.
    const QColor ordner = kleine[0].pixelColor(8, 10);
    QVERIFY(ordner.red() > 200 && ordner.green() > 150 && ordner.blue() < 120);
    const QColor link = kleine[2].pixelColor(10, 10);
    QVERIFY(link.blue() > link.red() + 60);
}

void TstSammlung::symbole_laden()
{
    // The folder is spelled "SYMBOLE", and the test checks below that the loaded symbol folder
    // keeps that spelling.
    const QString ordner = neue_Sammlung({QStringLiteral("SYMBOLE/STERN.ICO")});
    Sammlungszustand &s = Sammlung();
    // After a clearing load the list holds only the built-in pictures, keyed F_CLOSE, F_OPEN and
    // LINK at indices 1 to 3.
    QCOMPARE(s.ILSymbole.anzahl(), 3);
    QCOMPARE(s.ILSymbole.schluessel(1), QStringLiteral("F_CLOSE"));
    QCOMPARE(s.ILSymbole.schluessel(2), QStringLiteral("F_OPEN"));
    QCOMPARE(s.ILSymbole.schluessel(3), QStringLiteral("LINK"));
    QCOMPARE(s.Symbolordner, ordner + QStringLiteral("SYMBOLE/"));

    qint16 index = 9;
    QString name = QStringLiteral("STERN.ICO");
    // Index 9 does not exist in the list, so the file found is loaded as entry 4 and the index
    // variable is rewritten. The values 3 and "LINK" are what the index and name fall back to when
    // loading fails, as the icon_laden rows show.
    QVERIFY(Icon_laden(index, name, 3, QStringLiteral("LINK")));
    QCOMPARE(index, qint16(4));

    // Without clearing, icons already loaded keep their places.
    Symbole_laden(false);
    QCOMPARE(s.ILSymbole.anzahl(), 4);
    QCOMPARE(s.ILSymbole.index(QStringLiteral("stern.ico")), 4);
    QCOMPARE(s.ILSymbole.index(QStringLiteral("F_OPEN")), 2);
    Symbole_laden(true);
    QCOMPARE(s.ILSymbole.anzahl(), 3);
    QCOMPARE(s.ILSymbole.index(QStringLiteral("STERN.ICO")), -1);
}

void TstSammlung::datenordner_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("erwartet");
    // Datenordner drops a ".qkd" suffix in any case and appends '/'. Dots in folder names or
    // earlier in the file name stay, a path without a suffix gets "_Daten", and an empty path
    // gives an empty result.
    QTest::newRow("qkd") << QStringLiteral("/a/b/Test.qkd") << QStringLiteral("/a/b/Test/");
    QTest::newRow("QKD") << QStringLiteral("/a/b/Test.QKD") << QStringLiteral("/a/b/Test/");
    QTest::newRow("Punkt im Ordner") << QStringLiteral("/a/b.c/Test.qkd") << QStringLiteral("/a/b.c/Test/");
    QTest::newRow("zwei Punkte") << QStringLiteral("/a/Meine.Links.qkd") << QStringLiteral("/a/Meine.Links/");
    QTest::newRow("ohne Endung") << QStringLiteral("/a/b.c/Test") << QStringLiteral("/a/b.c/Test_Daten/");
    QTest::newRow("leer") << QString() << QString();
}

void TstSammlung::datenordner()
{
    QFETCH(QString, pfad);
    QFETCH(QString, erwartet);
    QCOMPARE(Datenordner(pfad), erwartet);
}

void TstSammlung::symbolordner_zu_data()
{
    QTest::addColumn<QStringList>("eintraege");
    QTest::addColumn<QString>("erwartet");
    // With no symbol folder present, the default "Symbole/" beside the collection is returned. If
    // one spelling exists, that spelling is used. When several exist, the exact spelling "Symbole"
    // wins, a case that needs a case-sensitive file system.
    QTest::newRow("keiner") << QStringList() << QStringLiteral("Symbole/");
    QTest::newRow("SYMBOLE") << QStringList{"SYMBOLE/"} << QStringLiteral("SYMBOLE/");
    QTest::newRow("symbole") << QStringList{"symbole/"} << QStringLiteral("symbole/");
    QTest::newRow("genauer Name zuerst") << QStringList{"SYMBOLE/", "Symbole/", "symbole/"} << QStringLiteral("Symbole/");
    // Neither a file nor a link to a file named "symbole" counts as a folder, so the default is
    // returned.
    QTest::newRow("Datei statt Ordner") << QStringList{"symbole.ICO", "symbole->symbole.ICO"} << QStringLiteral("Symbole/");
}

void TstSammlung::symbolordner_zu()
{
    QFETCH(QStringList, eintraege);
    QFETCH(QString, erwartet);
    const QString ordner = neue_Sammlung(eintraege);
    QCOMPARE(Symbolordner_zu(ordner + QStringLiteral("Test.qkd")), ordner + erwartet);
}

void TstSammlung::symbolschluessel_zu_data()
{
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("erwartet");
    // A key is the path below the symbol folder, upper-cased and joined with '\\'.
    QTest::newRow("im Ordner") << QStringLiteral("/s/Symbole/stern.ico") << QStringLiteral("STERN.ICO");
    QTest::newRow("Unterordner") << QStringLiteral("/s/Symbole/Sub/Tief/stern.ico") << QStringLiteral("SUB\\TIEF\\STERN.ICO");
    QTest::newRow("außerhalb") << QStringLiteral("/s/Andere/stern.ico") << QString();
    // "Symbole2" starts with the same letters as "Symbole" but lies outside it, so no key is made.
    QTest::newRow("ähnlicher Name") << QStringLiteral("/s/Symbole2/stern.ico") << QString();
    // A path that leaves the symbol folder through ".." gives no key even though its text begins
    // with the folder.
    QTest::newRow("über ..") << QStringLiteral("/s/Symbole/../stern.ico") << QString();
    QTest::newRow("Ordner selbst") << QStringLiteral("/s/Symbole/") << QString();
    QTest::newRow("ß") << QStringLiteral("/s/Symbole/Fuß/straße.ico") << QStringLiteral("FUß\\STRAßE.ICO");
    QTest::newRow("İ und ı") << QStringLiteral("/s/Symbole/İzmir/ılık.ico") << QStringLiteral("İZMIR\\ILIK.ICO");
    QTest::newRow("ß über dem Symbolordner") << QStringLiteral("/Straße/Symbole/stern.ico") << QString();
}

void TstSammlung::symbolschluessel_zu()
{
    QFETCH(QString, datei);
    QFETCH(QString, erwartet);
    QCOMPARE(Symbolschluessel_zu(QStringLiteral("/s/Symbole/"), datei), erwartet);
}

void TstSammlung::icon_laden_data()
{
    QTest::addColumn<QStringList>("eintraege");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("ergebnis");
    QTest::addColumn<int>("erwarteterIndex");  // 4: the file was loaded as a new image
    QTest::addColumn<QString>("erwarteterName");

    // A file or folder spelled differently from the key is still found, and the name is rewritten
    // to the upper-case key.
    QTest::newRow("kleiner Schlüssel findet großes Bild")
        << QStringList{"Symbole/STERN.ICO"} << QStringLiteral("stern.ico") << 9 << true << 4 << QStringLiteral("STERN.ICO");
    QTest::newRow("Datei klein geschrieben")
        << QStringList{"Symbole/stern.ico"} << QStringLiteral("STERN.ICO") << 9 << true << 4 << QStringLiteral("STERN.ICO");
    QTest::newRow("Unterordner anders geschrieben")
        << QStringList{"SYMBOLE/Sub/Tiefer/Stern.Ico"} << QStringLiteral("SUB\\tiefer\\STERN.ICO") << 9 << true << 4
        << QStringLiteral("SUB\\TIEFER\\STERN.ICO");
    QTest::newRow("PNG-Datei") << QStringList{"Symbole/BILD.PNG"} << QStringLiteral("BILD.PNG") << 9 << true << 4 << QStringLiteral("BILD.PNG");
    QTest::newRow("BMP-Datei") << QStringList{"Symbole/Bild.bmp"} << QStringLiteral("BILD.BMP") << 9 << true << 4 << QStringLiteral("BILD.BMP");
    // Each failing row expects false, the index 3, the name "LINK" and an unchanged list.
    QTest::newRow("fehlende Datei")
        << QStringList{"Symbole/ANDERES.ICO"} << QStringLiteral("FEHLT.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    QTest::newRow("fehlender Unterordner")
        << QStringList{"Symbole/STERN.ICO"} << QStringLiteral("SUB\\STERN.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    // With no symbol folder, the result is true and index 3, and the key is kept in upper case
    // instead of being replaced.
    QTest::newRow("Symbolordner fehlt")
        << QStringList() << QStringLiteral("Stern.ico") << 9 << true << 3 << QStringLiteral("STERN.ICO");
    // An empty key gives true and index 3 with an empty name, even though index 5 was passed in.
    QTest::newRow("leerer Schlüssel")
        << QStringList{"Symbole/"} << QString() << 5 << true << 3 << QString();
    // Keys that leave the symbol folder through "..", a leading backslash, a drive letter or an
    // absolute path fail the same way as a missing file, even when the target exists.
    QTest::newRow("Schlüssel mit ..")
        << QStringList{"Symbole/A.ICO", "GEHEIM.ICO"} << QStringLiteral("..\\GEHEIM.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    QTest::newRow("Schlüssel mit .. ohne Symbolordner")
        << QStringList{"GEHEIM.ICO"} << QStringLiteral("..\\GEHEIM.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    QTest::newRow(".. in der Mitte")
        << QStringList{"Symbole/SUB/", "Symbole/A.ICO"} << QStringLiteral("SUB\\..\\A.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    QTest::newRow("führender Backslash")
        << QStringList{"Symbole/A.ICO"} << QStringLiteral("\\A.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    QTest::newRow("Laufwerk")
        << QStringList{"Symbole/A.ICO"} << QStringLiteral("C:\\A.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    // The test replaces "%ORDNER%" with the real collection folder, so this key is an absolute
    // path to an existing file.
    QTest::newRow("absoluter Pfad")
        << QStringList{"Symbole/A.ICO", "GEHEIM.ICO"} << QStringLiteral("%ORDNER%GEHEIM.ICO") << 9 << false << 3 << QStringLiteral("LINK");
    // Present but refused: the default shows, the user's key stays and
    // nothing is rewritten.
    QTest::newRow("Verknüpfung nach außen")
        << QStringList{"Symbole/", "GEHEIM.ICO", "Symbole/VERWEIS.ICO->../GEHEIM.ICO"} << QStringLiteral("VERWEIS.ICO") << 9
        << true << 3 << QStringLiteral("VERWEIS.ICO");
    // The same holds when only a subfolder on the way is a link pointing outside.
    QTest::newRow("verknüpfter Unterordner")
        << QStringList{"Symbole/", "Draussen/STERN.ICO", "Symbole/SUB->../Draussen"} << QStringLiteral("SUB\\STERN.ICO") << 9
        << true << 3 << QStringLiteral("SUB\\STERN.ICO");
    // A folder with an icon name and a file that is not a picture both give true and index 3, and
    // the key is kept in upper case.
    QTest::newRow("Ordner statt Datei")
        << QStringList{"Symbole/ORDNER.ICO/"} << QStringLiteral("ORDNER.ICO") << 9 << true << 3 << QStringLiteral("ORDNER.ICO");
    QTest::newRow("Datei ist kein Bild")
        << QStringList{"Symbole/KAPUTT.ICO"} << QStringLiteral("kaputt.ico") << 9 << true << 3 << QStringLiteral("KAPUTT.ICO");
    // A built-in key resolves to its own index, here 1 for "F_close", whatever index is passed in,
    // and no file is needed.
    QTest::newRow("eingebautes Bild F_close")
        << QStringList() << QStringLiteral("F_close") << 7 << true << 1 << QStringLiteral("F_CLOSE");
    // Index -1 falls back to 3 and "LINK" even though the file exists, and nothing is loaded.
    QTest::newRow("Index -1")
        << QStringList{"Symbole/STERN.ICO"} << QStringLiteral("STERN.ICO") << -1 << true << 3 << QStringLiteral("LINK");
    // Upper case that changes a name's length ("ß" -> "SS") would lose the
    // file and the repair would take the user's icon away.
    QTest::newRow("ß in der Datei")
        << QStringList{"Symbole/straße.ico"} << QStringLiteral("Straße.ico") << 9 << true << 4 << QStringLiteral("STRAßE.ICO");
    QTest::newRow("ß im Unterordner")
        << QStringList{"Symbole/Fuß/Ball.ico"} << QStringLiteral("FUß\\BALL.ICO") << 9 << true << 4
        << QStringLiteral("FUß\\BALL.ICO");
    // A key written with "ẞ" finds the file written with "ß". The name stays "STRAẞE.ICO" because
    // it is already upper case.
    QTest::newRow("ẞ im Schlüssel, ß in der Datei")
        << QStringList{"Symbole/straße.ico"} << QStringLiteral("STRAẞE.ICO") << 9 << true << 4 << QStringLiteral("STRAẞE.ICO");
    QTest::newRow("İ in der Datei")
        << QStringList{"Symbole/İzmir.ico"} << QStringLiteral("İzmir.ico") << 9 << true << 4 << QStringLiteral("İZMIR.ICO");
    QTest::newRow("ı in der Datei")
        << QStringList{"Symbole/ılık.ico"} << QStringLiteral("ılık.ico") << 9 << true << 4 << QStringLiteral("ILIK.ICO");
    // The key "ILIK.ICO" finds the file whose name is written with dotless "ı".
    QTest::newRow("ı in der Datei, Schlüssel mit I")
        << QStringList{"Symbole/ılık.ico"} << QStringLiteral("ILIK.ICO") << 9 << true << 4 << QStringLiteral("ILIK.ICO");
    QTest::newRow("kombinierender Akzent")
        << QStringList{QStringLiteral("Symbole/Cafe\u0301/Me\u0301nu.png")} << QStringLiteral("cafe\u0301\\me\u0301nu.png")
        << 9 << true << 4 << QStringLiteral("CAFE\u0301\\ME\u0301NU.PNG");
}

void TstSammlung::icon_laden()
{
    QFETCH(QStringList, eintraege);
    QFETCH(QString, schluessel);
    QFETCH(int, index);
    QFETCH(bool, ergebnis);
    QFETCH(int, erwarteterIndex);
    QFETCH(QString, erwarteterName);

    const QString ordner = neue_Sammlung(eintraege);
    schluessel.replace(QStringLiteral("%ORDNER%"), ordner);

    // Icon_laden takes the index and name by reference and may rewrite both.
    qint16 i = static_cast<qint16>(index);
    QString name = schluessel;
    QCOMPARE(Icon_laden(i, name, 3, QStringLiteral("LINK")), ergebnis);
    QCOMPARE(int(i), erwarteterIndex);
    QCOMPARE(name, erwarteterName);

    const Bildliste &liste = Sammlung().ILSymbole;
    // An expected index of 4 means a new entry was made. Its picture must come from the red file
    // rather than from a built-in picture.
    if (erwarteterIndex == 4) {
        QCOMPARE(liste.anzahl(), 4);
        QCOMPARE(liste.schluessel(4), erwarteterName);
        const QIcon bild = liste.bild(4);
        QVERIFY(bild.availableSizes().contains(QSize(16, 16)));
        QCOMPARE(bild.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), Rot);
    } else {
        QCOMPARE(liste.anzahl(), 3);  // nothing was added
    }
}

void TstSammlung::icon_laden_nur_einmal()
{
    const QString ordner = neue_Sammlung({QStringLiteral("Symbole/STERN.ICO")});
    qint16 a = 9;
    QString na = QStringLiteral("stern.ico");
    QVERIFY(Icon_laden(a, na, 3, QStringLiteral("LINK")));
    // Once in the list, the file is not needed any more.
    QVERIFY(QFile::remove(ordner + QStringLiteral("Symbole/STERN.ICO")));
    qint16 b = 12;
    QString nb = QStringLiteral("Stern.Ico");
    QVERIFY(Icon_laden(b, nb, 3, QStringLiteral("LINK")));
    QCOMPARE(a, qint16(4));
    QCOMPARE(b, qint16(4));
    QCOMPARE(Sammlung().ILSymbole.anzahl(), 4);
}

void TstSammlung::standardsymbole_laden_data()
{
    QTest::addColumn<QByteArray>("qkd");
    QTest::addColumn<QStringList>("eintraege");
    QTest::addColumn<QString>("indizes");
    QTest::addColumn<QStringList>("namen");
    QTest::addColumn<bool>("geschrieben");

    // The base settings hold keys for both folder defaults and end with the link section header,
    // so rows append the link's Icon and Icon_Name lines to it.
    const QByteArray standard = "[Ordner Einstellungen]\r\nHot Tracking=1\r\nIcon=2\r\nIcon_Name=F_close\r\n"
                                "Icon_select=1\r\nIcon_select_Name=F_open\r\n[Link Einstellungen]\r\n";

    // Without keys each default is the built-in picture of its role, and
    // merely loading writes nothing.
    QTest::newRow("neue Sammlung mit Symbolordner")
        << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\n") << QStringList{"Symbole/"} << QStringLiteral("1,2,3")
        << QStringList{"", "", ""} << false;
    QTest::newRow("neue Sammlung ohne Symbolordner")
        << QByteArray("[Ordner Einstellungen]\r\nHot Tracking=1\r\n") << QStringList() << QStringLiteral("1,2,3")
        << QStringList{"", "", ""} << false;
    // With a symbol folder present, a missing folder icon falls back to index 1 and the name
    // "F_close", and this is written into the file.
    QTest::newRow("Ordnersymbol fehlt")
        << QByteArray("[Ordner Einstellungen]\r\nIcon=9\r\nIcon_Name=WEG.ICO\r\n") << QStringList{"Symbole/"}
        << QStringLiteral("1,2,3") << QStringList{"F_close", "", ""} << true;
    QTest::newRow("gespeicherte Standardschlüssel")
        << standard + "Icon=3\r\nIcon_Name=Link\r\n" << QStringList{"Symbole/"} << QStringLiteral("1,2,3")
        << QStringList{"F_CLOSE", "F_OPEN", "LINK"} << false;
    QTest::newRow("eigenes Link-Symbol")
        << standard + "Icon=9\r\nIcon_Name=sub\\stern.ico\r\n" << QStringList{"Symbole/Sub/Stern.ico"}
        << QStringLiteral("1,2,4") << QStringList{"F_CLOSE", "F_OPEN", "SUB\\STERN.ICO"} << false;
    // A missing link icon falls back to 3 and "Link" and is written back. In the next row, without
    // a symbol folder, the key is kept and nothing is written.
    QTest::newRow("Link-Symbol fehlt")
        << standard + "Icon=9\r\nIcon_Name=WEG.ICO\r\n" << QStringList{"Symbole/"} << QStringLiteral("1,2,3")
        << QStringList{"F_CLOSE", "F_OPEN", "Link"} << true;
    QTest::newRow("Link-Symbol fehlt, kein Symbolordner")
        << standard + "Icon=9\r\nIcon_Name=WEG.ICO\r\n" << QStringList() << QStringLiteral("1,2,3")
        << QStringList{"F_CLOSE", "F_OPEN", "WEG.ICO"} << false;
    // A stored index of -1 falls back to 3 and "Link" without writing anything.
    QTest::newRow("Index -1")
        << standard + "Icon=-1\r\nIcon_Name=WEG.ICO\r\n" << QStringList{"Symbole/"} << QStringLiteral("1,2,3")
        << QStringList{"F_CLOSE", "F_OPEN", "Link"} << false;
    // A present file is never repaired away, whatever its name holds.
    QTest::newRow("Link-Symbol mit ß, İ und Akzent")
        << QByteArray("[Ordner Einstellungen]\r\nIcon=9\r\nIcon_Name=Stra\xC3\x9F" "e.ico\r\n"
                      "Icon_select=12\r\nIcon_select_Name=\xC4\xB0zmir\\Cafe\xCC\x81.ICO\r\n"
                      "[Link Einstellungen]\r\nIcon=10\r\nIcon_Name=\xC4\xB1l\xC4\xB1k.ico\r\n")
        << QStringList{"Symbole/straße.ico", QStringLiteral("Symbole/İzmir/cafe\u0301.ico"), "Symbole/ılık.ico"}
        << QStringLiteral("4,5,6")
        << QStringList{"STRAßE.ICO", QStringLiteral("İZMIR\\CAFE\u0301.ICO"), "ILIK.ICO"} << false;
    // Section and key names are matched in any case. The built-in keys resolve to their fixed
    // indices, 2 for "f_open" despite ICON=7 and 1 for "F_CLOSE", and the link stays at 3 with no
    // name.
    QTest::newRow("Schlüssel in Großbuchstaben, Ordner anders geschrieben")
        << QByteArray("[ORDNER EINSTELLUNGEN]\r\nicon_name=f_open\r\nICON=7\r\nIcon_select_Name=F_CLOSE\r\n")
        << QStringList{"SYMBOLE/"} << QStringLiteral("2,1,3") << QStringList{"F_OPEN", "F_CLOSE", ""} << false;
}

void TstSammlung::standardsymbole_laden()
{
    QFETCH(QByteArray, qkd);
    QFETCH(QStringList, eintraege);
    QFETCH(QString, indizes);
    QFETCH(QStringList, namen);
    QFETCH(bool, geschrieben);

    neue_Sammlung(eintraege, qkd);
    const QString pfad = Sammlung().Pfad;
    Standardsymbole_laden();

    const Sammlungszustand &s = Sammlung();
    // Slot 0 is the folder icon, slot 1 the selected folder icon and slot 2 the link icon,
    // matching the keys in the rows.
    QCOMPARE((QList<int>{s.Standard_Icons[0], s.Standard_Icons[1], s.Standard_Icons[2]}), Zahlen(indizes));
    QCOMPARE((QStringList{s.Standard_Icon_Namen[0], s.Standard_Icon_Namen[1], s.Standard_Icon_Namen[2]}), namen);

    const QByteArray nachher = Testumgebung::datei_lesen(pfad);
    // The file bytes must change exactly in the rows that expect a fallback to be written.
    QCOMPARE(nachher != qkd, geschrieben);
    if (geschrieben) {
        // What fell back is in the file now; the next load reads the same pair.
        if (!namen[2].isEmpty()) {
            QCOMPARE(INI_lesen(pfad, "Link Einstellungen", "Icon_Name"), namen[2]);
            QCOMPARE(INI_lesen(pfad, "Link Einstellungen", "Icon"), QString::number(s.Standard_Icons[2]));
        }
        if (!namen[0].isEmpty()) {
            // The folder name is compared without regard to case because the expected fallback
            // name is written as "F_close".
            QCOMPARE(INI_lesen(pfad, "Ordner Einstellungen", "Icon_Name").toUpper(), namen[0].toUpper());
        }
    }
    // A second load finds everything it needs and writes nothing.
    Standardsymbole_laden();
    QCOMPARE(Testumgebung::datei_lesen(pfad), nachher);
}

void TstSammlung::sammlung_anlegen()
{
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("anlegen")) + QLatin1Char('/');
    const QString pfad = ordner + QStringLiteral("Neu.qkd");
    QString fehler;
    // On failure the error text becomes the test message.
    QVERIFY2(Sammlung_anlegen(pfad, &fehler), qPrintable(fehler));
    // Creating the collection makes the data folder "Neu" named after the file, a "Symbole"
    // folder, and a .qkd file containing "Hot Tracking=1".
    QVERIFY(QFileInfo(ordner + QStringLiteral("Neu")).isDir());
    QVERIFY(QFileInfo(ordner + QStringLiteral("Symbole")).isDir());
    QVERIFY(QFileInfo(pfad).isFile());
    QCOMPARE(INI_lesen(pfad, QStringLiteral("Ordner Einstellungen"), QStringLiteral("Hot Tracking")), QStringLiteral("1"));

    // The new collection then loads with the defaults written in once.
    Sammlung().Pfad = pfad;
    Symbole_laden(true);
    // The first load writes the defaults into the file, and the second must read back the same
    // indices 1, 2 and 3.
    Standardsymbole_laden();
    QCOMPARE(Sammlung().Standard_Icons[0], qint16(1));
    Standardsymbole_laden();
    QCOMPARE(Sammlung().Standard_Icons[0], qint16(1));
    QCOMPARE(Sammlung().Standard_Icons[1], qint16(2));
    QCOMPARE(Sammlung().Standard_Icons[2], qint16(3));
}

void TstSammlung::sammlung_anlegen_mit_vorhandenem_Symbolordner()
{
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("anlegen2")) + QLatin1Char('/');
    // An existing "SYMBOLE" folder is reused, so only it and the data folder "Zweite" exist
    // afterwards; entryList returns them sorted by name.
    QVERIFY(QDir().mkpath(ordner + QStringLiteral("SYMBOLE")));
    QVERIFY(Sammlung_anlegen(ordner + QStringLiteral("Zweite.qkd")));
    QCOMPARE(QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"SYMBOLE", "Zweite"}));
}

void TstSammlung::sammlung_anlegen_scheitert_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::newRow("leer") << QString();
    // The three failing cases are an empty path, a parent that is a file and a path that is itself
    // a folder. Each must return false with a non-empty error text.
    QTest::newRow("Elternpfad ist eine Datei") << QStringLiteral("%ORDNER%datei/Neu.qkd");
    QTest::newRow("Pfad ist ein Ordner") << QStringLiteral("%ORDNER%ordner.qkd");
}

void TstSammlung::sammlung_anlegen_scheitert()
{
    QFETCH(QString, pfad);
    // Each row gets its own folder containing a file "datei" and a folder "ordner.qkd" that block
    // the paths given.
    const QString ordner = umgebung.neuer_Ordner(QStringLiteral("scheitert%1").arg(++zaehler)) + QLatin1Char('/');
    Testumgebung::datei_schreiben(ordner + QStringLiteral("datei"), "x");
    QDir().mkpath(ordner + QStringLiteral("ordner.qkd"));
    pfad.replace(QStringLiteral("%ORDNER%"), ordner);
    QString fehler;
    QVERIFY(!Sammlung_anlegen(pfad, &fehler));
    QVERIFY(!fehler.isEmpty());
    // The blocking file must keep its content "x", so a failed creation leaves it untouched.
    QCOMPARE(Testumgebung::datei_lesen(ordner + QStringLiteral("datei")), QByteArray("x"));
}

QTEST_MAIN(TstSammlung)
#include "tst_sammlung.moc"
