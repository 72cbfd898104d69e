// The results window's list of open browser windows, and the two menu
// commands that close a browser's windows, against a fake window list.
#include "browsers/frmErgebnis.h"
#include "mainwindow/frmmain.h"
#include "core/LinksDat.h"
#include "platform/Browsersitzung.h"
#include "platform/Fensterliste.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <optional>

using namespace Sammlungsbau;

namespace {

// A window with the given id, instance, class and title. verborgen marks it minimised.
Oberfenster fenster(unsigned long k, const char *instanz, const char *klasse, const QString &titel,
                    bool verborgen = false)
{
    return Oberfenster{k, QString::fromLatin1(instanz), QString::fromLatin1(klasse), titel, verborgen};
}

// Bottom to top, as the window manager stacks them; 4 is minimised.
QList<Oberfenster> Schreibtisch()
{
    // Windows 1–3, 4, 7 and 8 are browsers. Window 5 is an xterm whose title only ends in "-
    // Chromium", and window 6 is a browser without a title.
    return {
        fenster(1, "Navigator", "firefox", QStringLiteral("Erste - Mozilla Firefox")),
        fenster(2, "chromium", "Chromium", QStringLiteral("Zweite – Chromium")),
        fenster(3, "Navigator", "SeaMonkey", QStringLiteral("Dritte - SeaMonkey")),
        fenster(4, "google-chrome", "Google-chrome", QStringLiteral("Vierte - Google Chrome"), true),
        fenster(5, "xterm", "XTerm", QStringLiteral("Fünfte - Chromium")),
        fenster(6, "google-chrome", "Google-chrome", QString()),
        fenster(7, "Navigator", "firefox", QStringLiteral("Siebte - Mozilla")),
        fenster(8, "google-chrome", "Google-chrome", QStringLiteral("Achte - Google Chrome")),
    };
}

} // namespace

// init puts a fake window list and a fake browser session in place. The tests fill these, list
// them in mode 5 or trigger the two close commands, then read back what was asked and what is
// left.
class TstErgebnisFenster : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    // Both point into objects that Plattform owns after init, and stay valid only until cleanup.
    FakeFensterliste *liste = nullptr;
    FakeBrowsersitzung *sitzung = nullptr;
    QString qkd, daten_, reisen, italien;
    int zaehler = 0;

private slots:
    void init()
    {
        fake.emplace(umgebung);
        auto l = std::make_unique<FakeFensterliste>();
        liste = l.get();
        Plattform::setze_fensterliste(std::move(l));
        auto b = std::make_unique<FakeBrowsersitzung>();
        sitzung = b.get();
        Plattform::setze_browsersitzung(std::move(b));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        daten_ = daten(qkd);
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        italien = ordner(qkd, QStringLiteral("Reisen/Italien"));
    }
    void cleanup()
    {
        Plattform::setze_fensterliste(nullptr);
        Plattform::setze_browsersitzung(nullptr);
    }

    void auflisten_data()
    {
        // The folder's key is the data folder itself for the root and the folder's path otherwise.
        // The text shows it below "Bookmarks\".
        QTest::addColumn<QString>("ordner");   // below the data folder; "" the root
        QTest::addColumn<QString>("text");
        QTest::newRow("Unterordner") << "Reisen/Italien" << "Bookmarks\\Reisen\\Italien\\";
        QTest::newRow("Wurzel") << "" << "Bookmarks\\";
    }
    void auflisten()
    {
        QFETCH(QString, ordner);
        QFETCH(QString, text);
        auto f = Hauptfenster_oeffnen({qkd});
        const QString schluessel = ordner.isEmpty() ? daten_ : Sammlungsbau::ordner(qkd, ordner);
        QVERIFY(Ordner_anklicken(*f, schluessel));
        // Set after the main window opens and before the list is filled.
        liste->fenster = Schreibtisch();

        frmErgebnis e;
        // Mode 5 is filled directly through Fuellen, without the progress window.
        e.Anwendung = 5;
        e.Form_Load();
        e.Fuellen();

        // Top of the stack first, the minimised window and Firefox's among
        // them; foreign and untitled windows stay out.
        QStringList titel, urls, ordnertexte, schluessel_;
        for (int i = 0; i < e.modell->anzahl(); ++i) {
            titel << e.modell->text(i, 0);
            urls << e.modell->text(i, 1);
            ordnertexte << e.modell->text(i, 2);
            schluessel_ << e.modell->index(i, 0).data(Ergebnisrolle::Ordner).toString();
        }
        // Top of the stack first, so 8 comes first and 1 last. The part after " - " or " – " is
        // removed, window 5 (an xterm) and window 6 (untitled) are left out, and minimised window
        // 4 stays in.
        QCOMPARE(titel, (QStringList{QStringLiteral("Achte"), QStringLiteral("Siebte"),
                                     QStringLiteral("Vierte"), QStringLiteral("Dritte"),
                                     QStringLiteral("Zweite"), QStringLiteral("Erste")}));
        // The session knows no page of these windows.
        QCOMPARE(urls, QStringList(6, QString()));
        // Only the windows that can become rows were asked about.
        QList<unsigned long> gefragt = sitzung->gefragt;
        // Sorted, because only the set of windows asked matters: 5 and 6 never become rows and are
        // never asked.
        std::sort(gefragt.begin(), gefragt.end());
        QCOMPARE(gefragt, (QList<unsigned long>{1, 2, 3, 4, 7, 8}));
        QCOMPARE(ordnertexte, QStringList(6, text));
        // The import files the rows by the folder's key, not by its text.
        QCOMPARE(schluessel_, QStringList(6, schluessel));
        QCOMPARE(e.windowTitle(), QStringLiteral("Alle öffenen Webbrowser Fenster [Einträge: 6]"));
        QCOMPARE(e.lv1->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Filling leaves no wait cursor behind.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The pages the browsers' sessions know become the rows' URLs where
    // they read as an address, the windows X11 cannot see follow as rows of
    // their own, and OK files the rows with URLs.
    void Adressen_importieren()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        QVERIFY(Ordner_anklicken(*f, italien));
        liste->fenster = Schreibtisch();
        const auto seite = [](const char *url, const char *titel) {
            return Browserseite{QString::fromUtf8(url), QString::fromUtf8(titel)};
        };
        sitzung->seiten = {{1, seite("https://example.org/eins", "Erste")},
                           {2, seite("example.org/zwei", "Zweite")},
                           {3, seite("https://example.org/drei", "Dritte")},
                           {8, seite("suche nach etwas", "Achte")}};
        sitzung->unsichtbar = {
            Sitzungsfenster{QStringLiteral("Mozilla"), QStringLiteral("Firefox"), QStringLiteral("/p/a"),
                            seite("https://example.org/wayland", "Wayland-Seite")},
            // An untitled page shows its address, as its tab does.
            Sitzungsfenster{QStringLiteral("Chromium"), QStringLiteral("Chromium"), QStringLiteral("/p/b"),
                            seite("https://example.org/ohne", "")},
            Sitzungsfenster{QStringLiteral("Chromium"), QStringLiteral("Chromium"), QStringLiteral("/p/b"),
                            seite("chrome://newtab/", "Neuer Tab")},
            Sitzungsfenster{QStringLiteral("Chromium"), QStringLiteral("Chromium"), QStringLiteral("/p/b"),
                            seite("", "")},
        };

        frmErgebnis e;
        e.Anwendung = 5;
        e.Form_Load();
        e.Fuellen();
        QStringList zeilen;
        for (int i = 0; i < e.modell->anzahl(); ++i)
            zeilen << e.modell->text(i, 0) + QLatin1Char('|') + e.modell->text(i, 1);
        QCOMPARE(zeilen, (QStringList{QStringLiteral("Achte|"), QStringLiteral("Siebte|"),
                                      QStringLiteral("Vierte|"),
                                      QStringLiteral("Dritte|https://example.org/drei"),
                                      QStringLiteral("Zweite|http://example.org/zwei"),
                                      QStringLiteral("Erste|https://example.org/eins"),
                                      QStringLiteral("Wayland-Seite|https://example.org/wayland"),
                                      QStringLiteral("https://example.org/ohne|https://example.org/ohne"),
                                      QStringLiteral("Neuer Tab|")}));

        e.show();
        // All nine rows are selected, but only the five with a URL reach Links.dat of "Italien",
        // in row order.
        e.alles_Markieren();
        Notausgang notaus;
        e.cmdOK->click();
        QVERIFY(!notaus.ausgeloest);
        // The rows without a URL are left out of the import.
        Linkliste_t l;
        // italien ends with a separator, so the file name is simply appended.
        LinksDat::lesen(italien + QStringLiteral("Links.dat"), l);
        QStringList saetze;
        for (const Linkeintrag &x : std::as_const(l))
            saetze << x.Titel + QLatin1Char('|') + x.Url;
        QCOMPARE(saetze, (QStringList{QStringLiteral("Dritte|https://example.org/drei"),
                                      QStringLiteral("Zweite|http://example.org/zwei"),
                                      QStringLiteral("Erste|https://example.org/eins"),
                                      QStringLiteral("Wayland-Seite|https://example.org/wayland"),
                                      QStringLiteral("https://example.org/ohne|https://example.org/ohne")}));
    }

    // A new fake window list and session that nobody has filled, so there is no window to list.
    void auflisten_ohne_Fenster()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        frmErgebnis e;
        e.Anwendung = 5;
        e.Form_Load();
        e.Fuellen();
        QCOMPARE(e.modell->anzahl(), 0);
        QCOMPARE(e.windowTitle(), QStringLiteral("Alle öffenen Webbrowser Fenster [Einträge: 0]"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void schliessen_data()
    {
        // The action's object name, the windows that refuse to close, every close request in
        // order, and the ids still open afterwards.
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QList<unsigned long>>("stur");
        QTest::addColumn<QList<unsigned long>>("anfragen");
        QTest::addColumn<QList<unsigned long>>("bleiben");
        // Minimised windows are closed like the others.
        QTest::newRow("Chromium-Familie, ein Durchgang")
            << "mAlleIEFensterschliessen" << QList<unsigned long>{2} << QList<unsigned long>{2, 4, 6, 8}
            << QList<unsigned long>{1, 2, 3, 5, 7};
        QTest::newRow("Mozilla-Familie")
            << "mAlleNoMFensterschliessen" << QList<unsigned long>{} << QList<unsigned long>{1, 3, 7}
            << QList<unsigned long>{2, 4, 5, 6, 8};
        // The Mozilla family closes 1, 3 and 7. The refusing window 3 is asked twice more after
        // the first round, then stays open.
        QTest::newRow("Mozilla-Familie, ein Fenster will nicht")
            << "mAlleNoMFensterschliessen" << QList<unsigned long>{3}
            << QList<unsigned long>{1, 3, 7, 3, 3} << QList<unsigned long>{2, 3, 4, 5, 6, 8};
    }
    void schliessen()
    {
        QFETCH(QString, befehl);
        QFETCH(QList<unsigned long>, stur);
        QFETCH(QList<unsigned long>, anfragen);
        QFETCH(QList<unsigned long>, bleiben);
        auto f = Hauptfenster_oeffnen({qkd});
        liste->fenster = Schreibtisch();
        liste->stur = stur;
        // The command is looked up on the main window by its object name.
        auto *a = f->findChild<QAction *>(befehl);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        // The command runs once the menu's event is over.
        QVERIFY(liste->geschlossen.isEmpty());
        QM_TRY_COMPARE(liste->geschlossen, anfragen);
        // The fake list drops each window it closed, so what is left are the windows still open.
        QList<unsigned long> offen;
        for (const Oberfenster &o : std::as_const(liste->fenster))
            offen << o.kennung;
        QCOMPARE(offen, bleiben);
    }
};

QTEST_MAIN(TstErgebnisFenster)
#include "tst_ergebnis_fenster.moc"
