// The folder picker: what it hands back, what it selects in the main window,
// and what its pop-up commands leave on disk and in the tree.
#include "core/Sammlung.h"
#include "dialogs/frmOrdner.h"
#include "mainwindow/Baumhelfer.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Sammlungsbau.h"
#include "support/Mithoerer.h"
#include "support/Notausgang.h"
#include "support/Testumgebung.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <functional>
#include <optional>

using namespace Sammlungsbau;

namespace {

// Runs the queued steps one after the other, each as soon as the watched
// window has been shown (a modal loop is running then).
class Ablauf : public QObject
{
public:
    // The filter is installed at once, so the Ablauf must exist before the window is first shown
    // and stay alive while it is open; the window is not owned.
    explicit Ablauf(QWidget *fenster) : m_fenster(fenster) { fenster->installEventFilter(this); }
    // Queue of steps; each Show event of the watched window takes at most one, so a second showing
    // runs the next step, if any.
    QList<std::function<void()>> schritte;
    // Counts steps that actually ran; zeigen treats anything other than exactly one as failure.
    int ausgefuehrt = 0;

protected:
    // The step is posted with a zero timer rather than run here, so it starts only once the
    // window's own event loop is spinning, after the Show event has been fully handled.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_fenster && e->type() == QEvent::Show && !schritte.isEmpty()) {
            // Taken off the queue before posting and captured by value, so the lambda still has it
            // after the list changes.
            auto schritt = schritte.takeFirst();
            QTimer::singleShot(0, this, [this, schritt] {
                ++ausgefuehrt;
                schritt();
            });
        }
        // Never swallows the event, so the window still sees its own Show.
        return false;
    }

private:
    QWidget *m_fenster;
};

// Texts of column 0 of the direct children, in tree order; a null item gives an empty list.
// Example: "Sub" with children Alt and Andere gives {"Alt", "Andere"}.
QStringList Kindertexte(const QTreeWidgetItem *k)
{
    QStringList t;
    if (k)
        for (int i = 0; i < k->childCount(); ++i)
            t << k->child(i)->text(0);
    return t;
}

// Names of the direct sub-folders, files and "."/".." left out, sorted by QDir::Name, which puts
// "Andere" before "aaa"; a folder that no longer exists gives an empty list.
QStringList Unterordner(const QString &pfad)
{
    return QDir(pfad).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestFrmOrdner : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Held in an optional so init can build a fresh one for every test, starting with nothing
    // recorded.
    std::optional<Fakeplattform> fake;
    // Root of the collection made for the current test.
    QString qkd;
    QString daten;    // data folder, ending in "/"
    QString symbole;  // icon folder, ending in "/"
    // Numbers the per-test folders s1, s2, … so no test sees another's files.
    int zaehler = 0;

    // One recorded call of the name prompt: its title, question and default text.
    struct Frage
    {
        QString titel, frage, vorgabe;
    };
    QList<Frage> fragen;

    // Replaces the picker's prompt with one that records its arguments in fragen and returns the
    // fixed answer, so no dialog opens; the answer is captured by value.
    void antworten(frmOrdner &f, const QString &antwort)
    {
        f.Namensfrage = [this, antwort](const QString &t, const QString &q, const QString &v) {
            fragen.append({t, q, v});
            return antwort;
        };
    }

    // The picker over the collection (modus 0) or the icon folder (1, 4).
    void vorbereiten(frmOrdner &f, int modus, const QString &key)
    {
        // Off by default, so OK only sets the result and leaves the main window alone; ordnerLaden
        // turns it on.
        f.Ordner_Laden = false;
        // The mode travels in Extra; ergebnis checks it is back to 0 once the picker closes.
        f.Extra = static_cast<quint8>(modus);
        // Mode 0 shows the data folder with no title of its own (the root then reads "Bookmarks");
        // every other mode shows the icon folder under "Symbole".
        if (modus == 0) {
            f.Pfad = daten;
            f.Ordnertitel.clear();
        } else {
            f.Pfad = symbole;
            f.Ordnertitel = QStringLiteral("Symbole");
        }
        // key names the node to select when the picker opens.
        f.key = key;
    }
    QString wurzel(int modus) const { return modus == 0 ? daten : symbole; }
    // A node given relative to the root; "Standart" is the extra node.
    QString schluessel(int modus, const QString &relativ) const
    {
        // Example: modus 4 with "Sub/" gives symbole + "Sub/"; an empty string gives the root
        // itself, and "Standart/" (a real sub-folder) is prefixed while bare "Standart" is not.
        return relativ == QLatin1String("Standart") ? relativ : wurzel(modus) + relativ;
    }

    // Shows the picker and runs one step in it; the step is done when it
    // returns, and the picker is closed afterwards if the step left it open.
    bool zeigen(frmOrdner &f, const std::function<void()> &schritt)
    {
        // Lives only for this call; the step wrapper below closes the picker so that Zeigen
        // returns and the stack object is not left filtering a visible window.
        Ablauf ablauf(&f);
        // Rejects afterwards only if the step left the window open, so steps that press OK or
        // Cancel themselves are not closed twice.
        ablauf.schritte.append([&f, schritt] {
            schritt();
            if (f.isVisible())
                f.reject();
        });
        Notausgang notaus;
        f.Zeigen();
        // Fails if the window was never shown (no step ran) or if notaus reports ausgeloest.
        return ablauf.ausgefuehrt == 1 && !notaus.ausgeloest;
    }

private slots:
    void init()
    {
        // Rebuilt for every test, so recorded messages, trash calls and opened paths start empty.
        fake.emplace(umgebung);
        fragen.clear();

        // A new collection folder per test, numbered by zaehler.
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        Sammlung().Pfad = qkd;
        // Loaded after the collection path is set, so Symbolordner is read from this test's
        // collection.
        Symbole_laden(true);
        daten = Sammlungsbau::daten(qkd);
        symbole = Sammlung().Symbolordner;
        // Keys are built by plain concatenation, which needs the trailing slash.
        QVERIFY(symbole.endsWith(QLatin1Char('/')));
        for (const char *o : {"Reisen", "Reisen/Italien/Rom", "Arbeit"})
            QVERIFY(QDir().mkpath(daten + QLatin1String(o)));
        // Sub-folders named like the root's text and like the extra node.
        for (const char *o : {"Sub/Alt/Kind", "Sub/Andere", "Symbole", "Standart"})
            QVERIFY(QDir().mkpath(symbole + QLatin1String(o)));
        // A file deep in the tree lets rename and delete tests check that contents move with, or
        // vanish with, their folder.
        Testumgebung::datei_schreiben(symbole + QStringLiteral("Sub/Alt/Kind/stern.ico"), "x");
    }

    // ------------------------------------------------------------ result

    void ergebnis_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<bool>("okAktiv");
        QTest::addColumn<QString>("erwartet");  // relative to the root; "-" = empty

        // The "erwartet" column is relative to the root; "-" means the result must be empty.
        QTest::newRow("OK auf Ordner") << 0 << "Reisen/" << "ok" << true << "Reisen/";
        QTest::newRow("OK auf tiefem Ordner") << 0 << "Reisen/Italien/Rom/" << "ok" << true
                                              << "Reisen/Italien/Rom/";
        // An empty start selects the root itself, whose key is the data folder.
        QTest::newRow("OK auf Wurzel") << 0 << "" << "ok" << true << "";
        QTest::newRow("Abbrechen") << 0 << "Reisen/" << "abbrechen" << true << "-";
        QTest::newRow("Schließfeld") << 0 << "Reisen/" << "schliessen" << true << "-";
        QTest::newRow("Esc") << 0 << "Reisen/" << "esc" << true << "-";
        // Nothing matches the key, so nothing is selected and OK is disabled.
        QTest::newRow("unbekannter Ordner") << 0 << "Gibt/es/nicht/" << "ok" << false << "-";
        // The extra node exists only in mode 1, and its key is the bare word "Standart".
        QTest::newRow("Standart in Modus 1") << 1 << "Standart" << "ok" << true << "Standart";
        QTest::newRow("Unterordner in Modus 1") << 1 << "Sub/Alt/" << "ok" << true << "Sub/Alt/";
        // Mode 4 has no "Standart" node, so selecting it fails and OK stays disabled.
        QTest::newRow("kein Standart in Modus 4") << 4 << "Standart" << "ok" << false << "-";
        QTest::newRow("Unterordner in Modus 4") << 4 << "Sub/" << "ok" << true << "Sub/";
    }
    void ergebnis()
    {
        QFETCH(int, modus);
        QFETCH(QString, start);
        QFETCH(QString, aktion);
        QFETCH(bool, okAktiv);
        QFETCH(QString, erwartet);

        frmOrdner f;
        vorbereiten(f, modus, schluessel(modus, start));
        // Preset to a non-empty value so the cancel rows prove the picker clears it rather than
        // leaving it as it was.
        f.Pfad_neuerOrdner = QStringLiteral("vom letzten Mal");
        QVERIFY(zeigen(f, [&] {
            // The root's text is "Bookmarks" in mode 0 and the Ordnertitel otherwise.
            QCOMPARE(f.TreeView->topLevelItem(0)->text(0),
                     modus == 0 ? QStringLiteral("Bookmarks") : QStringLiteral("Symbole"));
            QTreeWidgetItem *standart = tvKnoten_zu_Schluessel(f.TreeView, QStringLiteral("Standart"));
            // The extra node appears in mode 1 only, as the second top-level item.
            QCOMPARE(standart != nullptr, modus == 1);
            if (standart) {
                QCOMPARE(f.TreeView->indexOfTopLevelItem(standart), 1);
                QCOMPARE(standart->text(0), QStringLiteral("Standart"));
            }
            QCOMPARE(f.Command1->isEnabled(), okAktiv);
            // When enabled, OK must be enabled because the node with the start key is selected.
            if (okAktiv)
                QCOMPARE(f.ausgewaehlter_Knoten()->data(0, Knotenrolle::Schluessel).toString(),
                         schluessel(modus, start));
            // Each way of closing other than OK must clear the result.
            if (aktion == QLatin1String("ok"))
                f.Command1->click();
            else if (aktion == QLatin1String("abbrechen"))
                f.Command2->click();
            else if (aktion == QLatin1String("schliessen"))
                f.close();
            else
                QTest::keyClick(f.TreeView, Qt::Key_Escape);
            // A disabled OK leaves the window open.
            QCOMPARE(f.isVisible(), !okAktiv && aktion == QLatin1String("ok"));
        }));
        // Example: mode 4, start "Sub/", OK gives symbole + "Sub/"; every cancel gives an empty
        // string.
        QCOMPARE(f.Pfad_neuerOrdner,
                 erwartet == QLatin1String("-") ? QString() : schluessel(modus, erwartet));
        // Extra is reset to 0 on every exit, whichever button closed the picker.
        QCOMPARE(int(f.Extra), 0);
    }

    // The one picker serves several callers, each under its own caption: a
    // screen reader hears the new caption as it is set, and reads the
    // window by it while it is open.
    void wiederverwendetUnterNeuemTitel_data()
    {
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        QTest::newRow("Link, dann Symbol") << QStringLiteral("Ordner wählen") << QStringLiteral("Symbol Ordner:");
        QTest::newRow("Symbol, dann Link") << QStringLiteral("Symbol Ordner:") << QStringLiteral("Ordner wählen");
    }
    void wiederverwendetUnterNeuemTitel()
    {
        QFETCH(QString, erster);
        QFETCH(QString, zweiter);
        // The accessible name of the widget, or empty if no accessible interface exists.
        const auto gelesen = [](QWidget *w) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            return i ? i->text(QAccessible::Name) : QString();
        };
        frmOrdner f;
        // The first showing under the first caption only makes the picker a reused one.
        f.setWindowTitle(erster);
        vorbereiten(f, 0, daten + QStringLiteral("Reisen/"));
        QVERIFY(zeigen(f, [] {}));
        // Created after the first showing, so only events from the second caption change are
        // recorded.
        Mithoerer hoerer;
        f.setWindowTitle(zweiter);
        vorbereiten(f, 0, daten + QStringLiteral("Arbeit/"));
        QString waehrenddessen;
        QVERIFY(zeigen(f, [&] { waehrenddessen = gelesen(&f); }));
        QCOMPARE(waehrenddessen, zweiter);
        // Exactly one NameChanged for the picker, carrying the new caption.
        QCOMPARE(hoerer.namen(&f, QAccessible::NameChanged), QList<QString>{zweiter});
    }

    void okNurMitAuswahl()
    {
        frmOrdner f;
        // A missing folder leaves nothing selected at start.
        vorbereiten(f, 0, daten + QStringLiteral("Fehlt/"));
        QVERIFY(zeigen(f, [&] {
            QVERIFY(!f.Command1->isEnabled());
            f.TreeView->setCurrentItem(tvKnoten_zu_Schluessel(f.TreeView, daten + QStringLiteral("Arbeit/")));
            QVERIFY(f.Command1->isEnabled());
            // Clearing the selection must disable OK again even though a current item may remain.
            f.TreeView->clearSelection();
            QVERIFY(!f.Command1->isEnabled());
            // Focus makes a row current without choosing it.
            f.TreeView->setFocus();
            // Return on a current but unselected row must not close the picker.
            QTest::keyClick(f.TreeView, Qt::Key_Return);
            // A click on a disabled button does nothing, so the picker stays open.
            f.Command1->click();
            QVERIFY(f.isVisible());
        }));
        // Never chosen, so the result stays empty after zeigen rejects.
        QCOMPARE(f.Pfad_neuerOrdner, QString());
    }

    void ordnerLaden_data()
    {
        QTest::addColumn<bool>("ordnerLaden");
        QTest::newRow("lädt im Hauptfenster") << true;
        QTest::newRow("nur Auswahl") << false;
    }
    void ordnerLaden()
    {
        QFETCH(bool, ordnerLaden);
        const QString reisen = daten + QStringLiteral("Reisen/");
        // Links in two folders with different titles, so the main window's list tells which folder
        // it shows.
        links(reisen, Zeile(QStringLiteral("http://rom.example/"), QStringLiteral("Rom")));
        links(daten, Zeile(QStringLiteral("http://wurzel.example/"), QStringLiteral("Wurzel")));
        frmmain haupt;
        haupt.resize(900, 600);
        haupt.Form_Load({qkd});
        // The main window starts on the root, showing the single link "Wurzel".
        QVERIFY(haupt.Ordner_auswaehlen(daten));
        QCOMPARE(haupt.Linkliste.size(), 1);

        frmOrdner f;
        vorbereiten(f, 0, reisen);
        f.Ordner_Laden = ordnerLaden;
        // The picker is given no reference to haupt here.
        QVERIFY(zeigen(f, [&] { f.Command1->click(); }));
        QCOMPARE(f.Pfad_neuerOrdner, reisen);
        // Only with Ordner_Laden does OK move the main window to the chosen folder; otherwise it
        // stays on the root.
        QCOMPARE(haupt.aktueller_Ordner(), ordnerLaden ? reisen : daten);
        QCOMPARE(haupt.Linkliste.size(), 1);
        QCOMPARE(haupt.Linkliste[0].Titel,
                 ordnerLaden ? QStringLiteral("Rom") : QStringLiteral("Wurzel"));
    }

    // ------------------------------------------------------------ pop-up menu

    void menue_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("gezeigt");
        QTest::newRow("Sammlung") << 0 << false;
        QTest::newRow("Symbole mit Standart") << 1 << true;
        QTest::newRow("Symbole") << 4 << true;
    }
    void menue()
    {
        QFETCH(int, modus);
        QFETCH(bool, gezeigt);
        frmOrdner f;
        vorbereiten(f, modus, wurzel(modus));
        // The spy is attached before the picker opens, so a menu shown by the right click is
        // counted.
        QSignalSpy zeigt(f.mMenue, &QMenu::aboutToShow);
        QVERIFY(zeigen(f, [&] {
            // A sub-folder in each mode, so the click lands on a node that is not the root.
            const QString ziel = wurzel(modus) + (modus == 0 ? QStringLiteral("Arbeit/") : QStringLiteral("Sub/"));
            QTreeWidgetItem *k = tvKnoten_zu_Schluessel(f.TreeView, ziel);
            QVERIFY(k);
            const QPoint p = f.TreeView->visualItemRect(k).center();
            // Right click at the centre of the row; in mode 0 no menu may appear at all.
            QTest::mouseClick(f.TreeView->viewport(), Qt::RightButton, {}, p);
            QCOMPARE(zeigt.size(), gezeigt ? 1 : 0);
            if (gezeigt) {
                // The menu acts on the node clicked.
                QCOMPARE(f.ausgewaehlter_Knoten(), k);
                QVERIFY(f.mumbennenen->isEnabled());
                // Hidden so that no pop-up is left open when the step ends.
                f.mMenue->hide();
            }
        }));
    }

    void menueFreigabe_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("aendern");  // rename and delete
        QTest::addColumn<bool>("explorer");
        // The root allows new folders and opening in the file manager, but not rename or delete.
        QTest::newRow("Wurzel, Modus 1") << 1 << "" << true << false << true;
        QTest::newRow("Wurzel, Modus 4") << 4 << "" << true << false << true;
        // The bare "Standart" node locks every command.
        QTest::newRow("Standart") << 1 << "Standart" << false << false << false;
        QTest::newRow("Unterordner") << 4 << "Sub/" << true << true << true;
        // Folders named like the root's text or like the extra node are ordinary folders, since
        // their keys carry the folder path and a trailing slash.
        QTest::newRow("heißt wie die Wurzel, Modus 1") << 1 << "Symbole/" << true << true << true;
        QTest::newRow("heißt wie die Wurzel, Modus 4") << 4 << "Symbole/" << true << true << true;
        QTest::newRow("heißt Standart") << 1 << "Standart/" << true << true << true;
    }
    void menueFreigabe()
    {
        QFETCH(int, modus);
        QFETCH(QString, knoten);
        QFETCH(bool, neu);
        QFETCH(bool, aendern);
        QFETCH(bool, explorer);
        frmOrdner f;
        vorbereiten(f, modus, schluessel(modus, knoten));
        antworten(f, QStringLiteral("Anders"));
        // Pre-answers Yes, so if a locked delete did go ahead its confirmation would pass; the
        // test then demands that no message was shown at all.
        fake->meldungen->antworten = {Antwort::Ja};
        // Snapshot of the icon folder, compared after the picker closes to prove nothing was
        // renamed or deleted.
        const QStringList vorher = Unterordner(symbole);
        QVERIFY(zeigen(f, [&] {
            QVERIFY(f.ausgewaehlter_Knoten());
            // Called directly, so the enabled states are set without opening the menu.
            f.Menue_vorbereiten();
            QCOMPARE(f.mNeu->isEnabled(), neu);
            QCOMPARE(f.mumbennenen->isEnabled(), aendern);
            QCOMPARE(f.mLoeschen->isEnabled(), aendern);
            QCOMPARE(f.mExplorer->isEnabled(), explorer);
            // A locked node stays locked when the commands are called anyway.
            if (!aendern) {
                // Locked commands are called anyway, as a keyboard shortcut or a direct call
                // could.
                f.mumbennenen_Click();
                f.mLöschen_Click();
            }
            if (!neu)
                f.mNeu_Click();
            if (!explorer)
                f.mExplorer_Click();
        }));
        if (!aendern) {
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
            QVERIFY(fake->korb->weggeworfen.isEmpty());
            QCOMPARE(Unterordner(symbole), vorher);
        }
        if (!neu)
            QVERIFY(fragen.isEmpty());
        if (!explorer)
            QVERIFY(fake->starter->geoeffnet.isEmpty());
    }

    // Opening the selected folder hands its local file URL, trailing slash included, to the
    // platform's starter.
    void explorer()
    {
        frmOrdner f;
        vorbereiten(f, 4, symbole + QStringLiteral("Sub/Alt/"));
        QVERIFY(zeigen(f, [&] { f.mExplorer_Click(); }));
        QCOMPARE(fake->starter->geoeffnet,
                 QStringList{QUrl::fromLocalFile(symbole + QStringLiteral("Sub/Alt/")).toString()});
    }

    // ------------------------------------------------------------ new folder

    void neuerOrdner_data()
    {
        QTest::addColumn<QString>("antwort");
        // "spaet" makes the folder after the tree is loaded; "weg" removes the parent.
        QTest::addColumn<QString>("vorher");   // "spaet": folder made after loading; "weg": parent gone
        QTest::addColumn<QStringList>("kinder");  // children of "Sub" in the tree
        QTest::addColumn<QStringList>("platte");  // folders in "Sub" on disk
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("titel");

        const QStringList da{QStringLiteral("Alt"), QStringLiteral("Andere")};
        const QString leer = QStringLiteral("Sie müssen einen Ordnernamen eingeben.");
        const QString gibts = QStringLiteral("Der Pfad existiert bereits!");
        QTest::newRow("neu") << "Neu" << "" << da + QStringList{"Neu"} << QStringList{"Alt", "Andere", "Neu"}
                             << "" << 0 << "";
        // The characters / : * are dropped, so "a/b:c*" becomes "abc".
        QTest::newRow("bereinigt") << "a/b:c*" << "" << da + QStringList{"abc"}
                                   << QStringList{"Alt", "Andere", "abc"} << "" << 0 << "";
        // Blanks around the name are trimmed.
        QTest::newRow("Blanks außen") << "  Neu  " << "" << da + QStringList{"Neu"}
                                      << QStringList{"Alt", "Andere", "Neu"} << "" << 0 << "";
        // Empty and blank answers get style 64; every other refusal in this table gets 48.
        QTest::newRow("leer") << "" << "" << da << da << leer << 64 << "Eingabefehler";
        QTest::newRow("nur Blanks") << "   " << "" << da << da << leer << 64 << "Eingabefehler";
        // Reserved names are refused whatever their case ("LINKS.DAT", "data.INI"), and the
        // message quotes the name as typed.
        for (const char *n : {".", "..", "Links.dat", "LINKS.DAT", "tmplinks.dat", "data.INI"})
            QTest::newRow(n) << n << "" << da << da
                             << QStringLiteral("Der Name \"%1\" ist für einen Ordner nicht erlaubt.").arg(QLatin1String(n))
                             << 48 << "Eingabefehler";
        QTest::newRow("vorhanden") << "Alt" << "" << da << da << gibts << 48 << "Ordner bereits vorhanden";
        // The clash check ignores case, so "ALT" collides with "Alt".
        QTest::newRow("vorhanden, andere Schreibweise")
                << "ALT" << "" << da << da << gibts << 48 << "Ordner bereits vorhanden";
        // The folder appears on disk after loading; the picker refuses with the clash message yet
        // the tree gains the node.
        QTest::newRow("auf der Platte, nicht im Baum")
                << "Spaet" << "spaet" << da + QStringList{"Spaet"} << QStringList{"Alt", "Andere", "Spaet"}
                << gibts << 48 << "Ordner bereits vorhanden";
        // The parent vanished: the tree is unchanged, "Sub" no longer exists on disk, and the
        // message names the folder that could not be made.
        QTest::newRow("Elternordner verschwunden")
                << "Neu" << "weg" << da << QStringList{}
                << "Der Ordner \"Neu\" konnte nicht angelegt werden." << 48 << "Neuer Ordner";
    }
    void neuerOrdner()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, vorher);
        QFETCH(QStringList, kinder);
        QFETCH(QStringList, platte);
        QFETCH(QString, meldung);
        QFETCH(int, stil);
        QFETCH(QString, titel);

        const QString sub = symbole + QStringLiteral("Sub/");
        frmOrdner f;
        // Mode 4 with "Sub" selected, so new folders go under it.
        vorbereiten(f, 4, sub);
        antworten(f, antwort);
        QVERIFY(zeigen(f, [&] {
            QTreeWidgetItem *k = f.ausgewaehlter_Knoten();
            QVERIFY(k);
            // Disk changes happen inside the step, after the tree has been read.
            if (vorher == QLatin1String("spaet"))
                QVERIFY(QDir().mkdir(sub + QStringLiteral("Spaet")));
            else if (vorher == QLatin1String("weg"))
                QVERIFY(QDir(sub).removeRecursively());
            f.mNeu_Click();
            QCOMPARE(Kindertexte(k), kinder);
            // The new node is neither selected nor opened.
            QCOMPARE(f.ausgewaehlter_Knoten(), k);
            for (int i = 0; i < k->childCount(); ++i) {
                QTreeWidgetItem *kind = k->child(i);
                // Every child's key is the parent's key plus its name and a slash, e.g. symbole +
                // "Sub/Neu/".
                QCOMPARE(kind->data(0, Knotenrolle::Schluessel).toString(),
                         sub + kind->text(0) + QLatin1Char('/'));
                QVERIFY(!kind->isExpanded());
            }
        }));
        // The prompt is asked exactly once with an empty default, whatever the outcome.
        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen[0].titel, QStringLiteral("Bitte geben Sie den Ordnernamen ein"));
        QCOMPARE(fragen[0].frage, QStringLiteral("Ordnername: "));
        QCOMPARE(fragen[0].vorgabe, QString());
        QCOMPARE(Unterordner(sub), platte);
        QCOMPARE(fake->meldungen->aufrufe.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty()) {
            QCOMPARE(fake->meldungen->aufrufe[0].text, meldung);
            QCOMPARE(fake->meldungen->aufrufe[0].stil, stil);
            QCOMPARE(fake->meldungen->aufrufe[0].titel, titel);
        }
    }

    void neuerOrdnerUnterGeschlossenemKnoten()
    {
        // A folder made under a closed node is read like any other once the
        // node is opened: no second node, and its own folders come along.
        const QString alt = symbole + QStringLiteral("Sub/Alt/");
        frmOrdner f;
        vorbereiten(f, 4, alt);
        antworten(f, QStringLiteral("Neu"));
        QVERIFY(zeigen(f, [&] {
            QTreeWidgetItem *k = f.ausgewaehlter_Knoten();
            QVERIFY(k);
            // Collapsed before the new folder is made, so expanding must read it from disk.
            k->setExpanded(false);
            f.mNeu_Click();
            // Made after Neu exists but before the node is reopened, so it can only arrive by
            // reading disk.
            QVERIFY(QDir().mkdir(alt + QStringLiteral("Neu/Tief")));
            k->setExpanded(true);
            // Neu appears once, in name order after Kind, with Tief beneath it.
            QCOMPARE(Kindertexte(k), (QStringList{"Kind", "Neu"}));
            QCOMPARE(Kindertexte(k->child(1)), QStringList{"Tief"});
        }));
        QCOMPARE(Unterordner(alt), (QStringList{"Kind", "Neu"}));
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
    }

    void namensfrageZeigtTitelGanz_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<bool>("annehmen");
        QTest::newRow("neuer Ordner, OK") << "Bitte geben Sie den Ordnernamen ein" << "" << true;
        QTest::newRow("neuer Ordner, Abbrechen") << "Bitte geben Sie den Ordnernamen ein" << "" << false;
        QTest::newRow("umbenennen, OK") << "Bitte geben Sie den neuen Ordnernamen ein" << "Alt" << true;
    }
    void namensfrageZeigtTitelGanz()
    {
        // The prompt as the picker shows it by itself, not the tests' stand-in.
        QFETCH(QString, titel);
        QFETCH(QString, vorgabe);
        QFETCH(bool, annehmen);
        frmOrdner f;
        // Shown plainly rather than through Zeigen, so the prompt's own modal loop is the one that
        // fires the timer below.
        vorbereiten(f, 4, symbole);
        f.show();
        int breite = 0;
        int titelbreite = 0;
        int platzFuerKnoepfe = 0;
        bool beschriftungGanz = false;
        QString gezeigterTitel, frage, text;
        // Fires inside the prompt's event loop; if the active modal widget is not an input dialog
        // the values stay empty and the checks below fail.
        QTimer::singleShot(0, &f, [&] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            breite = d->width();
            gezeigterTitel = d->windowTitle();
            frage = d->labelText();
            text = d->textValue();
            // Window managers mostly draw titles bold; the title bar also
            // holds the window's icon and three buttons about as wide as it
            // is high.
            QFont fett = d->font();
            fett.setBold(true);
            titelbreite = QFontMetrics(fett).horizontalAdvance(gezeigterTitel);
            // Four square title-bar cells: one for the icon and three for the buttons; a bar 20
            // pixels high reserves 80 pixels.
            platzFuerKnoepfe = 4 * d->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, d);
            const QLabel *l = d->findChild<QLabel *>();
            // The question label counts as whole only if it is at least as wide as it asks to be.
            beschriftungGanz = l && l->width() >= l->sizeHint().width();
            // Text is set before both accept and reject, so only accepting may hand it back.
            d->setTextValue(QStringLiteral("Neu"));
            if (annehmen)
                d->accept();
            else
                d->reject();
        });
        Notausgang notaus;
        // The picker's own Namensfrage, not replaced by antworten.
        const QString antwort = f.Namensfrage(titel, QStringLiteral("Ordnername: "), vorgabe);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(gezeigterTitel, titel);
        QCOMPARE(frage, QStringLiteral("Ordnername: "));
        QCOMPARE(text, vorgabe);
        QCOMPARE(antwort, annehmen ? QStringLiteral("Neu") : QString());
        QVERIFY(beschriftungGanz);
        // The dialog must be wide enough for the bold title plus the title-bar cells.
        QVERIFY2(breite >= titelbreite + platzFuerKnoepfe,
                 qPrintable(QStringLiteral("%1 < %2 + %3").arg(breite).arg(titelbreite).arg(platzFuerKnoepfe)));
    }

    // ------------------------------------------------------------ rename

    void umbenennen_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<bool>("weg");             // "Alt" removed on disk after loading
        QTest::addColumn<QString>("knoten");       // selected node's text afterwards
        QTest::addColumn<QStringList>("kinder");   // children of "Sub" in the tree
        QTest::addColumn<QStringList>("platte");   // folders in "Sub" on disk
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("titel");

        const QStringList da{QStringLiteral("Alt"), QStringLiteral("Andere")};
        // Renaming to the same name changes nothing and shows no message.
        QTest::newRow("gleicher Name") << "Alt" << false << "Alt" << da << da << "" << 0 << "";
        // A change of case alone is carried out on disk.
        QTest::newRow("nur Schreibweise") << "ALT" << false << "ALT" << QStringList{"ALT", "Andere"}
                                          << QStringList{"ALT", "Andere"} << "" << 0 << "";
        // The tree is re-sorted after renaming, so "Zeta" moves after "Andere".
        QTest::newRow("neuer Name") << "Zeta" << false << "Zeta" << QStringList{"Andere", "Zeta"}
                                    << QStringList{"Andere", "Zeta"} << "" << 0 << "";
        // The tree sorts without regard to case ("aaa" before "Andere"), while Unterordner sorts
        // with case ("Andere" before "aaa").
        QTest::newRow("neuer Name vorn") << "aaa" << false << "aaa" << QStringList{"aaa", "Andere"}
                                         << QStringList{"Andere", "aaa"} << "" << 0 << "";
        // Forbidden characters are dropped, so "Ne:u?" becomes "Neu".
        QTest::newRow("bereinigt") << "Ne:u?" << false << "Neu" << QStringList{"Andere", "Neu"}
                                   << QStringList{"Andere", "Neu"} << "" << 0 << "";
        QTest::newRow("auf vorhandenen") << "Andere" << false << "Alt" << da << da
                                         << "Ein Ordner mit dem Namen \"Andere\" existiert bereits." << 48
                                         << "Ordner umbenennen";
        // The clash message spells the existing folder as it is on disk, "Andere", not as typed.
        QTest::newRow("auf vorhandenen, andere Schreibweise")
                << "ANDERE" << false << "Alt" << da << da
                << "Ein Ordner mit dem Namen \"Andere\" existiert bereits." << 48 << "Ordner umbenennen";
        QTest::newRow("leer") << "" << false << "Alt" << da << da
                              << "Sie müssen einen Ordnernamen eingeben." << 64 << "Eingabefehler";
        for (const char *n : {"..", "Data.ini", "tmpLinks.DAT"})
            QTest::newRow(n) << n << false << "Alt" << da << da
                             << QStringLiteral("Der Name \"%1\" ist für einen Ordner nicht erlaubt.").arg(QLatin1String(n))
                             << 48 << "Eingabefehler";
        // The folder vanished before the rename: the node keeps its old name and the failure is
        // reported.
        QTest::newRow("Ordner verschwunden")
                << "Neu" << true << "Alt" << da << QStringList{"Andere"}
                << "Der Ordner \"Alt\" konnte nicht in \"Neu\" umbenannt werden." << 48 << "Ordner umbenennen";
    }
    void umbenennen()
    {
        QFETCH(QString, antwort);
        QFETCH(bool, weg);
        QFETCH(QString, knoten);
        QFETCH(QStringList, kinder);
        QFETCH(QStringList, platte);
        QFETCH(QString, meldung);
        QFETCH(int, stil);
        QFETCH(QString, titel);

        const QString sub = symbole + QStringLiteral("Sub/");
        frmOrdner f;
        // Mode 4 with "Sub/Alt" selected.
        vorbereiten(f, 4, sub + QStringLiteral("Alt/"));
        antworten(f, antwort);
        QVERIFY(zeigen(f, [&] {
            QTreeWidgetItem *vorher = f.ausgewaehlter_Knoten();
            QVERIFY(vorher);
            // The parent is taken first, since renaming may replace the node.
            QTreeWidgetItem *eltern = vorher->parent();
            if (weg)
                QVERIFY(QDir(sub + QStringLiteral("Alt")).removeRecursively());
            f.mumbennenen_Click();
            QCOMPARE(Kindertexte(eltern), kinder);
            // The selection follows the renamed node.
            QTreeWidgetItem *k = f.ausgewaehlter_Knoten();
            QVERIFY(k);
            QCOMPARE(k->text(0), knoten);
            const QString key = sub + knoten + QLatin1Char('/');
            QCOMPARE(k->data(0, Knotenrolle::Schluessel).toString(), key);
            if (knoten == QLatin1String("Alt")) {
                // Nothing was renamed: the very same node is still there.
                QCOMPARE(k, vorher);
            } else {
                // The renamed folder's own folders come along under new keys.
                QCOMPARE(Kindertexte(k), QStringList{"Kind"});
                QCOMPARE(k->child(0)->data(0, Knotenrolle::Schluessel).toString(),
                         key + QStringLiteral("Kind/"));
                // The icon file moved with its folder.
                QVERIFY(QFile::exists(key + QStringLiteral("Kind/stern.ico")));
                // OK stays usable, since the renamed node is selected.
                QVERIFY(f.Command1->isEnabled());
            }
        }));
        // One prompt, defaulting to the current name "Alt".
        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen[0].titel, QStringLiteral("Bitte geben Sie den neuen Ordnernamen ein"));
        QCOMPARE(fragen[0].frage, QStringLiteral("Ordnername: "));
        QCOMPARE(fragen[0].vorgabe, QStringLiteral("Alt"));
        QCOMPARE(Unterordner(sub), platte);
        // Where nothing was renamed, the file is still in its old place.
        if (!weg && knoten == QLatin1String("Alt"))
            QVERIFY(QFile::exists(sub + QStringLiteral("Alt/Kind/stern.ico")));
        QCOMPARE(fake->meldungen->aufrufe.size(), meldung.isEmpty() ? 0 : 1);
        if (!meldung.isEmpty()) {
            QCOMPARE(fake->meldungen->aufrufe[0].text, meldung);
            QCOMPARE(fake->meldungen->aufrufe[0].stil, stil);
            QCOMPARE(fake->meldungen->aufrufe[0].titel, titel);
        }
    }

    // ------------------------------------------------------------ delete

    void loeschen_data()
    {
        QTest::addColumn<int>("antwort");
        // scheitern makes the trash refuse the folder.
        QTest::addColumn<bool>("scheitern");
        QTest::addColumn<bool>("weg");
        QTest::newRow("Ja") << Antwort::Ja << false << true;
        QTest::newRow("Ja, Papierkorb verweigert") << Antwort::Ja << true << false;
        QTest::newRow("Nein") << Antwort::Nein << false << false;
        QTest::newRow("Abbrechen") << Antwort::Abbrechen << false << false;
    }
    void loeschen()
    {
        QFETCH(int, antwort);
        QFETCH(bool, scheitern);
        QFETCH(bool, weg);
        const QString alt = symbole + QStringLiteral("Sub/Alt/");
        // Configured before the picker opens, so its first delete meets these answers.
        fake->korb->scheitern = scheitern;
        fake->meldungen->antworten = {antwort};
        frmOrdner f;
        // Mode 1, so the extra node is present too.
        vorbereiten(f, 1, alt);
        QVERIFY(zeigen(f, [&] {
            // The parent is taken before the selected node may disappear.
            QTreeWidgetItem *eltern = f.ausgewaehlter_Knoten()->parent();
            f.mLöschen_Click();
            // The node leaves the tree only when the folder really went to the trash.
            QCOMPARE(tvKnoten_zu_Schluessel(f.TreeView, alt) == nullptr, weg);
            QCOMPARE(Kindertexte(eltern),
                     weg ? QStringList{"Andere"} : QStringList({"Alt", "Andere"}));
            // OK's state follows whether anything is still selected after the delete.
            QCOMPARE(f.Command1->isEnabled(), f.ausgewaehlter_Knoten() != nullptr);
        }));
        // The file is gone only if its folder was thrown away.
        QCOMPARE(QFile::exists(alt + QStringLiteral("Kind/stern.ico")), !weg);
        // The trash is asked only after Yes, and with the path minus its trailing slash, e.g.
        // symbole + "Sub/Alt"; this holds even when the trash refuses.
        QCOMPARE(fake->korb->weggeworfen,
                 antwort == Antwort::Ja ? QStringList{alt.chopped(1)} : QStringList{});
        // One confirmation, plus a failure message when the trash refused.
        QCOMPARE(fake->meldungen->aufrufe.size(), scheitern ? 2 : 1);
        QCOMPARE(fake->meldungen->aufrufe[0].text,
                 QStringLiteral("Möchten Sie wirklich den ausgewählten Ordner\r\n"
                                "mit allen Links und Unterverzeichnissen löschen?"));
        QCOMPARE(fake->meldungen->aufrufe[0].stil, 51);
        QCOMPARE(fake->meldungen->aufrufe[0].titel, QStringLiteral("Ordner löschen"));
        if (scheitern) {
            QCOMPARE(fake->meldungen->aufrufe[1].text,
                     QStringLiteral("Der Ordner \"Alt\" konnte nicht in den Papierkorb verschoben werden."));
            QCOMPARE(fake->meldungen->aufrufe[1].titel, QStringLiteral("Ordner löschen"));
        }
    }
};

// Creates the application object and runs every private slot, with init before each; the moc
// include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestFrmOrdner)
#include "tst_frmordner.moc"
