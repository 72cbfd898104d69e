// The results window listing a bookmark file (mode 4): the rows below the
// folder selected in the main window, the caption, the selection, and a
// file that cannot be read.
#include "browsers/frmErgebnis.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "support/Ergebnisfenster.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>

using namespace Sammlungsbau;

namespace {

// Notes each message and whether the progress window was still on screen.
class Meldungszeuge : public Meldungsdienst
{
public:
    // One message as the witness saw it: the text, style and title, and whether the progress
    // window was visible at that moment.
    struct Aufruf
    {
        Meldungsaufruf meldung;
        bool waehrendDesJobs = false;
    };
    // Records the message and answers Antwort::OK without showing anything, so a question asked
    // during a test counts as answered with OK.
    int zeigen(const QString &text, int stil, const QString &titel, QWidget *) override
    {
        // Visibility is read at the moment of the call, so a message shown while the job runs is
        // noted as true.
        aufrufe << Aufruf{Meldungsaufruf{text, stil, titel}, frmladen::Instanz().isVisible()};
        return Antwort::OK;
    }
    // A new witness is made in each init, so this list only holds the current test's messages.
    QList<Aufruf> aufrufe;
};

// A bookmark file with one link at the top and a folder "News". News holds an escaped link and a
// subfolder named "..", which holds a link without a title. One more top-level link follows. The
// expected rows in fuellen trace how each part is shown.
const QByteArray Datei =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    "<DT><A HREF=\"http://oben.example/\">Oben</A>\n"
    "<DT><H3 ADD_DATE=\"1\">News</H3>\n<DL><p>\n"
    "<DT><A HREF=\"http://a.example/?x=1&amp;y=2\">K\xC3\xBC" "che &amp; Co</A>\n"
    "<DT><H3>..</H3>\n<DL><p>\n<DT><A HREF=\"http://b.example/\"></A>\n</DL><p>\n"
    "</DL>\n"
    "<DT><A HREF=\"http://unten.example/\">Unten</A>\n"
    "</DL><p>\n";

// Joins a row's columns 0, 1 and 2 with " | " so that a whole row can be compared as one string.
QStringList Zeilen(const frmErgebnis &e)
{
    QStringList r;
    for (int i = 0; i < e.modell->anzahl(); ++i)
        r << e.modell->text(i, 0) + QStringLiteral(" | ") + e.modell->text(i, 1) + QStringLiteral(" | ")
                 + e.modell->text(i, 2);
    return r;
}

}  // namespace

// Tests frmErgebnis in mode 4, where it lists the links of a bookmark file. Each test gets a fresh
// fake platform, a message witness and a collection that has the folders Reisen and
// Reisen/Italien.
class TstErgebnisLesezeichen : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Optional so that init can emplace a fresh fake for every test.
    std::optional<Fakeplattform> fake;
    // Set in init to the witness handed to the platform, so the tests can read what it noted.
    Meldungszeuge *zeuge = nullptr;
    QString qkd, italien;
    // Shared by the collection folders made in init and by the files made in datei, so no two
    // names repeat within a run.
    int zaehler = 0;

    // Writes the content to a new file b<n>.html in the test environment and returns what
    // datei_schreiben gives back, which the tests use as the window's path.
    QString datei(const QByteArray &inhalt)
    {
        return Testumgebung::datei_schreiben(umgebung.pfad() + QStringLiteral("/b%1.html").arg(++zaehler), inhalt);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        zeuge = new Meldungszeuge;
        Plattform::setze_meldungen(zeuge);
        // Each test gets its own collection folder s<n>, so no test sees files left by another.
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        ordner(qkd, QStringLiteral("Reisen"));
        italien = ordner(qkd, QStringLiteral("Reisen/Italien"));
    }

    // The folder path shown in each row starts at the folder selected in the main window. Without
    // a main window, or with the root selected, it starts at "Bookmarks\".
    void fuellen_data()
    {
        QTest::addColumn<bool>("hauptfenster");
        QTest::addColumn<bool>("unterordner");
        QTest::addColumn<QString>("basis");
        QTest::newRow("ohne Hauptfenster") << false << false << "Bookmarks\\";
        QTest::newRow("Wurzel gewählt") << true << false << "Bookmarks\\";
        QTest::newRow("Reisen\\Italien gewählt") << true << true << "Bookmarks\\Reisen\\Italien\\";
    }
    void fuellen()
    {
        QFETCH(bool, hauptfenster);
        QFETCH(bool, unterordner);
        QFETCH(QString, basis);
        // Stays null in the first row, so Form_Load and the read run without any main window.
        std::unique_ptr<frmmain> f;
        if (hauptfenster) {
            f = Hauptfenster_oeffnen({qkd});
            if (unterordner)
                QVERIFY(Ordner_anklicken(*f, italien));
        }
        frmErgebnis e;
        // Mode 4 is set and the file read directly, without the job or the progress window.
        e.Anwendung = 4;
        e.fPfad = datei(Datei);
        e.Form_Load();
        e.Start_NetscapeB_lesen();

        // Traced: "&amp;" is decoded in the title and the address. Links inside News get basis
        // plus "News\". The folder ".." is shown as "_". The link without a title shows its
        // address as the title.
        const QStringList erwartet{
            "Oben | http://oben.example/ | " + basis,
            QStringLiteral("Küche & Co | http://a.example/?x=1&y=2 | ") + basis + "News\\",
            "http://b.example/ | http://b.example/ | " + basis + "News\\_\\",
            "Unten | http://unten.example/ | " + basis,
        };
        QCOMPARE(Zeilen(e), erwartet);
        QCOMPARE(e.windowTitle(), QStringLiteral("Links [Einträge: 4]"));
        // The import takes title and address from the row's data.
        const QModelIndex zweite = e.modell->index(1, 0);
        QCOMPARE(zweite.data(Ergebnisrolle::Titel).toString(), QStringLiteral("Küche & Co"));
        QCOMPARE(zweite.data(Ergebnisrolle::Url).toString(), QStringLiteral("http://a.example/?x=1&y=2"));
        QVERIFY(e.lv1->isEnabled());
        QCOMPARE(e.lv1->selectionMode(), QAbstractItemView::ExtendedSelection);
        // After the read the first row is marked and is also the current one.
        QCOMPARE(e.markierte_Zeilen(), QList<int>{0});
        QCOMPARE(e.lv1->currentIndex().row(), 0);

        // Read again, the rows are replaced, not added to.
        e.Start_NetscapeB_lesen();
        // Still 4 rows after the second read, not 8.
        QCOMPARE(e.modell->anzahl(), 4);
        // Lets any queued message appear before checking that none came.
        QCoreApplication::processEvents();
        QVERIFY(zeuge->aufrufe.isEmpty());
    }

    // A file that holds only an empty folder gives no rows, marks no row and shows no message,
    // while the list keeps its extended selection.
    void ohne_Links()
    {
        frmErgebnis e;
        e.Anwendung = 4;
        e.fPfad = datei("<DL><p>\n<DT><H3>leer</H3>\n<DL><p>\n</DL><p>\n</DL><p>\n");
        e.Form_Load();
        e.Start_NetscapeB_lesen();
        QCOMPARE(e.modell->anzahl(), 0);
        QCOMPARE(e.windowTitle(), QStringLiteral("Links [Einträge: 0]"));
        QVERIFY(e.markierte_Zeilen().isEmpty());
        QCOMPARE(e.lv1->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCoreApplication::processEvents();
        QVERIFY(zeuge->aufrufe.isEmpty());
    }

    // The whole way: the main window's command opens the window, job 8
    // fills it inside the progress window.
    void ueber_den_Job()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        const QString pfad = datei(Datei);
        bool getan = false;
        QStringList zeilen;
        QString caption;
        Notausgang notaus;
        // The callback copies the rows and the caption out of the filled window; getan shows that
        // it really ran.
        nach_dem_Fuellen([&](frmErgebnis *e) {
            zeilen = Zeilen(*e);
            caption = e->windowTitle();
        }, &getan);
        // Opens the mode 4 window the way the main window's command does, with the main window and
        // the file's path.
        frmErgebnis::Zeigen(4, f.get(), pfad);
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(caption, QStringLiteral("Links [Einträge: 4]"));
        QCOMPARE(zeilen.size(), 4);
        QCOMPARE(zeilen.first(), QStringLiteral("Oben | http://oben.example/ | Bookmarks\\"));
        QVERIFY(zeuge->aufrufe.isEmpty());
    }

    // While the file is read the main window's caption tells how far it
    // has come, rising, and then shows what it showed before.
    void fortschritt_in_der_Hauptfensterzeile()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        const QString vorher = f->windowTitle();
        QByteArray inhalt = "<DL><p>\n";
        // 400 links, so the read reports progress in several steps.
        for (int i = 0; i < 400; ++i)
            inhalt += "<DT><A HREF=\"http://l" + QByteArray::number(i) + ".example/\">Link</A>\n";
        inhalt += "</DL><p>\n";
        QStringList titel;
        connect(f.get(), &QWidget::windowTitleChanged, this, [&](const QString &t) { titel << t; });
        frmErgebnis e;
        e.Anwendung = 4;
        e.fPfad = datei(inhalt);
        e.Form_Load();
        e.Start_NetscapeB_lesen();

        QCOMPARE(e.modell->anzahl(), 400);
        QVERIFY2(titel.size() >= 3, qPrintable(titel.join(QLatin1Char('/'))));
        // This read's caption puts a space between the percent sign and the closing bracket.
        QCOMPARE(titel.first(), QStringLiteral("Quellmark [Fortschritt: 0% ]"));
        QCOMPARE(titel.last(), vorher);
        QCOMPARE(f->windowTitle(), vorher);
        const QRegularExpression form(QStringLiteral("^Quellmark \\[Fortschritt: (\\d+)% \\]$"));
        int zuletzt = -1;
        // Every caption except the last one, which is the restored caption, must have the progress
        // form. The percentages must rise strictly and stay at or below 100.
        for (qsizetype i = 0; i + 1 < titel.size(); ++i) {
            const QRegularExpressionMatch m = form.match(titel.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(titel.at(i)));
            const int p = m.captured(1).toInt();
            QVERIFY(p > zuletzt && p <= 100);
            zuletzt = p;
        }
        // A file of 400 links is not read in one step.
        QVERIFY(zuletzt >= 90);
    }

    // The path is either missing, or a directory that carries the .html name.
    void nicht_lesbar_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::newRow("fehlt") << false;
        QTest::newRow("Ordner") << true;
    }
    void nicht_lesbar()
    {
        QFETCH(bool, ordner);
        auto f = Hauptfenster_oeffnen({qkd});
        const QString pfad = umgebung.pfad() + QStringLiteral("/nicht%1.html").arg(++zaehler);
        // Makes a directory at the file path, so the path exists but cannot be read as a file.
        if (ordner)
            QVERIFY(QDir().mkpath(pfad));
        bool getan = false;
        int zeilen = -1;
        QString caption;
        Notausgang notaus;
        nach_dem_Fuellen([&](frmErgebnis *e) {
            zeilen = e->modell->anzahl();
            caption = e->windowTitle();
            // The message is checked inside the callback as well as after Zeigen returns, so the
            // count is known while the window is still up.
            QM_TRY_COMPARE(zeuge->aufrufe.size(), 1);
        }, &getan);
        frmErgebnis::Zeigen(4, f.get(), pfad);
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(zeilen, 0);
        QCOMPARE(caption, QStringLiteral("Links [Einträge: 0]"));
        QCOMPARE(zeuge->aufrufe.size(), 1);
        const Meldungszeuge::Aufruf &a = zeuge->aufrufe.first();
        QVERIFY2(a.meldung.text.contains(QStringLiteral("kann nicht gelesen werden")), qPrintable(a.meldung.text));
        QVERIFY(a.meldung.text.contains(pfad));
        QCOMPARE(a.meldung.stil, 48);
        // The message came after the progress window had closed.
        QVERIFY(!a.waehrendDesJobs);
    }
};

QTEST_MAIN(TstErgebnisLesezeichen)
#include "tst_ergebnis_lesezeichen.moc"
