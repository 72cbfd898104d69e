// The results window: how each mode is shaped, what the searches and the
// dead-link check list, and what its commands do to the clipboard, the main
// window and the collection on disk.
#include "browsers/frmErgebnis.h"
#include "core/Sammlung.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/cLVHeaderSortIcons.h"
#include "mainwindow/frmladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Ergebnisfenster.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Mithoerer.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testserver.h"
#include "support/Testumgebung.h"
#include "support/Unbekannte_Hosts.h"
#include "support/Warten.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>

using namespace Sammlungsbau;

namespace {

// The factory of the tests, which also notes the results windows asked for.
class Ergebnisfabrik : public Fakedialoge
{
public:
    // Keeps a pointer to the test's list of modes and writes into it each time a results window is
    // asked for.
    Ergebnisfabrik(Aufrufe *a, QList<int> *modi) : Fakedialoge(a), m_modi(modi) {}
    // Only notes the mode; no window is opened, so the main window's menu can be tested alone.
    void Ergebnis(int Modus, const QString &) override { *m_modi << Modus; }

private:
    QList<int> *m_modi;
};

// The object names of the popup menu's visible actions, in menu order, as gestalt compares them.
QStringList sichtbare_Eintraege(const frmErgebnis &f)
{
    QStringList r;
    for (QAction *a : f.mmenue->actions())
        if (a->isVisible())
            r << a->objectName();
    return r;
}

// The line break the copy commands put between rows.
QString CRLF = QStringLiteral("\r\n");

// Messages as the fake takes them, noting whether the progress window was
// still up when each came.
class Meldungen_mit_Fortschrittsfenster : public FakeMeldungsdienst
{
public:
    // Notes whether the progress window is visible, then hands the message on to the fake, so its
    // recorded calls and prepared answers still work.
    int zeigen(const QString &text, int stil, const QString &titel, QWidget *eltern) override
    {
        fortschritt_offen << frmladen::Instanz().isVisible();
        return FakeMeldungsdienst::zeigen(text, stil, titel, eltern);
    }
    QList<bool> fortschritt_offen;
};

}  // namespace

// Tests frmErgebnis across its modes. Each test gets a fresh fake platform, a dialog factory that
// notes requested modes, and a collection. The collection has one link in the root, three in
// Reisen, one in Reisen/Italien and one in kochen.
class TestFrmErgebnis : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // The dead-link check meets hosts that do not exist without asking the
    // name server.
    Unbekannte_Hosts unbekannt;
    // Optional so that init can emplace a fresh fake for every test.
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    // Filled by Ergebnisfabrik::Ergebnis through a pointer, and cleared in init.
    QList<int> modi;
    QString qkd, daten_, reisen, italien, kochen;
    int zaehler = 0;

    // Shows the main window and picks "mit Std. Browser öffnen" in Combo1. The opening tests
    // expect links opened from the results to appear in the fake starter's list.
    std::unique_ptr<frmmain> oeffnen()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        f->Combo1->setCurrentIndex(f->Combo1->findText(QStringLiteral("mit Std. Browser öffnen")));
        return f;
    }

    // A window of the mode with its list filled the way its job fills it.
    static void fuellen(frmErgebnis &e, int modus, const Suchkriterien &k = {})
    {
        // Modes 1 and 2 run the folder search and the search of all folders. Modes 6 and 7 run the
        // dead-link check with 1 or 2 (modus - 5). Any other mode only gets Form_Load, which
        // leaves the list empty.
        e.Anwendung = modus;
        e.Suche = k;
        e.Form_Load();
        if (modus == 1)
            e.Bereich_suchen_durchsuchen();
        else if (modus == 2)
            e.alle_Bereiche_durchsuchen();
        else if (modus == 6 || modus == 7)
            e.ungueltige_Links_ermitteln(modus - 5);
    }

    static QStringList Zeilen(const frmErgebnis &e, int spalte = 0) { return Ergebnisspalte(e, spalte); }

    static void markieren(frmErgebnis &e, const QList<int> &zeilen) { Ergebniszeilen_markieren(e, zeilen); }

private slots:
    void initTestCase() { QVERIFY(unbekannt.bereit()); }

    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        modi.clear();
        // The test's factory gets the call record and the mode list.
        Dialoge::setze_fabrik(new Ergebnisfabrik(&aufrufe, &modi));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        daten_ = daten(qkd);
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        italien = ordner(qkd, QStringLiteral("Reisen/Italien"));
        kochen = ordner(qkd, QStringLiteral("kochen"));
        // Six links in all, the count that sortieren's search over addresses finds.
        links(daten_, Zeile(QStringLiteral("http://wurzel.example/"), QStringLiteral("Wurzel")));
        links(reisen, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta Reise"))
                          + Zeile(QStringLiteral("http://a.example/reise"), QStringLiteral("alpha"))
                          + Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma"),
                                  QStringLiteral("Vorgabe"), QStringLiteral("REISE im Info")));
        links(italien, Zeile(QStringLiteral("http://rom.example/"), QStringLiteral("Rom reise")));
        // Pasta's address holds "Reise" with a capital R, which the address search finds.
        links(kochen, Zeile(QStringLiteral("http://pasta.example/Reise"), QStringLiteral("Pasta")));
        // A known clipboard text, so the copy tests can tell when the clipboard was left alone.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    // ------------------------------------------------------------- shape

    void gestalt_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("koepfe");
        QTest::addColumn<QStringList>("eintraege");
        QTest::addColumn<QString>("titelKopieren");
        QTest::addColumn<bool>("abbrechen");

        const QStringList link{QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Ordner")};
        const QStringList ziel{QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Zielordner")};
        const QStringList tot{QStringLiteral("Titel"), QStringLiteral("Url"), QStringLiteral("Ordner"),
                              QStringLiteral("Grund")};
        const QStringList cache{QStringLiteral("Eintrag"), QStringLiteral("lezter Zugriff"),
                                QStringLiteral("lezte Änderung")};
        // The popup entries for search modes, in menu order. The import, dead-link and cache lists
        // below differ in their marking entries and in which copy and folder entries they show.
        const QStringList suche{"malle_m_öffnen", "mEinträge_kopieren", "mtkopieren", "mukopie", "mt2",
                                "mOrdner_öffnen"};
        const QStringList import{"malle_m_öffnen", "malles_Markieren", "mInvert_Markieren", "mt1",
                                 "mEinträge_kopieren", "mtkopieren", "mukopie", "mt2", "mZielordner_ändern"};
        const QStringList totlinks{"malle_m_öffnen", "malles_Markieren", "mInvert_Markieren", "mt1",
                                   "mEinträge_kopieren", "mtkopieren", "mukopie"};
        const QStringList eintraege{"malle_m_öffnen", "malles_Markieren", "mInvert_Markieren", "mt1",
                                    "mEinträge_kopieren", "mtkopieren"};
        const QString t = QStringLiteral("Titel kopieren");
        // Search modes 1 and 2 show no cancel button. Every other mode here shows one. Modes 16
        // and 17 name the title copy "Eintrag kopieren".
        QTest::newRow("1") << 1 << "Ergebnis Liste" << link << suche << t << false;
        QTest::newRow("2") << 2 << "Ergebnis Liste" << link << suche << t << false;
        QTest::newRow("3") << 3 << "Internet Explorer Favoriten" << ziel << import << t << true;
        QTest::newRow("4") << 4 << "Links" << ziel << import << t << true;
        QTest::newRow("5") << 5 << "Alle öffenen Webbrowser Fenster" << ziel << import << t << true;
        QTest::newRow("6") << 6 << "ungültige Links" << tot << totlinks << t << true;
        QTest::newRow("7") << 7 << "ungültige Links" << tot << totlinks << t << true;
        QTest::newRow("16") << 16 << "Internet-Explorer Cache" << cache << eintraege
                            << "Eintrag kopieren" << true;
        QTest::newRow("17") << 17 << "Internet-Explorer Cookies" << cache << eintraege
                            << "Eintrag kopieren" << true;
    }
    // A screen reader reads the window and its list by the caption, which
    // tells what is listed, how far a check has come and how many rows it
    // found: never by a fixed name.
    void vorgelesenerName_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("spaeter");
        // The later caption has the form each mode gives its list once it is filled, or while a
        // check runs.
        QTest::newRow("Suche") << 2 << "Ergebnis Liste [gefundene Einträge: 2]";
        QTest::newRow("Lesezeichen") << 4 << "Links [Einträge: 3]";
        QTest::newRow("Prüfung läuft") << 6 << "ungültige Links [prüfe Eintrag 4 von 8]";
        QTest::newRow("Cache") << 16 << "Internet-Explorer Cache [Einträge: 0]";
    }
    void vorgelesenerName()
    {
        QFETCH(int, modus);
        QFETCH(QString, spaeter);
        // Gives an empty string when the object has no accessible interface.
        const auto name = [](QObject *o) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
            return i ? i->text(QAccessible::Name) : QString();
        };
        frmErgebnis e;
        e.Anwendung = modus;
        e.Form_Load();
        e.show();
        QCOMPARE(name(&e), e.windowTitle());
        QCOMPARE(name(e.lv1), e.windowTitle());
        // Starts listening only now, so only the caption change made below is heard.
        Mithoerer hoerer;
        e.setWindowTitle(spaeter);
        QCOMPARE(name(&e), spaeter);
        QCOMPARE(name(e.lv1), spaeter);
        // The change is told as it happens, under the new caption.
        QCOMPARE(hoerer.namen(&e, QAccessible::NameChanged), QList<QString>{spaeter});
        QAccessibleEvent erwartet(&e, QAccessible::NameChanged);
        QVERIFY(QTestAccessibility::containsEvent(&erwartet));
    }

    void gestalt()
    {
        QFETCH(int, modus);
        QFETCH(QString, caption);
        QFETCH(QStringList, koepfe);
        QFETCH(QStringList, eintraege);
        QFETCH(QString, titelKopieren);
        QFETCH(bool, abbrechen);

        frmErgebnis e;
        // A window used before in another mode keeps nothing of it.
        e.Anwendung = modus == 1 ? 16 : 1;
        e.Form_Load();
        e.Anwendung = modus;
        e.Form_Load();
        e.show();
        QCOMPARE(e.windowTitle(), caption);
        QStringList k;
        // Reads the header texts of all columns the model has, so an extra column left over from
        // another mode would show up.
        for (int i = 0; i < e.modell->columnCount(); ++i)
            k << e.modell->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(k, koepfe);
        QCOMPARE(sichtbare_Eintraege(e), eintraege);
        QCOMPARE(e.mtkopieren->text(), titelKopieren);
        QCOMPARE(e.CmdAbrechen->isVisible(), abbrechen);
        QCOMPARE(e.cmdOK->text(), QStringLiteral("&OK"));
        QVERIFY(e.cmdOK->isEnabled());
        // Without the cancel button OK stands an inch into the button area.
        QCOMPARE(e.cmdOK->x(), abbrechen ? 0 : 96);
        QCOMPARE(e.mEinträge_kopieren->title(), QStringLiteral("Einträge kopieren"));
        QCOMPARE(e.mallekopieren->text(), QStringLiteral("alle"));
        QCOMPARE(e.m_markierteEinträgeKopieren->text(), QStringLiteral("nur markierte"));
        QCOMPARE(e.mOrdner_öffnen->text(), QStringLiteral("Ordner_öffnen"));
        QCOMPARE(e.mmenue->title(), QStringLiteral("MenüSuche"));
    }

    // With a large font the buttons grow with their texts: "Abbrechen" and
    // "OK" are shown whole, side by side, without overlapping.
    void knoepfeBeiGrosserSchrift_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<int>("punkt");
        // Two dead-link modes with the cancel button and one search mode without it, at growing
        // point sizes.
        QTest::newRow("mit Abbrechen, 16 Punkt") << 6 << 16;
        QTest::newRow("mit Abbrechen, 24 Punkt") << 7 << 24;
        QTest::newRow("nur OK, 24 Punkt") << 1 << 24;
    }
    void knoepfeBeiGrosserSchrift()
    {
        QFETCH(int, modus);
        QFETCH(int, punkt);
        frmErgebnis e;
        QFont schrift = e.font();
        schrift.setPointSize(punkt);
        // The font is set before Form_Load, so the layout is built with it.
        e.setFont(schrift);
        e.Anwendung = modus;
        e.Form_Load();
        e.show();
        // Waits until the window is on screen, so the layout has given the buttons their sizes.
        QVERIFY(QTest::qWaitForWindowExposed(&e, Wartezeit));
        QList<QPushButton *> knoepfe{e.cmdOK};
        if (e.CmdAbrechen->isVisible())
            knoepfe << e.CmdAbrechen;
        for (QPushButton *k : knoepfe) {
            // Each button must be at least as wide and as high as its size hint; the message gives
            // the text, the actual size and the hint.
            QVERIFY2(k->width() >= k->sizeHint().width() && k->height() >= k->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2x%3 für %4x%5")
                                    .arg(k->text())
                                    .arg(k->width())
                                    .arg(k->height())
                                    .arg(k->sizeHint().width())
                                    .arg(k->sizeHint().height())));
            // Inside the window.
            QVERIFY(e.rect().contains(QRect(k->mapTo(&e, QPoint(0, 0)), k->size())));
        }
        // With both buttons, OK's right edge must be left of cancel's left edge.
        if (knoepfe.size() == 2)
            QVERIFY(e.cmdOK->geometry().right() < e.CmdAbrechen->geometry().left());
    }

    // ------------------------------------------------------------ search

    void suche_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("gross");
        QTest::addColumn<int>("felder");  // bits: 1 Titel, 2 Url, 4 Info
        // "Titel|column 3|folder key below the data folder|record index"
        QTest::addColumn<QStringList>("erwartet");

        // "reise" without case in titles: Beta Reise in Reisen and Rom reise in Italien. With case
        // only "Rom reise" is left, since Beta Reise has a capital R.
        QTest::newRow("alle, Titel, ohne Groß") << 2 << "reise" << false << 1
            << QStringList{"Beta Reise|Bookmarks\\Reisen\\|Reisen/|0",
                           "Rom reise|Bookmarks\\Reisen\\Italien\\|Reisen/Italien/|0"};
        QTest::newRow("alle, Titel, mit Groß") << 2 << "reise" << true << 1
            << QStringList{"Rom reise|Bookmarks\\Reisen\\Italien\\|Reisen/Italien/|0"};
        // Titles and addresses: Pasta's address, Beta Reise's title, alpha's address (its record
        // 1) and Rom reise's title. kochen's hit comes first in this order.
        QTest::newRow("alle, Titel und Url") << 2 << "REISE" << false << 3
            << QStringList{"Pasta|Bookmarks\\kochen\\|kochen/|0", "Beta Reise|Bookmarks\\Reisen\\|Reisen/|0",
                           "alpha|Bookmarks\\Reisen\\|Reisen/|1",
                           "Rom reise|Bookmarks\\Reisen\\Italien\\|Reisen/Italien/|0"};
        // Only Gamma's info text holds "REISE" in capitals; Gamma is record 2 of Reisen.
        QTest::newRow("alle, Info mit Groß") << 2 << "REISE" << true << 4
            << QStringList{"Gamma|Bookmarks\\Reisen\\|Reisen/|2"};
        // A hit in the data folder itself shows "Bookmarks\" and, once the data folder is cut off,
        // an empty key.
        QTest::newRow("alle, Datenordner") << 2 << "wurzel" << false << 1
            << QStringList{"Wurzel|Bookmarks\\||0"};
        QTest::newRow("alle, nichts") << 2 << "gibtsnicht" << false << 7 << QStringList{};
        // Mode 1 searches only the folder clicked in the test, Reisen. So "Rom reise" in
        // Reisen/Italien is not found, although it matches.
        QTest::newRow("Ordner, Titel, ohne Groß") << 1 << "REISE" << false << 1
            << QStringList{"Beta Reise|Bookmarks\\Reisen\\|Reisen/|0"};
        QTest::newRow("Ordner, Titel, mit Groß") << 1 << "reise" << true << 1 << QStringList{};
        // Over all fields Reisen gives all three records: Beta Reise by title, alpha by address
        // and Gamma by info.
        QTest::newRow("Ordner, alle Felder") << 1 << "reise" << false << 7
            << QStringList{"Beta Reise|Bookmarks\\Reisen\\|Reisen/|0", "alpha|Bookmarks\\Reisen\\|Reisen/|1",
                           "Gamma|Bookmarks\\Reisen\\|Reisen/|2"};
    }
    void suche()
    {
        QFETCH(int, modus);
        QFETCH(QString, text);
        QFETCH(bool, gross);
        QFETCH(int, felder);
        QFETCH(QStringList, erwartet);

        auto f = oeffnen();
        // Mode 1 searches the folder shown in the main window, so Reisen is selected first.
        QVERIFY(Ordner_anklicken(*f, reisen));
        Suchkriterien k;
        k.text = text;
        k.grossKlein = gross;
        // Turns the bit field into the three field flags: 1 title, 2 address, 4 info.
        k.felder = {{bool(felder & 1), bool(felder & 2), bool(felder & 4)}};
        frmErgebnis e;
        fuellen(e, modus, k);

        QStringList zeilen;
        for (int i = 0; i < e.modell->anzahl(); ++i) {
            const QModelIndex x = e.modell->index(i, 0);
            // The third part is the row's folder key with the data folder path cut off, so
            // "Reisen/" stands for the Reisen folder.
            zeilen << QStringList{e.modell->text(i, 0), e.modell->text(i, 2),
                                  x.data(Ergebnisrolle::Ordner).toString().mid(daten_.size()),
                                  QString::number(x.data(Ergebnisrolle::Datensatz).toInt())}
                          .join(QLatin1Char('|'));
            // Every hit shows its link's image.
            QVERIFY(!x.data(Qt::DecorationRole).value<QIcon>().isNull());
        }
        QCOMPARE(zeilen, erwartet);
        QCOMPARE(e.windowTitle(),
                 QStringLiteral("Ergebnis Liste [gefundene Einträge: %1]").arg(erwartet.size()));
        QCOMPARE(e.lv1->selectionMode(), QAbstractItemView::ExtendedSelection);
        // After a search the first row is marked if there is one; an empty result marks nothing.
        QCOMPARE(e.markierte_Zeilen(), (erwartet.isEmpty() ? QList<int>{} : QList<int>{0}));
    }

    // Hits in two deep folders whose paths differ only at their end: their
    // folder cells look different, the folder's own name stays in sight.
    void tiefeOrdnerUnterscheidbar()
    {
        // Both hit folders lie below this long common path and differ only in their last name.
        const QString tief = QStringLiteral("Reisen/Italien/Toskana/Florenz/Museen und Galerien/")
                             + QStringLiteral("Sammlungen und Sonderausstellungen des Jahres/");
        links(ordner(qkd, tief + QStringLiteral("Uffizien")), Zeile(QStringLiteral("http://u.example/"), QStringLiteral("Zeta")));
        links(ordner(qkd, tief + QStringLiteral("Pitti")), Zeile(QStringLiteral("http://p.example/"), QStringLiteral("Zeta")));
        auto f = oeffnen();
        Suchkriterien k;
        k.text = QStringLiteral("Zeta");
        k.felder = {{true, false, false}};
        frmErgebnis e;
        fuellen(e, 2, k);
        // A width at which the folder paths cannot fit, as checked below.
        e.resize(600, 300);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e, Wartezeit));
        QCOMPARE(e.modell->anzahl(), 2);
        const QRect z0 = e.lv1->visualRect(e.modell->index(0, 2));
        const QRect z1 = e.lv1->visualRect(e.modell->index(1, 2));
        // The two folder cells have the same size, so any difference in their pictures comes from
        // the text shown.
        QCOMPARE(z0.size(), z1.size());
        // The paths do not fit whole.
        QVERIFY(e.lv1->fontMetrics().horizontalAdvance(e.modell->text(0, 2)) > z0.width());
        // Selection and current row are cleared, so no highlight makes the two cells differ.
        e.lv1->selectionModel()->clearSelection();
        e.lv1->setCurrentIndex(QModelIndex());
        const QImage bild = e.lv1->viewport()->grab().toImage();
        // The two cells' pixels must differ, which shows that the differing end of each path is
        // visible.
        QVERIFY(bild.copy(z0) != bild.copy(z1));
    }

    // The search dialog's way in: modal over its parent, filled by the
    // progress window's job.
    void sucheUeberDenJob_data()
    {
        QTest::addColumn<int>("modus");
        QTest::newRow("aktueller Ordner") << 1;
        QTest::newRow("alle Ordner") << 2;
    }
    void sucheUeberDenJob()
    {
        QFETCH(int, modus);
        auto f = oeffnen();
        // With Italien selected, mode 1 finds only "Rom reise". Mode 2 finds Beta Reise and Rom
        // reise, the title hits in all folders.
        QVERIFY(Ordner_anklicken(*f, italien));
        Suchkriterien k;
        k.text = QStringLiteral("reise");
        QStringList titel;
        bool getan = false;
        Notausgang notaus;
        // Runs on the filled window while it is up: it must be modal over the main window, and OK
        // must close it as accepted.
        nach_dem_Fuellen([&](frmErgebnis *e) {
            titel = Zeilen(*e);
            QVERIFY(e->isModal());
            QCOMPARE(e->parentWidget(), f.get());
            // OK only closes a list of search results.
            e->cmdOK->click();
            QVERIFY(!e->isVisible());
            QCOMPARE(e->result(), int(QDialog::Accepted));
        }, &getan);
        // The search dialog's entry point, with the criteria, the mode and the main window as
        // parent.
        frmErgebnis::Suche_zeigen(k, modus, f.get());
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(titel, (modus == 1 ? QStringList{"Rom reise"} : QStringList{"Beta Reise", "Rom reise"}));
    }

    // -------------------------------------------------- sorting, copying

    void sortieren()
    {
        auto f = oeffnen();
        Suchkriterien k;
        // ".example" in the address matches all six links, so every folder shows up.
        k.text = QStringLiteral(".example");
        k.felder = {{false, true, false}};
        frmErgebnis e;
        fuellen(e, 2, k);
        e.show();
        QCOMPARE(e.modell->anzahl(), 6);
        // Row 1 is expected to be Pasta.
        markieren(e, {1});  // "Pasta", the first of "kochen"
        const QString markiert = e.modell->text(1, 0);
        QCOMPARE(markiert, QStringLiteral("Pasta"));

        // Clicks 5 pixels into the column's header section, as a user would.
        auto klicken = [&](int spalte) {
            const int x = e.lv1->header()->sectionViewportPosition(spalte) + 5;
            QTest::mouseClick(e.lv1->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        };
        // The first click sorts ascending without regard to case, so "alpha" comes before "Beta
        // Reise".
        klicken(0);
        QCOMPARE(Zeilen(e), (QStringList{"alpha", "Beta Reise", "Gamma", "Pasta", "Rom reise", "Wurzel"}));
        // The header is a Sortierkopf. Pfeilspalte gives the column with the arrow; Pfeilbild
        // gives 0 for ascending and 1 for descending, as the checks trace.
        auto *kopf = static_cast<Sortierkopf *>(e.lv1->header());
        QCOMPARE(kopf->Pfeilspalte(), 0);
        QCOMPARE(kopf->Pfeilbild(), 0);
        klicken(0);
        QCOMPARE(Zeilen(e), (QStringList{"Wurzel", "Rom reise", "Pasta", "Gamma", "Beta Reise", "alpha"}));
        QCOMPARE(kopf->Pfeilbild(), 1);
        // Another column starts ascending again.
        klicken(2);
        // In the folder column, ascending puts the root's "Bookmarks\" first.
        QCOMPARE(Zeilen(e, 2).first(), QStringLiteral("Bookmarks\\"));
        QCOMPARE(kopf->Pfeilspalte(), 2);
        QCOMPARE(kopf->Pfeilbild(), 0);
        // The marked row stays marked, and keeps its record.
        const QList<int> m = e.markierte_Zeilen();
        QCOMPARE(m.size(), 1);
        QCOMPARE(e.modell->text(m.first(), 0), markiert);
        QCOMPARE(e.modell->index(m.first(), 0).data(Ergebnisrolle::Ordner).toString(), kochen);
    }

    void kopieren_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QList<int>>("markiert");
        QTest::addColumn<QString>("erwartet");  // "" = clipboard left alone

        // A 3000-character title and address tail, to check that nothing is cut short when
        // copying.
        const QString lang = QString(3000, QLatin1Char('x'));
        // "alle" and "nur markierte" start with a tab-separated header line and a blank line. Then
        // each row follows as title, address and folder, ended by CRLF.
        const QString kopf = QStringLiteral("Titel\tUrl\tOrdner") + CRLF + CRLF;
        const QString z0 = QStringLiteral("Beta Reise\thttp://b.example/\tBookmarks\\Reisen\\") + CRLF;
        const QString z1 = lang + QStringLiteral("\thttp://lang.example/") + lang
                           + QStringLiteral("\tBookmarks\\Reisen\\") + CRLF;
        // Titles of marked rows are joined by CRLF, with no CRLF after the last one. Ctrl+C copies
        // the marked rows' addresses the same way.
        QTest::newRow("Titel") << "mtkopieren" << QList<int>{0, 1} << QStringLiteral("Beta Reise") + CRLF + lang;
        QTest::newRow("Url") << "mukopie" << QList<int>{1}
                             << QStringLiteral("http://lang.example/") + lang;
        QTest::newRow("Strg+C") << "Strg+C" << QList<int>{0, 1}
                                << QStringLiteral("http://b.example/") + CRLF
                                       + QStringLiteral("http://lang.example/") + lang;
        // With nothing marked, the title and address copies leave the clipboard as it was.
        QTest::newRow("Titel ohne Markierung") << "mtkopieren" << QList<int>{} << QString();
        QTest::newRow("Url ohne Markierung") << "mukopie" << QList<int>{} << QString();
        QTest::newRow("alle") << "mallekopieren" << QList<int>{1} << kopf + z0 + z1;
        QTest::newRow("nur markierte") << "m_markierteEinträgeKopieren" << QList<int>{1} << kopf + z1;
    }
    void kopieren()
    {
        QFETCH(QString, befehl);
        QFETCH(QList<int>, markiert);
        QFETCH(QString, erwartet);

        const QString lang = QString(3000, QLatin1Char('x'));
        // Reisen gets two links here: Beta Reise and the long one.
        links(reisen, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta Reise"))
                          + Zeile(QStringLiteral("http://lang.example/") + lang, lang));
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));
        Suchkriterien k;
        k.text = QStringLiteral("example");
        k.felder = {{false, true, false}};
        frmErgebnis e;
        // Mode 1 in Reisen with "example" in the address gives exactly those two rows.
        fuellen(e, 1, k);
        e.show();
        QCOMPARE(e.modell->anzahl(), 2);
        markieren(e, markiert);
        if (befehl == QLatin1String("Strg+C")) {
            e.lv1->setFocus();
            QTest::keyClick(e.lv1, Qt::Key_C, Qt::ControlModifier);
        } else {
            // Commands are looked up in the popup menu first, then in its copy submenu, where the
            // "alle" and "nur markierte" entries are.
            QAction *a = e.mmenue->findChild<QAction *>(befehl);
            if (!a)
                a = e.mEinträge_kopieren->findChild<QAction *>(befehl);
            QVERIFY(a);
            a->trigger();
        }
        // An empty expectation means the clipboard still holds "vorher", set in init.
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet.isEmpty() ? QStringLiteral("vorher") : erwartet);
    }

    void strgA_data()
    {
        // Search results and every import list too, as in the main list.
        QTest::addColumn<int>("modus");
        for (int modus : {1, 2, 3, 4, 5, 6, 16})
            QTest::newRow(qPrintable(QString::number(modus))) << modus;
    }
    void strgA()
    {
        QFETCH(int, modus);
        frmErgebnis e;
        e.Anwendung = modus;
        e.Form_Load();
        // Three rows titled "0", "1" and "2" are set by hand, so no search or job is needed.
        QList<Ergebniszeile> z(3);
        for (int i = 0; i < 3; ++i)
            z[i].eintrag.Titel = QString::number(i);
        e.modell->Zeilen_setzen(z);
        // Set by hand, since no job filled the list.
        e.lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        markieren(e, {1});
        e.show();
        e.lv1->setFocus();
        // Ctrl+A marks all three rows, starting from one marked row.
        QTest::keyClick(e.lv1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e.markierte_Zeilen(), (QList<int>{0, 1, 2}));
        // Esc closes the window.
        QTest::keyClick(e.lv1, Qt::Key_Escape);
        QVERIFY(!e.isVisible());
    }

    void popupNurMitZeilen_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::newRow("leer") << 0;
        QTest::newRow("mit Zeilen") << 2;
    }
    void popupNurMitZeilen()
    {
        QFETCH(int, zeilen);
        frmErgebnis e;
        e.Anwendung = 2;
        e.Form_Load();
        // Rows with default contents; only their number matters here.
        e.modell->Zeilen_setzen(QList<Ergebniszeile>(zeilen));
        e.show();
        // The signal is emitted directly at (5, 5), as a right click in the list would emit it.
        emit e.lv1->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(e.mmenue->isVisible(), zeilen > 0);
        // Closed again, so the menu does not stay open after the test.
        e.mmenue->close();
    }

    void markierenUmkehren()
    {
        frmErgebnis e;
        e.Anwendung = 6;
        e.Form_Load();
        e.modell->Zeilen_setzen(QList<Ergebniszeile>(4));
        e.lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Inverting rows 0 and 2 of four gives 1 and 3; "mark all" then gives all four.
        markieren(e, {0, 2});
        e.mInvert_Markieren->trigger();
        QCOMPARE(e.markierte_Zeilen(), (QList<int>{1, 3}));
        e.malles_Markieren->trigger();
        QCOMPARE(e.markierte_Zeilen(), (QList<int>{0, 1, 2, 3}));
    }

    // ----------------------------------------------------------- opening

    void zeileOeffnen_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Doppelklick") << 2 << "doppelklick" << QStringList{"http://b.example/"};
        QTest::newRow("Enter") << 2 << "enter" << QStringList{"http://b.example/"};
        QTest::newRow("alle markierten") << 2 << "menue"
                                         << QStringList{"http://b.example/", "http://rom.example/"};
        // Cache entries open their address, which stands in the first column.
        QTest::newRow("Cache") << 16 << "doppelklick" << QStringList{"http://b.example/"};
    }
    void zeileOeffnen()
    {
        QFETCH(int, modus);
        QFETCH(QString, weg);
        QFETCH(QStringList, erwartet);
        auto f = oeffnen();
        frmErgebnis e;
        Suchkriterien k;
        k.text = QStringLiteral("reise");
        fuellen(e, 2, k);
        // A mode 16 row carries the address as its title and a date as its Url, so opening it must
        // use the title.
        if (modus == 16) {
            QList<Ergebniszeile> z(1);
            z[0].eintrag.Titel = QStringLiteral("http://b.example/");
            z[0].eintrag.Url = QStringLiteral("01.02.2003");
            e.Anwendung = 16;
            e.modell->Zeilen_setzen(z);
        }
        e.show();
        if (weg == QLatin1String("menue")) {
            markieren(e, {0, 1});
            e.malle_m_öffnen->trigger();
        } else {
            markieren(e, {0});
            e.lv1->setCurrentIndex(e.modell->index(0, 0));
            if (weg == QLatin1String("enter")) {
                e.lv1->setFocus();
                QTest::keyClick(e.lv1, Qt::Key_Return);
            } else {
                // A double click on column 1 still opens row 0's link.
                emit e.lv1->doubleClicked(e.modell->index(0, 1));
            }
        }
        QCOMPARE(fake->starter->geoeffnet, erwartet);
    }

    void ordnerOeffnen_data()
    {
        QTest::addColumn<QString>("vorher");   // what happens to the file after the search
        // Datensatz is the record index the main window should select once the folder is opened.
        QTest::addColumn<int>("datensatz");    // expected selected record; -1 none
        QTest::newRow("unverändert") << "" << 1;
        QTest::newRow("Datensatz verschoben") << "davor" << 2;
        QTest::newRow("Datensatz weg") << "weg" << -1;
    }
    void ordnerOeffnen()
    {
        QFETCH(QString, vorher);
        QFETCH(int, datensatz);
        // A folder name with a backslash: its display text reads back as
        // two nested folders, so only the kept key finds it.
        const QString schraeg = ordner(qkd, QStringLiteral("Reisen/A\\B"));
        links(schraeg, Zeile(QStringLiteral("http://x.example/"), QStringLiteral("Xaver"))
                           + Zeile(QStringLiteral("http://y.example/"), QStringLiteral("Ypsilon")));
        auto f = oeffnen();
        QVERIFY(Ordnerknoten(*f, schraeg));
        // Another folder is shown first, so opening the hit's folder is a real change.
        QVERIFY(Ordner_anklicken(*f, kochen));
        Suchkriterien k;
        k.text = QStringLiteral("Ypsilon");
        frmErgebnis e;
        fuellen(e, 2, k);
        QCOMPARE(e.modell->anzahl(), 1);
        QCOMPARE(e.modell->text(0, 2), QStringLiteral("Bookmarks\\Reisen\\A\\B\\"));
        // "davor" puts Neu before the others, so Ypsilon moves from record 1 to 2. "weg" keeps
        // only Xaver, so no record can be selected.
        if (vorher == QLatin1String("davor"))
            links(schraeg, Zeile(QStringLiteral("http://n.example/"), QStringLiteral("Neu"))
                               + Zeile(QStringLiteral("http://x.example/"), QStringLiteral("Xaver"))
                               + Zeile(QStringLiteral("http://y.example/"), QStringLiteral("Ypsilon")));
        else if (vorher == QLatin1String("weg"))
            links(schraeg, Zeile(QStringLiteral("http://x.example/"), QStringLiteral("Xaver")));
        markieren(e, {0});
        // Opening the folder must find it by the key the row kept, and select the record that
        // still holds Ypsilon.
        e.mOrdner_öffnen->trigger();
        QCOMPARE(f->aktueller_Ordner(), schraeg);
        QCOMPARE(f->ausgewaehlter_Datensatz(), datensatz);
    }

    // -------------------------------------------------------- dead links

    void toteLinks_data()
    {
        QTest::addColumn<int>("modus");
        // "Titel|Grund"
        QTest::addColumn<QStringList>("erwartet");
        // The caption while the check runs: its form, and what it said last.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("zuletzt");
        QTest::addColumn<int>("eintraege");  // entries asked for (a link filed twice is two)
        // Mode 6 checks Reisen: 11 links, where ftp and mailto are not checked, leaving 9. Only
        // 404, 410, the refused connection and the unknown host are listed. 200, the redirect to
        // /ok, 500 and 403 are not.
        QTest::newRow("aktueller Ordner") << 6
            << QStringList{"weg|HTTP 404", "fort|HTTP 410", "zu|Verbindung abgelehnt",
                           "unbekannt|Host nicht gefunden"}
            << "^ungültige Links \\[prüfe Eintrag \\d+ von 9\\]$" << "ungültige Links [prüfe Eintrag 9 von 9]" << 9;
        // Mode 7 adds the root's weg2 and Italien's Rom: 13 links, 11 of them checked. weg2 is
        // listed first. kochen has no file, and four folders are counted.
        QTest::newRow("alle Ordner") << 7
            << QStringList{"weg2|HTTP 404", "weg|HTTP 404", "fort|HTTP 410", "zu|Verbindung abgelehnt",
                           "unbekannt|Host nicht gefunden"}
            << "^ungültige Links \\[prüfe Ordner: \\d von 4 Eintrag: \\d+\\]$"
            << "ungültige Links [prüfe Ordner: 4 von 4 Eintrag: 1]" << 11;
    }
    void toteLinks()
    {
        QFETCH(int, modus);
        QFETCH(QStringList, erwartet);
        QFETCH(QString, form);
        QFETCH(QString, zuletzt);
        QFETCH(int, eintraege);
        Testserver server;
        QVERIFY(server.starten());
        server.route("/ok", 200, "da");
        // A 301 whose target answers 200, so the redirected link counts as alive.
        server.route("/alt", 301, {}, {{"Location", server.url("/ok").toUtf8()}});
        server.route("/weg", 404, {});
        server.route("/fort", 410, {});
        server.route("/kaputt", 500, {});
        server.route("/verboten", 403, {});
        // A port is bound and then freed when belegt goes out of scope. A connection to it is
        // expected to be refused.
        quint16 zu = 0;
        {
            QTcpServer belegt;
            QVERIFY(belegt.listen(QHostAddress::LocalHost));
            zu = belegt.serverPort();
        }
        links(daten_, Zeile(server.url("/weg"), QStringLiteral("weg2")));
        links(italien, Zeile(server.url("/ok"), QStringLiteral("Rom")));
        // kochen has no link file, so it adds no entries to mode 7.
        QFile::remove(kochen + QStringLiteral("Links.dat"));
        links(reisen, Zeile(server.url("/ok"), QStringLiteral("ok"))
                          + Zeile(server.url("/weg"), QStringLiteral("weg"))
                          + Zeile(server.url("/alt"), QStringLiteral("umgeleitet"))
                          + Zeile(server.url("/fort"), QStringLiteral("fort"))
                          + Zeile(server.url("/kaputt"), QStringLiteral("Serverfehler"))
                          + Zeile(server.url("/verboten"), QStringLiteral("verboten"))
                          + Zeile(QStringLiteral("http://127.0.0.1:%1/").arg(zu), QStringLiteral("zu"))
                          + Zeile(QStringLiteral("http://gibt-es-nicht.invalid/"), QStringLiteral("unbekannt"))
                          + Zeile(QStringLiteral("ftp://ftp.example/"), QStringLiteral("ftp"))
                          + Zeile(QStringLiteral("mailto:a@b.example"), QStringLiteral("Post"))
                          + Zeile(server.url("/ok"), QStringLiteral("ok wieder")));
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));
        frmErgebnis e;
        QStringList captions;
        connect(&e, &QWidget::windowTitleChanged, this, [&](const QString &t) { captions << t; });
        Mithoerer hoerer;
        // The check runs here without its job: the progress window is a new
        // one, as at each start of a job.
        delete &frmladen::Instanz();
        fuellen(e, modus);

        // The caption counts entries checked, in one form from start to end
        // of the check; the progress window counts them too, and says so.
        QVERIFY(captions.size() > 2);
        // The first and the last caption are dropped, leaving those set during the check. Each of
        // them must match the mode's form.
        const QStringList fortschritt = captions.mid(1, captions.size() - 2);
        for (const QString &c : fortschritt)
            QVERIFY2(QRegularExpression(form).match(c).hasMatch(), qPrintable(c));
        QCOMPARE(fortschritt.last(), zuletzt);
        const QString geprueft = QStringLiteral("%1 von %2 Einträgen geprüft");
        // The progress label ends with "9 von 9" or "11 von 11 Einträgen geprüft".
        QVERIFY(frmladen::Instanz().Label1->text().endsWith(geprueft.arg(eintraege).arg(eintraege)));
        // The first thing told about the progress window is the start count, "0 von <n>".
        QCOMPARE(hoerer.gesagt(&frmladen::Instanz()).value(0), geprueft.arg(0).arg(eintraege));

        QStringList zeilen;
        for (int i = 0; i < e.modell->anzahl(); ++i) {
            zeilen << e.modell->text(i, 0) + QLatin1Char('|') + e.modell->text(i, 3);
            const QModelIndex x = e.modell->index(i, 0);
            // Each row's tooltip repeats its reason from column 3.
            QCOMPARE(x.data(Qt::ToolTipRole).toString(), e.modell->text(i, 3));
        }
        QCOMPARE(zeilen, erwartet);
        // The final caption gives the number of rows and the two links that were not checked.
        QCOMPARE(e.windowTitle(), QStringLiteral("ungültige Links [Einträge: %1] [nicht geprüft (weder http "
                                                 "noch https): 2]")
                                      .arg(erwartet.size()));
        // The address filed twice was asked no more often than one filed once.
        QCOMPARE(server.anfragen("/weg"), server.anfragen("/fort"));
        // Rows name their record by folder key and index.
        const QModelIndex zweite = e.modell->index(modus == 6 ? 0 : 1, 0);
        QCOMPARE(zweite.data(Ergebnisrolle::Ordner).toString(), reisen);
        QCOMPARE(zweite.data(Ergebnisrolle::Datensatz).toInt(), 1);
        QVERIFY(e.cmdOK->isEnabled());
        QCOMPARE(e.markierte_Zeilen(), QList<int>{0});
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    void ohneToteLinks()
    {
        // Reisen is emptied and its file removed, so the check has nothing at all to check.
        links(reisen, QByteArray());
        QFile::remove(reisen + QStringLiteral("Links.dat"));
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));
        frmErgebnis e;
        fuellen(e, 6);
        QCOMPARE(e.windowTitle(), QStringLiteral("ungültige Links [Einträge: 0]"));
        // With no rows, OK is disabled.
        QVERIFY(!e.cmdOK->isEnabled());
    }

    // Links whose servers give no answer are listed whatever the cause; when
    // no server answered at all the user is told the links may only seem
    // dead, once the progress window has gone, and none is marked.
    void ohneAntwort_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<bool>("hinweis");
        QTest::newRow("Hosts gibt es nicht") << "invalid" << "Host nicht gefunden" << true;
        // A refused connection comes from the host: the network works.
        QTest::newRow("Ports zu") << "port" << "Verbindung abgelehnt" << false;
    }
    void ohneAntwort()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        QFETCH(bool, hinweis);
        QByteArray inhalt;
        // Three dead links. Either hosts in .invalid or, in "port", ports freed at the end of each
        // pass, so connections to them are refused.
        for (int i = 0; i < 3; ++i) {
            QString adresse = QStringLiteral("http://nirgends-%1.invalid/").arg(i);
            if (art == QLatin1String("port")) {
                QTcpServer belegt;
                QVERIFY(belegt.listen(QHostAddress::LocalHost));
                adresse = QStringLiteral("http://127.0.0.1:%1/").arg(belegt.serverPort());
            }
            inhalt += Zeile(adresse, QStringLiteral("zu%1").arg(i));
        }
        links(reisen, inhalt);
        // Only host lookups made from here on are compared.
        const qsizetype schon_nachgefragt = unbekannt.nachgefragt().size();
        auto meldungen = new Meldungen_mit_Fortschrittsfenster;
        Plattform::setze_meldungen(meldungen);
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));

        bool getan = false;
        QStringList zeilen;
        QList<int> markiert;
        bool okAn = false;
        QString caption;
        Notausgang notaus;
        nach_dem_Fuellen([&](frmErgebnis *e) {
            for (int i = 0; i < e->modell->anzahl(); ++i)
                zeilen << e->modell->text(i, 0) + QLatin1Char('|') + e->modell->text(i, 3);
            markiert = e->markierte_Zeilen();
            okAn = e->cmdOK->isEnabled();
            caption = e->windowTitle();
        }, &getan);
        // Opens the dead-link window for the current folder, the way the menu does, with the job
        // and the progress window.
        frmErgebnis::Zeigen(6);
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);

        QCOMPARE(zeilen, (QStringList{"zu0|" + grund, "zu1|" + grund, "zu2|" + grund}));
        QCOMPARE(caption, QStringLiteral("ungültige Links [Einträge: 3]"));
        QVERIFY(okAn);
        // The hosts that do not exist were asked for on this machine only.
        QStringList nachgefragt = unbekannt.nachgefragt().mid(schon_nachgefragt);
        // Duplicates are removed, since a host may be looked up more than once.
        nachgefragt.removeDuplicates();
        nachgefragt.sort();
        const QStringList erwartet_nachgefragt =
            art == QLatin1String("invalid")
                ? QStringList{"nirgends-0.invalid", "nirgends-1.invalid", "nirgends-2.invalid"}
                : QStringList{};
        QCOMPARE(nachgefragt, erwartet_nachgefragt);
        // Only when no server answered: no row is marked, and one warning with style 48 comes
        // after the progress window closed.
        if (hinweis) {
            QCOMPARE(markiert, QList<int>{});
            QCOMPARE(meldungen->aufrufe.size(), 1);
            const Meldungsaufruf &m = meldungen->aufrufe.first();
            QVERIFY2(m.text.startsWith(QLatin1String("Keiner der Server hat geantwortet")), qPrintable(m.text));
            QCOMPARE(m.stil, 48);
            QCOMPARE(meldungen->fortschritt_offen, QList<bool>{false});
        } else {
            QCOMPARE(markiert, QList<int>{0});
            QVERIFY(meldungen->aufrufe.isEmpty());
        }
    }

    // A folder whose links cannot be read is named, the others are checked.
    void ungelesenerOrdner()
    {
        Testserver server;
        QVERIFY(server.starten());
        server.route("/weg", 404, {});
        links(daten_, Zeile(server.url("/weg"), QStringLiteral("weg")));
        QFile::remove(reisen + QStringLiteral("Links.dat"));
        QFile::remove(italien + QStringLiteral("Links.dat"));
        QFile::remove(kochen + QStringLiteral("Links.dat"));
        // A directory named Links.dat stands in kochen, so the file exists but cannot be read.
        // Reisen and Italien simply have no file and are not named.
        QVERIFY(QDir().mkpath(kochen + QStringLiteral("Links.dat")));
        auto f = oeffnen();
        frmErgebnis e;
        fuellen(e, 7);
        QCOMPARE(Zeilen(e), QStringList{QStringLiteral("weg")});
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        const QString text = fake->meldungen->aufrufe.first().text;
        QVERIFY2(text.contains(QLatin1String("nicht gelesen")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Bookmarks\\kochen\\")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Reisen")), qPrintable(text));
        // The root's link got an answer (404), so the warning that no server answered does not
        // appear.
        QVERIFY2(!text.contains(QLatin1String("Keiner der Server")), qPrintable(text));
    }

    // The menu's way in: modal, the main window disabled meanwhile, the
    // check run by its job; cancel stops the requests in flight.
    void abbrechen()
    {
        Testserver server;
        QVERIFY(server.starten());
        // A route that never answers, so its requests stay open until they are cancelled.
        server.route("/nie", Testserver::Antwort::nie());
        server.route("/weg", 404, {});
        QByteArray inhalt = Zeile(server.url("/weg"), QStringLiteral("weg"));
        // One dead link and five links that are never answered, each with its own query.
        for (int i = 0; i < 5; ++i)
            inhalt += Zeile(server.url(QStringLiteral("/nie?%1").arg(i)), QStringLiteral("nie%1").arg(i));
        server.route("/nie?0", Testserver::Antwort::nie());
        for (int i = 1; i < 5; ++i)
            server.route(QStringLiteral("/nie?%1").arg(i).toUtf8(), Testserver::Antwort::nie());
        links(reisen, inhalt);
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));

        // Once a request that is never answered has arrived, cancel in the
        // progress window (two go to one host at a time).
        server.beiAnfrage = [&](const Testserver::Anfrage &a) {
            if (a.pfad.startsWith("/nie"))
                QTimer::singleShot(0, qApp, [] {
                    frmladen &l = frmladen::Instanz();
                    if (l.isVisible() && l.cmdAbbrechen->isVisible())
                        l.cmdAbbrechen->click();
                });
        };
        bool getan = false;
        bool hauptfensterGesperrt = false;
        QString caption;
        Notausgang notaus;
        nach_dem_Fuellen([&](frmErgebnis *e) {
            // Notes whether the main window was disabled while the filled window was up; once
            // Zeigen returns it must be enabled again.
            hauptfensterGesperrt = !f->isEnabled();
            caption = e->windowTitle();
            QVERIFY(e->isModal());
        }, &getan);
        frmErgebnis::Zeigen(6);
        QVERIFY(getan);
        QVERIFY(!notaus.ausgeloest);
        QVERIFY(hauptfensterGesperrt);
        QVERIFY(f->isEnabled());
        QVERIFY2(caption.startsWith(QStringLiteral("ungültige Links [Einträge: ")), qPrintable(caption));
        // A cancelled check marks its caption with "[abgebrochen]" after the entry count.
        QVERIFY2(caption.contains(QLatin1String("[abgebrochen]")), qPrintable(caption));
    }

    // ------------------------------------------------------------ delete

    void loeschen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::newRow("alle markiert") << "alle";
        QTest::newRow("Datei geändert") << "geaendert";
        QTest::newRow("Datei weg") << "weg";
        QTest::newRow("Nein") << "nein";
        QTest::newRow("nichts markiert") << "nichts";
    }
    void loeschen()
    {
        QFETCH(QString, fall);
        Testserver server;
        QVERIFY(server.starten());
        server.route("/ok", 200, "da");
        server.route("/weg", 404, {});
        server.route("/fort", 410, {});
        const QByteArray ok = Zeile(server.url("/ok"), QStringLiteral("ok"));
        const QByteArray weg = Zeile(server.url("/weg"), QStringLiteral("weg"));
        const QByteArray fort = Zeile(server.url("/fort"), QStringLiteral("fort"));
        const QByteArray neu = Zeile(server.url("/ok"), QStringLiteral("neu"));
        links(daten_, ok);
        // Reisen holds ok, weg, ok, fort; Italien holds weg, fort. Mode 7 lists Reisen's two dead
        // links, then Italien's.
        links(reisen, ok + weg + ok + fort);
        links(italien, weg + fort);
        QFile::remove(kochen + QStringLiteral("Links.dat"));
        auto f = oeffnen();
        QVERIFY(Ordner_anklicken(*f, reisen));
        frmErgebnis e;
        fuellen(e, 7);
        QCOMPARE(Zeilen(e), (QStringList{"weg", "fort", "weg", "fort"}));

        // "geaendert" puts a new link first after the check, so the dead records move up by one;
        // only weg and fort must still be deleted. "weg" removes Italien's file, so its rows are
        // no longer there.
        if (fall == QLatin1String("geaendert"))
            links(reisen, neu + ok + weg + ok + fort);
        else if (fall == QLatin1String("weg"))
            QVERIFY(QFile::remove(italien + QStringLiteral("Links.dat")));
        if (fall == QLatin1String("nichts"))
            e.lv1->clearSelection();
        else
            markieren(e, {0, 1, 2, 3});
        // The answer the fake gives to the confirmation question.
        fake->meldungen->antworten = {fall == QLatin1String("nein") ? Antwort::Nein : Antwort::Ja};
        e.show();
        e.cmdOK->click();

        const QString frage = QStringLiteral("Sollen wirklich alle markierten\r\nLinks gelöscht werden?");
        // With nothing marked no question is asked. After "Nein" one question is asked. Either way
        // the window stays open and no file changes.
        if (fall == QLatin1String("nichts") || fall == QLatin1String("nein")) {
            QCOMPARE(fake->meldungen->aufrufe.size(), fall == QLatin1String("nein") ? 1 : 0);
            QVERIFY(e.isVisible());
            QVERIFY(e.cmdOK->isEnabled());
            QCOMPARE(links_lesen(reisen), ok + weg + ok + fort);
            QCOMPARE(links_lesen(italien), weg + fort);
            return;
        }
        QVERIFY(!fake->meldungen->aufrufe.isEmpty());
        QCOMPARE(fake->meldungen->aufrufe.first().text, frage);
        QCOMPARE(fake->meldungen->aufrufe.first().titel, QStringLiteral("Wirklich löschen?"));
        // Style 36 for the yes/no question.
        QCOMPARE(fake->meldungen->aufrufe.first().stil, 36);
        QVERIFY(!e.isVisible());
        QCOMPARE(links_lesen(daten_), ok);
        QCOMPARE(links_lesen(reisen), (fall == QLatin1String("geaendert") ? neu + ok + ok : ok + ok));
        // Italien held only dead links, so its file is removed rather than left empty.
        QVERIFY(!QFile::exists(italien + QStringLiteral("Links.dat")));
        QVERIFY(!QFile::exists(kochen + QStringLiteral("Links.dat")));
        // The main list shows what is left.
        QCOMPARE(f->Linkliste.size(), fall == QLatin1String("geaendert") ? 3 : 2);
        if (fall == QLatin1String("weg")) {
            QCOMPARE(fake->meldungen->aufrufe.size(), 2);
            // A second message names the entry that could not be found, with its address in
            // brackets.
            QVERIFY(fake->meldungen->aufrufe.at(1).text.contains(QStringLiteral("weg (%1)").arg(server.url("/weg"))));
        } else {
            QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        }
    }

    // ---------------------------------------------------- main window

    void menueOeffnetNachDemEreignis_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<int>("modus");
        QTest::newRow("aktueller Ordner") << "mungueltigeLinks0" << 6;
        QTest::newRow("alle Ordner") << "mungueltigeLinks1" << 7;
    }
    void menueOeffnetNachDemEreignis()
    {
        QFETCH(QString, eintrag);
        QFETCH(int, modus);
        auto f = oeffnen();
        // The main window's action is found by its object name.
        QAction *a = f->findChild<QAction *>(eintrag);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        a->trigger();
        // Right after the trigger no window has been asked for yet. The factory records the mode
        // only once events have run.
        QVERIFY(modi.isEmpty());
        QM_TRY_COMPARE(modi, QList<int>{modus});
    }
};

QTEST_MAIN(TestFrmErgebnis)
#include "tst_frmergebnis.moc"
