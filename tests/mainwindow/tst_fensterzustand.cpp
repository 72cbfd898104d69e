// What the main window shows of its own state: the sort arrow of the list,
// the toolbars where the user left them, the list after an edit in a sorted
// folder.
#include "mainwindow/Dialogfabrik.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/cLVHeaderSortIcons.h"
#include "mainwindow/frmmain.h"
#include "core/Programmeinstellungen.h"
#include "platform/Twips.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"
#include "support/Fakedialoge.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

using namespace Sammlungsbau;

class TestFensterzustand : public QObject
{
    Q_OBJECT

    Testumgebung umgebung;
    std::optional<Fakeplattform> fake;
    QString qkd, A, B;
    int zaehler = 0;

    static int Pfeilspalte(frmmain &f)
    {
        auto *kopf = dynamic_cast<Sortierkopf *>(f.lvListView->header());
        return kopf ? kopf->Pfeilspalte() : -2;
    }

    // Gives the folder pane 60% of the window, then makes the window about
    // as narrow as it goes: the pane shrinks with it. `vorher` is the
    // window's size and `baum` the pane's width before it was narrowed.
    static void schmal_machen(frmmain &f, QSize &vorher, int &baum)
    {
        vorher = f.size();
        double x = Twips::von_Pixel_X(vorher.width()) * 0.6;
        f.SizeControls(x);
        baum = f.tvTreeView->width();
        QVERIFY(baum > f.width() / 2);
        f.resize(qMax(f.minimumSizeHint().width(), 450), vorher.height());
        QM_TRY_VERIFY(f.width() < vorher.width());
        QM_TRY_VERIFY(f.tvTreeView->width() < baum);
    }

private slots:
    void init()
    {
        fake.emplace(umgebung);
        qkd = anlegen(umgebung.neuer_Ordner(QStringLiteral("s%1").arg(++zaehler)));
        A = ordner(qkd, QStringLiteral("A"));
        B = ordner(qkd, QStringLiteral("B"));
        links(A, Zeile(QStringLiteral("http://c.example/"), QStringLiteral("Gamma"))
                     + Zeile(QStringLiteral("http://a.example/"), QStringLiteral("Alpha"))
                     + Zeile(QStringLiteral("http://b.example/"), QStringLiteral("Beta")));
        links(B, Zeile(QStringLiteral("http://z.example/"), QStringLiteral("Zeta")));
    }

    void keinPfeilSolangeUnsortiert()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        QCOMPARE(Pfeilspalte(*f), -1);
        Ordner_anklicken(*f, A);
        QCOMPARE(f->lvModell->rowCount(), 3);
        QCOMPARE(Pfeilspalte(*f), -1);
        f->lvListView_ColumnClick(1);
        QCOMPARE(Pfeilspalte(*f), 1);
        // Another folder keeps the order the user chose, and its arrow.
        Ordner_anklicken(*f, B);
        QCOMPARE(Pfeilspalte(*f), 1);
    }

    void symbolleistenKommenWiederWieVerlassen()
    {
        {
            auto f = Hauptfenster_oeffnen({qkd});
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
            // The browser band first, the toolbar in a row of its own below.
            f->removeToolBar(f->tbToolBar);
            f->addToolBar(Qt::TopToolBarArea, f->tbToolBar);
            f->insertToolBarBreak(f->tbToolBar);
            f->tbToolBar->show();
            QM_TRY_VERIFY(f->tbToolBar->y() > f->Browserleiste->y());
            f->close();
        }
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        QM_TRY_VERIFY(f->tbToolBar->y() > f->Browserleiste->y());
        QVERIFY(f->toolBarBreak(f->tbToolBar));
        QVERIFY(f->tbToolBar->isVisible());
    }

    // Every toolbar command can be reached without a mouse: Tab walks on
    // from the list to the toolbar buttons, Space presses the one in focus.
    void symbolleistenknoepfeMitTab_data()
    {
        QTest::addColumn<QString>("leiste");
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("aufruf");
        QTest::newRow("Webbrowser hinzufügen") << QStringLiteral("Toolbar1") << QStringLiteral("New")
                                                << QStringLiteral("Browser_hinzufuegen");
        QTest::newRow("Links suchen") << QStringLiteral("tbToolBar") << QStringLiteral("Linksuchen")
                                      << QStringLiteral("Suchen");
    }
    void symbolleistenknoepfeMitTab()
    {
        QFETCH(QString, leiste);
        QFETCH(QString, knopf);
        QFETCH(QString, aufruf);
        Aufrufe aufrufe;
        Dialoge::setze_fabrik(new Fakedialoge(&aufrufe));
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get(), Wartezeit));
        auto *band = f->findChild<QToolBar *>(leiste);
        QVERIFY(band);
        QAction *aktion = nullptr;
        for (QAction *a : band->actions())
            if (a->objectName() == knopf)
                aktion = a;
        QVERIFY(aktion);
        QWidget *ziel = band->widgetForAction(aktion);
        QVERIFY(ziel);
        f->lvListView->setFocus();
        QM_TRY_VERIFY(f->lvListView->hasFocus());
        for (int i = 0; i < 60 && QApplication::focusWidget() != ziel; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ziel);
        QTest::keyClick(ziel, Qt::Key_Space);
        QM_TRY_VERIFY(aufrufe.namen.contains(aufruf));
        f.reset();
        Dialoge::setze_fabrik(nullptr);
    }

    // The link dialog lets the user choose another folder for the link;
    // cancelling it leaves the focus where it was, on the list (where the
    // next arrow key must move in the list, not change the browser).
    void fokusNachAbgebrochenemLinkdialog()
    {
        struct Linkdialog : Fakedialoge
        {
            using Fakedialoge::Fakedialoge;
            QString anderer;
            void Link_hinzufuegen(const Linkvorgabe &v) override
            {
                Fakedialoge::Link_hinzufuegen(v);
                QDialog d(frmmain::Instanz());
                QTimer::singleShot(0, &d, [&d, this] {
                    frmmain::Instanz()->Ordner_auswaehlen(anderer);
                    d.reject();
                });
                d.exec();
            }
        };
        Aufrufe aufrufe;
        auto *dialoge = new Linkdialog(&aufrufe);
        dialoge->anderer = B;
        Dialoge::setze_fabrik(dialoge);
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get(), Wartezeit));
        QVERIFY(Ordner_anklicken(*f, A));
        f->lvListView->setFocus();
        QM_TRY_VERIFY(f->lvListView->hasFocus());
        f->Datensatz_auswaehlen(0);
        QTest::keyClick(f->lvListView, Qt::Key_H, Qt::ControlModifier);
        QM_TRY_VERIFY(aufrufe.namen.contains(QStringLiteral("Link_hinzufuegen")));
        // The window manager hands the activation back once the dialog is gone.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get(), Wartezeit));
        QM_TRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->lvListView));
        f.reset();
        Dialoge::setze_fabrik(nullptr);
    }

    // Reloading the collection (as OK in the settings dialog does) leaves
    // the keyboard focus on the pane that had it: the next key works there
    // without a click.
    void fokusNachAktualisieren_data()
    {
        QTest::addColumn<QString>("bereich");
        QTest::newRow("Ordnerbaum") << QStringLiteral("tvTreeView");
        QTest::newRow("Linkliste") << QStringLiteral("lvListView");
    }
    void fokusNachAktualisieren()
    {
        QFETCH(QString, bereich);
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get(), Wartezeit));
        QVERIFY(Ordner_anklicken(*f, A));
        auto *ziel = f->findChild<QWidget *>(bereich);
        QVERIFY(ziel);
        ziel->setFocus();
        QM_TRY_COMPARE(QApplication::focusWidget(), ziel);
        f->Aktualisieren();
        QCOMPARE(f->aktueller_Ordner(), A);
        QM_TRY_COMPARE(QApplication::focusWidget(), ziel);
    }

    // A placement saved on a larger monitor, or with larger fonts, comes
    // back inside this screen's free area and no larger than it.
    void gespeichertePlatzierungPasstAufDenBildschirm_data()
    {
        QTest::addColumn<QRect>("platzierung");  // pixels
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("größer als der Bildschirm")
            << QRect(frei.topLeft(), frei.size() + QSize(400, 300));
        QTest::newRow("meist rechts unten außerhalb")
            << QRect(frei.bottomRight() - QPoint(100, 80), QSize(600, 400));
        QTest::newRow("links oben außerhalb") << QRect(frei.topLeft() - QPoint(550, 300), QSize(600, 400));
    }
    void gespeichertePlatzierungPasstAufDenBildschirm()
    {
        QFETCH(QRect, platzierung);
        const QString sektion = QString::fromLatin1(Einstellung::Sektion);
        auto &speicher = Plattform::einstellungen();
        speicher.schreiben(sektion, QStringLiteral("MainLeft"), QString::number(qRound(Twips::von_Pixel_X(platzierung.x()))));
        speicher.schreiben(sektion, QStringLiteral("MainTop"), QString::number(qRound(Twips::von_Pixel_Y(platzierung.y()))));
        speicher.schreiben(sektion, QStringLiteral("MainWidth"), QString::number(qRound(Twips::von_Pixel_X(platzierung.width()))));
        speicher.schreiben(sektion, QStringLiteral("MainHeight"), QString::number(qRound(Twips::von_Pixel_Y(platzierung.height()))));
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get(), Wartezeit));
        const QRect frei = f->screen()->availableGeometry();
        QM_TRY_VERIFY2(frei.contains(f->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(f->frameGeometry().x()).arg(f->frameGeometry().y())
                                .arg(f->frameGeometry().width()).arg(f->frameGeometry().height()).arg(frei.width()).arg(frei.height())));
    }

    // After the window was made very narrow, and then as wide as before,
    // the folder pane is as wide as before.
    void splitterNachSchmalemFenster()
    {
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        QSize vorher;
        int baum = 0;
        schmal_machen(*f, vorher, baum);
        if (QTest::currentTestFailed())
            return;
        f->resize(vorher);
        QM_TRY_COMPARE(f->size(), vorher);
        QM_TRY_COMPARE(f->tvTreeView->width(), baum);
    }

    // Hiding the toolbar or the status bar while the window is narrow does
    // not make the squeezed folder pane the user's choice: once the window
    // is wide again, the pane is as wide as the user left it.
    void splitterNachLeisteImSchmalenFenster_data()
    {
        QTest::addColumn<QString>("menuepunkt");
        QTest::newRow("Symbolleiste") << QStringLiteral("mnuViewToolbar");
        QTest::newRow("Statusleiste") << QStringLiteral("mnuViewStatusBar");
    }
    void splitterNachLeisteImSchmalenFenster()
    {
        QFETCH(QString, menuepunkt);
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        auto *befehl = f->findChild<QAction *>(menuepunkt);
        QVERIFY(befehl);
        QSize vorher;
        int baum = 0;
        schmal_machen(*f, vorher, baum);
        if (QTest::currentTestFailed())
            return;
        befehl->trigger();
        QVERIFY(!befehl->isChecked());
        f->resize(vorher);
        QM_TRY_COMPARE(f->size(), vorher);
        QM_TRY_COMPARE(f->tvTreeView->width(), baum);
    }

    // Folders deep down the tree have long names: the tree scrolls
    // sideways so that they can be read whole.
    void tiefeOrdnerRollenWaagrecht()
    {
        const QString tief = ordner(qkd, QStringLiteral("Reiseziele in Südeuropa/Italien und seine Inseln/"
                                                        "Toskana mit Florenz und Siena/Sehenswürdigkeiten der Altstadt/"
                                                        "Museen und Galerien/Öffnungszeiten und Eintrittspreise"));
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        QVERIFY(f->Ordner_auswaehlen(tief));
        QTreeWidgetItem *k = Ordnerknoten(*f, tief);
        QVERIFY(k);
        QTreeWidget *baum = f->tvTreeView;
        const int textbreite = baum->iconSize().width() + baum->fontMetrics().horizontalAdvance(k->text(0));
        // The row has room for the whole name, and the tree scrolls far
        // enough to bring its end in sight.
        QM_TRY_VERIFY(baum->visualItemRect(k).width() >= textbreite);
        QScrollBar *waagrecht = baum->horizontalScrollBar();
        waagrecht->setValue(0);
        const int ende = baum->visualItemRect(k).left() + textbreite;
        QVERIFY(ende > baum->viewport()->width());
        QM_TRY_VERIFY(waagrecht->maximum() >= ende - baum->viewport()->width());
    }

    // A column the user has made wider by hand keeps its width when the
    // window changes its size.
    void spaltenbreiteVonHandBleibt()
    {
        auto f = Hauptfenster_zeigen({qkd});
        QVERIFY(f);
        QVERIFY(Ordner_anklicken(*f, A));
        QHeaderView *kopf = f->lvListView->header();
        QWidget *kv = kopf->viewport();
        const int vorher = kopf->sectionSize(0);
        const int kante = kopf->sectionViewportPosition(0) + vorher - 1;
        const int y = kv->height() / 2;
        QTest::mousePress(kv, Qt::LeftButton, {}, QPoint(kante, y));
        QTest::mouseMove(kv, QPoint(kante + 40, y));
        QTest::mouseMove(kv, QPoint(kante + 80, y));
        QTest::mouseRelease(kv, Qt::LeftButton, {}, QPoint(kante + 80, y));
        const int vonHand = kopf->sectionSize(0);
        QVERIFY2(vonHand > vorher + 40, qPrintable(QStringLiteral("%1 -> %2").arg(vorher).arg(vonHand)));
        const QSize groesse = f->size();
        f->resize(groesse.width() + 120, groesse.height());
        QM_TRY_VERIFY(f->width() > groesse.width());
        QCOMPARE(kopf->sectionSize(0), vonHand);
        f->resize(groesse);
        QM_TRY_COMPARE(f->size(), groesse);
        QCOMPARE(kopf->sectionSize(0), vonHand);
    }

    void sortierteListeNachAenderung()
    {
        auto f = Hauptfenster_oeffnen({qkd});
        Ordner_anklicken(*f, A);
        f->lvListView_ColumnClick(0);  // Alpha, Beta, Gamma
        f->Datensatz_auswaehlen(0);    // Gamma
        // The record changes its title: the row moves to its sorted place,
        // stays selected, and the status bar tells about it.
        f->Linkliste[0].Titel = QStringLiteral("Aaron");
        f->Linkliste[0].Info = QStringLiteral("neu");
        f->lvModell->geaendert(0);
        f->Datensatz_auswaehlen(0);
        QCOMPARE(f->lvModell->index(0, 0).data().toString(), QStringLiteral("Aaron"));
        QCOMPARE(f->markierte_Datensaetze(), QList<int>{0});
        QVERIFY(f->Statustext(5).contains(QStringLiteral("neu")));
        // A new record lands at its sorted place; the selection stays on
        // the record it was on.
        f->Hinzufügen(QStringLiteral("Anton"), QStringLiteral("http://n.example/"),
                      QStringLiteral("Vorgabe"), QString(), 0);
        QCOMPARE(f->lvModell->index(2, 0).data().toString(), QStringLiteral("Anton"));
        QCOMPARE(f->markierte_Datensaetze(), QList<int>{0});
    }
};

QTEST_MAIN(TestFensterzustand)
#include "tst_fensterzustand.moc"
