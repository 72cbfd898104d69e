// What the link list does with mouse, keys and drops, how the main window
// opens links in browsers, and when the hotkey grabs a browser's page.
#include "core/Dateioperationen.h"
#include "core/Sammlung.h"
#include "dialogs/Standarddialoge.h"
#include "dialogs/frmLink.h"
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/frmmain.h"
#include "platform/Browsersitzung.h"
#include "platform/Fensterliste.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Notausgang.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QApplication>
#include <QUrl>
#include <QMouseEvent>
#include <QFile>
#include <QDir>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

// init builds a fresh collection for each test with one folder, Reisen, holding three links in the
// order Beta, Alpha, Gamma. oeffnen shows that folder in the list, and most tests then drive the
// window's events or calls and read what the fakes recorded.
class TestLinkereignisse : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    Aufrufe aufrufe;
    QString qkd;
    // Path of the Reisen folder; drag data and links_lesen are checked against it.
    QString reisen;
    int zaehler = 0;

    // Selects the first child of the tree's top item, which the tests expect to be Reisen, so the
    // list holds its three links.
    std::unique_ptr<frmmain> oeffnen()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        QTreeWidgetItem *wurzel = f->tvTreeView->topLevelItem(0);
        f->tvTreeView->setCurrentItem(wurzel->child(0));
        return f;
    }
    static void markieren(frmmain &f, int zeile)
    {
        // ClearAndSelect with Rows leaves this row as the only selected one and makes it current;
        // the open, delete and key tests act on that row.
        const QModelIndex i = f.lvModell->index(zeile, 0);
        f.lvListView->selectionModel()->setCurrentIndex(
            i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private slots:
    void init()
    {
        fake.emplace();  // a trash that only records, and leaves the files in place
        aufrufe = Aufrufe{};
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        reisen = ordner(qkd, QStringLiteral("Reisen"));
        // Stored in file order Beta, Alpha, Gamma, each with its own browser name. Until a column
        // is clicked the list shows this order, which the Strg+C, delete and status tests rely on.
        links(reisen, Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta"), QStringLiteral("Vorgabe"))
                          + Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"), QStringLiteral("Opera"))
                          + Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma"), QStringLiteral("Weg")));
    }
    void cleanup()
    {
        // Resets the factory and the injected window list and browser session, so fakes set by the
        // hotkey tests do not carry over into later tests.
        Dialoge::setze_fabrik(nullptr);
        Plattform::setze_fensterliste(nullptr);
        Plattform::setze_browsersitzung(nullptr);
    }

    // ------------------------------------------------------------ browsers

    void urlOeffnen_data()
    {
        // Labels and paths are parallel "|"-separated lists, so label i is started with path i,
        // e.g. "Opera" with /opt/opera/opera; the trailing "|" leaves an empty last entry in each.
        QTest::addColumn<QString>("browserlabels");
        QTest::addColumn<QString>("browserpfade");
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("webbrowser");
        QTest::addColumn<QString>("geoeffnet");   // handed to the default handler
        QTest::addColumn<QString>("programm");    // started program
        const QString std = QStringLiteral("mit Std. Browser öffnen");
        const QString nstd = QStringLiteral("mit Std. Br. in neuen F. öffnen");
        const QString labels = std + QStringLiteral("|") + nstd + QStringLiteral("|Opera|");
        const QString pfade = QStringLiteral("Std|nStd|/opt/opera/opera|");
        // The browser name "Vorgabe" uses the entry picked in Combo1; here that is the desktop
        // default, which hands the address to the default handler.
        QTest::newRow("Vorgabe mit Std") << labels << pfade << std << QStringLiteral("http://x/")
                                         << QStringLiteral("Vorgabe") << QStringLiteral("http://x/") << QString();
        // A record's browser name that is found among the labels starts that label's path.
        QTest::newRow("eigenes Programm") << labels << pfade << std << QStringLiteral("http://x/")
                                          << QStringLiteral("Opera") << QString() << QStringLiteral("/opt/opera/opera");
        // "Weg" is not a label, so the entry picked in Combo1, Opera, is started instead.
        QTest::newRow("Bezeichnung gibt es nicht mehr") << labels << pfade << QStringLiteral("Opera")
                                                        << QStringLiteral("http://x/") << QStringLiteral("Weg")
                                                        << QString() << QStringLiteral("/opt/opera/opera");
        // The new-window entry starts the program that the fake starter reports as registered.
        QTest::newRow("nStd") << labels << pfade << std << QStringLiteral("http://x/") << nstd << QString()
                              << QStringLiteral("/usr/bin/registriert");
        // Lower-case "vorgabe" is looked up as a browser name, finds none, and falls back to
        // Combo1's Opera.
        QTest::newRow("Vorgabe anders geschrieben ist ein Name")
            << labels << pfade << QStringLiteral("Opera") << QStringLiteral("http://x/") << QStringLiteral("vorgabe")
            << QString() << QStringLiteral("/opt/opera/opera");
        // An address of blanks opens nothing, and one beginning with "-" starts no program.
        QTest::newRow("leere Adresse") << labels << pfade << std << QStringLiteral("  ") << QStringLiteral("Vorgabe")
                                       << QString() << QString();
        QTest::newRow("Adresse mit Minus") << labels << pfade << std << QStringLiteral("-inject")
                                           << QStringLiteral("Opera") << QString() << QString();
    }
    void urlOeffnen()
    {
        QFETCH(QString, browserlabels);
        QFETCH(QString, browserpfade);
        QFETCH(QString, gewaehlt);
        QFETCH(QString, url);
        QFETCH(QString, webbrowser);
        QFETCH(QString, geoeffnet);
        QFETCH(QString, programm);
        // Written before the window is opened; Combo1 is then searched for the picked label.
        Plattform::einstellungen().schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe1"), browserlabels);
        Plattform::einstellungen().schreiben(QStringLiteral("Settings"), QStringLiteral("WebbrowserListe2"), browserpfade);
        // Only the nStd row reaches the registered program.
        fake->starter->registriertes_Programm = QStringLiteral("/usr/bin/registriert");
        auto f = oeffnen();
        // findText gives -1 for a label Combo1 lacks, which leaves nothing picked.
        f->Combo1->setCurrentIndex(f->Combo1->findText(gewaehlt));
        // Called directly with the address and the record's browser name.
        f->Url_öffnen(url, webbrowser);
        // An empty column means the default handler got nothing.
        QCOMPARE(fake->starter->geoeffnet, geoeffnet.isEmpty() ? QStringList{} : QStringList{geoeffnet});
        if (programm.isEmpty()) {
            QVERIFY(fake->starter->gestartet.isEmpty());
        } else {
            QCOMPARE(fake->starter->gestartet.size(), 1);
            QCOMPARE(fake->starter->gestartet[0].programm, programm);
            // One argument, the address itself; the program's own folder.
            QCOMPARE(fake->starter->gestartet[0].argumente, QStringList{url.trimmed()});
            // For /opt/opera/opera the working folder is /opt/opera.
            QCOMPARE(fake->starter->gestartet[0].arbeitsordner, QFileInfo(programm).absolutePath());
        }
    }

    // Web schemes in any letter case, mailto and addresses without a scheme open at once; file
    // URLs, plain paths and javascript: ask first, and only Ja opens them.
    void nurWebadressenOhneFrage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("http") << QStringLiteral("http://x.example/") << false << 0 << true;
        QTest::newRow("HTTPS groß") << QStringLiteral("HTTPS://x.example/") << false << 0 << true;
        QTest::newRow("ftp") << QStringLiteral("ftp://x.example/a") << false << 0 << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:a@x.example") << false << 0 << true;
        QTest::newRow("ohne Schema") << QStringLiteral("www.x.example") << false << 0 << true;
        QTest::newRow("Datei, Nein") << QStringLiteral("file:///etc/passwd") << true << int(Antwort::Nein) << false;
        QTest::newRow("Pfad, Nein") << QStringLiteral("/usr/bin/xterm") << true << int(Antwort::Nein) << false;
        QTest::newRow("javascript, Nein") << QStringLiteral("javascript:alert(1)") << true << int(Antwort::Nein) << false;
        QTest::newRow("Datei, Ja") << QStringLiteral("file:///tmp/a.html") << true << int(Antwort::Ja) << true;
    }
    void nurWebadressenOhneFrage()
    {
        QFETCH(QString, url);
        QFETCH(bool, gefragt);
        QFETCH(int, antwort);
        QFETCH(bool, geoeffnet);
        auto f = oeffnen();
        f->Combo1->setCurrentIndex(f->Combo1->findText(QStringLiteral("mit Std. Browser öffnen")));
        // One queued reply for the question; rows that ask nothing leave it unused.
        fake->meldungen->antworten = {antwort};
        f->Url_öffnen(url, QStringLiteral("Vorgabe"));
        QCOMPARE(fake->meldungen->aufrufe.size(), gefragt ? 1 : 0);
        QCOMPARE(fake->starter->geoeffnet, geoeffnet ? QStringList{url} : QStringList{});
    }

    void nStdOhneRegistriertesProgrammStartetNichts()
    {
        auto f = oeffnen();
        // Cleared after the window exists, so the nStd entry finds no program when the link is
        // opened.
        fake->starter->registriertes_Programm.clear();
        f->Url_öffnen(QStringLiteral("http://x/"), QStringLiteral("mit Std. Br. in neuen F. öffnen"));
        // The starter is asked once for a web program, and the link is neither started nor passed
        // to the default handler.
        QCOMPARE(fake->starter->webprogramm_fragen, 1);
        QVERIFY(fake->starter->gestartet.isEmpty());
        QVERIFY(fake->starter->geoeffnet.isEmpty());
    }

    void doppelklickOeffnetDenRichtigenDatensatz()
    {
        auto f = oeffnen();
        // Sorting by title moves Alpha from file row 1 to view row 0, so opening row 0 must reach
        // Alpha's record and not Beta's, which is first in the file.
        f->lvListView_ColumnClick(0);  // Alpha, Beta, Gamma
        markieren(*f, 0);
        // A single click that a desktop reports as activation only chooses.
        emit f->lvListView->activated(f->lvModell->index(0, 0));
        QVERIFY(fake->starter->geoeffnet.isEmpty());
        emit f->lvListView->doubleClicked(f->lvModell->index(0, 0));
        // Alpha's browser "Opera" is not in the list: the chosen browser
        // (the desktop's default) opens it.
        QCOMPARE(fake->starter->geoeffnet, QStringList{QStringLiteral("http://a.example/")});
        QVERIFY(fake->starter->gestartet.isEmpty());
        fake->starter->geoeffnet.clear();
        markieren(*f, 1);
        // Return opens the current row, which after the sort is Beta.
        QTest::keyClick(f->lvListView, Qt::Key_Return);
        QCOMPARE(fake->starter->geoeffnet, QStringList{QStringLiteral("http://b.example/")});
    }

    void dummyDateiNichtSchreibbar()
    {
        // Where the marker file would go stands a file: it cannot be written,
        // and the registered program is started all the same.
        const QString ordner = Spezialordner_Pfad(26);
        // Clears the folder and writes a plain file at its path.
        QDir(ordner).removeRecursively();
        Testumgebung::datei_schreiben(ordner, "kein Ordner");
        fake->starter->registriertes_Programm = QStringLiteral("/usr/bin/registriert");
        auto f = oeffnen();
        f->Url_öffnen(QStringLiteral("http://x/"), QStringLiteral("mit Std. Br. in neuen F. öffnen"));
        QCOMPARE(fake->starter->gestartet.size(), 1);
        QCOMPARE(fake->starter->gestartet[0].programm, QStringLiteral("/usr/bin/registriert"));
        QCOMPARE(fake->starter->gestartet[0].argumente, QStringList{QStringLiteral("http://x/")});
        // Takes the file away again so the path is free for later tests.
        QFile::remove(ordner);
    }

    // ------------------------------------------------------------ dragging out

    void ziehenAusDerListe_data()
    {
        // With ALTDrag 1 a drag starts only with Alt alone, and Alt with Strg refuses it; with
        // ALTDrag 0 a plain press drags.
        QTest::addColumn<int>("altDrag");
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<bool>("gezogen");
        QTest::newRow("ALT Drag, ohne Alt") << 1 << int(Qt::NoModifier) << false;
        QTest::newRow("ALT Drag, mit Alt") << 1 << int(Qt::AltModifier) << true;
        QTest::newRow("ALT Drag, Alt und Strg") << 1 << int(Qt::AltModifier | Qt::ControlModifier) << false;
        QTest::newRow("ohne ALT Drag") << 0 << int(Qt::NoModifier) << true;
    }
    void ziehenAusDerListe()
    {
        QFETCH(int, altDrag);
        QFETCH(int, zusatz);
        QFETCH(bool, gezogen);
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        f->ALTDrag = static_cast<quint8>(altDrag);
        QStringList daten;
        // Stands in for the drag itself: it records the link data and deletes the mime data it is
        // handed.
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            // The data is the folder path followed by one record index per line, e.g. the Reisen
            // path, then 0, 1 and 2.
            daten = QString::fromUtf8(d->data(frmmain::Linkzieh_Mimetyp())).split(QLatin1Char('\n'));
            delete d;
        };
        f->lvListView->setFocus();
        // Drags start only while the list holds the focus, area 2; area 1 is the tree, as
        // keinZiehenWennDerBaumDenFokusHatte shows.
        QM_TRY_COMPARE(f->Fokus_Bereich(), 2);
        // Three links selected; the drag begins on the second.
        f->lvListView->selectAll();
        QWidget *vp = f->lvListView->viewport();
        // The press lands on the middle one of the three rows.
        const QPoint start = f->lvListView->visualRect(f->lvModell->index(1, 0)).center();
        const auto mods = Qt::KeyboardModifiers(zusatz);
        QTest::mousePress(vp, Qt::LeftButton, mods, start);
        // A move 40 px down with the left button held and the same modifiers, sent straight to the
        // viewport.
        QMouseEvent bewegt(QEvent::MouseMove, QPointF(start + QPoint(0, 40)), vp->mapToGlobal(QPointF(start + QPoint(0, 40))),
                           Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(vp, &bewegt);
        QTest::mouseRelease(vp, Qt::LeftButton, mods, start + QPoint(0, 40));
        if (!gezogen) {
            QVERIFY(daten.isEmpty());
            return;
        }
        // The click that began the drag does not lose the other two.
        QCOMPARE(daten.value(0), reisen);
        QCOMPARE(daten.mid(1), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    }

    // What the user did with the mouse while a drag was still being prepared
    // waits in the queue; it must not start a second drag once the first has
    // ended. A press made after the drag does start one.
    void eingereihteMausereignisseZiehenNichtNochmal()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        f->ALTDrag = 0;
        QWidget *vp = f->lvListView->viewport();
        const QPoint start = f->lvListView->visualRect(f->lvModell->index(1, 0)).center();
        const QPoint weiter = start + QPoint(0, 40);
        // Builds mouse events with set timestamps; the posted ones are taken over by the event
        // queue, and the sent ones are held by unique_ptr.
        auto maus = [vp](QEvent::Type typ, const QPoint &p, Qt::MouseButton knopf,
                         Qt::MouseButtons gehalten, quint64 zeit) {
            auto *e = new QMouseEvent(typ, QPointF(p), vp->mapToGlobal(QPointF(p)), knopf, gehalten,
                                      Qt::NoModifier);
            e->setTimestamp(zeit);
            return e;
        };
        int ziehvorgaenge = 0;
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            ++ziehvorgaenge;
            delete d;
            // Only on the first drag: these carry timestamps 1000 and 1001, no later than the
            // press that began it, like input queued while the drag ran.
            if (ziehvorgaenge == 1) {
                // Let go, pressed again and moved, all at once with the start.
                QCoreApplication::postEvent(vp, maus(QEvent::MouseButtonRelease, weiter, Qt::LeftButton, Qt::NoButton, 1000));
                QCoreApplication::postEvent(vp, maus(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 1001));
                QCoreApplication::postEvent(vp, maus(QEvent::MouseMove, weiter, Qt::NoButton, Qt::LeftButton, 1001));
            }
        };
        f->lvListView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 2);
        // All three rows are selected before the press, as in ziehenAusDerListe.
        f->lvListView->selectAll();
        QElapsedTimer uhr;
        uhr.start();
        std::unique_ptr<QMouseEvent> druck(maus(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 1000));
        QApplication::sendEvent(vp, druck.get());
        std::unique_ptr<QMouseEvent> bewegt(maus(QEvent::MouseMove, weiter, Qt::NoButton, Qt::LeftButton, 1000));
        QApplication::sendEvent(vp, bewegt.get());
        // The first drag ran inside the move event.
        QCOMPARE(ziehvorgaenge, 1);
        // Delivers the queued release, press and move; the count stays at 1 because their
        // timestamps are not after the drag.
        QCoreApplication::sendPostedEvents(vp);
        QCOMPARE(ziehvorgaenge, 1);

        // Later than the drag could have lasted on that clock.
        const quint64 danach = 1000 + quint64(uhr.elapsed()) + 10;
        std::unique_ptr<QMouseEvent> los(maus(QEvent::MouseButtonRelease, weiter, Qt::LeftButton, Qt::NoButton, danach));
        QApplication::sendEvent(vp, los.get());
        f->lvListView->selectAll();
        std::unique_ptr<QMouseEvent> neu(maus(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, danach + 1));
        QApplication::sendEvent(vp, neu.get());
        std::unique_ptr<QMouseEvent> nochmal(maus(QEvent::MouseMove, weiter, Qt::NoButton, Qt::LeftButton, danach + 2));
        QApplication::sendEvent(vp, nochmal.get());
        QCOMPARE(ziehvorgaenge, 2);
    }

    void keinZiehenWennDerBaumDenFokusHatte()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        f->ALTDrag = 0;
        bool gezogen = false;
        f->Ziehen_ausfuehren = [&](QMimeData *d) {
            gezogen = true;
            delete d;
        };
        f->tvTreeView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 1);
        f->lvListView->selectAll();
        const QPoint p = f->lvListView->visualRect(f->lvModell->index(0, 0)).center();
        // lvListView_MouseMove returns whether a drag began; with the tree focused it refuses.
        QVERIFY(!f->lvListView_MouseMove(Qt::LeftButton, Qt::NoModifier, p));
        QVERIFY(!gezogen);
        // Another button, or a point below the last row, neither.
        f->lvListView->setFocus();
        QM_TRY_COMPARE(f->Fokus_Bereich(), 2);
        QVERIFY(!f->lvListView_MouseMove(Qt::RightButton, Qt::NoModifier, p));
        // Two pixels above the viewport's bottom lies below the third and last row.
        QVERIFY(!f->lvListView_MouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(5, f->lvListView->viewport()->height() - 2)));
        // The left button over row 0, with the list focused, drags.
        QVERIFY(f->lvListView_MouseMove(Qt::LeftButton, Qt::NoModifier, p));
        QVERIFY(gezogen);
    }

    void eigeneZiehdatenWerdenNichtAbgelegt()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        QMimeData md;
        // The window's own mime type, here the folder path and record 0, is refused even with a
        // URL alongside, so links dragged out of the list are not added to it again.
        md.setData(frmmain::Linkzieh_Mimetyp(), reisen.toUtf8() + "\n0");
        md.setUrls({QUrl(QStringLiteral("http://b.example/"))});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->lvListView->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
    }

    void ablegenAbgelehnt_data()
    {
        // liste and ohneSammlung send their events to the list's viewport, baum sends them to the
        // main window at the tree's centre.
        QTest::addColumn<QString>("wohin");  // "liste", "baum", "ohneSammlung"
        QTest::addColumn<QString>("text");
        QTest::newRow("Fließtext") << QStringLiteral("liste") << QStringLiteral("Ein Absatz aus einem Editor.");
        QTest::newRow("Datei aus dem Dateimanager") << QStringLiteral("liste") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("über einem Ordner des Baums") << QStringLiteral("baum") << QStringLiteral("http://x.example/");
        QTest::newRow("ohne Sammlung") << QStringLiteral("ohneSammlung") << QStringLiteral("http://x.example/");
    }
    void ablegenAbgelehnt()
    {
        QFETCH(QString, wohin);
        QFETCH(QString, text);
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        if (wohin == QLatin1String("ohneSammlung"))
            f->Pfad_setzen(QString());
        QMimeData md;
        md.setText(text);
        if (wohin == QLatin1String("baum")) {
            // The tree's centre, mapped into the main window's coordinates because the events go
            // to the window.
            const QPoint punkt = f->tvTreeView->mapTo(f.get(), f->tvTreeView->rect().center());
            QDragEnterEvent enter(punkt, Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.get(), &enter);
            QVERIFY(!enter.isAccepted());
            // The drop is sent even though the enter was refused, to show that it acts on nothing.
            QDropEvent drop(QPointF(punkt), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.get(), &drop);
        } else {
            QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f->lvListView->viewport(), &enter);
            QVERIFY(!enter.isAccepted());
            QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &md, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f->lvListView->viewport(), &drop);
        }
        // Refused while dragging: no question inside the drop, no dialog.
        QVERIFY(fake->meldungen->aufrufe.isEmpty());
        // tmrMenübefehl is the command timer that opens dialogs after an event, and a refused drop
        // must not arm it.
        QVERIFY(!f->tmrMenübefehl->isActive());
        QVERIFY(aufrufe.namen.isEmpty());
    }

    void statusleisteFolgtDemKlick()
    {
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        const QRect zeile = f->lvListView->visualRect(f->lvModell->index(1, 0));
        QTest::mouseClick(f->lvListView->viewport(), Qt::LeftButton, {}, zeile.center());
        // The list is unsorted, so row 1 is Alpha, whose browser Opera shows in status field 2
        // with two trailing blanks; Gamma's "Weg" shows too, though no label has it.
        QCOMPARE(f->ausgewaehlter_Datensatz(), 1);
        QCOMPARE(f->Statustext(2), QStringLiteral("Webbrowser: Opera  "));
        const QRect dritte = f->lvListView->visualRect(f->lvModell->index(2, 0));
        QTest::mouseClick(f->lvListView->viewport(), Qt::LeftButton, {}, dritte.center());
        QCOMPARE(f->Statustext(2), QStringLiteral("Webbrowser: Weg  "));
    }

    // ------------------------------------------------------------ sorting

    void spaltenklick_data()
    {
        // The first click on a column sorts ascending with arrow image 0, the same column again
        // sorts descending with image 1, and another column starts ascending. By Url, the
        // addresses a, b and c order the titles Alpha, Beta, Gamma.
        QTest::addColumn<QList<int>>("klicks");
        QTest::addColumn<QStringList>("titel");
        QTest::addColumn<int>("pfeilspalte");
        QTest::addColumn<int>("pfeilbild");
        const QString a = QStringLiteral("Alpha"), b = QStringLiteral("Beta"), g = QStringLiteral("Gamma");
        QTest::newRow("einmal Titel") << QList<int>{0} << QStringList{a, b, g} << 0 << 0;
        QTest::newRow("zweimal Titel") << QList<int>{0, 0} << QStringList{g, b, a} << 0 << 1;
        QTest::newRow("Titel, dann Url") << QList<int>{0, 0, 1} << QStringList{a, b, g} << 1 << 0;
        QTest::newRow("Url zweimal") << QList<int>{1, 1} << QStringList{g, b, a} << 1 << 1;
    }
    void spaltenklick()
    {
        QFETCH(QList<int>, klicks);
        QFETCH(QStringList, titel);
        QFETCH(int, pfeilspalte);
        QFETCH(int, pfeilbild);
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        for (int k : klicks) {
            QHeaderView *kopf = f->lvListView->header();
            // The centre of section k, in the header's viewport coordinates.
            const QPoint mitte(kopf->sectionViewportPosition(k) + kopf->sectionSize(k) / 2, kopf->height() / 2);
            QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, mitte);
        }
        QStringList gezeigt;
        for (int r = 0; r < f->lvModell->rowCount(); ++r)
            gezeigt << f->lvModell->index(r, 0).data().toString();
        QCOMPARE(gezeigt, titel);
        // The header must be a Sortierkopf, which reports the column and the image of its arrow.
        auto *kopf = dynamic_cast<Sortierkopf *>(f->lvListView->header());
        QVERIFY(kopf);
        QCOMPARE(kopf->Pfeilspalte(), pfeilspalte);
        QCOMPARE(kopf->Pfeilbild(), pfeilbild);
    }

    // ------------------------------------------------------------ keys

    void tasten_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("zusatz");
        QTest::addColumn<QStringList>("dialoge");
        QTest::addColumn<int>("markiert");
        // Strg+H opens Link_hinzufuegen and Strg+E opens Link_aendern; with Umschalt added nothing
        // opens; Strg+A opens nothing and selects all three rows. markiert counts the selected
        // rows afterwards.
        QTest::newRow("Strg+H") << int(Qt::Key_H) << int(Qt::ControlModifier)
                                << QStringList{QStringLiteral("Link_hinzufuegen")} << 1;
        QTest::newRow("Strg+E") << int(Qt::Key_E) << int(Qt::ControlModifier)
                                << QStringList{QStringLiteral("Link_aendern")} << 1;
        QTest::newRow("Strg+Umschalt+E tut nichts") << int(Qt::Key_E) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                    << QStringList{} << 1;
        QTest::newRow("Strg+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << QStringList{} << 3;
    }
    void tasten()
    {
        QFETCH(int, taste);
        QFETCH(int, zusatz);
        QFETCH(QStringList, dialoge);
        QFETCH(int, markiert);
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        markieren(*f, 0);
        f->lvListView->setFocus();
        QTest::keyClick(f->lvListView, Qt::Key(taste), Qt::KeyboardModifiers(zusatz));
        // The dialog opens from the command timer, after the key event.
        QVERIFY(aufrufe.namen.isEmpty());
        QM_TRY_COMPARE(aufrufe.namen, dialoge);
        QCOMPARE(f->lvListView->selectionModel()->selectedRows().size(), markiert);
    }

    void strgCKopiertUrls()
    {
        auto f = oeffnen();
        f->lvListView->selectAll();
        QTest::keyClick(f->lvListView, Qt::Key_C, Qt::ControlModifier);
        // The selected URLs in list order, joined by CR LF with none after the last.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("http://b.example/\r\nhttp://a.example/\r\nhttp://c.example/"));
    }

    void entfLoeschtNachFrage()
    {
        auto f = oeffnen();
        markieren(*f, 1);
        // Ja answers the one question that Delete asks.
        fake->meldungen->antworten = {Antwort::Ja};
        QTest::keyClick(f->lvListView, Qt::Key_Delete);
        QCOMPARE(fake->meldungen->aufrufe.size(), 1);
        // Alpha, row 1, is gone; Beta is expected in the two-argument Zeile form, and Gamma keeps
        // "Weg".
        QCOMPARE(links_lesen(reisen), Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta"))
                                          + Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma"),
                                                  QStringLiteral("Weg")));
    }

    void baumTastenOeffnenDenOrdnerdialog()
    {
        auto f = oeffnen();
        // Both keys are sent one after the other, before the command timer fires.
        QTest::keyClick(f->tvTreeView, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(f->tvTreeView, Qt::Key_E, Qt::ControlModifier);
        QM_TRY_COMPARE(aufrufe.namen.size(), 1);  // one timer, the last command wins
        QCOMPARE(aufrufe.namen, QStringList{QStringLiteral("Ordner_aendern")});
        // Command 3 opens Ordner_neu.
        f->Befehl_vormerken(3);
        QM_TRY_COMPARE(aufrufe.namen.size(), 2);
        QCOMPARE(aufrufe.namen.last(), QStringLiteral("Ordner_neu"));
    }

    void befehlNullTutNichts()
    {
        auto f = oeffnen();
        // Command 0 still arms the timer, which runs out and opens nothing.
        f->Befehl_vormerken(0);
        QVERIFY(f->tmrMenübefehl->isActive());
        QM_TRY_VERIFY(!f->tmrMenübefehl->isActive());
        QVERIFY(aufrufe.namen.isEmpty());
    }

    // ------------------------------------------------------------ drops

    void ablegen_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<Qt::DropActions>("aktionen");
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("titel");
        QByteArray mozUrl;
        // Firefox's link type holds UTF-16 text, the URL, a newline, then the title; the bytes are
        // copied straight from utf16(), two per character, in the machine's byte order.
        const QString text = QStringLiteral("http://x.example/a\nSeite: \"Titel\"?");
        mozUrl.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("Firefox") << QStringLiteral("text/x-moz-url") << mozUrl << Qt::DropActions(Qt::CopyAction | Qt::MoveAction)
                                 << true << QStringLiteral("http://x.example/a") << QStringLiteral("Seite: \"Titel\"?");
        // Of a URI list only the first address is taken, with no title; a drop that offers only
        // move, or has an unknown type, is refused.
        QTest::newRow("mehrere Adressen") << QStringLiteral("text/uri-list")
                                          << QByteArray("http://eins.example/\r\nhttp://zwei.example/\r\n")
                                          << Qt::DropActions(Qt::CopyAction) << true
                                          << QStringLiteral("http://eins.example/") << QString();
        QTest::newRow("nur verschieben angeboten") << QStringLiteral("text/uri-list")
                                                   << QByteArray("http://eins.example/\r\n")
                                                   << Qt::DropActions(Qt::MoveAction) << false << QString() << QString();
        QTest::newRow("kein Link") << QStringLiteral("application/x-fremd") << QByteArray("x")
                                   << Qt::DropActions(Qt::CopyAction) << false << QString() << QString();
    }
    void ablegen()
    {
        QFETCH(QString, mime);
        QFETCH(QByteArray, daten);
        QFETCH(Qt::DropActions, aktionen);
        QFETCH(bool, angenommen);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        auto f = oeffnen();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        QMimeData md;
        md.setData(mime, daten);
        const QPoint punkt(20, 20);
        QDragEnterEvent enter(punkt, aktionen, &md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->lvListView->viewport(), &enter);
        QCOMPARE(enter.isAccepted(), angenommen);
        // An accepted drop is made a copy, even when move is offered too.
        if (angenommen)
            QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(punkt), aktionen, &md, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->lvListView->viewport(), &drop);
        if (!angenommen) {
            // A refused drop arms nothing.
            QVERIFY(!f->tmrMenübefehl->isActive());
            QVERIFY(aufrufe.namen.isEmpty());
            return;
        }
        // The drop opens Link_hinzufuegen through the command timer, prefilled with the dropped
        // address and title.
        QM_TRY_COMPARE(aufrufe.namen, QStringList{QStringLiteral("Link_hinzufuegen")});
        const Linkvorgabe &v = aufrufe.vorgaben[0];
        QVERIFY(v.vorbelegt);
        QCOMPARE(v.url, url);
        QCOMPARE(v.titel, titel);
        if (!titel.isEmpty()) {
            // The icon name is the cleaned title.
            QCOMPARE(v.iconname, QStringLiteral("Seite 'Titel'.ico"));
            QVERIFY(v.iconname_ueberspringen);
        }
    }

    // ------------------------------------------------------------ hotkey

    void hotkey_data()
    {
        // taste and zusatz are the key and modifier names given to Hotkey_setzen; gedrueckt holds
        // the codes the fake keyboard reports as down; dienst is the browser service the link
        // dialog should get, empty when nothing may open.
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("zusatz");
        QTest::addColumn<QList<int>>("gedrueckt");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("dienst");
        QTest::newRow("F9 allein in Opera") << QStringLiteral("F9") << QStringLiteral("keine") << QList<int>{120}
                                            << QStringLiteral("Startseite - Opera") << QStringLiteral("opera");
        // This row and "Strg verlangt, AltGr gedrückt" have more keys down than the hotkey asks
        // for, and nothing opens.
        QTest::newRow("F9 mit Umschalt") << QStringLiteral("F9") << QStringLiteral("keine") << QList<int>{120, 16}
                                         << QStringLiteral("Startseite - Opera") << QString();
        QTest::newRow("Strg verlangt, AltGr gedrückt") << QStringLiteral("F12") << QStringLiteral("Strg")
                                                       << QList<int>{123, 17, 18} << QStringLiteral("Mozilla Firefox")
                                                       << QString();
        QTest::newRow("Strg gedrückt") << QStringLiteral("F12") << QStringLiteral("Strg") << QList<int>{123, 17, 162}
                                       << QStringLiteral("mozilla firefox") << QStringLiteral("firefox");
        // A front window whose title names no browser opens nothing, and so does a key that is not
        // down.
        QTest::newRow("kein Browser vorn") << QStringLiteral("F12") << QStringLiteral("keine") << QList<int>{123}
                                           << QStringLiteral("Texteditor") << QString();
        QTest::newRow("Taste nicht gedrückt") << QStringLiteral("F12") << QStringLiteral("keine") << QList<int>{}
                                              << QStringLiteral("Netscape") << QString();
        // Lower-case "f1" is not taken, so the code down, the same as in the F12 rows, still
        // catches the page; the service comes from the title, as "mozilla firefox" gives firefox.
        QTest::newRow("kleingeschriebene Taste ändert nichts") << QStringLiteral("f1") << QStringLiteral("keine")
                                                               << QList<int>{123} << QStringLiteral("Netscape Mozilla")
                                                               << QStringLiteral("mozilla");
    }
    void hotkey()
    {
        QFETCH(QString, taste);
        QFETCH(QString, zusatz);
        QFETCH(QList<int>, gedrueckt);
        QFETCH(QString, fenster);
        QFETCH(QString, dienst);
        auto f = oeffnen();
        f->Hotkey_setzen(taste, 0);
        f->Hotkey_setzen(zusatz, 1);
        // The set of codes reported as down.
        fake->tastatur->tasten = QSet<int>(gedrueckt.begin(), gedrueckt.end());
        fake->tastatur->fenstertitel = fenster;
        // Runs one poll of the keys directly instead of waiting for the timer.
        f->tmrTastenabfrage_Timer();
        if (dienst.isEmpty()) {
            QVERIFY(aufrufe.namen.isEmpty());
            return;
        }
        QCOMPARE(aufrufe.namen, QStringList{QStringLiteral("Link_hinzufuegen")});
        QCOMPARE(aufrufe.vorgaben[0].browserdienst, dienst);
        QVERIFY(aufrufe.vorgaben[0].IV);
        QVERIFY(aufrufe.vorgaben[0].iconname_ueberspringen);
        // Polling goes on after a catch.
        QVERIFY(f->tmrTastenabfrage->isActive());
    }

    // The hotkey over a browser window opens the link dialog with the page
    // that window shows, as the browser's session knows it.
    void hotkeySeite_data()
    {
        QTest::addColumn<QString>("klasse");        // of the window in front
        QTest::addColumn<QString>("fenstertitel");  // its title
        QTest::addColumn<QString>("titelJetzt");    // the title in front when the key is read
        QTest::addColumn<QString>("seiteUrl");      // what the session says; "-": nothing
        QTest::addColumn<QString>("seiteTitel");
        QTest::addColumn<QString>("url");           // what the dialog shows
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("iconname");
        QTest::addColumn<unsigned long>("gefragt");  // the window the session was asked about
        QTest::addColumn<int>("warten");  // questions before the browser has written the page; -1: never
        const QString ff = QStringLiteral("Nachrichten: heute? — Mozilla Firefox");
        // The icon name is the page title without ':' and '?', here "Nachrichten heute".
        QTest::newRow("Firefox") << "firefox-esr" << ff << ff << "https://example.org/n"
                                 << "Nachrichten: heute?" << "https://example.org/n"
                                 << "Nachrichten: heute?" << "Nachrichten heute" << 10ul << 0;
        // Pressed right after the page changed: the page comes with the
        // browser's next write.
        QTest::newRow("bald geschrieben") << "Chromium" << "Suche - Chromium" << "Suche - Chromium"
                                          << "https://example.org/s?q=1" << "Suche"
                                          << "https://example.org/s?q=1" << "Suche" << "Suche" << 10ul << 2;
        // Not written in time: the dialog opens with the title alone.
        QTest::newRow("nie geschrieben") << "Chromium" << "Suche - Chromium" << "Suche - Chromium"
                                         << "https://example.org/s?q=1" << "Suche" << "http://www."
                                         << "" << "favicon.ico" << 10ul << -1;
        QTest::newRow("Chromium") << "Chromium" << "Suche - Chromium" << "Suche - Chromium"
                                  << "https://example.org/s?q=1" << "Suche"
                                  << "https://example.org/s?q=1" << "Suche" << "Suche" << 10ul << 0;
        // The browser's own page is no address to keep.
        QTest::newRow("Browserseite ohne Adresse") << "Chromium" << "Neuer Tab - Chromium"
                                                   << "Neuer Tab - Chromium" << "chrome://newtab/"
                                                   << "Neuer Tab" << "" << "Neuer Tab" << "Neuer Tab"
                                                   << 10ul << 0;
        // Without an answer the dialog opens as it always did.
        QTest::newRow("Sitzung weiß nichts") << "firefox-esr" << ff << ff << "-" << "" << "http://www."
                                             << "" << "favicon.ico" << 10ul << 0;
        // The focus moved between the two questions: the page of the window
        // the list names is not the one under the key.
        QTest::newRow("Fokus gewandert") << "firefox-esr" << QStringLiteral("Andere — Mozilla Firefox") << ff
                                         << "https://example.org/andere" << "Andere" << "http://www."
                                         << "" << "favicon.ico" << 0ul << 0;
    }
    void hotkeySeite()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, fenstertitel);
        QFETCH(QString, titelJetzt);
        QFETCH(QString, seiteUrl);
        QFETCH(QString, seiteTitel);
        QFETCH(QString, url);
        QFETCH(QString, titel);
        QFETCH(QString, iconname);
        QFETCH(unsigned long, gefragt);
        QFETCH(int, warten);
        // Two windows: a terminal with id 9 and the browser with id 10, which the list reports as
        // the one in front.
        auto liste = std::make_unique<FakeFensterliste>();
        liste->fenster = {Oberfenster{9, QStringLiteral("xterm"), QStringLiteral("XTerm"), QStringLiteral("Terminal")},
                          Oberfenster{10, klasse.toLower(), klasse, fenstertitel, false, 4711}};
        liste->vorn = 10;
        Plattform::setze_fensterliste(std::move(liste));
        auto sitzung = std::make_unique<FakeBrowsersitzung>();
        FakeBrowsersitzung *s = sitzung.get();
        // seiten holds the page the session knows for window 10; warten says how many questions it
        // answers with nothing before that page.
        if (seiteUrl != QLatin1String("-"))
            s->seiten.insert(10, Browserseite{seiteUrl, seiteTitel});
        s->warten.insert(10, warten);
        Plattform::setze_browsersitzung(std::move(sitzung));
        // Real dialogs here, so frmLink opens and its fields can be read.
        Dialoge::setze_fabrik(new Standarddialoge);

        auto f = oeffnen();
        f->Hotkey_setzen(QStringLiteral("F12"), 0);
        f->Hotkey_setzen(QStringLiteral("keine"), 1);
        // The same pressed code as the F12 rows of hotkey.
        fake->tastatur->tasten = {123};
        fake->tastatur->fenstertitel = titelJetzt;
        bool gefunden = false;
        QStringList gezeigt;
        // The dialog may open at once or from the timer that waits for the
        // browser's write.
        QTimer schauen;
        // Polls every 10 ms for a modal dialog, records frmLink's caption and fields, and rejects
        // the dialog so the test goes on.
        connect(&schauen, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            schauen.stop();
            gefunden = true;
            if (auto *l = dynamic_cast<frmLink *>(d))
                gezeigt << l->windowTitle() << l->txtUrl->text() << l->txtTitel->text() << l->txtIconname->text();
            d->reject();
        });
        schauen.start(10);
        Notausgang notaus;
        // One poll of the keys; the dialog may only appear after this returns.
        f->tmrTastenabfrage_Timer();
        QTRY_VERIFY_WITH_TIMEOUT(gefunden, 30000);
        QVERIFY(!notaus.ausgeloest);
        QCOMPARE(gezeigt, (QStringList{QStringLiteral("Hinzufügen"), url, titel, iconname}));
        if (warten >= 0)
            QCOMPARE(s->gefragt, QList<unsigned long>(warten + 1, gefragt));
        else
            QVERIFY(s->gefragt.size() > 1 && s->gefragt.count(gefragt) == s->gefragt.size());
        // Polling goes on after the dialog closes.
        QVERIFY(f->tmrTastenabfrage->isActive());
    }

    // The open-windows list needs to know since when each browser window
    // shows its title also while the hotkey is off.
    void fensterwacheOhneHotkey()
    {
        auto liste = std::make_unique<FakeFensterliste>();
        FakeFensterliste *l = liste.get();
        Plattform::setze_fensterliste(std::move(liste));
        auto f = oeffnen();
        // Both the flag and the timer for key polling are off.
        f->Tastenabfrage = false;
        f->tmrTastenabfrage->stop();
        // Resets the count of window-list queries; it must pass 1 with no hotkey polling, which
        // shows the windows are still watched.
        l->beobachtet = 0;
        QTRY_VERIFY_WITH_TIMEOUT(l->beobachtet > 1, 30000);
    }

    void hotkeyRuhtBeiModalemFensterOderOhneSammlung()
    {
        auto f = oeffnen();
        fake->tastatur->tasten = {123};
        fake->tastatur->fenstertitel = QStringLiteral("Opera");
        QDialog modal(f.get());
        bool geprueft = false;
        // Runs one poll while the modal dialog's exec loop is active; nothing may open.
        QTimer::singleShot(0, &modal, [&] {
            f->tmrTastenabfrage_Timer();
            geprueft = true;
            modal.reject();
        });
        // Closes the dialog after Wartezeit in case the first callback never runs.
        QTimer::singleShot(Wartezeit, &modal, [&] { modal.reject(); });
        modal.exec();
        QVERIFY(geprueft);
        QVERIFY(aufrufe.namen.isEmpty());
        // Without a collection the same poll opens nothing.
        f->Pfad_setzen(QString());
        f->tmrTastenabfrage_Timer();
        QVERIFY(aufrufe.namen.isEmpty());
    }
};

QTEST_MAIN(TestLinkereignisse)
#include "tst_linkereignisse.moc"
