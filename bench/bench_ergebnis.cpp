// The results window filled from a search over a big collection: 5,000
// folders, 100,000 links; the search over all folders and the rows shown.
#include "Ergebnismessung.h"
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "browsers/frmErgebnis.h"
#include "core/LinksDat.h"
#include "core/Sammlung.h"
#include "mainwindow/frmmain.h"
#include "platform/Dateidialoge.h"
#include "platform/Meldungen.h"
#include "platform/basis/Einstellungsspeicher.h"
#include "platform/basis/Plattform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeView>

namespace {

constexpr int Ordnerzahl = 5000;
constexpr int Linkzahl = 100000;

// The collection file of 5,000 folders with 20 links each; "" on failure.
QString Ergebnissammlung()
{
    static QString qkd;
    if (!qkd.isEmpty())
        return qkd;
    const QString basis = Bankdaten::Pfad() + QStringLiteral("/ergebnis");
    const QString daten = basis + QStringLiteral("/Links/");
    QDir().mkpath(daten);
    QDir().mkpath(basis + QStringLiteral("/Symbole"));
    QFile f(basis + QStringLiteral("/Links.qkd"));
    if (!f.open(QIODevice::WriteOnly) || f.write("[Ordner Einstellungen]\r\nHot Tracking=1\r\n") < 0)
        return {};
    f.close();
    const Linkliste_t alle = Bankdaten::Testdaten(Linkzahl, false);
    const int jeOrdner = Linkzahl / Ordnerzahl;
    for (int i = 0; i < Ordnerzahl; ++i) {
        const QString ordner = daten + QStringLiteral("Gruppe %1/Ordner %2/").arg(i / 100).arg(i);
        QDir().mkpath(ordner);
        if (!LinksDat::schreiben(LinksDat::Datei_zu_Ordner(ordner), alle.mid(i * jeOrdner, jeOrdner)))
            return {};
    }
    qkd = f.fileName();
    return qkd;
}

// Search over all folders and fill the window, up to the first paint.
// Arg 0: every link is a hit (100,000 rows); 1: a common word in titles.
void BM_Ergebnis_alle_Ordner(benchmark::State &state)
{
    Plattform::setze_meldungen(new FakeMeldungsdienst);
    Plattform::setze_dateidialoge(new FakeDateidialoge);
    Plattform::setze_einstellungen(std::make_unique<FakeEinstellungsspeicher>());
    const QString qkd = Ergebnissammlung();
    if (qkd.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    Sammlung() = Sammlungszustand{};
    frmmain haupt;
    haupt.Pfad_setzen(qkd);
    Sammlung().Pfad = qkd;
    Symbole_laden(true);

    Suchkriterien k;
    k.text = state.range(0) == 0 ? QStringLiteral("e") : QStringLiteral("köln");
    k.felder = {{true, true, true}};
    Ergebnis_messen(state, 2, [&k](frmErgebnis &e) { e.Suche = k; },
                    [](frmErgebnis &e) { e.alle_Bereiche_durchsuchen(); });
}
BENCHMARK(BM_Ergebnis_alle_Ordner)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sorting the 100,000 rows by title, as a header click does.
void BM_Ergebnis_sortieren(benchmark::State &state)
{
    QList<Ergebniszeile> zeilen;
    const Linkliste_t alle = Bankdaten::Testdaten(Linkzahl, false);
    zeilen.reserve(alle.size());
    for (const Linkeintrag &l : alle) {
        Ergebniszeile z;
        z.eintrag = l;
        zeilen << z;
    }
    frmErgebnis e;
    e.Anwendung = 2;
    e.Form_Load();
    e.modell->Zeilen_setzen(zeilen);
    e.show();
    QApplication::processEvents();
    for (auto _ : state) {
        e.Spalte_geklickt(0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Ergebnis_sortieren)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
