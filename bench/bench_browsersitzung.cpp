// Answering the hotkey from a browser's session file: the page of the
// window in front out of a 5 MB session of 500 tabs, for Firefox's LZ4
// file and for Chromium's command log, written anew before every question
// as the browser does. The goal is well under 50 ms, so the link dialog
// opens without a noticeable wait. Hostile 50 MB files must be answered or
// refused in well under 2 s.
#include <benchmark/benchmark.h>

#include "platform/Browsersitzung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <lz4.h>
#include <unistd.h>

#include <climits>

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

QByteArray Lz4(const QByteArray &json)
{
    QByteArray block(LZ4_compressBound(int(json.size())), Qt::Uninitialized);
    block.resize(LZ4_compress_default(json.constData(), block.data(), int(json.size()), int(block.size())));
    QByteArray groesse(4, '\0');
    qToLittleEndian<quint32>(quint32(json.size()), groesse.data());
    return QByteArray("mozLz40\0", 8) + groesse + block;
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
    return Lz4(QJsonDocument(QJsonObject{{"windows", fenster}}).toJson(QJsonDocument::Compact));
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

constexpr qsizetype feindlich = 50 << 20;

// Chromium logs built to be costly: history pruned from the front (or in
// the middle) of a full tab after every new entry, or one tab moved
// through ever new windows.
QByteArray Chromium_feindlich(int art)
{
    QByteArray d = QByteArray("SNSS") + Zahl(3) + Befehl(0, Zahl(1) + Zahl(7)) + Befehl(2, Zahl(7) + Zahl(0))
        + Befehl(8, Zahl(1) + Zahl(0));
    const QByteArray url = "https://x.example/";
    const auto navigation = [&](qint32 index) {
        const QByteArray inhalt = Zahl(7) + Zahl(index) + Feld(url, qint32(url.size())) + Zahl(0);
        return Befehl(6, Zahl(qint32(inhalt.size())) + inhalt);
    };
    for (qint32 i = 0; i < 250; ++i)
        d += navigation(i);
    QByteArray runde;
    if (art == 0)
        runde = Befehl(11, Zahl(7) + Zahl(1)) + navigation(249);
    else if (art == 1)
        runde = Befehl(24, Zahl(7) + Zahl(1) + Zahl(1)) + navigation(249);
    while (d.size() < feindlich) {
        if (art == 2)
            d += Befehl(0, Zahl(qint32(d.size())) + Zahl(7));
        else
            d += runde;
    }
    return d;
}

// Firefox files: a block that declares far more than any session unpacks
// to, and one that packs 50 MB of numbers in a window's place.
QByteArray Firefox_feindlich(int art)
{
    if (art == 0) {
        QByteArray d = Lz4(QByteArray(1 << 20, ' '));
        qToLittleEndian<quint32>(quint32(INT_MAX), d.data() + 8);
        return d;
    }
    QRandomGenerator zufall(7);
    QByteArray json = "{\"windows\":[{\"tabs\":[";
    while (json.size() < feindlich)
        json += QByteArray::number(zufall.bounded(10)) + ',';
    json += "0]}]}";
    return Lz4(json);
}

// A stand-in for /proc: the browser process pid runs on this desktop and
// started before the session was written.
void Prozess(const QString &proc, qint64 pid, const QByteArray &programm)
{
    const qint64 boot = QDateTime::currentSecsSinceEpoch() - 100000;
    schreiben(proc + QStringLiteral("/stat"), "btime " + QByteArray::number(boot) + '\n');
    const QString ordner = proc + QLatin1Char('/') + QString::number(pid);
    schreiben(ordner + QStringLiteral("/cmdline"), programm);
    schreiben(ordner + QStringLiteral("/environ"), "DISPLAY=" + qgetenv("DISPLAY") + '\0' + "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY"));
    schreiben(ordner + QStringLiteral("/stat"), QByteArray::number(pid) + " (" + programm + ") S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 "
                                                    + QByteArray::number(99000 * ::sysconf(_SC_CLK_TCK)) + " 0 0\n");
}

// Range 0: 0 Firefox, 1 Chromium (the 5 MB sessions); 2..4 the hostile
// Chromium logs, 5..6 the hostile Firefox files.
void BM_Browsersitzung_Hotkey(benchmark::State &state)
{
    const int fall = int(state.range(0));
    const bool firefox = fall == 0 || fall >= 5;
    QTemporaryDir home;
    const qint64 pid = 4242;
    const QString proc = home.path() + QStringLiteral("/proc");
    QByteArray datei;
    QString pfad;
    if (firefox) {
        datei = fall == 0 ? Firefoxdatei() : Firefox_feindlich(fall - 5);
        const QString wurzel = home.path() + QStringLiteral("/.mozilla/firefox");
        schreiben(wurzel + QStringLiteral("/profiles.ini"), "[Profile0]\nName=default\nIsRelative=1\nPath=p\n");
        pfad = wurzel + QStringLiteral("/p/sessionstore-backups/recovery.jsonlz4");
        schreiben(pfad, datei);
        QFile::link(QStringLiteral("127.0.1.1:+%1").arg(pid), wurzel + QStringLiteral("/p/lock"));
        Prozess(proc, pid, "firefox-esr");
    } else {
        datei = fall == 1 ? Chromiumdatei() : Chromium_feindlich(fall - 2);
        const QString daten = home.path() + QStringLiteral("/.config/chromium");
        pfad = daten + QStringLiteral("/Default/Sessions/Session_13300000000000000");
        schreiben(pfad, datei);
        QFile::link(QStringLiteral("rechner-%1").arg(pid), daten + QStringLiteral("/SingletonLock"));
        Prozess(proc, pid, "chromium");
    }
    Dateibrowsersitzung sitzung({home.path(), home.path() + QStringLiteral("/.config"), proc}, false);
    Oberfenster f;
    f.kennung = 1;
    f.klasse = firefox ? QStringLiteral("firefox-esr") : QStringLiteral("Chromium");
    f.prozess = pid;
    const int w = fenster_anzahl - 1, r = reiter_je_fenster - 1, e = eintraege_je_reiter - 1;
    f.titel = Titel(w, r, e) + (firefox ? QStringLiteral(" — Mozilla Firefox") : QStringLiteral(" - Chromium"));
    // Titles that were there long before the file: the file may answer.
    Plattform::setze_fensterliste(std::make_unique<FakeFensterliste>());
    QFile zeit(pfad);
    if (!zeit.open(QIODevice::ReadWrite)) {
        state.SkipWithError("Sitzungsdatei nicht geschrieben");
        return;
    }
    qint64 sekunde = 0;
    for (auto _ : state) {
        // The browser has written the file since the last question.
        state.PauseTiming();
        zeit.setFileTime(QDateTime::currentDateTime().addSecs(++sekunde), QFileDevice::FileModificationTime);
        state.ResumeTiming();
        const auto seite = sitzung.Seite(f).seite;
        if (fall <= 1 && (!seite || seite->url != Adresse(w, r, e))) {
            state.SkipWithError("keine oder eine falsche Seite");
            return;
        }
        benchmark::DoNotOptimize(seite);
    }
    state.SetBytesProcessed(state.iterations() * datei.size());
    const char *namen[] = {"Firefox", "Chromium", "Chromium vorne gekürzt", "Chromium mittendrin gekürzt",
                           "Chromium wandernder Reiter", "Firefox-Block zu groß", "Firefox 50 MB Zahlen"};
    state.SetLabel(QStringLiteral("%1, %2 KB auf der Platte").arg(QString::fromUtf8(namen[fall])).arg(datei.size() / 1024).toStdString());
}
BENCHMARK(BM_Browsersitzung_Hotkey)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

} // namespace
