// Text work on whole files: decoding a large collection file, and replacing
// in a long text. Both must stay linear; a decoder that allocates per
// character or a replace that joins piece by piece shows here first.
#include <benchmark/benchmark.h>

#include "core/Text.h"
#include "core/Textcodec.h"

#include <QByteArray>
#include <QString>

namespace {

// About 15 MB of record lines, in Windows-1252 or in UTF-8.
const QByteArray &Rohdaten(bool utf8)
{
    static QByteArray daten[2];
    QByteArray &roh = daten[utf8 ? 1 : 0];
    if (roh.isEmpty()) {
        const QByteArray baustein =
            utf8 ? QByteArray("\"http://x.de/\",\"Gr\xC3\xBC\xC3\x9F" "e\"\r\n")
                 : QByteArray("\"http://x.de/\",\"Gr\xFC\xDF" "e\",\"Vorgabe\"\r\n");
        roh.reserve(15 * 1024 * 1024 + baustein.size());
        while (roh.size() < 15 * 1024 * 1024)
            roh += baustein;
    }
    return roh;
}

void BM_Textcodec_dekodieren(benchmark::State &state)
{
    const bool utf8 = state.range(0) != 0;
    const QByteArray &roh = Rohdaten(utf8);
    const Textcodec::Kodierung erwartet =
        utf8 ? Textcodec::Kodierung::Utf8 : Textcodec::Kodierung::Cp1252;
    for (auto _ : state) {
        Textcodec::Kodierung k = Textcodec::Kodierung::Utf8MitBom;
        const QString text = Textcodec::dekodieren(roh, &k);
        if (k != erwartet) {
            state.SkipWithError("falsche Kodierung erkannt");
            return;
        }
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * roh.size());
    state.SetLabel(utf8 ? "UTF-8" : "Windows-1252");
}
BENCHMARK(BM_Textcodec_dekodieren)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Two million matches in one text: longer, shorter, and without regard to
// case.
void BM_Text_ersetzen(benchmark::State &state)
{
    static const QString text = QString(2000000, QLatin1Char('a')) + QStringLiteral("z");
    const int art = static_cast<int>(state.range(0));
    const QString suchen = art == 2 ? QStringLiteral("A") : QStringLiteral("a");
    const QString ersetzen = art == 1 ? QString() : QStringLiteral("bb");
    const int vergleich = art == 2 ? 1 : 0;
    for (auto _ : state) {
        const QString r = Text_ersetzen(text, suchen, ersetzen, 1, 2147483647, vergleich);
        if (r.size() != qsizetype(2000000) * ersetzen.size() + 1) {
            state.SkipWithError("falsches Ergebnis");
            return;
        }
        benchmark::DoNotOptimize(r.constData());
    }
    state.SetItemsProcessed(state.iterations() * 2000000);
    state.SetLabel(art == 0 ? "laenger" : art == 1 ? "kuerzer" : "ohne Gross und klein");
}
BENCHMARK(BM_Text_ersetzen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
