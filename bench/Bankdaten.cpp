/*
 * Gives the benchmarks a throwaway home folder and the same link data on every run. Pfad sets up
 * the temporary environment on its first call and keeps it until the program ends. Testdaten draws
 * every field from a fixed-seed generator. Ordnerbaum_anlegen spreads such a list over a generated
 * folder tree and writes each folder's share with LinksDat. Pfad must be called before anything
 * reads HOME or the XDG paths, because those variables are set only on that first call.
 */
#include "bench/Bankdaten.h"

#include "core/LinksDat.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <iterator>
#include <random>

namespace Bankdaten {

namespace {

// Everything the benchmarks write lies in one temporary folder, with HOME and
// the XDG folders pointing into it.
class Bankumgebung
{
public:
    Bankumgebung()
    {
        // m_dir is constructed before this body runs, so its path already exists here.
        const QString home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
        // Test mode sends QStandardPaths to separate test locations rather than the user's real
        // ones.
        QStandardPaths::setTestModeEnabled(true);
    }
    QTemporaryDir m_dir;
};

}  // namespace

QString Pfad()
{
    // An object, not a leaked pointer: the folder goes when the run ends.
    static Bankumgebung u;
    return u.m_dir.path();
}

const char *const Woerter[] = {
    "Reiseführer", "Küche", "Übersicht", "Straßenbahn", "Fahrplan", "Größen", "Öffnungszeiten",
    "Bücher", "Nachrichten", "Wetter", "München", "Köln", "Düsseldorf", "Zürich", "Bäckerei",
    "Rezepte", "Gärten", "Fußball", "Ergebnisse", "Versicherung", "Steuererklärung", "Anleitung",
    "Forum", "Programmierung", "Hütten", "Ausflüge", "Schlösser", "Museen", "Konzerte", "Bahnhöfe",
};
// The header declares Woerter without a bound, so other files cannot apply std::size to it and use
// this count instead.
const std::size_t Wortanzahl = std::size(Woerter);

namespace {

const char *const Domains[] = {
    "beispiel", "reisen-online", "kochen-und-geniessen", "stadtwerke", "nachrichten24",
    "wetterdienst", "buecherwelt", "sportportal", "verbraucherzentrale", "wanderfreunde",
};
// Three of the five entries are "Vorgabe", so on average three records in five get it.
const char *const Browser[] = {"Vorgabe", "Vorgabe", "Vorgabe", "Firefox", "Chromium"};

}  // namespace

Linkliste_t Testdaten(int anzahl, bool ausserhalbCp1252)
{
    // A fixed seed yields the same sequence of draws, and so the same records, on every run.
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
        // Days go only up to 28, so every month is valid. For example, draws 4, 11 and 7 give
        // "05.12.2007".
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
    // Without the isEmpty check, anzahl 0 would index into an empty list.
    if (ausserhalbCp1252 && !liste.isEmpty())
        liste[anzahl / 2].Titel += QStringLiteral(" Łódź");  // forces UTF-8
    return liste;
}

bool Ordnerbaum_anlegen(const QString &wurzel, const Linkliste_t &links, int ordnerzahl, unsigned saat)
{
    std::mt19937 zufall(saat);
    const auto name = [&](int i) {
        return QString::fromUtf8(Woerter[zufall() % std::size(Woerter)])
               + QStringLiteral(" %1").arg(i, 4, 10, QLatin1Char('0'));
    };
    QStringList pfade;
    pfade.reserve(ordnerzahl);
    // Each group is one folder plus up to 99 sub-folders. For example, 5,000 folders come out as
    // 50 groups of 100.
    for (int g = 0; pfade.size() < ordnerzahl; ++g) {
        const QString gruppe = wurzel + name(g) + QLatin1Char('/');
        pfade << gruppe;
        for (int u = 0; u < 99 && pfade.size() < ordnerzahl; ++u)
            pfade << gruppe + name(u) + QLatin1Char('/');
    }
    // Integer division drops any remainder. 100,000 links over 5,000 folders gives 20 each, but 10
    // links over 3 folders gives 3 each and the tenth link is not written. Zero folders gives 0
    // and writes nothing.
    const qsizetype jeOrdner = ordnerzahl > 0 ? links.size() / ordnerzahl : 0;
    for (qsizetype i = 0; i < pfade.size(); ++i) {
        // The loop stops at the first failure, and folders already written stay on disk.
        if (!QDir().mkpath(pfade.at(i))
            || !LinksDat::schreiben(LinksDat::Datei_zu_Ordner(pfade.at(i)), links.mid(i * jeOrdner, jeOrdner)))
            return false;
    }
    return true;
}

}  // namespace Bankdaten
