// The store's hot paths: loading a big "Links.dat" and listing a folder with
// many sub-folders.
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "core/LinksDat.h"
#include "core/Ordnerbaum.h"
#include "core/Sammlung.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <random>

namespace {

// The file is made once per encoding and kept for all runs.
QString Linkdatei(bool utf8)
{
    // One cached path per encoding: index 1 for UTF-8, index 0 for Windows-1252. An empty entry
    // means the file is not written yet. A failed write clears the entry again, so the next call
    // tries once more.
    static QString dateien[2];
    QString &datei = dateien[utf8 ? 1 : 0];
    if (datei.isEmpty()) {
        const QString ordner = Bankdaten::Pfad() + (utf8 ? QStringLiteral("/utf8/") : QStringLiteral("/cp1252/"));
        QDir().mkpath(ordner);
        datei = ordner + QStringLiteral("Links.dat");
        if (!LinksDat::schreiben(datei, Bankdaten::Testdaten(100000, utf8)))
            datei.clear();
    }
    return datei;
}

// Arg 0 reads the Windows-1252 file and Arg 1 the UTF-8 one. Each iteration reads into a fresh
// list, so no earlier result is reused.
void BM_LinksDat_lesen(benchmark::State &state)
{
    const bool utf8 = state.range(0) != 0;
    const QString datei = Linkdatei(utf8);
    if (datei.isEmpty()) {
        state.SkipWithError("Testdatei konnte nicht geschrieben werden");
        return;
    }
    // The size is taken once before the loop; the file is not changed during the runs, so the
    // bytes processed are iterations times this size.
    const qint64 groesse = QFileInfo(datei).size();
    qsizetype anzahl = 0;
    for (auto _ : state) {
        Linkliste_t liste;
        if (!LinksDat::lesen(datei, liste)) {
            state.SkipWithError("Lesen gescheitert");
            return;
        }
        // Only the last iteration's count is kept; it feeds the items rate and the record counter.
        anzahl = liste.size();
        benchmark::DoNotOptimize(liste.data());
    }
    state.SetBytesProcessed(state.iterations() * groesse);
    state.SetItemsProcessed(state.iterations() * anzahl);
    state.counters["Datensaetze"] = static_cast<double>(anzahl);
    state.counters["MB"] = static_cast<double>(groesse) / 1e6;
    state.SetLabel(utf8 ? "UTF-8" : "Windows-1252");
}
BENCHMARK(BM_LinksDat_lesen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parser alone, on text that is already decoded.
void BM_LinksDat_Text_lesen(benchmark::State &state)
{
    // The Windows-1252 file is decoded once here, outside the loop, so the timed part is only the
    // parsing in Text_lesen.
    const QString datei = Linkdatei(false);
    QString text;
    if (datei.isEmpty() || !Textdatei_lesen(datei, text)) {
        state.SkipWithError("Testdatei fehlt");
        return;
    }
    const qint64 groesse = QFileInfo(datei).size();
    for (auto _ : state) {
        Linkliste_t liste = LinksDat::Text_lesen(text);
        benchmark::DoNotOptimize(liste.data());
    }
    // The rate counts the file's bytes, not the decoded characters, so it compares directly with
    // BM_LinksDat_lesen.
    state.SetBytesProcessed(state.iterations() * groesse);
}
BENCHMARK(BM_LinksDat_Text_lesen)->Unit(benchmark::kMillisecond);

void BM_LinksDat_schreiben(benchmark::State &state)
{
    // The list is built before the loop so only writing is timed; every iteration overwrites the
    // same file.
    const Linkliste_t liste = Bankdaten::Testdaten(100000, false);
    const QString ordner = Bankdaten::Pfad() + QStringLiteral("/schreiben/");
    QDir().mkpath(ordner);
    const QString datei = ordner + QStringLiteral("Links.dat");
    for (auto _ : state) {
        if (!LinksDat::schreiben(datei, liste)) {
            state.SkipWithError("Schreiben gescheitert");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(datei).size());
}
BENCHMARK(BM_LinksDat_schreiben)->Unit(benchmark::kMillisecond);

// A data folder with 5,000 sub-folders; every tenth has its own icon.
QString Ordner_mit_Unterordnern()
{
    // Built once per process; later calls return the cached folder path at once.
    static QString daten;
    if (!daten.isEmpty())
        return daten;
    const QString basis = Bankdaten::Pfad() + QStringLiteral("/sammlung/");
    QDir().mkpath(basis + QStringLiteral("Symbole"));
    // A 16x16 icon saved as STERN.ICO, the name every tenth folder's Data.ini refers to.
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::darkGreen);
    bild.save(basis + QStringLiteral("Symbole/STERN.ICO"), "ICO");
    QFile qkd(basis + QStringLiteral("Bank.qkd"));
    if (qkd.open(QIODevice::WriteOnly))
        qkd.write("[Ordner Einstellungen]\r\nHot Tracking=1\r\n");
    qkd.close();

    const QString ordner = basis + QStringLiteral("Bank/");
    // The fixed seed gives the same folder names on every run. The zero-padded four-digit index
    // keeps names unique even when words repeat; for example, i = 7 ends in " 0007".
    std::mt19937 zufall(815);
    for (int i = 0; i < 5000; ++i) {
        const QString name = QString::fromUtf8(Bankdaten::Woerter[zufall() % Bankdaten::Wortanzahl])
                             + QStringLiteral(" %1").arg(i, 4, 10, QLatin1Char('0'));
        const QString pfad = ordner + name + QLatin1Char('/');
        QDir().mkpath(pfad);
        // i % 10 == 0 selects folders 0, 10, 20 and so on: 500 of the 5,000 get a Data.ini.
        if (i % 10 == 0) {
            QFile ini(pfad + QStringLiteral("Data.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=STERN.ICO\r\nIcon_select=0\r\nIcon_select_Name=\r\n");
        }
    }
    // The shared collection state is pointed at Bank.qkd before the two icon loads run.
    Sammlungszustand &s = Sammlung();
    s.Pfad = basis + QStringLiteral("Bank.qkd");
    Symbole_laden(true);
    Standardsymbole_laden();
    daten = ordner;
    return daten;
}

void BM_Unterordner_lesen(benchmark::State &state)
{
    const QString ordner = Ordner_mit_Unterordnern();
    qsizetype anzahl = 0;
    for (auto _ : state) {
        const QList<Ordnereintrag> liste = Unterordner_lesen(ordner);
        anzahl = liste.size();
        benchmark::DoNotOptimize(liste.data());
    }
    // The count is checked after the loop, so a run with other than 5,000 folders is marked as
    // failed only after its timing is done.
    if (anzahl != 5000)
        state.SkipWithError("Nicht alle Unterordner gelesen");
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_Unterordner_lesen)->Unit(benchmark::kMillisecond);

}  // namespace
