// Printing every folder of a big collection: 100,000 links in 5,000
// folders into a PDF file, and the preview of its first page, which must
// not wait for the whole listing.
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "core/Druckliste.h"
#include "printing/Seitenlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPageSize>


namespace {

constexpr int Ordnerzahl = 5000;
constexpr int Linkzahl = 100000;

// 50 groups of 99 sub-folders with 20 links in each folder, named with
// German words so that the collation has umlauts to sort. "" when it could
// not be written.
// 100,000 links take some 20 MB on disk: thrown away when the program ends.
struct Aufraeumen
{
    QString ordner;
    ~Aufraeumen()
    {
        if (!ordner.isEmpty())
            QDir(ordner).removeRecursively();
    }
};

QString Sammlung_100000()
{
    static QString daten;
    static bool gemacht = false;
    static Aufraeumen aufraeumen;
    if (gemacht)
        return daten;
    gemacht = true;
    aufraeumen.ordner = Bankdaten::Pfad() + QStringLiteral("/drucken");
    const QString wurzel = aufraeumen.ordner + QStringLiteral("/Daten/");
    if (!Bankdaten::Ordnerbaum_anlegen(wurzel, Bankdaten::Testdaten(Linkzahl, false), Ordnerzahl, 815))
        return {};
    daten = wurzel;
    return daten;
}

QPageLayout A4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// Resident memory in MiB: "VmRSS" now, "VmHWM" the peak since the last
// reset. The printing's own share is the peak less what was held before.
double Speicher_MiB(const QByteArray &zeile)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &z : f.readAll().split('\n'))
        if (z.startsWith(zeile + ':'))
            return z.mid(zeile.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void Spitze_zuruecksetzen()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

const Druckfelder Vorgabe{{true, true, false, false}};
const Druckfelder Alle_Felder{{true, true, true, true}};

void BM_Alle_Ordner_als_PDF(benchmark::State &state)
{
    const QString daten = Sammlung_100000();
    if (daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht geschrieben werden");
        return;
    }
    const Druckfelder felder = state.range(0) != 0 ? Alle_Felder : Vorgabe;
    const QString datei = Bankdaten::Pfad() + QStringLiteral("/drucken/alle.pdf");
    const QFont schrift(QStringLiteral("DejaVu Sans"), 10);
    Druckergebnis e;
    state.counters["vorher_MiB"] = Speicher_MiB("VmRSS");
    Spitze_zuruecksetzen();
    for (auto _ : state) {
        auto quelle = Druckquelle_alle(daten, felder);
        e = Listing_als_PDF(datei, A4(), *quelle, schrift, Qt::black);
    }
    if (!e.ok)
        state.SkipWithError("PDF nicht geschrieben");
    state.SetLabel(state.range(0) != 0 ? "alle Felder" : "Titel und Url");
    state.counters["Seiten"] = e.seiten;
    state.counters["Spitze_MiB"] = Speicher_MiB("VmHWM");
    state.counters["PDF_MiB"] = double(QFileInfo(datei).size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * Linkzahl);
}
BENCHMARK(BM_Alle_Ordner_als_PDF)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Argument 0: one folder whose 100,000 links the main window holds already;
// 2: every folder of the collection, read from disk.
void BM_Vorschau(benchmark::State &state)
{
    const QString daten = Sammlung_100000();
    if (daten.isEmpty()) {
        state.SkipWithError("Sammlung konnte nicht geschrieben werden");
        return;
    }
    const bool alle = state.range(0) == 2;
    const Linkliste_t liste = alle ? Linkliste_t() : Bankdaten::Testdaten(Linkzahl, false);
    const QFont schrift(QStringLiteral("DejaVu Sans"), 10);
    QImage bild;
    for (auto _ : state) {
        auto quelle = alle ? Druckquelle_alle(daten, Vorgabe) : Druckquelle_Ordner(daten, daten, liste, Vorgabe);
        bild = Vorschau_zeichnen(A4(), *quelle, schrift, Qt::black, QSize(420, 594));
    }
    if (bild.isNull())
        state.SkipWithError("keine Vorschau");
    state.SetLabel(alle ? "alle Ordner" : "ein Ordner");
}
BENCHMARK(BM_Vorschau)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
