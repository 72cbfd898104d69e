// Dragging 30,000 selected links out of the list onto another folder: how
// long the drag takes to start (from the mouse moving with the button down
// until the drag runs) and how long the drop takes (until the links are in
// the other folder and the list shows what is left).
#include <benchmark/benchmark.h>

#include "Bankdaten.h"

#include "core/LinksDat.h"
#include "core/Sammlung.h"
#include "mainwindow/LinklistenModell.h"
#include "mainwindow/frmmain.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace {

// Both benchmarks build and expect this many links: the source file is written with it, and the
// drop benchmark reports it.
constexpr int Linkzahl = 30000;

// A main window over a collection with a source folder full of links and an empty target folder.
// One instance is built and kept for both benchmarks, and each round puts it back into the same
// state.
struct Ziehsammlung
{
    // Path of the collection file that Form_Load opens.
    QString qkd;
    QString quelle;  // folder key of the folder the links come from
    QString ziel;
    QByteArray quelldatei;  // its "Links.dat" as built
    std::unique_ptr<frmmain> f;

    Ziehsammlung()
    {
        const QString basis = Bankdaten::Pfad() + QStringLiteral("/ziehen");
        // Qt's test mode points QStandardPaths at test locations, so the benchmark does not touch
        // the user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        Plattform::setze_meldungen(new FakeMeldungsdienst);
        Plattform::setze_dateidialoge(new FakeDateidialoge);
        Plattform::setze_einstellungen(std::make_unique<FakeEinstellungsspeicher>());
        QDir().mkpath(basis + QStringLiteral("/Links/Quelle"));
        QDir().mkpath(basis + QStringLiteral("/Links/Ziel"));
        QDir().mkpath(basis + QStringLiteral("/Links/Symbole"));
        qkd = basis + QStringLiteral("/Links.qkd");
        QFile k(qkd);
        k.open(QIODevice::WriteOnly);
        k.write("[Ordner Einstellungen]\r\nHot Tracking=0\r\n");
        k.close();
        quelle = basis + QStringLiteral("/Links/Quelle/");
        ziel = basis + QStringLiteral("/Links/Ziel/");
        // The links are built once. The file's bytes are kept so that each round can restore the
        // source folder by writing them back, without building the links again.
        LinksDat::schreiben(LinksDat::Datei_zu_Ordner(quelle), Bankdaten::Testdaten(Linkzahl, false));
        QFile q(LinksDat::Datei_zu_Ordner(quelle));
        q.open(QIODevice::ReadOnly);
        quelldatei = q.readAll();

        // The collection state is reset before the window loads, so the window starts from the
        // file written here.
        Sammlung() = Sammlungszustand{};
        f = std::make_unique<frmmain>();
        f->resize(1000, 700);
        f->Form_Load({qkd});
        f->ALTDrag = 0;
        f->show();
        f->activateWindow();
        f->Ordner_auswaehlen(quelle);
        f->lvListView->setFocus();
        // This loop has no time limit. It waits until the list reports focus area 2.
        while (f->Fokus_Bereich() != 2)
            QApplication::processEvents();
    }

    // The source folder holds all its links again and they are all selected.
    void zuruecksetzen()
    {
        // Without the target file, each drop starts with an empty target folder.
        QFile::remove(LinksDat::Datei_zu_Ordner(ziel));
        QFile q(LinksDat::Datei_zu_Ordner(quelle));
        q.open(QIODevice::WriteOnly);
        q.write(quelldatei);
        q.close();
        // The list is reloaded from the restored file, and everything is selected, so each drag
        // carries all 30,000 links.
        f->lvLaden();
        f->lvListView->selectAll();
    }

    // Press on the second row and move far enough to begin a drag.
    void ziehen()
    {
        QWidget *vp = f->lvListView->viewport();
        // The mouse goes 40 pixels down from the middle of the second row, further than Qt's usual
        // start distance for a drag.
        const QPoint start = f->lvListView->visualRect(f->lvModell->index(1, 0)).center();
        const QPoint ende = start + QPoint(0, 40);
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(start), vp->mapToGlobal(QPointF(start)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &druck);
        // A move while the button is held carries no button of its own; the held left button is in
        // the buttons argument.
        QMouseEvent bewegt(QEvent::MouseMove, QPointF(ende), vp->mapToGlobal(QPointF(ende)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &bewegt);
    }
};

// Built on first use and never deleted, so the window outlives both benchmarks.
Ziehsammlung &Sammlung_zum_Ziehen()
{
    static auto *s = new Ziehsammlung;
    return *s;
}

void BM_Ziehen_von_30000_Links_beginnt(benchmark::State &state)
{
    Ziehsammlung &s = Sammlung_zum_Ziehen();
    QElapsedTimer uhr;
    qint64 bisStart = 0;
    int gezogen = 0;
    // This hook runs instead of the real drag. It takes ownership of the mime data and records the
    // time elapsed since the round's start.
    s.f->Ziehen_ausfuehren = [&](QMimeData *d) {
        bisStart = uhr.nsecsElapsed();
        ++gezogen;
        delete d;
    };
    for (auto _ : state) {
        s.zuruecksetzen();
        uhr.start();
        s.ziehen();
        // If the hook did not run in this round, bisStart still holds the previous value (or 0).
        // The "Ziehen" counter shows how many drags really began.
        state.SetIterationTime(double(bisStart) / 1e9);
    }
    state.counters["Links"] = s.f->lvModell->rowCount();
    state.counters["Ziehen"] = gezogen;
    // Later code gets the normal drag again.
    s.f->Ziehen_ausfuehren = nullptr;
}
BENCHMARK(BM_Ziehen_von_30000_Links_beginnt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Ablegen_von_30000_Links(benchmark::State &state)
{
    Ziehsammlung &s = Sammlung_zum_Ziehen();
    QElapsedTimer uhr;
    s.f->Ziehen_ausfuehren = [&](QMimeData *d) {
        // Let go over the target folder.
        QTreeWidgetItem *ziel = nullptr;
        // The last tree item titled "Ziel" is the one taken.
        for (QTreeWidgetItemIterator it(s.f->tvTreeView); *it; ++it)
            if ((*it)->text(0) == QLatin1String("Ziel"))
                ziel = *it;
        QWidget *vp = s.f->tvTreeView->viewport();
        const QPoint p = s.f->tvTreeView->visualItemRect(ziel).center();
        // The clock starts here, so the search for the folder is not measured.
        uhr.start();
        // Enter, move, drop: the order of a real drag over the tree.
        QDragEnterEvent rein(p, Qt::CopyAction | Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &rein);
        QDragMoveEvent ueber(p, Qt::CopyAction | Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &ueber);
        QDropEvent ab(QPointF(p), Qt::CopyAction | Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &ab);
        delete d;
    };
    for (auto _ : state) {
        s.zuruecksetzen();
        s.ziehen();
        // The move runs once the drag has returned.
        QElapsedTimer notbremse;
        notbremse.start();
        // The wait ends when the list is empty or after 300 s. On a timeout, the time reported
        // includes the wait.
        while (s.f->lvModell->rowCount() != 0 && notbremse.elapsed() < 300000)
            QApplication::processEvents();
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
    }
    state.counters["Links"] = Linkzahl;
    s.f->Ziehen_ausfuehren = nullptr;
}
BENCHMARK(BM_Ablegen_von_30000_Links)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
