// What the main window shows of its own state: the sort arrow of the list,
// the toolbars where the user left them, the list after an edit in a sorted
// folder.
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/Ordnerladen.h"
#include "mainwindow/cLVHeaderSortIcons.h"
#include "mainwindow/frmmain.h"
#include "support/Fakeplattform.h"
#include "support/Hauptfenster.h"
#include "support/Sammlungsbau.h"
#include "support/Testumgebung.h"

#include <QCloseEvent>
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
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            // The browser band first, the toolbar in a row of its own below.
            f->removeToolBar(f->tbToolBar);
            f->addToolBar(Qt::TopToolBarArea, f->tbToolBar);
            f->insertToolBarBreak(f->tbToolBar);
            f->tbToolBar->show();
            QTRY_VERIFY(f->tbToolBar->y() > f->Browserleiste->y());
            f->close();
        }
        auto f = Hauptfenster_oeffnen({qkd});
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QTRY_VERIFY(f->tbToolBar->y() > f->Browserleiste->y());
        QVERIFY(f->toolBarBreak(f->tbToolBar));
        QVERIFY(f->tbToolBar->isVisible());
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
