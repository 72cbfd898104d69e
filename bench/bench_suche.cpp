// Searching a big collection: links in every folder, find-next to a hit far
// away, and the folder search. The windows that show the hits are measured
// on their own.
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "core/LinksDat.h"
#include "core/Linksuche.h"
#include "core/Ordnerbaum.h"
#include "core/Ordnersuche.h"

#include <QDir>


namespace {

constexpr int Ordnerzahl = 5000;
constexpr int Linkzahl = 100000;
const QString Nadel = QStringLiteral("Nadelöhr");

struct Suchsammlung
{
    QString daten;          // data folder, ending in "/"
    QStringList ordner;     // in the tree's order
    int ersteNadel = -1;    // position of the first folder holding the needle
};

// 5,000 folders (50 groups of 99 sub-folders each, 20 links in every folder),
// 100,000 links in all. The needle stands in the first link of the first
// group and in the last link of the last folder of the tree: find-next from
// the one to the other reads every file in between.
const Suchsammlung &Sammlung_zum_Suchen()
{
    static Suchsammlung s;
    if (!s.daten.isEmpty())
        return s;
    const QString daten = Bankdaten::Pfad() + QStringLiteral("/suche/Daten/");
    QDir().mkpath(daten);
    if (!Bankdaten::Ordnerbaum_anlegen(daten, Bankdaten::Testdaten(Linkzahl, false), Ordnerzahl, 1234))
        return s;
    s.ordner = Ordner_in_Baumreihenfolge(daten);
    if (s.ordner.size() != Ordnerzahl + 1)
        return s;
    // The needle: first link of the first folder below the root, last link
    // of the last folder.
    for (const int o : {1, static_cast<int>(s.ordner.size()) - 1}) {
        const QString datei = LinksDat::Datei_zu_Ordner(s.ordner.at(o));
        Linkliste_t liste;
        if (!LinksDat::lesen(datei, liste) || liste.isEmpty())
            return s;
        Linkeintrag &e = (o == 1) ? liste.first() : liste.last();
        e.Titel += QLatin1Char(' ') + Nadel;
        if (!LinksDat::schreiben(datei, liste))
            return s;
    }
    s.ersteNadel = 1;
    s.daten = daten;
    return s;
}

Suchkriterien Kriterien(const QString &text, bool alleFelder)
{
    Suchkriterien k;
    k.text = text;
    k.felder = {{true, alleFelder, alleFelder}};
    return k;
}

// The whole search over all folders: the folder walk and every file read.
// Arg 0: a common word in titles (about 1 hit in 15); 1: a text in title,
// URL and info (every record holds "e"); 2: no hit at all.
void BM_Links_suchen_alle_Ordner(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    const Suchkriterien k = state.range(0) == 0   ? Kriterien(QStringLiteral("köln"), false)
                            : state.range(0) == 1 ? Kriterien(QStringLiteral("e"), true)
                                                  : Kriterien(QStringLiteral("Flughafen"), true);
    qsizetype treffer = 0;
    for (auto _ : state) {
        const QList<Linktreffer> t = Links_suchen(Ordner_in_Baumreihenfolge(s.daten), k);
        treffer = t.size();
        benchmark::DoNotOptimize(t.data());
    }
    state.counters["Treffer"] = static_cast<double>(treffer);
    state.SetItemsProcessed(state.iterations() * Linkzahl);
}
BENCHMARK(BM_Links_suchen_alle_Ordner)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The folder walk alone, as the search and find-next begin with it.
void BM_Ordner_in_Baumreihenfolge(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    for (auto _ : state) {
        const QStringList l = Ordner_in_Baumreihenfolge(s.daten);
        benchmark::DoNotOptimize(l.data());
    }
}
BENCHMARK(BM_Ordner_in_Baumreihenfolge)->Unit(benchmark::kMillisecond);

// The same walk through the tree loader's reader, which also looks for each
// folder's "Data.ini": what the search saves by leaving the icons alone.
void Baum_mit_Symbolen(const QString &ordner, QStringList &liste)
{
    liste << ordner;
    for (const Ordnereintrag &e : Unterordner_lesen(ordner))
        Baum_mit_Symbolen(e.Pfad, liste);
}

void BM_Baumreihenfolge_mit_Symbolen(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    for (auto _ : state) {
        QStringList l;
        Baum_mit_Symbolen(s.daten, l);
        benchmark::DoNotOptimize(l.data());
    }
}
BENCHMARK(BM_Baumreihenfolge_mit_Symbolen)->Unit(benchmark::kMillisecond);

// Find-next from the first needle to the second, 5,000 folders further on.
// Arg 0: the folder list is already there (as during a series of
// find-next); 1: it is made afresh first.
void BM_Naechster_Treffer_weit_weg(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    const bool frisch = state.range(0) != 0;
    const Suchkriterien k = Kriterien(Nadel, false);
    int ziel = -1;
    for (auto _ : state) {
        const QStringList ordner = frisch ? Ordner_in_Baumreihenfolge(s.daten) : s.ordner;
        Suchposition pos{s.ersteNadel, 0};
        Linktreffer t;
        if (!Naechster_Treffer(ordner, k, pos, t)) {
            state.SkipWithError("Zweite Nadel nicht gefunden");
            return;
        }
        ziel = pos.ordner;
        benchmark::DoNotOptimize(t.eintrag.Titel.data());
    }
    if (ziel != Ordnerzahl)
        state.SkipWithError("Treffer im falschen Ordner");
    state.counters["Ordner_gelesen"] = ziel - s.ersteNadel;
}
BENCHMARK(BM_Naechster_Treffer_weit_weg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Find-next to the next hit of a common word, a folder or two on.
void BM_Naechster_Treffer_nah(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    const Suchkriterien k = Kriterien(QStringLiteral("köln"), false);
    Suchposition pos;
    for (auto _ : state) {
        Linktreffer t;
        if (!Naechster_Treffer(s.ordner, k, pos, t))
            pos = Suchposition{};
        benchmark::DoNotOptimize(t.datensatz);
    }
}
BENCHMARK(BM_Naechster_Treffer_nah)->Unit(benchmark::kMicrosecond);

// Arg 0: "*" (every folder); 1: a part of a name; 2: a pattern with "*";
// 3: no hit.
void BM_Ordner_suchen(benchmark::State &state)
{
    const Suchsammlung &s = Sammlung_zum_Suchen();
    if (s.daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    const QString muster[] = {QStringLiteral("*"), QStringLiteral("küche"),
                              QStringLiteral("Rei*01"), QStringLiteral("Flughafen")};
    const QString &m = muster[state.range(0)];
    qsizetype treffer = 0;
    for (auto _ : state) {
        const QList<Ordnertreffer> t = Ordner_suchen(s.daten, m);
        treffer = t.size();
        benchmark::DoNotOptimize(t.data());
    }
    state.counters["Treffer"] = static_cast<double>(treffer);
    state.SetLabel(m.toStdString());
}
BENCHMARK(BM_Ordner_suchen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
