// Answering the hotkey from a browser's session file: the page of the
// window in front out of a 5 MB session of 500 tabs, for Firefox's LZ4
// file and for Chromium's command log. The goal is well under 50 ms, so the
// link dialog opens without a noticeable wait.
#include <benchmark/benchmark.h>

#include "platform/Browsersitzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <lz4.h>

namespace {

constexpr int fenster_anzahl = 10, reiter_je_fenster = 50, eintraege_je_reiter = 5;

// Page state of the size browsers keep (scroll positions, form data),
// random so that it packs no better than real pages do.
QByteArray Fuellsel(QRandomGenerator &zufall, int laenge)
{
    QByteArray b(laenge, Qt::Uninitialized);
    for (char &c : b)
        c = char('a' + zufall.bounded(26));
    return b;
}

QString Titel(int w, int r, int e) { return QStringLiteral("Seite %1-%2-%3 über etwas").arg(w).arg(r).arg(e); }
QString Adresse(int w, int r, int e) { return QStringLiteral("https://w%1.example/reiter/%2/eintrag/%3").arg(w).arg(r).arg(e); }

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(pfad.section(QLatin1Char('/'), 0, -2));
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(inhalt);
}

QByteArray Firefoxdatei()
{
    QRandomGenerator zufall(7);
    QJsonArray fenster;
    for (int w = 0; w < fenster_anzahl; ++w) {
        QJsonArray tabs;
        for (int r = 0; r < reiter_je_fenster; ++r) {
            QJsonArray e;
            for (int i = 0; i < eintraege_je_reiter; ++i)
                e << QJsonObject{{"url", Adresse(w, r, i)}, {"title", Titel(w, r, i)},
                                 {"structuredCloneState", QString::fromLatin1(Fuellsel(zufall, 1900))}};
            tabs << QJsonObject{{"entries", e}, {"index", eintraege_je_reiter}};
        }
        fenster << QJsonObject{{"tabs", tabs}, {"selected", reiter_je_fenster}};
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"windows", fenster}}).toJson(QJsonDocument::Compact);
    QByteArray block(LZ4_compressBound(int(json.size())), Qt::Uninitialized);
    block.resize(LZ4_compress_default(json.constData(), block.data(), int(json.size()), int(block.size())));
    QByteArray groesse(4, '\0');
    qToLittleEndian<quint32>(quint32(json.size()), groesse.data());
    return QByteArray("mozLz40\0", 8) + groesse + block;
}

QByteArray Zahl(qint32 z)
{
    QByteArray b(4, '\0');
    qToLittleEndian(z, b.data());
    return b;
}
QByteArray Feld(const QByteArray &daten, qint32 laenge)
{
    QByteArray b = Zahl(laenge) + daten;
    while (b.size() % 4)
        b += '\0';
    return b;
}
QByteArray Befehl(quint8 id, const QByteArray &nutzlast)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(nutzlast.size() + 1), b.data());
    return b + char(id) + nutzlast;
}

QByteArray Chromiumdatei()
{
    QRandomGenerator zufall(7);
    QByteArray d = QByteArray("SNSS") + Zahl(3);
    for (int w = 0; w < fenster_anzahl; ++w) {
        for (int r = 0; r < reiter_je_fenster; ++r) {
            const qint32 tab = w * 1000 + r;
            d += Befehl(0, Zahl(w) + Zahl(tab)) + Befehl(2, Zahl(tab) + Zahl(r));
            for (int i = 0; i < eintraege_je_reiter; ++i) {
                const QString t = Titel(w, r, i);
                const QByteArray url = Adresse(w, r, i).toUtf8();
                const QByteArray inhalt = Zahl(tab) + Zahl(i) + Feld(url, qint32(url.size()))
                    + Feld(QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2), qint32(t.size()))
                    + Feld(Fuellsel(zufall, 1900), 1900);
                d += Befehl(6, Zahl(qint32(inhalt.size())) + inhalt);
            }
            d += Befehl(7, Zahl(tab) + Zahl(eintraege_je_reiter - 1));
        }
        d += Befehl(8, Zahl(w) + Zahl(reiter_je_fenster - 1));
    }
    return d;
}

void BM_Browsersitzung_Hotkey(benchmark::State &state)
{
    const bool firefox = state.range(0) == 0;
    QTemporaryDir home;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QByteArray datei;
    if (firefox) {
        datei = Firefoxdatei();
        const QString wurzel = home.path() + QStringLiteral("/.mozilla/firefox");
        schreiben(wurzel + QStringLiteral("/profiles.ini"), "[Profile0]\nName=default\nIsRelative=1\nPath=p\n");
        schreiben(wurzel + QStringLiteral("/p/sessionstore-backups/recovery.jsonlz4"), datei);
        QFile::link(QStringLiteral("127.0.1.1:+") + pid, wurzel + QStringLiteral("/p/lock"));
    } else {
        datei = Chromiumdatei();
        const QString daten = home.path() + QStringLiteral("/.config/chromium");
        schreiben(daten + QStringLiteral("/Default/Sessions/Session_13300000000000000"), datei);
        QFile::link(QStringLiteral("rechner-") + pid, daten + QStringLiteral("/SingletonLock"));
    }
    Dateibrowsersitzung sitzung({home.path(), home.path() + QStringLiteral("/.config"), {}}, false);
    Oberfenster f;
    f.kennung = 1;
    f.klasse = firefox ? QStringLiteral("firefox-esr") : QStringLiteral("Chromium");
    const int w = fenster_anzahl - 1, r = reiter_je_fenster - 1, e = eintraege_je_reiter - 1;
    f.titel = Titel(w, r, e) + (firefox ? QStringLiteral(" — Mozilla Firefox") : QStringLiteral(" - Chromium"));
    // Titles that were there long before the file: the file may answer.
    Plattform::setze_fensterliste(std::make_unique<FakeFensterliste>());
    for (auto _ : state) {
        const auto seite = sitzung.Seite(f).seite;
        if (!seite || seite->url != Adresse(w, r, e)) {
            state.SkipWithError("keine oder eine falsche Seite");
            return;
        }
        benchmark::DoNotOptimize(seite->url.constData());
    }
    state.SetBytesProcessed(state.iterations() * datei.size());
    state.SetLabel(QStringLiteral("%1, %2 KB auf der Platte").arg(firefox ? "Firefox" : "Chromium").arg(datei.size() / 1024).toStdString());
}
BENCHMARK(BM_Browsersitzung_Hotkey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
