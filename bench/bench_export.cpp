// Exporting a whole collection as shortcut files: 20,000 links in 100
// folders two levels deep, every run into a fresh empty folder.
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "core/Favoriten.h"
#include "core/LinksDat.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int Links = 20000;
constexpr int Ordner = 100;

// The collection is made once and kept for all runs; "" when it could not
// be written.
QString Sammlung_20000()
{
    static QString daten;
    static bool gemacht = false;
    if (!gemacht) {
        gemacht = true;
        const QString wurzel = Bankdaten::Pfad() + QStringLiteral("/export/samm/");
        const Linkliste_t alle = Bankdaten::Testdaten(Links, true);
        for (int o = 0; o < Ordner; ++o) {
            const QString ordner = wurzel + QStringLiteral("Links/Gruppe %1/Ordner %2/").arg(o / 10).arg(o);
            QDir().mkpath(ordner);
            if (!LinksDat::schreiben(ordner + QStringLiteral("Links.dat"),
                                     alle.mid(o * (Links / Ordner), Links / Ordner)))
                return {};
        }
        daten = wurzel + QStringLiteral("Links/");
    }
    return daten;
}

void BM_Export(benchmark::State &state)
{
    const QString daten = Sammlung_20000();
    if (daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht geschrieben werden");
        return;
    }
    // Argument 1: into memory (tmpfs), which leaves the program's own share
    // of the time without the disk's cost of making 20,000 files.
    QString basis = Bankdaten::Pfad() + QStringLiteral("/export");
    if (state.range(0) != 0) {
        // Left behind only when the benchmark is killed.
        basis = QStringLiteral("/dev/shm/quellmark_bench_export_%1").arg(QCoreApplication::applicationPid());
        if (!QDir().mkpath(basis)) {
            state.SkipWithError("/dev/shm nicht beschreibbar");
            return;
        }
    }
    int lauf = 0;
    Exportbericht b;
    for (auto _ : state) {
        state.PauseTiming();
        const QString ziel = basis + QStringLiteral("/ziel%1").arg(++lauf);
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        state.ResumeTiming();
        b = Favoriten_exportieren(daten, ziel, QString());
    }
    // Thrown away only after the runs: ext4 passes over recently deleted
    // inodes when it makes new files, so deleting 20,000 files just before
    // a run makes the next run's file creation several times slower.
    for (int i = 1; i <= lauf; ++i)
        QDir(basis + QStringLiteral("/ziel%1").arg(i)).removeRecursively();
    state.SetLabel(state.range(0) != 0 ? "tmpfs" : "Platte");
    if (b.geschrieben != Links || b.fehlgeschlagen != 0)
        state.SkipWithError("nicht alle Links geschrieben");
    state.SetItemsProcessed(state.iterations() * Links);
    state.counters["geschrieben"] = b.geschrieben;
}
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
