#pragma once
#include "browsers/frmErgebnis.h"
#include "browsers/Ergebnismodell.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

// Times filling the results window as the user sees it: shaped for the
// mode, shown, filled, painted once. `vorbereiten` sets what the mode reads
// (search, path), `fuellen` runs the fill. The row count goes to the counter
// "Zeilen".
inline void Ergebnis_messen(benchmark::State &state, int Modus,
                            const std::function<void(frmErgebnis &)> &vorbereiten,
                            const std::function<void(frmErgebnis &)> &fuellen)
{
    int zeilen = 0;
    for (auto _ : state) {
        frmErgebnis e;
        e.Anwendung = Modus;
        vorbereiten(e);
        e.Form_Load();
        e.show();
        fuellen(e);
        QApplication::processEvents();
        zeilen = e.modell->anzahl();
        state.PauseTiming();
        e.hide();
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = zeilen;
}
