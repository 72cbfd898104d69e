// Filing the rows of a bookmark file into the collection: 20,000 links over
// 500 folders that do not exist yet (folders created, one file each), and
// 10,000 links into one folder.
#include <benchmark/benchmark.h>

#include "Bankdaten.h"
#include "core/Linkimport.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

QList<Importzeile> Zeilen(int links, int ordner)
{
    const Linkliste_t daten = Bankdaten::Testdaten(links, false);
    QList<Importzeile> r;
    r.reserve(links);
    const int je_Ordner = links / ordner;
    for (int i = 0; i < links; ++i) {
        const int o = i / je_Ordner;
        // Two levels, as the headings of a bookmark file nest.
        const QString anzeige = QStringLiteral("Bookmarks\\%1 %2\\%3 %4\\")
                                    .arg(QString::fromUtf8(Bankdaten::Woerter[(o / 20) % Bankdaten::Wortanzahl]))
                                    .arg(o / 20)
                                    .arg(QString::fromUtf8(Bankdaten::Woerter[o % Bankdaten::Wortanzahl]))
                                    .arg(o);
        r << Importzeile{daten.at(i).Titel, daten.at(i).Url, anzeige};
    }
    return r;
}

// Arg 0: links, Arg 1: folders. Every run imports into an empty data folder.
void BM_Links_importieren(benchmark::State &state)
{
    const int links = static_cast<int>(state.range(0));
    const int ordner = static_cast<int>(state.range(1));
    const QList<Importzeile> zeilen = Zeilen(links, ordner);
    int lauf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString daten = Bankdaten::Pfad() + QStringLiteral("/import%1_%2/").arg(ordner).arg(++lauf);
        QDir(daten).removeRecursively();
        QDir().mkpath(daten);
        state.ResumeTiming();
        const Importbericht b = Links_importieren(daten, zeilen, [](int) {});
        state.PauseTiming();
        if (b.importiert != links || !b.ordner_fehler.isEmpty()) {
            state.SkipWithError("Nicht alle Links importiert");
            return;
        }
        QDir(daten).removeRecursively();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * links);
    state.counters["Ordner"] = ordner;
}
BENCHMARK(BM_Links_importieren)->Args({20000, 500})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The floor the disk sets: the same folders made and one small file written
// into each with plain calls, nothing checked. What the import adds is the
// difference.
void BM_Ordner_anlegen_Vergleich(benchmark::State &state)
{
    const QList<Importzeile> zeilen = Zeilen(20000, 500);
    QStringList ordner;
    QSet<QString> schon;
    for (const Importzeile &z : zeilen) {
        if (schon.contains(z.zielordner))
            continue;
        schon.insert(z.zielordner);
        ordner << z.zielordner.mid(10).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    int lauf = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString daten = Bankdaten::Pfad() + QStringLiteral("/vergleich%1/").arg(++lauf);
        QDir().mkpath(daten);
        state.ResumeTiming();
        for (const QString &o : ordner) {
            QDir().mkpath(daten + o);
            QFile f(daten + o + QStringLiteral("Links.dat"));
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(1600, 'x'));
        }
        state.PauseTiming();
        QDir(daten).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["Ordner"] = ordner.size();
}
BENCHMARK(BM_Ordner_anlegen_Vergleich)->Unit(benchmark::kMillisecond);

}  // namespace
