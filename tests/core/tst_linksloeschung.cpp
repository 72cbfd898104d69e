/*
 * Tests Links_loeschen, which takes delete orders, each with a folder, a record index, a title, an
 * address, a whole-record flag and a record, and returns a Loeschbericht. Each row builds
 * Links.dat files below the data folder of a fresh collection and points Sammlung at it. It then
 * runs the deletion, optionally under a file-size limit and with a fake trash that can refuse.
 * After the call it compares the whole file tree byte for byte and the times each folder's file
 * was put in place, counted through inotify. It also checks the trash calls and the report's
 * deleted count, not-found entries and error messages. init rebuilds the fake platform before each
 * row, so trash state never carries over.
 */
#include "support/Fakeplattform.h"
#include "support/Groessengrenze.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include "core/Linksloeschung.h"
#include "core/Sammlung.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include <optional>
#include <sys/inotify.h>
#include <unistd.h>

// Relative path below the data folder -> bytes; a path ending in "/" is a
// folder.
using Dateien = QMap<QString, QByteArray>;
// Folder name -> count.
using Zahlen = QMap<QString, int>;

// Lets QList<Loeschauftrag> be used as a QTest data column.
Q_DECLARE_METATYPE(Loeschauftrag)

namespace {

QString Adresse(const char *titel)
{
    return QStringLiteral("http://%1.example/").arg(QString::fromLatin1(titel));
}

// A record line as the program writes it, named by its title.
QByteArray Z(const char *titel)
{
    return Sammlungsbau::Zeile(Adresse(titel), QString::fromLatin1(titel));
}

// Concatenates the lines for the given titles in order, as the content of one file.
QByteArray Zeilen(std::initializer_list<const char *> titel)
{
    QByteArray b;
    for (const char *t : titel)
        b += Z(t);
    return b;
}

// An order for the record named by its title, in a folder given by its name
// below the data folder (the test makes the key).
Loeschauftrag A(const char *ordner, int satz, const char *titel)
{
    // The fields go as folder, index, title, address, whole-record flag false and an empty record;
    // the folder is only a name here, and loeschen turns it into a full path.
    return {QString::fromLatin1(ordner), satz, QString::fromLatin1(titel), Adresse(titel), false, {}};
}

QString Bericht(const char *titel)
{
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(titel), Adresse(titel));
}

// Every file and folder below the data folder: what "left as it was" and
// "not created" are judged by (a stray temporary file shows up too).
Dateien Bestand(const QString &daten)
{
    Dateien d;
    QDirIterator it(daten, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        // Keys are made relative to the data folder so they compare directly with the tables in
        // the data rows.
        const QString relativ = pfad.mid(daten.size());
        if (it.fileInfo().isDir())
            d.insert(relativ + QLatin1Char('/'), QByteArray());
        else
            d.insert(relativ, Testumgebung::datei_lesen(pfad));
    }
    return d;
}

// The expected listing with the folders of the files filled in.
Dateien mit_Ordnern(Dateien d)
{
    const QStringList pfade = d.keys();
    for (const QString &p : pfade) {
        QString ordner = p;
        if (ordner.endsWith(QLatin1Char('/')))
            ordner.chop(1);
        // For "K/Links.dat/" the slash is chopped, the last slash sits at 1, so "K/" is added and
        // the loop ends; i > 0 keeps a leading slash from adding an empty folder.
        for (qsizetype i = ordner.lastIndexOf(QLatin1Char('/')); i > 0; i = ordner.lastIndexOf(QLatin1Char('/'))) {
            ordner.truncate(i);
            d.insert(ordner + QLatin1Char('/'), QByteArray());
        }
    }
    return d;
}

// Zero counts are dropped so a folder missing from the expected map equals one that got no events;
// the QMap keeps the entries sorted by folder.
QStringList Liste(const Zahlen &z)
{
    QStringList l;
    for (auto it = z.cbegin(); it != z.cend(); ++it)
        if (it.value() != 0)
            l << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return l;
}

// Counts, per folder, how often a "Links.dat" was put in place: the atomic
// writer renames its finished copy onto the name, a plain write creates it.
// The kernel queues the events as they happen, so after the call they are
// all there to be read.
class Schreibzaehler
{
public:
    // Non-blocking, so abholen's read returns at once with nothing left instead of waiting for
    // events.
    Schreibzaehler() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Schreibzaehler()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Schreibzaehler(const Schreibzaehler &) = delete;
    Schreibzaehler &operator=(const Schreibzaehler &) = delete;

    // Watches one folder only, not its subfolders, and remembers its name under the watch
    // descriptor for abholen.
    bool beobachten(const QString &ordner, const QString &name)
    {
        // IN_CREATE covers a file written directly under its name, IN_MOVED_TO one renamed onto
        // it.
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(ordner).constData(), IN_MOVED_TO | IN_CREATE);
        if (wd < 0)
            return false;
        m_namen.insert(wd, name);
        return true;
    }

    // Reads until the queue is empty and counts, per folder, only events for a file named
    // Links.dat in any case, so LINKS.DAT counts and a temporary file does not.
    Zahlen abholen()
    {
        Zahlen z;
        // The buffer is aligned for inotify_event so the cast below reads a properly aligned
        // header.
        alignas(inotify_event) char puffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, puffer, sizeof puffer);
            if (n <= 0)
                break;
            for (const char *p = puffer; p < puffer + n;) {
                const auto *ereignis = reinterpret_cast<const inotify_event *>(p);
                // An event with len 0 is about the watched folder itself and carries no name.
                if (ereignis->len > 0
                    && QString::fromLocal8Bit(ereignis->name).compare(QLatin1String("Links.dat"), Qt::CaseInsensitive) == 0)
                    ++z[m_namen.value(ereignis->wd)];
                // Events differ in size: each is the header plus len bytes of name, so the pointer
                // steps by both.
                p += sizeof(inotify_event) + ereignis->len;
            }
        }
        return z;
    }

private:
    int m_fd = -1;
    QHash<int, QString> m_namen;
};

}  // namespace

class TstLinksloeschung : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    // Held in an optional so init can build a new one, with a fresh trash, before each row.
    std::optional<Fakeplattform> fake;
    // Counts up to give each row its own collection folder: s1, s2 and so on.
    int zaehler = 0;

private slots:
    void init() { fake.emplace(umgebung); }
    void loeschen_data();
    void loeschen();
};

// Each row gives the files before the call, the orders, an optional size limit and trash failure,
// then every expected outcome.
void TstLinksloeschung::loeschen_data()
{
    QTest::addColumn<Dateien>("vorher");
    QTest::addColumn<QList<Loeschauftrag>>("auftraege");
    QTest::addColumn<qint64>("grenze");           // file-size limit while deleting; 0 = none
    QTest::addColumn<bool>("korb_scheitert");
    QTest::addColumn<Dateien>("nachher");
    QTest::addColumn<Zahlen>("umschreibungen");   // rewrites per folder
    QTest::addColumn<QStringList>("weggeworfen");  // folders whose file went to the trash
    QTest::addColumn<int>("geloescht");
    QTest::addColumn<QStringList>("nicht_gefunden");
    QTest::addColumn<QStringList>("fehler_ordner");  // display paths the reasons name, in order

    // Five orders spread over three folders in mixed order; each folder's file must be rewritten
    // once, and D, with no order, not at all.
    QTest::newRow("drei Ordner, jeder einmal geschrieben")
        << Dateien{{"A/Links.dat", Zeilen({"a1", "a2", "a3"})},
                   {"B/Links.dat", Zeilen({"b1", "b2"})},
                   {"C/Links.dat", Zeilen({"c1", "c2", "c3"})},
                   {"D/Links.dat", Zeilen({"d1"})}}
        << QList<Loeschauftrag>{A("A", 1, "a2"), A("C", 0, "c1"), A("B", 1, "b2"), A("A", 2, "a3"),
                                A("C", 2, "c3")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"a1"})},
                   {"B/Links.dat", Zeilen({"b1"})},
                   {"C/Links.dat", Zeilen({"c2"})},
                   {"D/Links.dat", Zeilen({"d1"})}}
        << Zahlen{{"A", 1}, {"B", 1}, {"C", 1}} << QStringList() << 5 << QStringList() << QStringList();

    // A loses both records, so its file goes to the trash and the folder stays empty; this counts
    // as no rewrite for A.
    QTest::newRow("letzter Datensatz geht: Datei in den Papierkorb")
        << Dateien{{"A/Links.dat", Zeilen({"a1", "a2"})}, {"B/Links.dat", Zeilen({"b1", "b2"})}}
        << QList<Loeschauftrag>{A("A", 1, "a2"), A("B", 0, "b1"), A("A", 0, "a1")}
        << qint64(0) << false
        << Dateien{{"A/", {}}, {"B/Links.dat", Zeilen({"b2"})}}
        << Zahlen{{"B", 1}} << QStringList{"A"} << 3 << QStringList() << QStringList();

    // Blank lines are no records, so a file left with only blanks goes to the trash.
    QTest::newRow("nur Leerzeilen bleiben: Datei in den Papierkorb")
        << Dateien{{"A/Links.dat", "\r\n" + Z("a1") + "  \r\n"}}
        << QList<Loeschauftrag>{A("A", 0, "a1")}
        << qint64(0) << false
        << Dateien{{"A/", {}}}
        << Zahlen() << QStringList{"A"} << 1 << QStringList() << QStringList();

    // Since the orders were made, "neu" was inserted at the front; index 1, out-of-range 99 and -1
    // all still find their records by title and address.
    QTest::newRow("Datensatz inzwischen verschoben")
        << Dateien{{"A/Links.dat", Zeilen({"neu", "a1", "a2", "a3"})}}
        << QList<Loeschauftrag>{A("A", 1, "a2"), A("A", 99, "a3"), A("A", -1, "neu")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"a1"})}}
        << Zahlen{{"A", 1}} << QStringList() << 3 << QStringList() << QStringList();

    {
        // At the index now stands a record with the same title but another
        // address: it stays, the one with both goes.
        const QByteArray anders = Sammlungsbau::Zeile(QStringLiteral("http://anders.example/"), QStringLiteral("a1"));
        QTest::newRow("gleicher Titel, andere Adresse an der Stelle")
            << Dateien{{"A/Links.dat", anders + Z("a1")}}
            << QList<Loeschauftrag>{A("A", 0, "a1")}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", anders}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();
    }

    {
        // Two links that differ only in their information; the second was
        // marked, and a link was added in front meanwhile: at its index now
        // stands the first, which stays.
        const QByteArray infoA = Sammlungsbau::Zeile(Adresse("x"), QStringLiteral("x"), QStringLiteral("Vorgabe"),
                                                     QStringLiteral("a"));
        const QByteArray infoB = Sammlungsbau::Zeile(Adresse("x"), QStringLiteral("x"), QStringLiteral("Vorgabe"),
                                                     QStringLiteral("b"));
        // With ganz set, the whole record must match, so the Info field "b" decides: the record at
        // index 1 now has Info "a" and stays.
        Loeschauftrag ganz = A("A", 1, "x");
        ganz.ganz = true;
        ganz.eintrag.Url = Adresse("x");
        ganz.eintrag.Titel = QStringLiteral("x");
        ganz.eintrag.Webbrowser = QStringLiteral("Vorgabe");
        ganz.eintrag.Info = QStringLiteral("b");
        ganz.eintrag.Datum = QStringLiteral("01.02.2003");
        ganz.eintrag.Zeit = QStringLiteral("04:05:06");
        QTest::newRow("ganzer Datensatz: der markierte von zwei fast gleichen")
            << Dateien{{"A/Links.dat", Z("neu") + infoA + infoB}}
            << QList<Loeschauftrag>{ganz}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", Z("neu") + infoA}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();
    }

    // The record is gone, so it is reported and the file is not rewritten.
    QTest::newRow("Datensatz inzwischen weg: gemeldet, Datei unberührt")
        << Dateien{{"A/Links.dat", Zeilen({"a1", "a3"})}}
        << QList<Loeschauftrag>{A("A", 1, "a2")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"a1", "a3"})}}
        << Zahlen() << QStringList() << 0 << QStringList{Bericht("a2")} << QStringList();

    // Both orders name index 1: a2 is missing and reported, a3 is found there and removed.
    QTest::newRow("einer weg, einer da")
        << Dateien{{"A/Links.dat", Zeilen({"a1", "a3"})}}
        << QList<Loeschauftrag>{A("A", 1, "a2"), A("A", 1, "a3")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"a1"})}}
        << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList{Bericht("a2")} << QStringList();

    // A's folder exists without a file: both orders for it are reported and no file is created.
    QTest::newRow("Datei inzwischen weg: nicht neu angelegt")
        << Dateien{{"A/", {}}, {"B/Links.dat", Zeilen({"b1", "b2"})}}
        << QList<Loeschauftrag>{A("A", 0, "a1"), A("B", 0, "b1"), A("A", 1, "a2")}
        << qint64(0) << false
        << Dateien{{"A/", {}}, {"B/Links.dat", Zeilen({"b2"})}}
        << Zahlen{{"B", 1}} << QStringList() << 1 << QStringList{Bericht("a1"), Bericht("a2")}
        << QStringList();

    // The folder Weg does not exist and must not appear after the call.
    QTest::newRow("Ordner inzwischen weg: nicht neu angelegt")
        << Dateien{{"B/Links.dat", Zeilen({"b1"})}}
        << QList<Loeschauftrag>{A("Weg", 0, "a1")}
        << qint64(0) << false
        << Dateien{{"B/Links.dat", Zeilen({"b1"})}}
        << Zahlen() << QStringList() << 0 << QStringList{Bericht("a1")} << QStringList();

    // Two identical lines at 0 and 2, each ordered once: both are removed.
    QTest::newRow("Dubletten: beide gehen")
        << Dateien{{"A/Links.dat", Zeilen({"d", "x", "d"})}}
        << QList<Loeschauftrag>{A("A", 0, "d"), A("A", 2, "d")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"x"})}}
        << Zahlen{{"A", 1}} << QStringList() << 2 << QStringList() << QStringList();

    // With "neu" in front both copies moved down by one and are still both removed.
    QTest::newRow("Dubletten in veränderter Datei")
        << Dateien{{"A/Links.dat", Zeilen({"neu", "d", "x", "d"})}}
        << QList<Loeschauftrag>{A("A", 0, "d"), A("A", 2, "d")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"neu", "x"})}}
        << Zahlen{{"A", 1}} << QStringList() << 2 << QStringList() << QStringList();

    // Only one copy is left: one is deleted and the other order is reported.
    QTest::newRow("Dubletten, eine schon weg")
        << Dateien{{"A/Links.dat", Zeilen({"d", "x"})}}
        << QList<Loeschauftrag>{A("A", 0, "d"), A("A", 2, "d")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"x"})}}
        << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList{Bericht("d")} << QStringList();

    // The same order given twice removes one of the two identical lines, not both.
    QTest::newRow("dieselbe Zeile zweimal übergeben: ein Datensatz")
        << Dateien{{"A/Links.dat", Zeilen({"d", "d"})}}
        << QList<Loeschauftrag>{A("A", 1, "d"), A("A", 1, "d")}
        << qint64(0) << false
        << Dateien{{"A/Links.dat", Zeilen({"d"})}}
        << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();

    {
        // Lines the program would write differently: LF alone, bare fields,
        // surplus and missing fields, blanks, a blank line (no record, so
        // the indices skip it), Windows-1252 bytes, no line end at the end.
        const QByteArray l0 = "\"http://a0.example/\",\"a0\",\"Vorgabe\",\"\",\"\",\"\",0,\"\"\n";
        const QByteArray l1 = "http://k\xfc" "che.example/ , K\xfc" "che ,Firefox\r\n";
        const QByteArray leer = "   \r\n";
        const QByteArray l2 = Z("weg");
        // Ends in CR alone and has a padded symbol and one field too many, yet must be kept byte
        // for byte.
        const QByteArray l3 = "\"http://z.example/\",\"z\",\"\",\"\",\"\",\"\",  7 ,\"SUB\\STERN.ICO\",\"mehr\"\r";
        const QByteArray l4 = "\"http://e.example/\",\"e\"";
        // Indices skip the blank line, so l0 is 0, l1 is 1 and l2 is 2; only l2 goes.
        QTest::newRow("unberührte Zeilen bleiben Byte für Byte (Windows-1252)")
            << Dateien{{"A/Links.dat", l0 + l1 + leer + l2 + l3 + l4}}
            << QList<Loeschauftrag>{A("A", 2, "weg")}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", l0 + l1 + leer + l3 + l4}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();

        // Here l4 is record 2; after it goes, the file ends with l1's own line end.
        QTest::newRow("letzte Zeile ohne Zeilenende geht")
            << Dateien{{"A/Links.dat", l0 + l1 + l4}}
            << QList<Loeschauftrag>{{QStringLiteral("A"), 2, QStringLiteral("e"), QStringLiteral("http://e.example/"), false, {}}}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", l0 + l1}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();

        // The line before has a multi-byte sequence, and it must stay UTF-8 after the rewrite.
        QTest::newRow("Kodierung bleibt: UTF-8 ohne Marke")
            << Dateien{{"A/Links.dat", "\"http://x.example/\",\"K\xc3\xbc" "che\"\n" + Z("weg")}}
            << QList<Loeschauftrag>{A("A", 1, "weg")}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", "\"http://x.example/\",\"K\xc3\xbc" "che\"\n"}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();

        // The first record goes, yet the byte-order mark stays at the start.
        QTest::newRow("Kodierung bleibt: UTF-8 mit Marke, erste Zeile geht")
            << Dateien{{"A/Links.dat", "\xef\xbb\xbf" + Z("weg") + "\"http://x.example/\",\"x\"\r\n"}}
            << QList<Loeschauftrag>{A("A", 0, "weg")}
            << qint64(0) << false
            << Dateien{{"A/Links.dat", "\xef\xbb\xbf\"http://x.example/\",\"x\"\r\n"}}
            << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();
    }

    // The file in capitals is rewritten in place; no second file named Links.dat appears.
    QTest::newRow("Datei in Großbuchstaben: keine zweite angelegt")
        << Dateien{{"A/LINKS.DAT", Zeilen({"a1", "a2"})}}
        << QList<Loeschauftrag>{A("A", 0, "a1")}
        << qint64(0) << false
        << Dateien{{"A/LINKS.DAT", Zeilen({"a2"})}}
        << Zahlen{{"A", 1}} << QStringList() << 1 << QStringList() << QStringList();

    // The error names the folder by its display path; B is still done, and k1 is neither counted
    // nor reported as missing.
    QTest::newRow("Links.dat ist ein Ordner: gemeldet, die anderen gehen weiter")
        << Dateien{{"K/Links.dat/", {}}, {"B/Links.dat", Zeilen({"b1", "b2"})}}
        << QList<Loeschauftrag>{A("K", 0, "k1"), A("B", 0, "b1")}
        << qint64(0) << false
        << Dateien{{"K/Links.dat/", {}}, {"B/Links.dat", Zeilen({"b2"})}}
        << Zahlen{{"B", 1}} << QStringList() << 1 << QStringList() << QStringList{"Bookmarks\\K\\"};

    {
        // Forty records make a file far above the limit even after the
        // delete; the small ones stay below it.
        QByteArray gross;
        for (int i = 0; i < 40; ++i)
            gross += Sammlungsbau::Zeile(QStringLiteral("http://v%1.example/").arg(i), QStringLiteral("v%1").arg(i));
        // The two small files stay below the 1000-byte limit; the forty-record file does not, so
        // only its rewrite fails.
        const Loeschauftrag v0{QStringLiteral("Voll"), 0, QStringLiteral("v0"), QStringLiteral("http://v0.example/"), false, {}};
        QTest::newRow("Platte voll: gemeldet, Datei unverändert, die anderen fertig")
            << Dateien{{"A/Links.dat", Zeilen({"a1", "a2"})},
                       {"Voll/Links.dat", gross},
                       {"B/Links.dat", Zeilen({"b1", "b2"})}}
            << QList<Loeschauftrag>{A("A", 0, "a1"), v0, A("B", 1, "b2")}
            << qint64(1000) << false
            << Dateien{{"A/Links.dat", Zeilen({"a2"})},
                       {"Voll/Links.dat", gross},
                       {"B/Links.dat", Zeilen({"b1"})}}
            << Zahlen{{"A", 1}, {"B", 1}} << QStringList() << 2 << QStringList()
            << QStringList{"Bookmarks\\Voll\\"};
    }

    // The fake records the attempt even when it refuses, so A is listed as thrown away while its
    // file stays.
    QTest::newRow("Papierkorb verweigert: gemeldet, Datei bleibt")
        << Dateien{{"A/Links.dat", Zeilen({"a1"})}, {"B/Links.dat", Zeilen({"b1", "b2"})}}
        << QList<Loeschauftrag>{A("A", 0, "a1"), A("B", 0, "b1")}
        << qint64(0) << true
        << Dateien{{"A/Links.dat", Zeilen({"a1"})}, {"B/Links.dat", Zeilen({"b2"})}}
        << Zahlen{{"B", 1}} << QStringList{"A"} << 1 << QStringList() << QStringList{"Bookmarks\\A\\"};
}

void TstLinksloeschung::loeschen()
{
    QFETCH(Dateien, vorher);
    QFETCH(QList<Loeschauftrag>, auftraege);
    QFETCH(qint64, grenze);
    QFETCH(bool, korb_scheitert);
    QFETCH(Dateien, nachher);
    QFETCH(Zahlen, umschreibungen);
    QFETCH(QStringList, weggeworfen);
    QFETCH(int, geloescht);
    QFETCH(QStringList, nicht_gefunden);
    QFETCH(QStringList, fehler_ordner);

    // Points the collection at a fresh folder so Links_loeschen works on this row's files.
    const QString qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
    Sammlung().Pfad = qkd;
    const QString daten = Sammlungsbau::daten(qkd);
    // Keys ending in a slash make empty folders; all others become files with the given bytes.
    for (auto it = vorher.cbegin(); it != vorher.cend(); ++it) {
        if (it.key().endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(daten + it.key()));
        else
            Testumgebung::datei_schreiben(daten + it.key(), it.value());
    }
    // Checks the setup itself before any delete, so a later mismatch comes from Links_loeschen.
    QCOMPARE(Bestand(daten), mit_Ordnern(vorher));

    Schreibzaehler schreibzaehler;
    const Dateien anfang = Bestand(daten);
    // Watches only the top-level folders, named as in the Zahlen keys; a key with a further slash
    // is deeper.
    for (auto it = anfang.cbegin(); it != anfang.cend(); ++it)
        if (it.key().endsWith(QLatin1Char('/')) && !it.key().chopped(1).contains(QLatin1Char('/')))
            QVERIFY(schreibzaehler.beobachten(daten + it.key(), it.key().chopped(1)));
    fake->korb->scheitern = korb_scheitert;

    QList<Loeschauftrag> mit_Schluessel = auftraege;
    // Turns each folder name into the full path with a trailing slash.
    for (Loeschauftrag &a : mit_Schluessel)
        a.ordner = daten + a.ordner + QLatin1Char('/');

    Loeschbericht bericht;
    {
        // The size limit applies only while Links_loeschen runs and is gone before the checks read
        // the files.
        std::optional<Groessengrenze> voll;
        if (grenze > 0)
            voll.emplace(rlim_t(grenze));
        bericht = Links_loeschen(mit_Schluessel);
    }

    const Dateien ist = Bestand(daten);
    const Dateien soll = mit_Ordnern(nachher);
    // Keys first, so an extra or missing entry fails with the full listing; then contents,
    // percent-encoded in the message so control and non-ASCII bytes show.
    QCOMPARE(ist.keys(), soll.keys());
    for (auto it = soll.cbegin(); it != soll.cend(); ++it)
        QVERIFY2(ist.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1:\n  ist  %2\n  soll %3")
                                .arg(it.key(), QString::fromLatin1(ist.value(it.key()).toPercentEncoding(" \",")),
                                     QString::fromLatin1(it.value().toPercentEncoding(" \",")))));

    // The events were queued during the call, so collecting them now finds all.
    QCOMPARE(Liste(schreibzaehler.abholen()), Liste(umschreibungen));
    QStringList korb;
    // The expected trash paths use the lowercase name; every row that throws a file away has one
    // named Links.dat.
    for (const QString &o : weggeworfen)
        korb << daten + o + QStringLiteral("/Links.dat");
    QCOMPARE(fake->korb->weggeworfen, korb);

    QCOMPARE(bericht.geloescht, geloescht);
    QCOMPARE(bericht.nicht_gefunden, nicht_gefunden);
    QCOMPARE(bericht.fehler.size(), fehler_ordner.size());
    // Each error, in order, must name its folder in „“ quotes.
    for (qsizetype i = 0; i < fehler_ordner.size(); ++i)
        QVERIFY2(bericht.fehler.at(i).contains(QStringLiteral("\u201E%1\u201C").arg(fehler_ordner.at(i))),
                 qPrintable(bericht.fehler.at(i)));
}

QTEST_GUILESS_MAIN(TstLinksloeschung)
#include "tst_linksloeschung.moc"
