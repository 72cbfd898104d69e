// Dragging folders and links onto the folders of the tree: what lands where
// on disk, what is refused (and then left byte for byte as it was), and how
// the tree follows.
#include "core/Dateioperationen.h"
#include "core/LinksDat.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Groessengrenze.h"
#include "support/Hauptfenster.h"
#include "support/Mithoerer.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <optional>

using namespace Sammlungsbau;

namespace {

// Counts every node in the tree whose key role equals key, walking all items the iterator reaches,
// expanded or not. Tests use it to prove that a folder shows up exactly once, with no duplicate
// left by a reload, or not at all.
int Anzahl(frmmain &f, const QString &key)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(f.tvTreeView); *it; ++it)
        if ((*it)->data(0, Knotenrolle::Schluessel).toString() == key)
            ++n;
    return n;
}

// Returns the centre of the node's row in viewport coordinates. When no node has this key it
// returns (-1, -1), so a drop aimed there hits no folder row.
QPoint Zeilenmitte(frmmain &f, const QString &key)
{
    QTreeWidgetItem *k = Ordnerknoten(f, key);
    return k ? f.tvTreeView->visualItemRect(k).center() : QPoint(-1, -1);
}

// Enter, move and drop over the row of a folder; true when the drop was
// taken.
bool Ablegen(frmmain &f, const QMimeData *d, const QPoint &p,
             Qt::DropActions moeglich = Qt::CopyAction | Qt::MoveAction)
{
    // The three events go to the viewport, where the view handles drag and drop. They are sent in
    // the order a real drag produces, and each offers the same possible actions, because a drop is
    // normally only handled after an accepted enter and move.
    QWidget *vp = f.tvTreeView->viewport();
    QDragEnterEvent enter(p, moeglich, d, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    QDragMoveEvent bewegen(p, moeglich, d, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &bewegen);
    QDropEvent drop(QPointF(p), moeglich, d, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    // The result is whatever accept state the window's drop handling left on the event.
    return drop.isAccepted();
}

}  // namespace

// Each test builds a fresh collection in init and opens its own main window, so no test sees files
// or tree state left by another.
class TestBaumereignisse : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    // Optional, so that init can build a new fake platform for each test; emplace destroys the
    // previous one first.
    std::optional<Fakeplattform> fake;
    // Filled by the fake dialogs: which dialogs were called, their captions and presets, and the
    // answers they give, such as zielordner. Reset in init.
    Aufrufe aufrufe;
    // qkd is the collection made in init, and the others are paths of its folders. The tree uses
    // these strings as node keys.
    QString qkd, A, AX, AXY, B, C;

    // Returns nullptr when the window could not be shown, which is why every caller checks it with
    // QVERIFY. ALTDrag 0 lets drags start without Alt; one test sets it to 1.
    std::unique_ptr<frmmain> oeffnen()
    {
        auto f = Hauptfenster_zeigen({qkd});
        if (!f)
            return nullptr;
        f->ALTDrag = 0;
        return f;
    }
    // Starts a drag of a folder of the tree; the hook lets go of it at the
    // row of zielKey while the drag runs.
    static bool Ordner_ziehen(frmmain &f, const QString &quelle, const QString &zielKey, bool *genommen)
    {
        // The drag only starts from the tree's focus area (Fokus_Bereich 1). If the focus does not
        // arrive within Wartezeit, the function returns false instead of trying.
        f.tvTreeView->setFocus();
        if (!QTest::qWaitFor([&] { return f.Fokus_Bereich() == 1; }, Wartezeit))
            return false;
        f.tvTreeView->setCurrentItem(Ordnerknoten(f, quelle));
        // The hook receives the MIME data the window would hand to a real drag, drops it at once
        // on the target row and deletes it. Every hook in this file deletes the data it gets.
        // genommen is written only if the hook runs.
        f.Ziehen_ausfuehren = [&f, zielKey, genommen](QMimeData *d) {
            *genommen = Ablegen(f, d, Zeilenmitte(f, zielKey));
            delete d;
        };
        // Returns whether the mouse move started a drag at all, which is separate from whether the
        // drop was taken.
        return f.tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier, Zeilenmitte(f, quelle));
    }

private slots:
    // Qt Test runs this before every test function and every data row, and cleanup after each one.
    void init()
    {
        fake.emplace(umgebung);
        aufrufe = Aufrufe{};
        // Every dialog the window opens is faked and recorded in aufrufe. cleanup removes the
        // factory again.
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        // The counter gives each run its own folder (s1, s2, …), so rows of the same test never
        // share files.
        static int zaehler = 0;
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        A = ordner(qkd, QStringLiteral("A"));
        AX = ordner(qkd, QStringLiteral("A/X"));
        AXY = ordner(qkd, QStringLiteral("A/X/Y"));
        B = ordner(qkd, QStringLiteral("B"));
        C = ordner(qkd, QStringLiteral("C"));
        // A gets two links (A1, A2) and AX gets one. B and C start without a Links.dat, which some
        // tests check for.
        links(A, Zeile(QStringLiteral("http://a1.example/"), QStringLiteral("A1"))
                     + Zeile(QStringLiteral("http://a2.example/"), QStringLiteral("A2")));
        links(AX, Zeile(QStringLiteral("http://x.example/"), QStringLiteral("X1")));
        Testumgebung::datei_schreiben(A + QStringLiteral("Data.ini"),
                                      "[Ordner Icon]\r\nIcon=0\r\nIcon_Name=\r\n");
        Testumgebung::datei_schreiben(daten(qkd) + QStringLiteral("../Symbole/stern.ico"), "x");
    }
    void cleanup() { Dialoge::setze_fabrik(nullptr); }

    // ------------------------------------------------------------ choosing a folder

    // The status bar tells when the chosen folder was made; the details of
    // the link the list selects for it wait until the user picks a link.
    void ordnerwahlZeigtSeinErstelldatum_data()
    {
        // Each row picks the way B becomes current: a mouse click on its row or the down-arrow key
        // from A.
        QTest::addColumn<bool>("maus");
        QTest::newRow("Mausklick") << true;
        QTest::newRow("Pfeiltaste") << false;
    }
    void ordnerwahlZeigtSeinErstelldatum()
    {
        QFETCH(bool, maus);
        // This line fills every field of a link (browser, note, date and time). The list then has
        // a link to select, but the details panels must stay hidden.
        links(B, Zeile(QStringLiteral("http://b1.example/"), QStringLiteral("B1"), QStringLiteral("Opera"),
                       QStringLiteral("Notiz zu B1"), QStringLiteral("24.12.1999"), QStringLiteral("23:59:58")));
        auto f = oeffnen();
        QVERIFY(f);
        QTreeWidgetItem *a = Ordnerknoten(*f, A);
        // A is collapsed so the row below it is B rather than X, which makes the down-arrow key
        // land on B.
        a->setExpanded(false);
        f->tvTreeView->setFocus();
        f->tvTreeView->setCurrentItem(a);
        if (maus)
            QTest::mouseClick(f->tvTreeView->viewport(), Qt::LeftButton, {}, Zeilenmitte(*f, B));
        else
            QTest::keyClick(f->tvTreeView, Qt::Key_Down);
        QCOMPARE(f->aktueller_Ordner(), B);
        QCOMPARE(f->lvModell->rowCount(), 1);
        const QFileInfo info(B);
        // Where the file system keeps no creation time, birthTime is invalid and the modification
        // time takes its place.
        QDateTime erstellt = info.birthTime();
        if (!erstellt.isValid())
            erstellt = info.lastModified();
        erstellt = erstellt.toLocalTime();
        // The expected text takes the local time and the same date and time formats, each followed
        // by a trailing space.
        QCOMPARE(f->Statustext(3),
                 QStringLiteral("Erstellt am: ") + erstellt.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' '));
        QCOMPARE(f->Statustext(4),
                 QStringLiteral("Erstellt um: ") + erstellt.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' '));
        // Panels 1 and 4 stay hidden because no link has been picked yet.
        QVERIFY(f->Panels[1]->isHidden());  // browser
        QVERIFY(f->Panels[4]->isHidden());  // information
    }

    // Moving through the tree loads each folder's links: the list, which Qt
    // has report each new current row as a focus change whether it holds
    // the focus or not, must not take a screen reader away from the folder.
    void ordnerwahlLaesstDenFokusImBaum_data()
    {
        QTest::addColumn<bool>("listeHatFokus");
        QTest::newRow("Pfeiltaste im Baum") << false;
        // With the list focused, the list's new current row is reported to the screen reader; with
        // the tree focused, it is not.
        QTest::newRow("Liste hat den Fokus") << true;  // then its new row is told
    }
    void ordnerwahlLaesstDenFokusImBaum()
    {
        QFETCH(bool, listeHatFokus);
        links(B, Zeile(QStringLiteral("http://b1.example/"), QStringLiteral("B1")));
        auto f = oeffnen();
        QVERIFY(f);
        // Collapsed, so that the down-arrow key from A reaches B.
        Ordnerknoten(*f, A)->setExpanded(false);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        QWidget *fokus = listeHatFokus ? static_cast<QWidget *>(f->lvListView) : f->tvTreeView;
        fokus->setFocus();
        // Focus arrives asynchronously after setFocus, so the test waits for it, with a long
        // timeout.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), fokus, 30000);
        Mithoerer hoerer;
        // For each new current row of the list, this sends a list Focus event through whatever
        // accessibility update handler is installed at that moment. installUpdateHandler(nullptr)
        // returns the current handler and the next call puts it straight back. The check at the
        // end therefore shows whether that handler passed the event on.
        connect(f->lvListView->selectionModel(), &QItemSelectionModel::currentChanged, f.get(), [&f] {
            const QAccessible::UpdateHandler h = QAccessible::installUpdateHandler(nullptr);
            QAccessible::installUpdateHandler(h);
            QAccessibleEvent e(f->lvListView, QAccessible::Focus);
            h(&e);
        });
        QTest::keyClick(f->tvTreeView, Qt::Key_Down);
        QCOMPARE(f->aktueller_Ordner(), B);
        QCOMPARE(QApplication::focusWidget(), fokus);
        QAccessibleEvent listenfokus(f->lvListView, QAccessible::Focus);
        // A list Focus event must be recorded exactly when the list held the focus.
        QCOMPARE(QTestAccessibility::containsEvent(&listenfokus), listeHatFokus);
    }

    // A click on the folder that is selected already reads its file again:
    // a line another program added meanwhile shows.
    void klickAufGewaehltenOrdnerLiestNeu()
    {
        links(B, Zeile(QStringLiteral("http://b1.example/"), QStringLiteral("B1")));
        auto f = oeffnen();
        QVERIFY(f);
        // Collects the titles in the list's first column, top to bottom.
        const auto titel = [&f] {
            QStringList t;
            for (int r = 0; r < f->lvModell->rowCount(); ++r)
                t << f->lvModell->index(r, 0).data().toString();
            return t;
        };
        QTest::mouseClick(f->tvTreeView->viewport(), Qt::LeftButton, {}, Zeilenmitte(*f, B));
        QCOMPARE(f->aktueller_Ordner(), B);
        QCOMPARE(titel(), QStringList{QStringLiteral("B1")});
        // B's file grows behind the window's back, as if another program had written to it.
        links(B, links_lesen(B) + Zeile(QStringLiteral("http://b2.example/"), QStringLiteral("B2")));
        // B is already the current folder, so this click is on the selected row.
        QTest::mouseClick(f->tvTreeView->viewport(), Qt::LeftButton, {}, Zeilenmitte(*f, B));
        QCOMPARE(titel(), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
        // Status panel 1 counts the entries read from the file.
        QCOMPARE(f->Statustext(1), QStringLiteral("Einträge: 2 "));
    }

    // ------------------------------------------------------------ folders

    void ordnerWirdMitAllemVerschoben()
    {
        auto f = oeffnen();
        QVERIFY(f);
        // Snapshot of A's whole content, sub-folders included, to compare after the move.
        const auto inhaltA = Testumgebung::Bestand(A);
        QVERIFY(inhaltA.contains(QStringLiteral("X/Y/")));
        bool genommen = false;
        QVERIFY(Ordner_ziehen(*f, A, B, &genommen));
        QVERIFY(genommen);
        const QString neu = B + QStringLiteral("A/");
        // Retried, since the move may finish after the drop event has returned.
        QM_TRY_VERIFY(QFileInfo(neu).isDir());
        QVERIFY(!QFileInfo::exists(A));
        QCOMPARE(Testumgebung::Bestand(neu), inhaltA);
        // The tree follows: the node is under B once, selected, with its
        // links in the list; the old node is gone.
        QM_TRY_COMPARE(f->aktueller_Ordner(), neu);
        QCOMPARE(Anzahl(*f, neu), 1);
        QCOMPARE(Anzahl(*f, A), 0);
        // The moved folder's two links are loaded into both the record list and the model.
        QCOMPARE(f->Linkliste.size(), 2);
        QCOMPARE(f->lvModell->rowCount(), 2);
        // Its sub-folders appear once after closing and opening it again.
        QTreeWidgetItem *k = Ordnerknoten(*f, neu);
        // Collapsing and expanding reads the children again. The counts show that this adds no
        // second X or Y node.
        k->setExpanded(false);
        k->setExpanded(true);
        QCOMPARE(Anzahl(*f, neu + QStringLiteral("X/")), 1);
        Ordnerknoten(*f, neu + QStringLiteral("X/"))->setExpanded(true);
        QCOMPARE(Anzahl(*f, neu + QStringLiteral("X/Y/")), 1);
    }

    void ordnerAblageAbgelehnt_data()
    {
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        // genommen is whether the drop event is accepted at all. The refused cases with no message
        // refuse the drop itself. The name clash accepts the drop and only then refuses with a
        // message.
        QTest::addColumn<bool>("genommen");     // the drop itself is taken
        QTest::addColumn<QString>("meldung");   // "" = nothing said
        QTest::newRow("auf sich selbst") << QStringLiteral("A") << QStringLiteral("A") << false << QString();
        QTest::newRow("in den eigenen Unterordner") << QStringLiteral("A") << QStringLiteral("AX") << false << QString();
        QTest::newRow("in den Unterordner des Unterordners") << QStringLiteral("A") << QStringLiteral("AXY") << false << QString();
        QTest::newRow("in den eigenen Elternordner") << QStringLiteral("AX") << QStringLiteral("A") << false << QString();
        // C is dragged onto B while B already holds "c", a folder made in each row, whose name
        // differs only in case.
        QTest::newRow("Name am Ziel schon da, andere Schreibung")
            << QStringLiteral("C") << QStringLiteral("B") << true << QStringLiteral("Der Pfad existiert bereits!");
    }
    void ordnerAblageAbgelehnt()
    {
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, genommen);
        QFETCH(QString, meldung);
        ordner(qkd, QStringLiteral("B/c"));
        // Maps the short names in the data rows to the paths made in init.
        const QHash<QString, QString> k{{QStringLiteral("A"), A}, {QStringLiteral("AX"), AX},
                                        {QStringLiteral("AXY"), AXY}, {QStringLiteral("B"), B},
                                        {QStringLiteral("C"), C}};
        auto f = oeffnen();
        QVERIFY(f);
        // The target row must be visible to drop on it.
        Ordnerknoten(*f, A)->setExpanded(true);
        Ordnerknoten(*f, AX)->setExpanded(true);
        // Snapshot of everything around the collection. A refused drop must leave it byte for byte
        // as it was.
        const auto vorher = Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd));
        // Starts at the opposite of the expected value, so a hook that never runs fails the
        // comparison.
        bool g = !genommen;
        QVERIFY(Ordner_ziehen(*f, k[quelle], k[ziel], &g));
        QCOMPARE(g, genommen);
        // Lets queued work run, so that a move carried out later than the drop would show in the
        // snapshot.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd)), vorher);
        if (meldung.isEmpty()) {
            QVERIFY(fake->meldungen->aufrufe.isEmpty());
        } else {
            QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 1);
            QVERIFY(fake->meldungen->aufrufe.first().text.contains(meldung));
        }
        // The source folder is still in the tree, exactly once.
        QCOMPARE(Anzahl(*f, k[quelle]), 1);
    }

    void popupOhneSammlung_data()
    {
        QTest::addColumn<bool>("tastatur");
        QTest::addColumn<QString>("text");
        // The keyboard text lacks "oder Neu". Both texts are compared exactly as written, "einene"
        // included.
        QTest::newRow("Menütaste") << true
                                  << QStringLiteral("Sie müssen zuerst über Speichern unter\r\neinene Zieldatei angeben");
        QTest::newRow("rechte Maustaste")
            << false << QStringLiteral("Sie müssen zuerst über Speichern unter\r\noder Neu einene Zieldatei angeben");
    }
    void popupOhneSammlung()
    {
        QFETCH(bool, tastatur);
        QFETCH(QString, text);
        // Started without a collection, the new-collection dialog is cancelled.
        auto f = Hauptfenster_oeffnen({});
        QVERIFY(f->Pfad().isEmpty());
        // Messages from the start-up are cleared so that only the popup's message is counted.
        fake->meldungen->aufrufe.clear();
        if (tastatur) {
            // The keyboard path sends a context menu event with reason Keyboard. The mouse path
            // emits the signal that the right mouse button would trigger.
            QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), f->tvTreeView->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(f->tvTreeView, &e);
        } else {
            emit f->tvTreeView->customContextMenuRequested(QPoint(5, 5));
        }
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().text, text);
        QCOMPARE(fake->meldungen->aufrufe.first().titel, QStringLiteral("Keinen Speicherpfad ausgewählt"));
        // The refusal comes instead of the menu, which is not shown.
        QVERIFY(!f->mtv->isVisible());
    }

    void wurzelWirdNichtGezogen()
    {
        auto f = oeffnen();
        QVERIFY(f);
        bool gezogen = false;
        // Records any attempt to start a drag.
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            gezogen = true;
            delete d;
        };
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        // The top-level item is the root, whose key is daten(qkd). Moving the mouse over it must
        // not start a drag, and must not call the hook.
        f->tvTreeView->setCurrentItem(f->tvTreeView->topLevelItem(0));
        QVERIFY(!f->tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier,
                                         Zeilenmitte(*f, daten(qkd))));
        QVERIFY(!gezogen);
    }

    void ziehenNurMitAltWennEingestellt_data()
    {
        // The modifiers are stored as int and turned back into flags with Qt::KeyboardModifiers.
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<bool>("gezogen");
        QTest::newRow("ohne Alt") << int(Qt::NoModifier) << false;
        QTest::newRow("Alt") << int(Qt::AltModifier) << true;
        QTest::newRow("Alt und Umschalt") << int(Qt::AltModifier | Qt::ShiftModifier) << false;
    }
    void ziehenNurMitAltWennEingestellt()
    {
        QFETCH(int, zusatz);
        QFETCH(bool, gezogen);
        auto f = oeffnen();
        QVERIFY(f);
        // With ALTDrag set, only Alt on its own starts a drag: no modifier does not, and Alt with
        // Shift does not either.
        f->ALTDrag = 1;
        bool z = false;
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            z = true;
            delete d;
        };
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, B));
        QCOMPARE(f->tvTreeView_MouseMove(Qt::LeftButton, Qt::KeyboardModifiers(zusatz), Zeilenmitte(*f, B)),
                 gezogen);
        QCOMPARE(z, gezogen);
    }

    void fremdeZiehdatenSindKeineEigenen()
    {
        // The MIME types of a folder drag, but another token (another
        // instance, or a drag that is over): nothing moves.
        auto f = oeffnen();
        QVERIFY(f);
        const auto vorher = Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd));
        QMimeData md;
        // The data has the folder-drag format and names A, but carries a token that is not this
        // window's, and no drag of the window is running.
        md.setData(frmmain::Ordnerzieh_Mimetyp(), A.toUtf8());
        md.setData(frmmain::Ziehmarke_Mimetyp(), "fremd");
        QVERIFY(!Ablegen(*f, &md, Zeilenmitte(*f, B)));
        QCoreApplication::processEvents();
        QCOMPARE(Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd)), vorher);
        // Links of another instance are addresses like any browser's: they
        // are offered for adding to the folder under the mouse.
        QMimeData links;
        // Link-drag data with a foreign token plus a URL. The window must treat it like URLs
        // dropped from any browser.
        links.setData(frmmain::Linkzieh_Mimetyp(), (A + QStringLiteral("\n0")).toUtf8());
        links.setData(frmmain::Ziehmarke_Mimetyp(), "fremd");
        links.setUrls({QUrl(QStringLiteral("http://fremd.example/"))});
        // Offered with CopyAction only, as an outside source would offer it.
        QVERIFY(Ablegen(*f, &links, Zeilenmitte(*f, C), Qt::CopyAction));
        // The add-link dialog is asked for once, with the URL as preset, after the folder under
        // the mouse (C) becomes current. The fake dialog writes nothing, so the disk stays
        // unchanged.
        QM_TRY_COMPARE(aufrufe.namen, QStringList{QStringLiteral("Link_hinzufuegen")});
        QCOMPARE(f->aktueller_Ordner(), C);
        QCOMPARE(aufrufe.vorgaben.first().url, QStringLiteral("http://fremd.example/"));
        QCOMPARE(Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd)), vorher);
    }

    void fremdeMarkeWaehrendEigenemZiehen()
    {
        // While this window runs a drag of its own, a folder drag with
        // another token (a second instance) is not taken for it.
        auto f = oeffnen();
        QVERIFY(f);
        const auto vorher = Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd));
        // Starts as true so that the check fails if the hook never runs.
        bool fremdGenommen = true;
        bool genommen = false;
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, B));
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            QMimeData fremd;
            fremd.setData(frmmain::Ordnerzieh_Mimetyp(), A.toUtf8());
            fremd.setData(frmmain::Ziehmarke_Mimetyp(), "eine andere Marke");
            // The foreign drop comes first, while the window's own drag is running. The window
            // must still tell the two tokens apart.
            fremdGenommen = Ablegen(*f, &fremd, Zeilenmitte(*f, C));
            // The window's own data, dropped on the same row, moves B into C.
            genommen = Ablegen(*f, d, Zeilenmitte(*f, C));
            delete d;
        };
        QVERIFY(f->tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier, Zeilenmitte(*f, B)));
        QVERIFY(!fremdGenommen);
        QVERIFY(genommen);
        // Only the own drag moved: B went into C, A stayed where it was.
        QM_TRY_VERIFY(QFileInfo(C + QStringLiteral("B")).isDir());
        QVERIFY(QFileInfo(A).isDir());
        QVERIFY(vorher != Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd)));
    }

    void verschiebenScheitertOhneFolgen()
    {
        // Between the drop and the move the folder is taken away elsewhere:
        // the move says so, and tree and target stay as they were.
        auto f = oeffnen();
        QVERIFY(f);
        // A new folder with a time-based name, outside the collection, where A is moved behind the
        // window's back.
        const QString weg = umgebung.neuer_Ordner(QStringLiteral("weg%1").arg(QDateTime::currentMSecsSinceEpoch()));
        const auto zielVorher = Testumgebung::Bestand(B);
        const auto inhaltA = Testumgebung::Bestand(A);
        bool genommen = false;
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        // The drop is taken first; only then does A vanish. The test thus relies on the move being
        // carried out after the drop event returns.
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            genommen = Ablegen(*f, d, Zeilenmitte(*f, B));
            // chopped(1) strips the trailing slash of the folder key before the rename.
            QVERIFY(QDir().rename(A.chopped(1), weg + QStringLiteral("/A")));
            delete d;
        };
        QVERIFY(f->tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier, Zeilenmitte(*f, A)));
        QVERIFY(genommen);
        QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 1);
        QCOMPARE(fake->meldungen->aufrufe.first().titel, QStringLiteral("Ordner verschieben"));
        QCOMPARE(Testumgebung::Bestand(B), zielVorher);
        QCOMPARE(Testumgebung::Bestand(weg + QStringLiteral("/A")), inhaltA);
        // The failed move leaves the old node in place and creates none under B.
        QCOMPARE(Anzahl(*f, A), 1);
        QCOMPARE(Anzahl(*f, B + QStringLiteral("A/")), 0);
    }

    void verschobenerOrdnerErscheintEinmal()
    {
        // A folder whose children were never read receives a folder: it is
        // read then, with the new one among its children, once.
        ordner(qkd, QStringLiteral("C/D/E"));
        auto f = oeffnen();
        QVERIFY(f);
        const QString D = C + QStringLiteral("D/");
        QVERIFY(Ordnerknoten(*f, D));
        // The Nachgeladen role is false: D's children were never read before the move.
        QVERIFY(!Ordnerknoten(*f, D)->data(0, Knotenrolle::Nachgeladen).toBool());
        // B is moved on disk first, and the tree is then told of the move. The target path is
        // passed without a trailing slash, yet the node key ends in one.
        QVERIFY(QDir().rename(B.chopped(1), D + QStringLiteral("B")));
        f->tvEintrag_verschieben(B, D + QStringLiteral("B"));
        QCOMPARE(f->aktueller_Ordner(), D + QStringLiteral("B/"));
        QCOMPARE(Anzahl(*f, D + QStringLiteral("B/")), 1);
        QCOMPARE(Anzahl(*f, B), 0);
        // Collapsing and expanding C and D reads them again. B still appears once, next to E.
        Ordnerknoten(*f, D)->setExpanded(false);
        Ordnerknoten(*f, C)->setExpanded(false);
        Ordnerknoten(*f, C)->setExpanded(true);
        Ordnerknoten(*f, D)->setExpanded(true);
        QCOMPARE(Anzahl(*f, D + QStringLiteral("B/")), 1);
        QCOMPARE(Anzahl(*f, D + QStringLiteral("E/")), 1);
    }

    // ------------------------------------------------------------ dragging over

    void zielWirdHervorgehobenOhneAuswahlZuAendern()
    {
        ordner(qkd, QStringLiteral("C/D"));
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, B));
        QStringList hervorgehoben;
        QList<bool> timerAn;
        bool abfrageWaehrendDesZiehens = true;
        // The key polling timer runs before the drag. It must pause during the drag and run again
        // after it.
        f->tmrTastenabfrage->start();
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            abfrageWaehrendDesZiehens = f->tmrTastenabfrage->isActive();
            QWidget *vp = f->tvTreeView->viewport();
            QDragEnterEvent enter(Zeilenmitte(*f, B), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &enter);
            // Moves over C, A and then B, the source, recording after each move the highlighted
            // target and whether the open-folder timer is armed.
            for (const QString &ziel : {C, A, B}) {
                const QPoint p = Zeilenmitte(*f, ziel);
                QDragMoveEvent e(p, Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(vp, &e);
                hervorgehoben << f->Zielhervorhebung();
                timerAn << f->tmröffne_Ordner->isActive();
            }
            // Leaving the view must clear both the highlight and the timer.
            QDragLeaveEvent weg;
            QApplication::sendEvent(vp, &weg);
            hervorgehoben << f->Zielhervorhebung();
            timerAn << f->tmröffne_Ordner->isActive();
            delete d;
        };
        QVERIFY(f->tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier, Zeilenmitte(*f, B)));
        // Over B itself nothing is highlighted; the collapsed folders with
        // sub-folders arm the timer; leaving clears both.
        QCOMPARE(hervorgehoben, (QStringList{C, A, QString(), QString()}));
        QCOMPARE(timerAn, (QList<bool>{true, true, false, false}));
        // Highlighting a target never changes which folder is selected.
        QCOMPARE(f->aktueller_Ordner(), B);
        QVERIFY(!abfrageWaehrendDesZiehens);
        QVERIFY(f->tmrTastenabfrage->isActive());
        QVERIFY(!f->zieht());
    }

    void oeffnenNachRuheFindetDenOrdnerNeu()
    {
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, B));
        bool offenNachTimer = false;
        bool nachLoeschenKeinFehler = false;
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            QWidget *vp = f->tvTreeView->viewport();
            QDragEnterEvent enter(Zeilenmitte(*f, B), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &enter);
            QDragMoveEvent e(Zeilenmitte(*f, A), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
            // The timer's slot is called directly instead of waiting for the timer. The folder
            // under the mouse, A, opens.
            f->tmröffne_Ordner_Timer();
            offenNachTimer = Ordnerknoten(*f, A)->isExpanded();
            // The folder the timer was for is gone from the tree: the timer
            // finds nothing and does nothing.
            Ordnerknoten(*f, A)->setExpanded(false);
            // The move over A arms the timer again, for a node that is about to be deleted.
            QDragMoveEvent e2(Zeilenmitte(*f, A), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e2);
            // Deleting the item removes it from the tree, so the timer's slot then finds no
            // folder.
            delete Ordnerknoten(*f, A);
            f->tmröffne_Ordner_Timer();
            nachLoeschenKeinFehler = true;
            delete d;
        };
        QVERIFY(f->tvTreeView_MouseMove(Qt::LeftButton, Qt::NoModifier, Zeilenmitte(*f, B)));
        QVERIFY(offenNachTimer);
        QVERIFY(nachLoeschenKeinFehler);
        // After the drag the timer has been stopped.
        QVERIFY(!f->tmröffne_Ordner->isActive());
    }

    // ------------------------------------------------------------ links

    void linksAufEinenOrdnerZiehen_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("genommen");
        QTest::newRow("anderer Ordner") << QStringLiteral("B") << true;
        // Links dropped onto the folder they come from are refused, and A's file stays byte for
        // byte the same.
        QTest::newRow("eigener Ordner") << QStringLiteral("A") << false;
    }
    void linksAufEinenOrdnerZiehen()
    {
        QFETCH(QString, ziel);
        QFETCH(bool, genommen);
        const QString zielKey = ziel == QLatin1String("A") ? A : B;
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        const QByteArray vorherA = links_lesen(A);
        f->lvListView->setFocus();
        // Fokus_Bereich 2 is the list area, from which link drags start.
        QM_TRY_COMPARE(f->Fokus_Bereich(), 2);
        // Row 1 is A2, the second link of A.
        f->lvListView->selectionModel()->setCurrentIndex(
            f->lvModell->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        bool g = !genommen;
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            g = Ablegen(*f, d, Zeilenmitte(*f, zielKey));
            delete d;
        };
        QVERIFY(f->lvListView_MouseMove(Qt::LeftButton, Qt::NoModifier,
                                        f->lvListView->visualRect(f->lvModell->index(1, 0)).center()));
        QCOMPARE(g, genommen);
        if (!genommen) {
            QCoreApplication::processEvents();
            QCOMPARE(links_lesen(A), vorherA);
            return;
        }
        // Retried, as the move may finish after the drop. B receives only the A2 line, and A keeps
        // only A1.
        QM_TRY_COMPARE(links_lesen(B), Zeile(QStringLiteral("http://a2.example/"), QStringLiteral("A2")));
        QCOMPARE(links_lesen(A), Zeile(QStringLiteral("http://a1.example/"), QStringLiteral("A1")));
        QCOMPARE(f->Linkliste.size(), 1);
        // The source folder stays current, and its list shrinks to the remaining link.
        QCOMPARE(f->aktueller_Ordner(), A);
    }

    void geaenderteLinksWerdenNichtVerschoben()
    {
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        f->lvListView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 2);
        f->lvListView->selectAll();
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            QVERIFY(Ablegen(*f, d, Zeilenmitte(*f, B)));
            // Before the drop is carried out the records change.
            f->Linkliste[0].Titel = QStringLiteral("anders");
            delete d;
        };
        QVERIFY(f->lvListView_MouseMove(Qt::LeftButton, Qt::NoModifier,
                                        f->lvListView->visualRect(f->lvModell->index(0, 0)).center()));
        QM_TRY_COMPARE(fake->meldungen->aufrufe.size(), 1);
        // Nothing was written to B.
        QVERIFY(!QFileInfo::exists(B + QStringLiteral("Links.dat")));
    }

    void quelleNichtSchreibbarStelltZielWiederHer_data()
    {
        QTest::addColumn<bool>("zielVorhanden");
        QTest::newRow("Ziel ohne Links.dat") << false;
        QTest::newRow("Ziel mit Links") << true;
    }
    void quelleNichtSchreibbarStelltZielWiederHer()
    {
        QFETCH(bool, zielVorhanden);
        // Many links here, so that rewriting this folder needs more room than
        // appending one to the target.
        QByteArray viele;
        // Forty links make A's file far larger than one line appended to B.
        for (int i = 0; i < 40; ++i)
            viele += Zeile(QStringLiteral("http://viel%1.example/").arg(i), QStringLiteral("Link %1").arg(i));
        links(A, viele);
        if (zielVorhanden)
            links(B, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("B1")));
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        f->lvListView->selectionModel()->setCurrentIndex(
            f->lvModell->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const auto vorher = Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd));
        bool ok = true;
        {
            // Within this scope, writes are limited to 600 bytes: by the comment above, enough to
            // append the link to B but not to rewrite A. The braces end the limit before the
            // checks run.
            Groessengrenze grenze(600);
            // Moves record 0 of the current folder A to B directly, without a drag.
            ok = f->Datensaetze_verschieben({0}, B);
        }
        QVERIFY(!ok);
        // The write to B that had succeeded is undone. With no earlier file, B's Links.dat is gone
        // again; otherwise it holds its old line. Either way, nothing differs from the snapshot.
        QCOMPARE(Testumgebung::Bestand(Verzeichnis_aus_Pfad(qkd)), vorher);
        // All forty links stay in the list, as the message says.
        QCOMPARE(f->Linkliste.size(), 40);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        QVERIFY(fake->meldungen->aufrufe.first().text.contains(QStringLiteral("bleiben im aktuellen Ordner")));
    }

    void verschiebenOhneZielFragtNachDemOrdner()
    {
        auto f = oeffnen();
        QVERIFY(f);
        f->tvTreeView->setCurrentItem(Ordnerknoten(*f, A));
        f->lvListView->selectAll();
        const QByteArray vorher = links_lesen(A);
        // Cancelled: nothing moves.
        QVERIFY(!f->lvVerschieben(QString()));
        QCOMPARE(aufrufe.captions, QStringList{QStringLiteral("Ziel Ordner wählen")});
        QCOMPARE(links_lesen(A), vorher);
        // Now the fake dialog answers with C. Every link moves there, so C's file equals A's old
        // file and A has no Links.dat left.
        aufrufe.zielordner = {C};
        QVERIFY(f->lvVerschieben(QString()));
        QCOMPARE(links_lesen(C), vorher);
        QVERIFY(!QFileInfo::exists(A + QStringLiteral("Links.dat")));
    }
};

// Creates the application and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestBaumereignisse)
#include "tst_baumereignisse.moc"
