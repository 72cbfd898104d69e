// Reading a bookmark file: 20,000 links in 500 folders as browsers export
// them, read alone and read and shown in the results window; and a file
// whose titles are written as numeric references throughout.
#include "Ergebnismessung.h"
#include <benchmark/benchmark.h>

#include "bench/Bankdaten.h"

#include "browsers/frmErgebnis.h"
#include "core/Lesezeichendatei.h"
#include "platform/Meldungen.h"
#include "platform/basis/Plattform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeView>

namespace {

constexpr int Gruppen = 25;
constexpr int Untergruppen = 20;  // 25 + 25 * 19 = 500 folders: each group's first list is the group's own
constexpr int Linkzahl = 20000;

bool schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

QString Wort(int i)
{
    return QString::fromUtf8(Bankdaten::Woerter[static_cast<std::size_t>(i) % Bankdaten::Wortanzahl]);
}

// 25 folders with 19 sub-folders each, 40 links in every one of the 500;
// titles with umlauts and an "&amp;" now and then, dates and a keyword as
// Firefox writes them.
QString Grosse_Datei()
{
    static QString pfad;
    if (!pfad.isEmpty())
        return pfad;
    QDir().mkpath(Bankdaten::Pfad());
    const int jeOrdner = Linkzahl / (Gruppen * Untergruppen);
    QString t = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- This is an automatically generated "
                               "file. -->\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                               "charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n");
    int n = 0;
    const auto links = [&](const QString &einzug) {
        for (int k = 0; k < jeOrdner; ++k, ++n)
            t += einzug
                 + QStringLiteral("<DT><A HREF=\"https://www.example%1.de/%2/seite?id=%3&amp;s=%4\" "
                                  "ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">%2 %5 &amp; %6</A>\n")
                       .arg(n % 997).arg(Wort(n), QString::number(n), QString::number(k), Wort(n + 7),
                                         Wort(n + 13));
    };
    for (int g = 0; g < Gruppen; ++g) {
        t += QStringLiteral("    <DT><H3 ADD_DATE=\"1700000000\" LAST_MODIFIED=\"1700000001\">%1 %2</H3>\n"
                            "    <DL><p>\n")
                 .arg(Wort(g), QString::number(g));
        links(QStringLiteral("        "));
        for (int u = 1; u < Untergruppen; ++u) {
            t += QStringLiteral("        <DT><H3>%1 %2</H3>\n        <DL><p>\n").arg(Wort(g * 31 + u)).arg(u);
            links(QStringLiteral("            "));
            t += QStringLiteral("        </DL><p>\n");
        }
        t += QStringLiteral("    </DL><p>\n    <HR>\n");
    }
    t += QStringLiteral("</DL>\n");
    const QString p = Bankdaten::Pfad() + QStringLiteral("/lesezeichen-20000.html");
    if (!schreiben(p, t.toUtf8()))
        return {};
    pfad = p;
    return pfad;
}

// Titles spelled entirely as numeric references, decimal and hexadecimal:
// 2,000 links of 250 references each.
QString Nummerndatei()
{
    static QString pfad;
    if (!pfad.isEmpty())
        return pfad;
    QDir().mkpath(Bankdaten::Pfad());
    QByteArray titel;
    for (int i = 0; i < 125; ++i)
        titel += "&#228;&#x20AC;";
    QByteArray t = "<DL><p>\n";
    for (int i = 0; i < 2000; ++i)
        t += "<DT><A HREF=\"http://n.example/" + QByteArray::number(i) + "\">" + titel + "</A>\n";
    t += "</DL><p>\n";
    const QString p = Bankdaten::Pfad() + QStringLiteral("/lesezeichen-nummern.html");
    if (!schreiben(p, t))
        return {};
    pfad = p;
    return pfad;
}

void BM_Lesezeichen_lesen(benchmark::State &state)
{
    const QString pfad = state.range(0) == 0 ? Grosse_Datei() : Nummerndatei();
    if (pfad.isEmpty()) {
        state.SkipWithError("Datei konnte nicht angelegt werden");
        return;
    }
    qsizetype n = 0;
    for (auto _ : state) {
        QList<Lesezeichen> l;
        Lesezeichendatei_lesen(pfad, l);
        n = l.size();
        benchmark::DoNotOptimize(l);
    }
    state.counters["Links"] = static_cast<double>(n);
    state.counters["Bytes"] = static_cast<double>(QFile(pfad).size());
}
// Arg 0: 20,000 links in 500 folders; 1: 500,000 numeric references.
BENCHMARK(BM_Lesezeichen_lesen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Read and shown: the job's work in a window on screen, up to the first paint.
void BM_Lesezeichen_anzeigen(benchmark::State &state)
{
    Plattform::setze_meldungen(new FakeMeldungsdienst);
    const QString pfad = Grosse_Datei();
    if (pfad.isEmpty()) {
        state.SkipWithError("Datei konnte nicht angelegt werden");
        return;
    }
    Ergebnis_messen(state, 4, [&pfad](frmErgebnis &e) { e.fPfad = pfad; },
                    [](frmErgebnis &e) { e.Start_NetscapeB_lesen(); });
}
BENCHMARK(BM_Lesezeichen_anzeigen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
