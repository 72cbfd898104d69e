// The icon download of the link and folder dialogs, against a server the
// test runs on 127.0.0.1: what the user is told, what lands in the icon
// folder (byte for byte), and that a failure never costs the old icon.
#include "core/Sammlung.h"
#include "dialogs/Symboldownload.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Sammlungsbau.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <optional>

namespace {

// A dialog as the download sees it.
class Testdialog : public Symboldialog
{
public:
    // The title set here is what every test compares against after a download, to check that the
    // temporary "[Bitte warten ...]" suffix is taken off again.
    Testdialog() { fenster.setWindowTitle(QStringLiteral("Hinzufügen")); }

    QWidget *Fenster() override { return &fenster; }
    QString Seitenadresse() const override { return seite; }
    QString Symboladresse() const override { return symbol; }
    QString Symbolname() const override { return name; }
    // Counts focus requests; rows refused for a bad name or location expect exactly one, and all
    // other outcomes expect none.
    void Symbolname_fokussieren() override { ++fokussiert; }
    // Keeps the latest state for the server callback to sample mid-request, and the full history
    // so a test can require exactly one lock followed by one unlock.
    void Download_sperren(bool g) override
    {
        gesperrt = g;
        sperren.append(g);
    }
    // Each shown icon is logged as (dialog index, image slot); successes expect exactly one entry
    // carrying the index passed in, and refusals expect none.
    void Symbol_zeigen(int index, qint16 bild) override { gezeigt.append({index, bild}); }

    // The dialog whose window title the download changes while it runs.
    QDialog fenster;
    QString seite;
    QString symbol;
    QString name;
    // Number of calls to Symbolname_fokussieren.
    int fokussiert = 0;
    bool gesperrt = false;
    // Every argument passed to Download_sperren, in call order.
    QList<bool> sperren;
    QList<QPair<int, qint16>> gezeigt;
};

// Made once per picture: the ICO writer leaves padding bytes as they come,
// so two encodings of the same picture need not be equal.
QByteArray bild(const QColor &farbe, const char *format = "ICO", int groesse = 16)
{
    // Keyed by colour name, format and size, e.g. "#0000ff/ICO/16", so every call for the same
    // picture returns the identical bytes and byte-for-byte file comparisons can succeed.
    static QHash<QString, QByteArray> fertig;
    const QString schluessel =
        QStringLiteral("%1/%2/%3").arg(farbe.name(), QLatin1String(format)).arg(groesse);
    if (fertig.contains(schluessel))
        return fertig.value(schluessel);
    // A uniformly filled square, so any pixel, and any scaled copy, carries exactly the requested
    // colour.
    QImage b(groesse, groesse, QImage::Format_ARGB32);
    b.fill(farbe);
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    b.save(&puffer, format);
    fertig.insert(schluessel, daten);
    return daten;
}

// Samples the centre of a 16x16 rendering; because every picture from bild is one flat colour, a
// 32x32 green PNG scaled down still reads green here.
QColor mitte(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Flattens each recorded message call into "stil|titel|text", so whole message sequences compare
// as string lists and a mismatch prints readable text.
QStringList Meldungstexte(const QList<Meldungsaufruf> &aufrufe)
{
    QStringList t;
    for (const Meldungsaufruf &a : aufrufe)
        t << QStringLiteral("%1|%2|%3").arg(a.stil).arg(a.titel, a.text);
    return t;
}

// Expected message texts, including the "\r\n" breaks and the leading style number, e.g. 48 for
// input errors and 32 for a failed download.
const QString Namensfehler = QStringLiteral(
    "48|Eingabefehler|Sie müssen einen Namen für\r\ndas zu Downloadende Symbol eingeben!");
const QString Ortsfehler = QStringLiteral(
    "48|Eingabefehler|Das Symbol kann nur im Symbolordner gespeichert werden.\r\n"
    "Bitte geben Sie einen gültigen Dateinamen ein.");
const QString Downloadfehler =
    QStringLiteral("32|Download nicht möglich|Der Download des Symbols ist leider fehlgeschlagen!");
const QString Formatfehler = QStringLiteral(
    "48|Datei nicht lesbar!|Die angegebene Datei existiert nicht\r\noder ist in einem falschen "
    "Format.");

// The overwrite question has an empty title and style 52; the file name appears exactly as it
// exists on disk, e.g. "STERN.ico".
QString Frage(const QString &datei)
{
    return QStringLiteral("52||Eine Datei mit dem Namen %1 existiert bereits.\r\n"
                          "möchten Sie die vorhandene Datei überschreiben?")
        .arg(datei);
}

}  // namespace

// Each data row and test function starts from a fresh collection folder, fake platform and local
// server, built in init and dropped in cleanup.
class TestSymboldownload : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Held in an optional so init can emplace a fresh fake for every test, discarding recorded
    // messages and queued answers.
    std::optional<Fakeplattform> fake;
    std::unique_ptr<Testserver> server;
    // Path of the collection built for the current test.
    QString qkd;
    // Icon folder path, used with plain string concatenation (e.g. symbole + "Sub"), so it ends in
    // a separator.
    QString symbole;
    // Gives each test its own folder name: s1, s2, and so on.
    int zaehler = 0;

    // Files in the icon folder and its sub-folders, hidden ones too.
    QStringList Dateien() const
    {
        // Lists only one level of sub-folders, as "Sub/Mond.ico"; an empty sub-folder contributes
        // nothing, which is why the "Sub" folder made in init never appears.
        QStringList liste;
        const QDir d(symbole);
        for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs
                                                       | QDir::NoDotAndDotDot,
                                                   QDir::Name)) {
            if (fi.isDir()) {
                for (const QString &n :
                     QDir(fi.filePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
                    liste << fi.fileName() + QLatin1Char('/') + n;
            } else {
                liste << fi.fileName();
            }
        }
        return liste;
    }

private slots:
    void init()
    {
        // Replaces the previous test's fake, so no answers or calls carry over.
        fake.emplace(umgebung);
        qkd = Sammlungsbau::anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        Sammlung().Pfad = qkd;
        // Symbolordner is read only after the collection path has been set and this call has run.
        Symbole_laden(false);
        symbole = Sammlung().Symbolordner;
        QVERIFY(QFileInfo(symbole).isDir());
        // Created for the "Unterordner" rows; since it stays empty, the file listings are
        // unaffected.
        QDir().mkpath(symbole + QStringLiteral("Sub"));

        // No route exists for /fehlt.ico, which gives the 404 rows; /langsam never answers, for
        // the cancel test.
        server = std::make_unique<Testserver>();
        QVERIFY(server->starten());
        server->route("/blau.ico", 200, bild(Qt::blue));
        server->route("/a/blau.ico", 200, bild(Qt::blue));
        server->route("/gruen.png", 200, bild(Qt::green, "PNG", 32));
        // The relative link resolves from /a/b/ to /a/blau.ico, so the page case costs two
        // requests: the page, then the icon.
        server->route("/a/b/seite.htm", 200,
                      "<html><head><link rel=\"shortcut icon\" href=\"../blau.ico\"></head></html>");
        server->route("/a/b/ohne.htm", 200, "<html><head><title>x</title></head></html>");
        // HTML served under an .ico name, for the "not a picture" rows.
        server->route("/text.ico", 200, "<html><body>Kein Bild, nur Text</body></html>\r\n");
        server->route("/langsam", Testserver::Antwort::nie());
    }

    void cleanup()
    {
        // The server is torn down first; then the collection state is reset to defaults so the
        // next init starts from nothing.
        server.reset();
        Sammlung() = Sammlungszustand{};
    }

    // ---------------------------------------------------------- refusals

    void abgelehnt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ziel");        // below the icon folder, without ".ico"
        QTest::addColumn<bool>("vorhanden");      // a red STERN.ico lies there
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<bool>("vonSeite");
        QTest::addColumn<QString>("adresse");     // page or icon path on the server
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<int>("fokussiert");
        QTest::addColumn<int>("anfragen");

        // A single "yes" to the overwrite question, for rows that get as far as the network.
        const QList<int> ja{Antwort::Ja};
        // Rows with fokussiert 1 are refused on input, before any request, so anfragen is 0.
        QTest::newRow("leerer Name") << QString() << QStringLiteral("STERN") << false << QList<int>()
                                     << false << QStringLiteral("/blau.ico")
                                     << QStringList{Namensfehler} << 1 << 0;
        QTest::newRow("Name nur aus Leerzeichen")
            << QStringLiteral("   ") << QStringLiteral("STERN") << true << QList<int>() << false
            << QStringLiteral("/blau.ico") << QStringList{Namensfehler} << 1 << 0;
        QTest::newRow("Ziel außerhalb des Symbolordners")
            << QStringLiteral("boese") << QStringLiteral("../boese") << false << QList<int>()
            << false << QStringLiteral("/blau.ico") << QStringList{Ortsfehler} << 1 << 0;
        // With name ".." and an empty target, the path is the icon folder itself, which must be
        // refused as a location.
        QTest::newRow("Ziel ohne Namen")
            << QStringLiteral("..") << QString() << false << QList<int>() << false
            << QStringLiteral("/blau.ico") << QStringList{Ortsfehler} << 1 << 0;
        // Declining the overwrite ends the download quietly: no focus change, no request, no
        // further message.
        QTest::newRow("vorhanden, Nein: nichts geladen")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << true
            << QList<int>{Antwort::Nein} << false << QStringLiteral("/blau.ico")
            << QStringList{Frage(QStringLiteral("STERN.ico"))} << 0 << 0;
        // Here the old file is agreed to be overwritten, yet after the 404 it must still hold the
        // red bytes.
        QTest::newRow("404 behält das alte Symbol")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << true << ja << false
            << QStringLiteral("/fehlt.ico")
            << QStringList{Frage(QStringLiteral("STERN.ico")), Downloadfehler} << 0 << 1;
        QTest::newRow("404, neue Datei entsteht nicht")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << false << QList<int>() << false
            << QStringLiteral("/fehlt.ico") << QStringList{Downloadfehler} << 0 << 1;
        QTest::newRow("kein Bild: altes Symbol bleibt")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << true << ja << false
            << QStringLiteral("/text.ico")
            << QStringList{Frage(QStringLiteral("STERN.ico")), Formatfehler} << 0 << 1;
        QTest::newRow("kein Bild, neue Datei entsteht nicht")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << false << QList<int>() << false
            << QStringLiteral("/text.ico") << QStringList{Formatfehler} << 0 << 1;
        // A page whose head has no icon link costs one request (the page) and ends in the download
        // error.
        QTest::newRow("Seite ohne Symbol")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << false << QList<int>() << true
            << QStringLiteral("/a/b/ohne.htm") << QStringList{Downloadfehler} << 0 << 1;
        // An empty icon address fails with the download error without contacting the server.
        QTest::newRow("leere Symboladresse")
            << QStringLiteral("STERN") << QStringLiteral("STERN") << false << QList<int>() << false
            << QString() << QStringList{Downloadfehler} << 0 << 0;
    }

    // Every row must return -1 and leave the dialog, the image list and the icon folder as they
    // were.
    void abgelehnt()
    {
        QFETCH(QString, name);
        QFETCH(QString, ziel);
        QFETCH(bool, vorhanden);
        QFETCH(QList<int>, antworten);
        QFETCH(bool, vonSeite);
        QFETCH(QString, adresse);
        QFETCH(QStringList, erwartet);
        QFETCH(int, fokussiert);
        QFETCH(int, anfragen);

        const QByteArray rot = bild(Qt::red);
        if (vorhanden)
            Testumgebung::datei_schreiben(symbole + QStringLiteral("STERN.ico"), rot);
        // Snapshot taken after the red icon is written, so the comparison below catches any new or
        // deleted file, including leftovers of a partial write.
        const QStringList vorher = Dateien();
        // Queued answers for the fake message boxes, consumed in order by questions.
        fake->meldungen->antworten = antworten;

        Testdialog d;
        d.name = name;
        // An empty address stays empty rather than becoming a server URL, for the "leere
        // Symboladresse" row.
        const QString url = adresse.isEmpty() ? QString() : server->url(adresse);
        (vonSeite ? d.seite : d.symbol) = url;
        // Image-list size before the call; a refusal must add no slot.
        const int bilder = Sammlung().ILSymbole.anzahl();

        QCOMPARE(Symbol_herunterladen(vonSeite, d, 0, symbole + ziel), qint16(-1));
        QCOMPARE(Meldungstexte(fake->meldungen->aufrufe), erwartet);
        QCOMPARE(d.fokussiert, fokussiert);
        QCOMPARE(server->anfragen(), anfragen);
        QVERIFY(d.gezeigt.isEmpty());
        QCOMPARE(Sammlung().ILSymbole.anzahl(), bilder);
        // The old icon is there byte for byte, and nothing else was left.
        QCOMPARE(Dateien(), vorher);
        if (vorhanden)
            QCOMPARE(Testumgebung::datei_lesen(symbole + QStringLiteral("STERN.ico")), rot);
        // Checked for every row, not only the outside-target row: nothing may be written above the
        // icon folder.
        QVERIFY(!QFileInfo::exists(symbole + QStringLiteral("../boese.ico")));
        // The dialog looks as before.
        QCOMPARE(d.fenster.windowTitle(), QStringLiteral("Hinzufügen"));
        // Even rows refused before any request must see one lock and one unlock, in that order.
        QCOMPARE(d.sperren, (QList<bool>{true, false}));
    }

    // ---------------------------------------------------------- success

    void geladen_data()
    {
        QTest::addColumn<bool>("vonSeite");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("ziel");
        // Image-list key: upper case, with a backslash for a sub-folder, e.g. "Sub/Mond" gives
        // "SUB\\MOND.ICO".
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<int>("anfragen");

        // Columns: from page or not, server path, target without ".ico", key, expected file bytes,
        // centre colour, request count.
        QTest::newRow("eingegebene Adresse")
            << false << QStringLiteral("/blau.ico") << QStringLiteral("STERN")
            << QStringLiteral("STERN.ICO") << bild(Qt::blue) << QColor(Qt::blue) << 1;
        QTest::newRow("Symbol der Seite")
            << true << QStringLiteral("/a/b/seite.htm") << QStringLiteral("Seite")
            << QStringLiteral("SEITE.ICO") << bild(Qt::blue) << QColor(Qt::blue) << 2;
        QTest::newRow("Unterordner")
            << false << QStringLiteral("/blau.ico") << QStringLiteral("Sub/Mond")
            << QStringLiteral("SUB\\MOND.ICO") << bild(Qt::blue) << QColor(Qt::blue) << 1;
        // PNG bytes are saved unchanged under the .ico name and must still load as a picture.
        QTest::newRow("PNG unter .ico")
            << false << QStringLiteral("/gruen.png") << QStringLiteral("gruen")
            << QStringLiteral("GRUEN.ICO") << bild(Qt::green, "PNG", 32) << QColor(Qt::green) << 1;
        // 250 bytes and ".ico": the longest name a file may have.
        QTest::newRow("Name von 250 Bytes")
            << false << QStringLiteral("/blau.ico") << QString(250, QLatin1Char('n'))
            << QString(250, QLatin1Char('N')) + QStringLiteral(".ICO") << bild(Qt::blue) << QColor(Qt::blue) << 1;
        // Each ß takes two bytes in UTF-8, so 125 of them are 250 bytes, the same limit as the 250
        // plain letters above.
        QTest::newRow("Name von 250 Bytes mit ß im Unterordner")
            << false << QStringLiteral("/blau.ico") << QStringLiteral("Sub/") + QString(125, QChar(0x00DF))
            << QStringLiteral("SUB\\") + QString(125, QChar(0x00DF)) + QStringLiteral(".ICO") << bild(Qt::blue)
            << QColor(Qt::blue) << 1;
    }

    // Besides the result, checks what the user sees while the request is pending: title suffix,
    // locked dialog and progress dialog.
    void geladen()
    {
        QFETCH(bool, vonSeite);
        QFETCH(QString, adresse);
        QFETCH(QString, ziel);
        QFETCH(QString, schluessel);
        QFETCH(QByteArray, inhalt);
        QFETCH(QColor, farbe);
        QFETCH(int, anfragen);

        Testdialog d;
        // The typed name is the last path part, so "Sub/Mond" gives "Mond".
        d.name = QFileInfo(ziel).fileName();
        (vonSeite ? d.seite : d.symbol) = server->url(adresse);
        QString titelWaehrend;
        bool gesperrtWaehrend = false;
        bool fortschrittWaehrend = false;
        // Runs inside the server while it handles a request, i.e. during the download, so it sees
        // the dialog in its waiting state.
        server->beiAnfrage = [&](const Testserver::Anfrage &) {
            titelWaehrend = d.fenster.windowTitle();
            gesperrtWaehrend = d.gesperrt;
            const auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            fortschrittWaehrend = p && p->labelText() == QLatin1String("Symbol wird geladen ...");
        };

        // Dialog index 1 is passed so the logged (index, slot) pair can be told apart from a
        // default of 0.
        const qint16 index = Symbol_herunterladen(vonSeite, d, 1, symbole + ziel);
        // The new picture must land beyond the first four slots.
        QVERIFY(index > 3);
        QCOMPARE(Sammlung().ILSymbole.index(schluessel), int(index));
        QCOMPARE(mitte(Sammlung().ILSymbole.bild(index)), farbe);
        // The file on disk must equal the served bytes exactly, for the page case as well.
        QCOMPARE(Testumgebung::datei_lesen(symbole + ziel + QStringLiteral(".ico")), inhalt);
        QCOMPARE(d.gezeigt, (QList<QPair<int, qint16>>{{1, index}}));
        QCOMPARE(fake->meldungen->aufrufe.size(), 0);
        QCOMPARE(server->anfragen(), anfragen);
        // The icon folder holds only the new file, so no temporary file may remain.
        QCOMPARE(Dateien(), QStringList{ziel + QStringLiteral(".ico")});

        QCOMPARE(titelWaehrend, QStringLiteral("Hinzufügen [Bitte warten ...]"));
        QVERIFY(gesperrtWaehrend);
        QVERIFY(fortschrittWaehrend);
        QCOMPARE(d.fenster.windowTitle(), QStringLiteral("Hinzufügen"));
        QCOMPARE(d.sperren, (QList<bool>{true, false}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Overwriting an icon that is already loaded must reuse its slot and leave other slots alone.
    void ueberschreibenJa()
    {
        const QByteArray rot = bild(Qt::red);
        Testumgebung::datei_schreiben(symbole + QStringLiteral("STERN.ico"), rot);
        Testumgebung::datei_schreiben(symbole + QStringLiteral("ANDERS.ico"), bild(Qt::yellow));
        qint16 stern = 0;
        QString sternName = QStringLiteral("STERN.ICO");
        // Both icons are loaded first, so they already have slots that the overwrite must respect.
        QVERIFY(Icon_laden(stern, sternName, 3, QStringLiteral("LINK")));
        qint16 anders = 0;
        QString andersName = QStringLiteral("ANDERS.ICO");
        QVERIFY(Icon_laden(anders, andersName, 3, QStringLiteral("LINK")));
        QCOMPARE(mitte(Sammlung().ILSymbole.bild(stern)), QColor(Qt::red));

        fake->meldungen->antworten = {Antwort::Ja};
        Testdialog d;
        d.name = QStringLiteral("STERN");
        d.symbol = server->url(QStringLiteral("/blau.ico"));
        const qint16 index = Symbol_herunterladen(false, d, 0, symbole + QStringLiteral("STERN"));

        // The same image slot now shows the new picture.
        QCOMPARE(index, stern);
        QCOMPARE(mitte(Sammlung().ILSymbole.bild(stern)), QColor(Qt::blue));
        // ANDERS keeps its slot number after STERN is replaced.
        QCOMPARE(Sammlung().ILSymbole.index(QStringLiteral("ANDERS.ICO")), int(anders));
        QCOMPARE(Testumgebung::datei_lesen(symbole + QStringLiteral("STERN.ico")), bild(Qt::blue));
        QCOMPARE(Meldungstexte(fake->meldungen->aufrufe), QStringList{Frage(QStringLiteral("STERN.ico"))});
        QCOMPARE(d.gezeigt, (QList<QPair<int, qint16>>{{0, stern}}));
        // Sorted by name, as Dateien lists them: the overwritten file stays in place and no copy
        // appears.
        QCOMPARE(Dateien(), (QStringList{QStringLiteral("ANDERS.ico"), QStringLiteral("STERN.ico")}));
    }

    // The file on disk and the typed name differ only in letter case; the download must treat them
    // as one icon.
    void andereSchreibweiseIstDasselbeSymbol_data()
    {
        QTest::addColumn<QString>("vorhanden");  // the file in the icon folder
        QTest::addColumn<QString>("name");       // as typed
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("klein und groß") << QStringLiteral("stern.ico") << QStringLiteral("Stern")
                                        << QStringLiteral("STERN.ICO");
        QTest::newRow("ß") << QStringLiteral("straße.ico") << QStringLiteral("STRAßE")
                           << QStringLiteral("STRAßE.ICO");
        // Dotless ı in the file on disk against a typed plain "ILIK".
        QTest::newRow("ı") << QStringLiteral("ılık.ico") << QStringLiteral("ILIK")
                                 << QStringLiteral("ILIK.ICO");
        QTest::newRow("Name von 250 Bytes") << QString(250, QLatin1Char('n')) + QStringLiteral(".ico")
                                            << QString(250, QLatin1Char('N'))
                                            << QString(250, QLatin1Char('N')) + QStringLiteral(".ICO");
    }
    void andereSchreibweiseIstDasselbeSymbol()
    {
        QFETCH(QString, vorhanden);
        QFETCH(QString, name);
        QFETCH(QString, schluessel);
        // Written under its own spelling, which must survive the overwrite.
        Testumgebung::datei_schreiben(symbole + vorhanden, bild(Qt::red));
        fake->meldungen->antworten = {Antwort::Ja};
        Testdialog d;
        d.name = name;
        d.symbol = server->url(QStringLiteral("/blau.ico"));
        // The path uses the typed spelling, not the one on disk.
        const qint16 index = Symbol_herunterladen(false, d, 0, symbole + name);
        QVERIFY(index > 3);
        // The question names the file as it exists, not as typed.
        QCOMPARE(Meldungstexte(fake->meldungen->aufrufe), QStringList{Frage(vorhanden)});
        // Only the original spelling remains, so no second file was created next to it.
        QCOMPARE(Dateien(), QStringList{vorhanden});
        QCOMPARE(Testumgebung::datei_lesen(symbole + vorhanden), bild(Qt::blue));
        QCOMPARE(Sammlung().ILSymbole.index(schluessel), int(index));
        // The key leads back to the same file.
        qint16 wieder = 0;
        QString wiederName = schluessel;
        // Loading by the key must land on the slot the download returned.
        QVERIFY(Icon_laden(wieder, wiederName, 3, QStringLiteral("LINK")));
        QCOMPARE(wieder, index);
    }

    // A cancelled download returns -1 with no error message, and the old icon stays byte for byte.
    void abbrechenImFortschritt()
    {
        const QByteArray rot = bild(Qt::red);
        Testumgebung::datei_schreiben(symbole + QStringLiteral("STERN.ico"), rot);
        fake->meldungen->antworten = {Antwort::Ja};
        Testdialog d;
        d.name = QStringLiteral("STERN");
        d.symbol = server->url(QStringLiteral("/langsam"));

        // Once the server holds the request, the user presses "Abbrechen".
        bool gedrueckt = false;
        // Polls every 20 ms; this only works if the download keeps the event loop running while it
        // waits.
        QTimer druecker;
        druecker.setInterval(20);
        connect(&druecker, &QTimer::timeout, this, [&] {
            auto *p = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            // Clicks only once the progress dialog is up and the server holds the request, so the
            // cancel interrupts a real pending request; gedrueckt prevents a second click.
            if (!p || server->anfragen("/langsam") == 0 || gedrueckt)
                return;
            for (QPushButton *b : p->findChildren<QPushButton *>()) {
                if (b->text() == QLatin1String("Abbrechen")) {
                    gedrueckt = true;
                    b->click();
                }
            }
        });
        druecker.start();

        // Returns -1 although the user had agreed to overwrite.
        QCOMPARE(Symbol_herunterladen(false, d, 0, symbole + QStringLiteral("STERN")), qint16(-1));
        druecker.stop();
        // Proves the cancel happened, not some other way of ending.
        QVERIFY(gedrueckt);
        // Only the question: whoever cancels needs no message about it.
        QCOMPARE(Meldungstexte(fake->meldungen->aufrufe), QStringList{Frage(QStringLiteral("STERN.ico"))});
        // Still the red bytes that were written before the download.
        QCOMPARE(Testumgebung::datei_lesen(symbole + QStringLiteral("STERN.ico")), rot);
        QCOMPARE(Dateien(), QStringList{QStringLiteral("STERN.ico")});
        QCOMPARE(d.fenster.windowTitle(), QStringLiteral("Hinzufügen"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // With the main window open, the overwrite must keep slot numbers stable and refresh the tree
    // while keeping the selected folder.
    void ueberschreibenMitHauptfenster()
    {
        // A folder shows STERN and ANDERS; the tree is read again after the
        // overwrite and the folder selected again, and ANDERS keeps its slot
        // (a dialog may hold its index).
        Testumgebung::datei_schreiben(symbole + QStringLiteral("STERN.ico"), bild(Qt::red));
        Testumgebung::datei_schreiben(symbole + QStringLiteral("ANDERS.ico"), bild(Qt::yellow));
        const QString reisen = Sammlungsbau::ordner(qkd, QStringLiteral("Reisen"));
        // The folder uses ANDERS as its icon and STERN as its selected icon, so both get slots
        // once it is shown.
        Testumgebung::datei_schreiben(reisen + QStringLiteral("Data.ini"),
                                      "[Ordner Icon]\r\nIcon=9\r\nIcon_Name=ANDERS.ICO\r\n"
                                      "Icon_select=9\r\nIcon_select_Name=STERN.ICO\r\n");
        frmmain haupt;
        haupt.resize(800, 500);
        // Loads the collection; the folder selection below gives STERN and ANDERS their slots.
        haupt.Form_Load({qkd});
        QVERIFY(haupt.Ordner_auswaehlen(reisen));
        const int stern = Sammlung().ILSymbole.index(QStringLiteral("STERN.ICO"));
        const int anders = Sammlung().ILSymbole.index(QStringLiteral("ANDERS.ICO"));
        QVERIFY(stern > 3);
        QVERIFY(anders > 3);
        // An icon the dialog picked from the chooser, shown nowhere else yet.
        Testumgebung::datei_schreiben(symbole + QStringLiteral("GEWAEHLT.ico"), bild(Qt::cyan));
        qint16 gewaehlt = 0;
        QString gewaehltName = QStringLiteral("GEWAEHLT.ICO");
        // Loaded into the image list only, not referenced by any folder.
        QVERIFY(Icon_laden(gewaehlt, gewaehltName, 3, QStringLiteral("LINK")));
        QVERIFY(gewaehlt > 3);
        // A folder made meanwhile shows up only when the tree is read again.
        Sammlungsbau::ordner(qkd, QStringLiteral("Neu"));
        // The tree stores the key of each folder as the data path followed by the folder name and
        // a slash.
        const QString neu = Sammlungsbau::daten(qkd) + QStringLiteral("Neu/");

        fake->meldungen->antworten = {Antwort::Ja};
        Testdialog d;
        d.name = QStringLiteral("STERN");
        d.symbol = server->url(QStringLiteral("/blau.ico"));
        // Dialog index 1, and the target names the already loaded STERN.
        const qint16 index = Symbol_herunterladen(false, d, 1, symbole + QStringLiteral("STERN"));

        QCOMPARE(int(index), stern);
        QCOMPARE(Sammlung().ILSymbole.index(QStringLiteral("STERN.ICO")), stern);
        QCOMPARE(Sammlung().ILSymbole.index(QStringLiteral("ANDERS.ICO")), anders);
        // A slot that no folder uses must not be freed or reused by the reload.
        QCOMPARE(Sammlung().ILSymbole.index(QStringLiteral("GEWAEHLT.ICO")), int(gewaehlt));
        QCOMPARE(mitte(Sammlung().ILSymbole.bild(gewaehlt)), QColor(Qt::cyan));
        QCOMPARE(mitte(Sammlung().ILSymbole.bild(stern)), QColor(Qt::blue));
        // The reload must select the same folder again.
        QCOMPARE(haupt.aktueller_Ordner(), reisen);
        bool neuGefunden = false;
        // Walks every tree item, not only the top level, looking for the new folder's key.
        for (QTreeWidgetItemIterator it(haupt.tvTreeView); *it; ++it)
            neuGefunden |= (*it)->data(0, Knotenrolle::Schluessel).toString() == neu;
        QVERIFY(neuGefunden);
        QCOMPARE(d.gezeigt, (QList<QPair<int, qint16>>{{1, index}}));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the QApplication, which the modal-widget and progress-dialog checks need.
QTEST_MAIN(TestSymboldownload)
#include "tst_symboldownload.moc"
