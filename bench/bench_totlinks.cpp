// The dead-link check against local servers that each answer after 100 ms:
// links per second with the limits per host and in all (one request after
// another would make ten), and how long a cancel takes to come back.
#include <benchmark/benchmark.h>

#include "core/Totlinkpruefung.h"
#include "support/Testserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Distinct ports are distinct hosts to the check.
struct Serverfeld
{
    std::vector<std::unique_ptr<Testserver>> server;
    QStringList adressen;

    Serverfeld(int hosts, int jeHost, const Testserver::Antwort &antwort)
    {
        for (int h = 0; h < hosts; ++h) {
            server.push_back(std::make_unique<Testserver>());
            Testserver &t = *server.back();
            if (!t.starten())
                return;
            for (int i = 0; i < jeHost; ++i) {
                const QByteArray pfad = "/seite?" + QByteArray::number(i);
                t.route(pfad, antwort);
                adressen << t.url(QString::fromLatin1(pfad));
            }
        }
    }

    int offen() const
    {
        int n = 0;
        for (const auto &t : server)
            n += t->offen();
        return n;
    }
};

void BM_Totlinks_pruefen(benchmark::State &state)
{
    const int hosts = static_cast<int>(state.range(0));
    Serverfeld feld(hosts, 320 / hosts, Testserver::Antwort::verzoegert(100));
    if (feld.adressen.size() != 320) {
        state.SkipWithError("Server starten nicht");
        return;
    }
    for (auto _ : state) {
        const Totlinkergebnis e = Totlinks_pruefen(feld.adressen);
        if (!e.tot.isEmpty() || e.geprueft != feld.adressen.size()) {
            state.SkipWithError("falsches Ergebnis");
            return;
        }
    }
    state.counters["Links/s"] = benchmark::Counter(
        static_cast<double>(feld.adressen.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Totlinks_pruefen)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the moment the user cancels to the return, with the full 16 requests
// hanging at servers that never answer.
void BM_Totlinks_abbrechen(benchmark::State &state)
{
    Serverfeld feld(8, 40, Testserver::Antwort::nie());
    if (feld.adressen.size() != 320) {
        state.SkipWithError("Server starten nicht");
        return;
    }
    for (auto _ : state) {
        bool abbruch = false;
        QElapsedTimer seitAbbruch;
        QTimer ausloeser;
        ausloeser.setInterval(5);
        QObject::connect(&ausloeser, &QTimer::timeout, [&] {
            if (!abbruch && feld.offen() >= 16) {
                abbruch = true;
                seitAbbruch.start();
            }
        });
        ausloeser.start();
        const Totlinkergebnis e = Totlinks_pruefen(feld.adressen, {}, [&] { return abbruch; });
        const qint64 ns = seitAbbruch.nsecsElapsed();
        ausloeser.stop();
        if (!e.abgebrochen) {
            state.SkipWithError("nicht abgebrochen");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
        // The servers see the aborted connections close before the next round.
        QElapsedTimer warten;
        warten.start();
        while (feld.offen() > 0 && warten.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}
BENCHMARK(BM_Totlinks_abbrechen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
