// The main window's hot paths: showing a folder of 100,000 links, a folder
// of 20,000 links whose icon files are missing, and starting with a
// collection of 5,000 folders.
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

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

namespace {

struct Fensterumgebung
{
    QTemporaryDir dir;
    Fensterumgebung()
    {
        const QString home = dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        Plattform::setze_meldungen(new FakeMeldungsdienst);
        Plattform::setze_dateidialoge(new FakeDateidialoge);
        Plattform::setze_einstellungen(std::make_unique<FakeEinstellungsspeicher>());
    }
    QString sammlung(const QString &name)
    {
        const QString basis = dir.path() + QLatin1Char('/') + name;
        QDir().mkpath(basis + QStringLiteral("/Symbole"));
        QDir().mkpath(basis + QStringLiteral("/Links"));
        QFile f(basis + QStringLiteral("/Links.qkd"));
        f.open(QIODevice::WriteOnly);
        f.write("[Ordner Einstellungen]\r\nHot Tracking=1\r\n");
        return basis + QStringLiteral("/Links.qkd");
    }
};

Fensterumgebung &Umgebung()
{
    static auto *u = new Fensterumgebung;
    return *u;
}

void BM_Ordner_mit_100000_Links_zeigen(benchmark::State &state)
{
    const QString qkd = Umgebung().sammlung(QStringLiteral("gross"));
    const QString ordner = qkd.chopped(4) + QStringLiteral("/Alles/");
    QDir().mkpath(ordner);
    // Every link with the default icon: this measures showing, not repairing.
    Linkliste_t liste = Bankdaten::Testdaten(100000, false);
    for (Linkeintrag &e : liste) {
        e.Symbol = 0;
        e.Symbolname.clear();
    }
    LinksDat::schreiben(ordner + QStringLiteral("Links.dat"), liste);
    Sammlung() = Sammlungszustand{};
    frmmain f;
    f.resize(1000, 700);
    f.show();
    f.Form_Load({qkd});
    QTreeWidgetItem *knoten = f.tvTreeView->topLevelItem(0)->child(0);
    f.tvTreeView->setCurrentItem(knoten);
    for (auto _ : state) {
        f.lvLaden();
        f.lvListView->viewport()->repaint();
        benchmark::DoNotOptimize(f.lvModell->rowCount());
    }
    state.counters["Links"] = f.lvModell->rowCount();
}
BENCHMARK(BM_Ordner_mit_100000_Links_zeigen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A folder of 20,000 links whose icon files are gone from "Symbole" (which
// holds 300 others): every link falls back to the default icon and the file
// is rewritten. The icon folder is listed once per load, not once per link;
// the aim is under 0.5 s.
void BM_Ordner_mit_20000_fehlenden_Symbolen_zeigen(benchmark::State &state)
{
    const QString qkd = Umgebung().sammlung(QStringLiteral("symbole"));
    const QString symbole = qkd.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/Symbole/");
    for (int i = 0; i < 300; ++i) {
        QFile bild(symbole + QStringLiteral("vorhanden%1.ico").arg(i));
        bild.open(QIODevice::WriteOnly);
        bild.write("x");
    }
    const QString ordner = qkd.chopped(4) + QStringLiteral("/Bilder/");
    QDir().mkpath(ordner);
    Linkliste_t liste = Bankdaten::Testdaten(20000, false);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        liste[i].Symbol = 7;
        liste[i].Symbolname = QStringLiteral("FEHLT%1.ICO").arg(i);
    }
    Sammlung() = Sammlungszustand{};
    frmmain f;
    f.resize(1000, 700);
    f.show();
    f.Form_Load({qkd});
    QTreeWidgetItem *knoten = f.tvTreeView->topLevelItem(0)->child(0);
    for (auto _ : state) {
        // Each load repairs the file: it gets back its missing icons first.
        state.PauseTiming();
        LinksDat::schreiben(ordner + QStringLiteral("Links.dat"), liste);
        f.tvTreeView->setCurrentItem(f.tvTreeView->topLevelItem(0));
        state.ResumeTiming();
        f.tvTreeView->setCurrentItem(knoten);
        f.lvListView->viewport()->repaint();
        benchmark::DoNotOptimize(f.lvModell->rowCount());
    }
    state.counters["Links"] = f.lvModell->rowCount();
}
BENCHMARK(BM_Ordner_mit_20000_fehlenden_Symbolen_zeigen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Arg 0: 5,000 folders side by side below the root; 1: 50 folders of 100.
void BM_Start_mit_5000_Ordnern(benchmark::State &state)
{
    const bool flach = state.range(0) == 0;
    const QString qkd = Umgebung().sammlung(flach ? QStringLiteral("flach") : QStringLiteral("tief"));
    const QString daten = qkd.chopped(4) + QLatin1Char('/');
    for (int i = 0; i < 5000; ++i) {
        const QString p = flach ? QStringLiteral("Ordner %1").arg(i)
                                : QStringLiteral("Gruppe %1/Ordner %2").arg(i / 100).arg(i);
        QDir().mkpath(daten + p);
    }
    for (auto _ : state) {
        Sammlung() = Sammlungszustand{};
        frmmain f;
        f.resize(1000, 700);
        f.Form_Load({qkd});
        f.show();
        f.repaint();
        benchmark::DoNotOptimize(f.tvTreeView->topLevelItemCount());
    }
}
BENCHMARK(BM_Start_mit_5000_Ordnern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
