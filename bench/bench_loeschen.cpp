// Deleting the links a dead-link check found: 1,000 marked rows spread over
// 500 folders of a collection with 5,000 folders and 100,000 links.
#include <benchmark/benchmark.h>

#include "core/LinksDat.h"
#include "core/Linksloeschung.h"
#include "core/Textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <vector>

namespace {

constexpr int Ordnerzahl = 5000;
constexpr int Links_je_Ordner = 20;
constexpr int Betroffen = 500;  // every tenth folder
constexpr int Je_Ordner = 2;    // marked rows in each of them

const char *const Woerter[] = {
    "Reiseführer", "Küche", "Übersicht", "Straßenbahn", "Fahrplan", "Größen", "Öffnungszeiten",
    "Bücher", "Nachrichten", "Wetter", "München", "Köln", "Düsseldorf", "Zürich", "Bäckerei",
    "Rezepte", "Gärten", "Fußball", "Ergebnisse", "Versicherung",
};

struct Ordnerdaten
{
    QString datei;
    QByteArray bytes;          // the file as built
    QByteArray verschoben;     // the same with a new record in front
};

struct Loeschsammlung
{
    QTemporaryDir dir;
    std::vector<Ordnerdaten> betroffen;  // only the folders the orders name
    QList<Loeschauftrag> auftraege;
    bool ok = false;
};

Linkeintrag Datensatz(std::mt19937 &zufall, int nummer)
{
    const auto wort = [&]() { return QString::fromUtf8(Woerter[zufall() % std::size(Woerter)]); };
    Linkeintrag e;
    e.Url = QStringLiteral("https://www.beispiel%1.de/%2/%3.html")
                .arg(zufall() % 50)
                .arg(wort().toLower())
                .arg(nummer);
    e.Titel = wort() + QLatin1Char(' ') + wort() + QStringLiteral(", Teil ") + QString::number(nummer % 97);
    e.Webbrowser = QStringLiteral("Vorgabe");
    e.Info = QStringLiteral("Für später: ") + wort() + QStringLiteral(" und ") + wort();
    e.Datum = QStringLiteral("%1.%2.2019").arg(1 + zufall() % 28, 2, 10, QLatin1Char('0')).arg(1 + zufall() % 12, 2, 10, QLatin1Char('0'));
    e.Zeit = QStringLiteral("12:%1:00").arg(zufall() % 60, 2, 10, QLatin1Char('0'));
    return e;
}

QByteArray Lesen(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Schreiben(const QString &datei, const QByteArray &bytes)
{
    QFile f(datei);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool bauen(Loeschsammlung &s)
{
    const QString daten = s.dir.path() + QStringLiteral("/Daten/");
    std::mt19937 zufall(2024);
    int nummer = 0;
    for (int i = 0; i < Ordnerzahl; ++i) {
        const QString ordner = daten + QString::fromUtf8(Woerter[i % std::size(Woerter)])
                               + QStringLiteral(" %1/").arg(i, 4, 10, QLatin1Char('0'));
        if (!QDir().mkpath(ordner))
            return false;
        Linkliste_t liste;
        for (int k = 0; k < Links_je_Ordner; ++k)
            liste.append(Datensatz(zufall, nummer++));
        const QString datei = ordner + QString::fromLatin1(LinksDat::Dateiname);
        if (!LinksDat::schreiben(datei, liste))
            return false;
        if (i % (Ordnerzahl / Betroffen) != 0)
            continue;
        Ordnerdaten o;
        o.datei = datei;
        o.bytes = Lesen(datei);
        Linkliste_t mehr = liste;
        mehr.prepend(Datensatz(zufall, nummer++));
        QString text;
        for (const Linkeintrag &e : mehr)
            text += LinksDat::Zeile(e) + QStringLiteral("\r\n");
        o.verschoben = Textcodec::kodieren(text, Textcodec::passende_Kodierung(text));
        // Two rows, as the dead-link check would hand them over.
        for (int satz : {3, 11})
            s.auftraege.append({ordner, satz, liste[satz].Titel, liste[satz].Url, false, {}});
        s.betroffen.push_back(std::move(o));
    }
    return s.auftraege.size() == Betroffen * Je_Ordner;
}

// Built once and kept for every run; the folder goes when the program ends.
Loeschsammlung &Sammlung_zum_Loeschen()
{
    static Loeschsammlung s;
    static const bool gebaut = (s.ok = bauen(s));
    Q_UNUSED(gebaut);
    return s;
}

// Arg 0: every record still at its index. Arg 1: each file got a record in
// front meanwhile, so every order is found by title and URL instead.
void BM_Markierte_Links_loeschen(benchmark::State &state)
{
    Loeschsammlung &s = Sammlung_zum_Loeschen();
    if (!s.ok) {
        state.SkipWithError("Sammlung konnte nicht angelegt werden");
        return;
    }
    const bool verschoben = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const Ordnerdaten &o : s.betroffen) {
            if (!Schreiben(o.datei, verschoben ? o.verschoben : o.bytes)) {
                state.SkipWithError("Datei konnte nicht zurückgesetzt werden");
                return;
            }
        }
        state.ResumeTiming();
        const Loeschbericht bericht = Links_loeschen(s.auftraege);
        if (bericht.geloescht != s.auftraege.size() || !bericht.fehler.isEmpty()) {
            state.SkipWithError("Nicht alle Links gelöscht");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * s.auftraege.size());
    state.counters["Ordner"] = static_cast<double>(s.betroffen.size());
    state.SetLabel(verschoben ? "Dateien verändert" : "Dateien wie gefunden");
}
BENCHMARK(BM_Markierte_Links_loeschen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
