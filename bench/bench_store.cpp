// The store's hot paths: loading a big "Links.dat" and listing a folder with
// many sub-folders.
#include <benchmark/benchmark.h>

#include "core/LinksDat.h"
#include "core/Ordnerbaum.h"
#include "core/Sammlung.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <random>

namespace {

// Everything the benchmarks write lies in one temporary folder, with HOME and
// the XDG folders pointing into it.
class Bankumgebung
{
public:
    static Bankumgebung &get()
    {
        static Bankumgebung *u = new Bankumgebung;
        return *u;
    }
    QString pfad() const { return m_dir.path(); }

private:
    Bankumgebung()
    {
        const QString home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }
    QTemporaryDir m_dir;
};

const char *const Woerter[] = {
    "Reiseführer", "Küche", "Übersicht", "Straßenbahn", "Fahrplan", "Größen", "Öffnungszeiten",
    "Bücher", "Nachrichten", "Wetter", "München", "Köln", "Düsseldorf", "Zürich", "Bäckerei",
    "Rezepte", "Gärten", "Fußball", "Ergebnisse", "Versicherung", "Steuererklärung", "Anleitung",
    "Forum", "Programmierung", "Hütten", "Ausflüge", "Schlösser", "Museen", "Konzerte", "Bahnhöfe",
};
const char *const Domains[] = {
    "beispiel", "reisen-online", "kochen-und-geniessen", "stadtwerke", "nachrichten24",
    "wetterdienst", "buecherwelt", "sportportal", "verbraucherzentrale", "wanderfreunde",
};
const char *const Browser[] = {"Vorgabe", "Vorgabe", "Vorgabe", "Firefox", "Chromium"};

// 100,000 records of about 150 bytes each, about 15 MB on disk.
Linkliste_t Testdaten(int anzahl, bool ausserhalbCp1252)
{
    std::mt19937 zufall(4711);
    const auto wort = [&]() {
        return QString::fromUtf8(Woerter[zufall() % std::size(Woerter)]);
    };
    Linkliste_t liste;
    liste.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        Linkeintrag e;
        e.Url = QStringLiteral("https://www.%1.de/%2/%3.html")
                    .arg(QString::fromLatin1(Domains[zufall() % std::size(Domains)]))
                    .arg(wort().toLower())
                    .arg(zufall() % 1000000);
        e.Titel = wort() + QLatin1Char(' ') + wort() + QStringLiteral(", Teil ") + QString::number(i % 97);
        e.Webbrowser = QString::fromLatin1(Browser[zufall() % std::size(Browser)]);
        e.Info = QStringLiteral("Für später: ") + wort() + QStringLiteral(" und ") + wort();
        e.Datum = QStringLiteral("%1.%2.20%3")
                      .arg(1 + zufall() % 28, 2, 10, QLatin1Char('0'))
                      .arg(1 + zufall() % 12, 2, 10, QLatin1Char('0'))
                      .arg(zufall() % 25, 2, 10, QLatin1Char('0'));
        e.Zeit = QStringLiteral("%1:%2:%3")
                     .arg(zufall() % 24, 2, 10, QLatin1Char('0'))
                     .arg(zufall() % 60, 2, 10, QLatin1Char('0'))
                     .arg(zufall() % 60, 2, 10, QLatin1Char('0'));
        if (zufall() % 8 == 0) {
            e.Symbol = 4;
            e.Symbolname = QStringLiteral("SUB\\STERN.ICO");
        }
        liste.append(e);
    }
    if (ausserhalbCp1252 && !liste.isEmpty())
        liste[anzahl / 2].Titel += QStringLiteral(" Łódź");  // forces UTF-8
    return liste;
}

// The file is made once per encoding and kept for all runs.
QString Linkdatei(bool utf8)
{
    static QString dateien[2];
    QString &datei = dateien[utf8 ? 1 : 0];
    if (datei.isEmpty()) {
        const QString ordner = Bankumgebung::get().pfad() + (utf8 ? QStringLiteral("/utf8/") : QStringLiteral("/cp1252/"));
        QDir().mkpath(ordner);
        datei = ordner + QStringLiteral("Links.dat");
        if (!LinksDat::schreiben(datei, Testdaten(100000, utf8)))
            datei.clear();
    }
    return datei;
}

void BM_LinksDat_lesen(benchmark::State &state)
{
    const bool utf8 = state.range(0) != 0;
    const QString datei = Linkdatei(utf8);
    if (datei.isEmpty()) {
        state.SkipWithError("Testdatei konnte nicht geschrieben werden");
        return;
    }
    const qint64 groesse = QFileInfo(datei).size();
    qsizetype anzahl = 0;
    for (auto _ : state) {
        Linkliste_t liste;
        if (!LinksDat::lesen(datei, liste)) {
            state.SkipWithError("Lesen gescheitert");
            return;
        }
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
    state.SetBytesProcessed(state.iterations() * groesse);
}
BENCHMARK(BM_LinksDat_Text_lesen)->Unit(benchmark::kMillisecond);

void BM_LinksDat_schreiben(benchmark::State &state)
{
    const Linkliste_t liste = Testdaten(100000, false);
    const QString ordner = Bankumgebung::get().pfad() + QStringLiteral("/schreiben/");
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
    static QString daten;
    if (!daten.isEmpty())
        return daten;
    const QString basis = Bankumgebung::get().pfad() + QStringLiteral("/sammlung/");
    QDir().mkpath(basis + QStringLiteral("Symbole"));
    QImage bild(16, 16, QImage::Format_ARGB32);
    bild.fill(Qt::darkGreen);
    bild.save(basis + QStringLiteral("Symbole/STERN.ICO"), "ICO");
    QFile qkd(basis + QStringLiteral("Bank.qkd"));
    if (qkd.open(QIODevice::WriteOnly))
        qkd.write("[Ordner Einstellungen]\r\nHot Tracking=1\r\n");
    qkd.close();

    const QString ordner = basis + QStringLiteral("Bank/");
    std::mt19937 zufall(815);
    for (int i = 0; i < 5000; ++i) {
        const QString name = QString::fromUtf8(Woerter[zufall() % std::size(Woerter)])
                             + QStringLiteral(" %1").arg(i, 4, 10, QLatin1Char('0'));
        const QString pfad = ordner + name + QLatin1Char('/');
        QDir().mkpath(pfad);
        if (i % 10 == 0) {
            QFile ini(pfad + QStringLiteral("Data.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Ordner Icon]\r\nIcon=9\r\nIcon_Name=STERN.ICO\r\nIcon_select=0\r\nIcon_select_Name=\r\n");
        }
    }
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
    if (anzahl != 5000)
        state.SkipWithError("Nicht alle Unterordner gelesen");
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_Unterordner_lesen)->Unit(benchmark::kMillisecond);

}  // namespace
