/*
 * Tests the lookup helpers: finding a link by URL or title in a list, finding a browser entry by
 * label or path, reading a title out of dropped file-descriptor bytes, converting a file time to a
 * local date and time, and mapping platform version numbers to an operating-system code. Each free
 * function is checked through data-driven rows; neuer_Link and Deskriptor build the records and
 * the raw drop bytes.
 */
#include "core/Betriebssystem.h"
#include "core/Nachschlagen.h"
#include "support/Testumgebung.h"

#include <QtEndian>
#include <QtTest>

namespace {

Linkeintrag neuer_Link(const QString &url, const QString &titel)
{
    Linkeintrag e;
    e.Url = url;
    e.Titel = titel;
    return e;
}

// Drop data as a browser hands a dragged shortcut over: a count, then the
// first descriptor with its file name 76 bytes into the data.
QByteArray Deskriptor(const QByteArray &name, quint32 anzahl = 1, qsizetype auffuellen = 260)
{
    // The count goes at offset 0 as a little-endian 32-bit value; the name then starts at offset
    // 76.
    QByteArray d(76, '\0');
    qToLittleEndian<quint32>(anzahl, d.data());
    d += name;
    // Pads with zeros to 76 + auffuellen bytes so the name is followed by zero bytes; with
    // auffuellen 0 nothing is added and "abc.url" ends the 83-byte data.
    if (d.size() < 76 + auffuellen)
        d += QByteArray(76 + auffuellen - d.size(), '\0');
    return d;
}

}  // namespace

class TstNachschlagen : public QObject
{
    Q_OBJECT
    Testumgebung m_umgebung;

private slots:
    void Link_suchen_data()
    {
        QTest::addColumn<Linkliste_t>("liste");
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<bool>("nachTitel");
        QTest::addColumn<int>("erwartet");
        const Linkliste_t l{neuer_Link("http://a.de/", "Alpha"), neuer_Link("HTTP://B.de/Pfad", "Beta"),
                            neuer_Link("http://b.de/pfad", "beta")};
        // URLs compare ignoring case and the first match wins, so index 1 comes before index 2.
        QTest::newRow("Adresse Gross und klein") << l << "http://b.DE/pfad" << false << 1;
        QTest::newRow("Adresse genau") << l << "http://a.de/" << false << 0;
        QTest::newRow("Adresse fehlt") << l << "http://c.de/" << false << -1;
        // Titles compare with case respected, so "beta" finds index 2, not 1.
        QTest::newRow("Titel genau") << l << "beta" << true << 2;
        QTest::newRow("Titel Gross zaehlt") << l << "ALPHA" << true << -1;
        // Only the chosen field is searched, in either direction.
        QTest::newRow("Titel ist keine Adresse") << l << "http://a.de/" << true << -1;
        QTest::newRow("Adresse ist kein Titel") << l << "Alpha" << false << -1;
        // An empty list gives -1 even for an empty text.
        QTest::newRow("leere Liste Titel") << Linkliste_t() << "" << true << -1;
        QTest::newRow("leere Liste Adresse") << Linkliste_t() << "" << false << -1;
        // With an explicit count, a real record without a title is found.
        QTest::newRow("leerer Titel ist ein Eintrag") << Linkliste_t{neuer_Link("http://x/", "")} << "" << true << 0;
    }
    void Link_suchen()
    {
        QFETCH(Linkliste_t, liste);
        QFETCH(QString, suchtext);
        QFETCH(bool, nachTitel);
        QFETCH(int, erwartet);
        QCOMPARE(::Link_suchen(liste, suchtext, nachTitel), erwartet);
    }

    void Browser_suchen_data()
    {
        QTest::addColumn<QString>("suchtext");
        QTest::addColumn<bool>("nachBezeichnung");
        QTest::addColumn<int>("erwartet");
        // Labels compare exactly, with case respected.
        QTest::newRow("Bezeichnung") << "Firefox" << true << 2;
        QTest::newRow("Bezeichnung Gross zaehlt") << "firefox" << true << -1;
        QTest::newRow("Pfad") << "nStd" << false << 1;
        QTest::newRow("Pfad ist keine Bezeichnung") << "nStd" << true << -1;
        // Two entries share this path; the lower index 2 is returned.
        QTest::newRow("erster Treffer") << "/usr/bin/firefox" << false << 2;
        QTest::newRow("fehlt") << "Opera" << true << -1;
    }
    void Browser_suchen()
    {
        QFETCH(QString, suchtext);
        QFETCH(bool, nachBezeichnung);
        QFETCH(int, erwartet);
        const QList<Browsereintrag> liste{{"mit Std. Browser \u00F6ffnen", "Std"},
                                          {"Standard", "nStd"},
                                          {"Firefox", "/usr/bin/firefox"},
                                          {"Firefox 2", "/usr/bin/firefox"}};
        QCOMPARE(::Browser_suchen(liste, suchtext, nachBezeichnung), erwartet);
        // An empty list gives -1 for every row.
        QCOMPARE(::Browser_suchen({}, suchtext, nachBezeichnung), -1);
    }

    void FileGroupDescriptor_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("titel");
        // The title is the file name without its final ".url", whose case is ignored.
        QTest::newRow("einfach") << Deskriptor("Mein Titel.url") << "Mein Titel";
        QTest::newRow("Endung gross") << Deskriptor("Seite.URL") << "Seite";
        // Name bytes are read in the single-byte code page named by the row, not as UTF-8.
        QTest::newRow("cp1252") << Deskriptor("M\xFCller \x80.url") << "M\u00FCller \u20AC";
        QTest::newRow("keine Verknuepfung") << Deskriptor("Bild.jpg") << "";
        // ".url" must end the name; elsewhere in it the result is empty.
        QTest::newRow("url mitten im Namen") << Deskriptor("a.url.txt") << "";
        // Only the last extension is removed.
        QTest::newRow("doppelte Endung") << Deskriptor("x.url.url") << "x.url";
        // A name without a closing zero byte is read up to the end of the data.
        QTest::newRow("ohne Nullzeichen am Ende") << Deskriptor("abc.url", 1, 0) << "abc";
        // Fewer than 76 bytes cannot reach the name field.
        QTest::newRow("zu kurz") << QByteArray(70, '\0') << "";
        QTest::newRow("leer") << QByteArray() << "";
        // A count of zero gives no title although a name is present.
        QTest::newRow("kein Eintrag") << Deskriptor("Titel.url", 0) << "";
        QByteArray frueh = Deskriptor("Titel.url");
        frueh.replace(20, 4, ".url");  // bytes of the header that look like the extension
        // The extension is sought only in the name field, not in the header bytes.
        QTest::newRow("Endung im Kopf") << frueh << "Titel";
        QByteArray danach = Deskriptor("Erster.url");
        // A second descriptor follows the first, without its own count; the title still comes from
        // the first name only.
        danach += Deskriptor("Zweiter.url").mid(4);
        QTest::newRow("zwei Dateien") << danach << "Erster";
    }
    void FileGroupDescriptor()
    {
        QFETCH(QByteArray, daten);
        QFETCH(QString, titel);
        QCOMPARE(Titel_aus_FileGroupDescriptor(daten), titel);
    }

    void FileTime_data()
    {
        QTest::addColumn<quint64>("filetime");
        QTest::addColumn<QDateTime>("utc");
        QTest::newRow("Unix-Beginn") << Q_UINT64_C(116444736000000000)
                                     << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
        // The part below one second is dropped, not rounded, even though it is close to a whole
        // second.
        QTest::newRow("Millisekunden fallen weg") << Q_UINT64_C(126444736009876543)
                                                  << QDateTime(QDate(2001, 9, 9), QTime(1, 46, 40), Qt::UTC);
        // Zero maps to the very start of the file-time scale.
        QTest::newRow("1601") << Q_UINT64_C(0) << QDateTime(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    }
    void FileTime()
    {
        QFETCH(quint64, filetime);
        QFETCH(QDateTime, utc);
        const QDateTime t = FileTime_in_Datum(filetime);
        // The result is local time; comparing through toUTC keeps the check independent of the
        // machine's time zone.
        QCOMPARE(t.timeSpec(), Qt::LocalTime);
        QCOMPARE(t.toUTC(), utc);
        QCOMPARE(t.time().msec(), 0);
    }

    void Betriebssystem_data()
    {
        QTest::addColumn<int>("plattform");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<int>("code");
        // Each row passes platform id, major, minor and build; only the combinations with a
        // non-zero code map to a known system, and every other one gives 0.
        QTest::newRow("95") << 1 << 4 << 0 << 950 << 1;
        QTest::newRow("98") << 1 << 4 << 10 << 1998 << 2;
        QTest::newRow("ME") << 1 << 4 << 90 << 3000 << 3;
        QTest::newRow("9x unbekannt") << 1 << 4 << 3 << 1 << 0;
        QTest::newRow("NT 4") << 2 << 4 << 0 << 1381 << 4;
        QTest::newRow("2000") << 2 << 5 << 0 << 2195 << 5;
        QTest::newRow("XP") << 2 << 5 << 1 << 2600 << 6;
        QTest::newRow("Server 2003") << 2 << 5 << 2 << 3790 << 0;
        QTest::newRow("Vista") << 2 << 6 << 0 << 6000 << 0;
        // Build alone does not decide: with major 6 a build that gives code 6 under major 5 still
        // gives 0.
        QTest::newRow("Build von XP unter 6") << 2 << 6 << 1 << 2600 << 0;
        QTest::newRow("10") << 2 << 10 << 0 << 19045 << 0;
        QTest::newRow("NT 3.51") << 2 << 3 << 51 << 1057 << 0;
        QTest::newRow("Win32s") << 0 << 3 << 10 << 0 << 0;
        QTest::newRow("CE") << 3 << 4 << 0 << 0 << 0;
    }
    void Betriebssystem()
    {
        QFETCH(int, plattform);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(int, code);
        // The result is cast to int to compare with the row's code.
        QCOMPARE(int(Betriebssystem_Code(plattform, major, minor, build)), code);
    }

    // The live query of the running system must give 0.
    void Betriebssystem_hier() { QCOMPARE(int(Betriebssystem_ermitteln()), 0); }
};

QTEST_GUILESS_MAIN(TstNachschlagen)
#include "tst_nachschlagen.moc"
