// What the browsers' session files say about their windows: files written
// here in Firefox's LZ4 format and Chromium's command log, whole, torn and
// hostile; which window shows which page; and which browsers run.
#include "support/Testumgebung.h"

#include "platform/Adressleser.h"
#include "platform/Browsersitzung.h"
#include "platform/Fensterliste.h"
#include "platform/basis/Chromiumsitzung.h"
#include "platform/basis/Mozillasitzung.h"
#include "platform/basis/Seitenwahl.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <lz4.h>
#include <unistd.h>

#include <climits>

namespace {

// A tab as "title|url" entries, the last one shown unless `zeigt` says.
struct Reiter
{
    QStringList eintraege;
    int zeigt = -1;  // 0-based
};
using Fenster = QList<Reiter>;  // the first tab is selected unless marked
struct Sitzung
{
    QList<Fenster> fenster;
    QList<int> gewaehlt;  // 0-based selected tab per window (missing: 0)
    int aktiv = 0;        // 1-based window active last (0: not said)
};

QByteArray Lz4datei(const QByteArray &json)
{
    QByteArray block(LZ4_compressBound(int(json.size())), Qt::Uninitialized);
    block.resize(LZ4_compress_default(json.constData(), block.data(), int(json.size()), int(block.size())));
    QByteArray kopf("mozLz40\0", 8), groesse(4, '\0');
    qToLittleEndian<quint32>(quint32(json.size()), groesse.data());
    return kopf + groesse + block;
}

QByteArray Firefoxdatei(const Sitzung &s)
{
    QJsonArray fenster;
    for (qsizetype w = 0; w < s.fenster.size(); ++w) {
        QJsonArray tabs;
        for (const Reiter &r : s.fenster[w]) {
            QJsonArray e;
            for (const QString &t : r.eintraege)
                e << QJsonObject{{"title", t.section('|', 0, 0)}, {"url", t.section('|', 1)}};
            tabs << QJsonObject{{"entries", e}, {"index", r.zeigt < 0 ? e.size() : r.zeigt + 1}};
        }
        fenster << QJsonObject{{"tabs", tabs}, {"selected", s.gewaehlt.value(w) + 1}};
    }
    QJsonObject sitzung{{"windows", fenster}};
    if (s.aktiv > 0)
        sitzung.insert("selectedWindow", s.aktiv);
    return Lz4datei(QJsonDocument(sitzung).toJson());
}

// Chromium's session log: records of a 16-bit size, an 8-bit command and
// the payload.
QByteArray Zahl(qint32 z)
{
    QByteArray b(4, '\0');
    qToLittleEndian(z, b.data());
    return b;
}
QByteArray Befehl(quint8 id, const QByteArray &nutzlast)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(nutzlast.size() + 1), b.data());
    return b + char(id) + nutzlast;
}
QByteArray Gepolstert(QByteArray b)
{
    while (b.size() % 4)
        b += '\0';
    return b;
}
QByteArray Navigation(qint32 tab, qint32 index, const QByteArray &url, const QString &titel)
{
    QByteArray titel16;
    for (QChar c : titel) {
        QByteArray z(2, '\0');
        qToLittleEndian<quint16>(c.unicode(), z.data());
        titel16 += z;
    }
    const QByteArray inhalt = Zahl(tab) + Zahl(index) + Zahl(qint32(url.size())) + Gepolstert(url)
        + Zahl(qint32(titel.size())) + Gepolstert(titel16) + Zahl(0);
    return Befehl(6, Zahl(qint32(inhalt.size())) + inhalt);
}
QByteArray Chromiumdatei(const Sitzung &s, int version = 3)
{
    QByteArray d = QByteArray("SNSS") + Zahl(version);
    qint32 tab = 100;
    for (qsizetype w = 0; w < s.fenster.size(); ++w) {
        const qint32 fenster = qint32(w) + 1;
        for (qsizetype r = 0; r < s.fenster[w].size(); ++r, ++tab) {
            const Reiter &reiter = s.fenster[w][r];
            d += Befehl(0, Zahl(fenster) + Zahl(tab)) + Befehl(2, Zahl(tab) + Zahl(qint32(r)));
            for (qsizetype e = 0; e < reiter.eintraege.size(); ++e)
                d += Navigation(tab, qint32(e), reiter.eintraege[e].section('|', 1).toUtf8(),
                                reiter.eintraege[e].section('|', 0, 0));
            const qint32 zeigt = reiter.zeigt < 0 ? qint32(reiter.eintraege.size()) - 1 : reiter.zeigt;
            d += Befehl(7, Zahl(tab) + Zahl(zeigt));
        }
        d += Befehl(8, Zahl(fenster) + Zahl(s.gewaehlt.value(w)));
    }
    return d;
}

QStringList Text(const std::optional<Sitzungsinhalt> &s)
{
    if (!s)
        return {QStringLiteral("keine Antwort")};
    QStringList l;
    for (const Sitzungsseite &p : *s) {
        l << p.titel + QLatin1Char('|') + p.url;
        if (!p.rahmen.isNull())
            l.last() += QStringLiteral("@%1,%2 %3x%4").arg(p.rahmen.x()).arg(p.rahmen.y()).arg(p.rahmen.width()).arg(p.rahmen.height());
        if (p.aktiv)
            l.last() += QStringLiteral(" *");
    }
    return l;
}

// A process below a test's /proc: its environment (ours unless given),
// state, start (seconds ago) and name.
struct Art
{
    QByteArray umgebung = "DISPLAY=" + qgetenv("DISPLAY") + '\0' + "WAYLAND_DISPLAY=" + qgetenv("WAYLAND_DISPLAY");
    char zustand = 'S';
    qint64 vor = 3600;
    QString name = {};
};

// The page as "title|url", as the rows of the tests write it.
QString Text(const Seitenantwort &a)
{
    if (a.seite)
        return a.seite->titel + QLatin1Char('|') + a.seite->url;
    return a.warten ? QStringLiteral("noch nicht geschrieben") : QStringLiteral("keine Antwort");
}

const Sitzung zwei_fenster{
    {{{{"Start|https://a.example/", "Artikel|https://a.example/artikel"}}, {{"Wetter|https://wetter.example/"}}},
     {{{"Karte|https://karte.example/"}}, {{"Alt|https://b.example/alt", "Neu|https://b.example/neu"}, 0}}},
    {1, 1}};
const QStringList zwei_fenster_seiten{"Wetter|https://wetter.example/", "Alt|https://b.example/alt"};


// A made-up desktop: what each window of one browser process really shows
// and what the file the browser last wrote says, for the pairing rule.
struct Lage
{
    QList<Prozessfenster> fenster;
    QStringList wahr;  // the address each window shows; "" for a window never written
    QList<Sitzungsdatei> dateien;
    qint64 vollzaehlig_seit = 0;
};

constexpr qint64 geschrieben = 100000;

Lage Erfinden(QRandomGenerator &zufall, bool chromium)
{
    const int adressen = 1 + zufall.bounded(4);
    const auto titel_von = [](int a) { return QStringLiteral("Titel %1").arg(a % 3); };  // titles repeat
    const auto url_von = [](int a) { return QStringLiteral("https://s%1.example/").arg(a); };
    Lage l;
    Sitzungsdatei d{{}, geschrieben};
    const int anzahl = 1 + zufall.bounded(4), vorn = zufall.bounded(anzahl + 1);  // anzahl: none in front
    const bool vorn_vorher = zufall.bounded(2);
    qsizetype aktiv = -1;
    for (int i = 0; i < anzahl; ++i) {
        const int seite = zufall.bounded(adressen);
        const bool privat = zufall.bounded(5) == 0, spaeter_geoeffnet = zufall.bounded(6) == 0,
                   spaeter_navigiert = zufall.bounded(4) == 0, maximiert = zufall.bounded(2);
        const QRect platz(100 * i, 50, 800, 600);
        Prozessfenster f{titel_von(seite), maximiert ? QRect(0, 0, 1900, 1000) : zufall.bounded(4) ? platz : platz.translated(7, 7),
                         spaeter_geoeffnet || spaeter_navigiert ? geschrieben + 5000 : zufall.bounded(50000),
                         // seen coming after the write, or there before the watch began
                         spaeter_geoeffnet && zufall.bounded(2) ? geschrieben + 4000 : 0,
                         i != vorn ? -1 : vorn_vorher ? zufall.bounded(50000) : geschrieben + 3000};
        l.fenster << f;
        l.wahr << (privat ? QString() : url_von(seite));
        if (privat || spaeter_geoeffnet)
            continue;
        // What the window showed when the file was written.
        const int damals = spaeter_navigiert ? zufall.bounded(adressen) : seite;
        // The active record names the window in front where it came to the
        // front before the write, else any.
        if ((i == vorn && vorn_vorher) || (aktiv < 0 && zufall.bounded(2)))
            aktiv = d.seiten.size();
        d.seiten << Sitzungsseite{url_von(damals), chromium && zufall.bounded(4) ? QString() : titel_von(damals),
                                  chromium && !maximiert ? platz : QRect()};
    }
    // Windows closed since the file was written are still in it.
    for (int z = zufall.bounded(3) == 0 ? 1 + zufall.bounded(2) : 0; z > 0; --z) {
        d.seiten << Sitzungsseite{url_von(zufall.bounded(adressen)), chromium ? QString() : titel_von(0)};
        l.vollzaehlig_seit = geschrieben + 4000;
    }
    if (aktiv >= 0)
        d.seiten[aktiv].aktiv = true;
    l.dateien << d;
    return l;
}

// Every way to pair windows and the file's windows that the data allows,
// tried one by one: the address the asked window gets in all of them, or
// "" where it gets none or different ones.
QString Alle_Paarungen(const Lage &l, qsizetype gefragt)
{
    const Sitzungsinhalt &seiten = l.dateien.first().seiten;
    const qint64 frist = geschrieben - Sitzung_Nachlauf_ms;
    bool aktiv_da = false;
    for (const Sitzungsseite &s : seiten)
        aktiv_da = aktiv_da || s.aktiv;
    // What window f shows if it is the file's window s: "?" for a page the
    // file cannot know; nothing where they cannot be one.
    const auto gibt = [&](qsizetype f, qsizetype s) -> std::optional<QString> {
        const Prozessfenster &w = l.fenster.at(f);
        const Sitzungsseite &e = seiten.at(s);
        int am_Platz = 0;
        for (const Prozessfenster &x : l.fenster)
            am_Platz += e.rahmen.isValid() && x.rahmen == e.rahmen;
        if (am_Platz == 1 && w.rahmen != e.rahmen)
            return std::nullopt;
        if (w.vorn_seit >= 0 && w.vorn_seit < frist && aktiv_da && !e.aktiv)
            return std::nullopt;
        if (w.erschienen > geschrieben + Sitzung_Nachlauf_ms)
            return std::nullopt;
        if (w.titel_seit >= frist)
            return QStringLiteral("?");
        if (e.titel.isEmpty() || e.titel == w.seitentitel)
            return e.url;
        return std::nullopt;
    };
    const bool alle_zugeordnet = l.vollzaehlig_seit < frist;
    QSet<QString> ergebnisse;
    QList<qsizetype> paar(l.fenster.size(), -1);
    std::function<void(qsizetype)> weiter = [&](qsizetype f) {
        if (f == l.fenster.size()) {
            for (qsizetype s = 0; s < seiten.size(); ++s)
                if (alle_zugeordnet && !paar.contains(s))
                    return;
            ergebnisse << (paar.at(gefragt) < 0 ? QString() : gibt(gefragt, paar.at(gefragt)).value());
            return;
        }
        for (qsizetype s = -1; s < seiten.size(); ++s) {
            if (s >= 0 && (paar.contains(s) || !gibt(f, s)))
                continue;
            paar[f] = s;
            weiter(f + 1);
            paar[f] = -1;
        }
    };
    weiter(0);
    if (ergebnisse.size() != 1 || ergebnisse.values().first() == QLatin1String("?"))
        return {};
    return ergebnisse.values().first();
}

} // namespace

class TestBrowsersitzung : public QObject
{
    Q_OBJECT
    Testumgebung umgebung;
    QString proc;
    int nummer = 0;

    // A running (or ended) browser: its lock names process `pid`, whose
    // folder below proc holds what /proc tells of it when it runs.
    void Prozess(qint64 pid, const QStringList &argumente, const QString &in = QString(), const Art &art = {})
    {
        const QString wurzel = in.isEmpty() ? proc : in;
        const qint64 boot = QDateTime::currentSecsSinceEpoch() - 100000;
        if (!QFileInfo::exists(wurzel + QStringLiteral("/stat")))
            Testumgebung::datei_schreiben(wurzel + QStringLiteral("/stat"), "cpu  1 2 3\nbtime " + QByteArray::number(boot) + "\n");
        const QString ordner = wurzel + QStringLiteral("/%1/").arg(pid);
        Testumgebung::datei_schreiben(ordner + QStringLiteral("cmdline"), argumente.join(QChar(0)).toUtf8());
        Testumgebung::datei_schreiben(ordner + QStringLiteral("environ"), art.umgebung);
        const QString name = art.name.isNull() ? QFileInfo(argumente.value(0).section(' ', 0, 0)).fileName().left(15) : art.name;
        const qint64 ticks = (100000 - art.vor) * ::sysconf(_SC_CLK_TCK);
        Testumgebung::datei_schreiben(ordner + QStringLiteral("stat"),
                                      QStringLiteral("%1 (%2) %3 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 %4 0 0\n")
                                          .arg(pid).arg(name).arg(QChar(art.zustand)).arg(ticks).toUtf8());
    }
    static void Alt_machen(const QString &datei)
    {
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    }
    QString Firefoxprofil(const QString &wurzel, const QString &name, const QByteArray &datei, qint64 pid)
    {
        const QString ordner = wurzel + QLatin1Char('/') + name;
        Testumgebung::datei_schreiben(Mozillasitzung::Datei(ordner), datei);
        QFile ini(wurzel + QStringLiteral("/profiles.ini"));
        if (!ini.open(QIODevice::Append))
            return {};
        ini.write(QStringLiteral("[Profile%1]\nName=%2\nIsRelative=1\nPath=%2\n\n").arg(++nummer).arg(name).toUtf8());
        QFile::link(QStringLiteral("127.0.1.1:+%1").arg(pid), ordner + QStringLiteral("/lock"));
        return ordner;
    }
    QString Chromiumdaten(const QString &daten, const QByteArray &datei, qint64 pid, const QString &rechner = QStringLiteral("rechner"))
    {
        Testumgebung::datei_schreiben(daten + QStringLiteral("/Local State"), "{}");
        Testumgebung::datei_schreiben(daten + QStringLiteral("/Default/Sessions/Session_13300000000000000"), "alt");
        Testumgebung::datei_schreiben(daten + QStringLiteral("/Default/Sessions/Session_13300000000000001"), datei);
        QFile::link(QStringLiteral("%1-%2").arg(rechner).arg(pid), daten + QStringLiteral("/SingletonLock"));
        return daten + QStringLiteral("/Default");
    }
    Dateibrowsersitzung Dienst(const QString &home, bool adressleiste = false, const QString &in = QString())
    {
        return Dateibrowsersitzung({home, home + QStringLiteral("/.config"), in.isEmpty() ? proc : in}, adressleiste);
    }

    // What the service answers for window `gefragt` of `fenster`, while
    // these are the windows X11 shows.
    // After the start of the browsers the tests make (an hour ago), so the
    // file is that browser's own.
    const QDateTime geschrieben_um = QDateTime::currentDateTime().addSecs(-1800);
    Seitenantwort Seite_unter(const QString &home, QList<Oberfenster> fenster, int gefragt)
    {
        // A title ending in "+" appeared after the browser last wrote, one
        // in "~" 0.7 s and one in "=" 0.2 s before a file written at
        // `geschrieben_um`; in "!" the user has just clicked in the window,
        // in "?" pressed the asking key, in "^" pressed it half a second
        // after another key; one in ">" was moved since the watch began.
        auto liste = std::make_unique<FakeFensterliste>();
        QDateTime taste;
        for (Oberfenster &f : fenster)
            if (QStringLiteral("!?^").contains(f.titel.back())) {
                if (f.titel.back() != QLatin1Char('!'))
                    taste = QDateTime::currentDateTime();
                const qint64 vorher = f.titel.back() == QLatin1Char('^') ? 500 : 1;
                f.titel.chop(1);
                liste->eingabe.insert(f.kennung, QDateTime::currentDateTime().addMSecs(-vorher));
            } else if (f.titel.endsWith(QLatin1Char('+'))) {
                f.titel.chop(1);
                liste->titel_seit.insert(f.kennung, QDateTime::currentDateTime().addSecs(3600));
            } else if (f.titel.endsWith(QLatin1Char('>'))) {
                f.titel.chop(1);
                liste->verschobene << f.kennung;
            } else if (f.titel.endsWith(QLatin1Char('~')) || f.titel.endsWith(QLatin1Char('='))) {
                const qint64 vorher = f.titel.back() == QLatin1Char('~') ? 700 : 200;
                f.titel.chop(1);
                liste->titel_seit.insert(f.kennung, geschrieben_um.addMSecs(-vorher));
            }
        liste->fenster = fenster;
        Plattform::setze_fensterliste(std::move(liste));
        const auto s = Dienst(home).Seite(fenster.at(gefragt), taste);
        Plattform::setze_fensterliste(std::make_unique<FakeFensterliste>());
        return s;
    }

private slots:
    void initTestCase()
    {
        proc = umgebung.neuer_Ordner(QStringLiteral("proc"));
        // The service may ask which windows X11 shows: never the display the
        // tests happen to run on.
        Plattform::setze_fensterliste(std::make_unique<FakeFensterliste>());
    }
    void cleanupTestCase() { Plattform::setze_fensterliste(nullptr); }

    void firefoxdatei_lesen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("seiten");
        const QByteArray ganz = Firefoxdatei(zwei_fenster);
        QTest::newRow("zwei Fenster") << ganz << zwei_fenster_seiten;
        QTest::newRow("abgerissen") << ganz.left(ganz.size() / 2) << QStringList{"keine Antwort"};
        QByteArray gross = ganz;
        qToLittleEndian<quint32>(0xfffffff0u, gross.data() + 8);
        QTest::newRow("riesige Größe") << gross << QStringList{"keine Antwort"};
        QByteArray klein = ganz;
        qToLittleEndian<quint32>(10, klein.data() + 8);
        QTest::newRow("zu kleine Größe") << klein << QStringList{"keine Antwort"};
        QTest::newRow("andere Kennung") << QByteArray("mozLz4a").append(ganz.mid(7)) << QStringList{"keine Antwort"};
        QTest::newRow("nur Kopf") << ganz.left(12) << QStringList{"keine Antwort"};
        Sitzung falsch = zwei_fenster;
        falsch.gewaehlt = {7, 1};
        QTest::newRow("gewählter Reiter fehlt")
            << Firefoxdatei(falsch) << QStringList{zwei_fenster_seiten.last()};
        Sitzung aktiv = zwei_fenster;
        aktiv.aktiv = 2;
        QTest::newRow("aktives Fenster") << Firefoxdatei(aktiv) << QStringList{zwei_fenster_seiten.first(), zwei_fenster_seiten.last() + " *"};
        // A session that unpacks to more than any real one (whitespace packs
        // well) is refused, not unpacked.
        const QByteArray json = QJsonDocument(QJsonObject{{"windows", QJsonArray{}}}).toJson();
        QTest::newRow("über 64 MiB entpackt")
            << Lz4datei(json.chopped(2) + QByteArray(65 << 20, ' ') + "}\n") << QStringList{"keine Antwort"};
    }
    void firefoxdatei_lesen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, seiten);
        QCOMPARE(Text(Mozillasitzung::lesen(datei)), seiten);
    }

    void chromiumdatei_lesen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QStringList>("seiten");
        const QByteArray ganz = Chromiumdatei(zwei_fenster);
        QTest::newRow("zwei Fenster") << ganz << zwei_fenster_seiten;
        QTest::newRow("alte Fassung") << Chromiumdatei(zwei_fenster, 1) << zwei_fenster_seiten;
        QTest::newRow("verschlüsselt") << Chromiumdatei(zwei_fenster, 5) << QStringList{"keine Antwort"};
        QTest::newRow("abgerissen") << ganz.chopped(3) << QStringList{"keine Antwort"};
        QTest::newRow("fremde Datei") << QByteArray("SQLite format 3") << QStringList{"keine Antwort"};
        QTest::newRow("nur Kopf") << ganz.left(8) << QStringList{};
        // Tab 103 is the selected one of window 2 and shows "Alt".
        QTest::newRow("Reiter geschlossen")
            << ganz + Befehl(16, Zahl(103) + Zahl(0) + QByteArray(8, '\0'))
            << QStringList{zwei_fenster_seiten.first()};
        QTest::newRow("Fenster geschlossen")
            << ganz + Befehl(17, Zahl(1) + Zahl(0) + QByteArray(8, '\0'))
            << QStringList{zwei_fenster_seiten.last()};
        QTest::newRow("vorwärts navigiert")
            << ganz + Befehl(7, Zahl(103) + Zahl(1)) << QStringList{zwei_fenster_seiten.first(), "Neu|https://b.example/neu"};
        QTest::newRow("unbekannte Befehle übergangen")
            << ganz + Befehl(14, QByteArray(28, 'x')) + Befehl(255, {}) << zwei_fenster_seiten;
        QTest::newRow("Titel länger als der Befehl")
            << ganz + Befehl(6, Zahl(16) + Zahl(101) + Zahl(0) + Zahl(0) + Zahl(0x40000000))
            << QStringList{"keine Antwort"};
        QTest::newRow("negative Adresslänge")
            << ganz + Befehl(6, Zahl(12) + Zahl(101) + Zahl(0) + Zahl(-8)) << QStringList{"keine Antwort"};
        QTest::newRow("Nutzlast länger als der Befehl")
            << ganz + Befehl(6, Zahl(4000) + Zahl(101)) << QStringList{"keine Antwort"};
        QTest::newRow("Eintrag jenseits jeder Verlaufslänge")
            << ganz + Navigation(103, 5000, "https://b.example/fern", "Fern") << QStringList{"keine Antwort"};
        QTest::newRow("Befehl zu kurz") << ganz + Befehl(7, Zahl(103)) << QStringList{"keine Antwort"};
        // Part of tab 103's history removed (entries from 0, one of them):
        // the entry numbers written after it count without the removed one.
        const QByteArray drei = ganz + Navigation(103, 2, "https://b.example/drei", "Drei");
        QTest::newRow("Verlauf mittendrin gekürzt")
            << drei + Befehl(24, Zahl(103) + Zahl(0) + Zahl(1)) + Befehl(7, Zahl(103) + Zahl(1))
            << QStringList{zwei_fenster_seiten.first(), "Drei|https://b.example/drei"};
        QTest::newRow("gewählter Eintrag entfernt")
            << drei + Befehl(7, Zahl(103) + Zahl(1)) + Befehl(24, Zahl(103) + Zahl(1) + Zahl(1))
            << zwei_fenster_seiten;
        QTest::newRow("Auswahl ganz unten, vorne gekürzt")
            << ganz + Befehl(7, Zahl(103) + Zahl(INT_MIN)) + Befehl(11, Zahl(103) + Zahl(1))
            << QStringList{zwei_fenster_seiten.first()};
        const auto rahmen = [](qint32 breite) {
            return Befehl(14, Zahl(1) + Zahl(10) + Zahl(20) + Zahl(breite) + Zahl(800) + Zahl(1));
        };
        QTest::newRow("Fensterrahmen") << ganz + rahmen(1000)
                                       << QStringList{zwei_fenster_seiten.first() + "@10,20 1000x800", zwei_fenster_seiten.last()};
        QTest::newRow("Fensterrahmen jenseits jedes Bildschirms") << ganz + rahmen(INT_MAX) << zwei_fenster_seiten;
        QTest::newRow("aktives Fenster")
            << ganz + Befehl(20, Zahl(2)) << QStringList{zwei_fenster_seiten.first(), zwei_fenster_seiten.last() + " *"};
        QByteArray wandernd = ganz;
        for (qint32 f = 1000; f < 6000; ++f)
            wandernd += Befehl(0, Zahl(f) + Zahl(101));
        QTest::newRow("Reiter durch immer neue Fenster") << wandernd << QStringList{"keine Antwort"};
    }
    void chromiumdatei_lesen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QStringList, seiten);
        QCOMPARE(Text(Chromiumsitzung::lesen(datei)), seiten);
    }

    // The window in front and what the hotkey should take from it.
    void seite_des_fensters_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<qint64>("prozess");
        QTest::addColumn<QString>("seite");
        const QString keine = QStringLiteral("keine Antwort");
        QTest::newRow("Firefox, Geviertstrich") << "firefox-esr" << "Wetter — Mozilla Firefox" << qint64(0)
                                                << "Wetter|https://wetter.example/";
        QTest::newRow("Firefox, Bindestrich") << "firefox" << "Alt - Mozilla Firefox" << qint64(0)
                                              << "Alt|https://b.example/alt";
        QTest::newRow("Firefox, Seite nicht gewählt") << "firefox" << "Artikel — Mozilla Firefox" << qint64(0) << keine;
        QTest::newRow("Firefox, neuer als die Datei") << "firefox" << "Ganz neu — Mozilla Firefox" << qint64(0) << keine;
        // Firefox left the index on the new tab page the typed address
        // replaced, as it does until the tab's next change.
        QTest::newRow("Firefox, Index auf der neuen Registerkarte")
            << "firefox-esr" << "Getippt — Mozilla Firefox" << qint64(0) << "Getippt|http://getippt.example/";
        QTest::newRow("Firefox, späterer Eintrag eines anderen Reiters")
            << "firefox-esr" << "Liegen gelassen — Mozilla Firefox" << qint64(0) << keine;
        QTest::newRow("Firefox, Profil vom Prozess") << "firefox" << "Gleich — Mozilla Firefox" << qint64(601)
                                                     << "Gleich|https://zweites.example/";
        QTest::newRow("Firefox, relativer Profilpfad") << "firefox" << "Gleich — Mozilla Firefox" << qint64(604)
                                                       << "Gleich|https://zweites.example/";
        QTest::newRow("Firefox, gleicher Titel ohne Prozess") << "firefox" << "Gleich — Mozilla Firefox" << qint64(0)
                                                              << keine;
        QTest::newRow("Firefox, Profil mit -P") << "firefox" << "Gleich — Mozilla Firefox" << qint64(602)
                                                << "Gleich|https://erstes.example/";
        QTest::newRow("Firefox, beendetes Profil") << "firefox" << "Verwaist — Mozilla Firefox" << qint64(0) << keine;
        QTest::newRow("Chromium") << "Chromium" << "Alt - Chromium" << qint64(0) << "Alt|https://b.example/alt";
        QTest::newRow("Chromium, Reiter nicht gewählt") << "Chromium" << "Karte - Chromium" << qint64(0) << keine;
        QTest::newRow("Chromium, Titel eines Firefox-Fensters") << "Chromium" << "Gleich - Chromium" << qint64(0) << keine;
        QTest::newRow("Chromium, eigener Datenordner") << "Chromium" << "Eigen - Chromium" << qint64(603)
                                                       << "Eigen|https://eigen.example/";
        QTest::newRow("Chromium, Befehlszeile in einem Stück") << "Chromium" << "Stück - Chromium" << qint64(605)
                                                               << "Stück|https://stueck.example/";
        QTest::newRow("Chromium, Befehlszeile in einem Stück mit Leerzeichen")
            << "Chromium" << "Leer - Chromium" << qint64(606) << "Leer|https://leer.example/";
        QTest::newRow("Chromium, Datenordner aus offenen Dateien") << "Chromium" << "Offen - Chromium" << qint64(607)
                                                                   << "Offen|https://offen.example/";
        QTest::newRow("Chromium, abgebrochen und neu gestartet")
            << "Chromium" << "Tot - Chromium" << qint64(608) << QStringLiteral("noch nicht geschrieben");
    }
    void seite_des_fensters()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, titel);
        QFETCH(qint64, prozess);
        QFETCH(QString, seite);
        const QString home = umgebung.neuer_Ordner(QStringLiteral("seite"));
        const QString ff = home + QStringLiteral("/.mozilla/firefox");
        if (!QFileInfo::exists(ff)) {
            // Two live Firefox profiles with one title each showing another
            // address, one profile whose browser has ended, and Chromium
            // with a data folder of its own besides the usual one.
            Firefoxprofil(ff, QStringLiteral("eins"), Firefoxdatei(Sitzung{{{{{"Gleich|https://erstes.example/"}}}}, {}}), 500);
            Firefoxprofil(ff, QStringLiteral("zwei"), Firefoxdatei(Sitzung{{{{{"Gleich|https://zweites.example/"}}}, zwei_fenster.fenster[0]}, {0, 1}}), 601);
            Firefoxprofil(ff, QStringLiteral("tot"), Firefoxdatei(Sitzung{{{{{"Verwaist|https://alt.example/"}}}}, {}}), 999);
            Firefoxprofil(ff, QStringLiteral("drei"), Firefoxdatei(Sitzung{{zwei_fenster.fenster[1]}, {1}}), 500);
            Firefoxprofil(ff, QStringLiteral("vier"),
                          Firefoxdatei(Sitzung{{{{{"Neuer Tab|about:newtab", "Getippt|http://getippt.example/"}, 0},
                                                 {{"Zurück|https://zurueck.example/", "Liegen gelassen|https://weg.example/"}, 0}}},
                                               {0}}),
                          500);
            Prozess(500, {"firefox-esr"});
            Prozess(601, {"/usr/lib/firefox-esr/firefox-esr", "--profile", ff + QStringLiteral("/zwei")});
            Prozess(602, {"firefox", "-P", "eins"});
            Prozess(604, {"firefox", "-profile", "zwei"});
            QFile::link(ff, proc + QStringLiteral("/604/cwd"));
            Chromiumdaten(home + QStringLiteral("/.config/chromium"), Chromiumdatei(zwei_fenster), 700);
            Chromiumdaten(home + QStringLiteral("/eigen"), Chromiumdatei(Sitzung{{{{{"Eigen|https://eigen.example/"}}}}, {}}), 603);
            Prozess(700, {"chromium"});
            Prozess(603, {"chromium", "--user-data-dir=" + home + QStringLiteral("/eigen")});
            // Chromium's command line rewritten into one field, once with a
            // data folder whose name holds spaces and an address after it;
            // once naming no folder, which the files it holds open tell.
            const auto eine = [&](const QString &ordner, const QString &seite, qint64 pid) {
                Chromiumdaten(home + ordner, Chromiumdatei(Sitzung{{{{{seite}}}}, {}}), pid);
            };
            eine(QStringLiteral("/stueck"), QStringLiteral("Stück|https://stueck.example/"), 605);
            Prozess(605, {"/usr/lib/chromium/chromium --no-first-run --user-data-dir=" + home + "/stueck --enable-x"});
            eine(QStringLiteral("/mit leer zeichen"), QStringLiteral("Leer|https://leer.example/"), 606);
            Prozess(606, {"/usr/lib/chromium/chromium --user-data-dir=" + home + "/mit leer zeichen https://leer.example/"});
            eine(QStringLiteral("/offen"), QStringLiteral("Offen|https://offen.example/"), 607);
            Prozess(607, {"/usr/lib/chromium/chromium"});
            QDir().mkpath(proc + QStringLiteral("/607/fd"));
            QFile::link(QStringLiteral("socket:[4711]"), proc + QStringLiteral("/607/fd/3"));
            QFile::link(home + QStringLiteral("/offen/Default/Sessions/Session_13300000000000001"), proc + QStringLiteral("/607/fd/40"));
            // Killed and started again: the newest session is the one it
            // left, the new process has written other files only.
            eine(QStringLiteral("/neustart"), QStringLiteral("Tot|https://tot.example/"), 608);
            Alt_machen(home + QStringLiteral("/neustart/Default/Sessions/Session_13300000000000001"));
            Testumgebung::datei_schreiben(home + QStringLiteral("/neustart/Default/Sessions/Tabs_13300000000000002"), "neu");
            Prozess(608, {"/usr/lib/chromium/chromium", "--user-data-dir=" + home + "/neustart"}, {}, Art{.vor = 60});
        }
        Oberfenster f;
        f.kennung = 77;
        f.klasse = klasse;
        f.titel = titel;
        f.prozess = prozess;
        QList<Oberfenster> fenster{f};
        // Profile "zwei" has a second window, which its browser shows too.
        if (prozess == 601)
            fenster << Oberfenster{78, {}, klasse, QStringLiteral("Wetter — Mozilla Firefox"), false, 601};
        QCOMPARE(Text(Seite_unter(home, fenster, 0)), seite);
    }

    // Chromium writes a page's title only when its tab moves on: the pages
    // its windows show are in the file by their addresses alone, as in a
    // real session (a new tab's page gets its title once left). Each window
    // is in the file with its place and size while it is shown normally.
    void chromium_seite_ohne_titel_data()
    {
        // The process's windows, bottom to top: "title@x,y" (size 1000x800).
        QTest::addColumn<QStringList>("fenster");
        QTest::addColumn<int>("gefragt");
        QTest::addColumn<qint64>("prozess");
        QTest::addColumn<QString>("seite");
        const QString keine = QStringLiteral("keine Antwort");
        const QString wetter = QStringLiteral("Wetter heute - Chromium@10,10");
        const QString rom = QStringLiteral("Artikel über Rom - Chromium@60,40");
        QTest::newRow("oberes Fenster") << QStringList{wetter, rom} << 1 << qint64(710) << "Artikel über Rom|https://a.example/rom";
        QTest::newRow("unteres Fenster") << QStringList{wetter, rom} << 0 << qint64(710) << "Wetter heute|https://wetter.example/";
        QTest::newRow("andere Stapelfolge") << QStringList{rom, wetter} << 1 << qint64(710) << "Wetter heute|https://wetter.example/";
        QTest::newRow("seither verschoben, das andere am Platz")
            << QStringList{wetter, "Artikel über Rom - Chromium@300,40"} << 1 << qint64(710)
            << "Artikel über Rom|https://a.example/rom";
        QTest::newRow("beide seither verschoben")
            << QStringList{"Wetter heute - Chromium@500,10", "Artikel über Rom - Chromium@300,40"} << 1 << qint64(710)
            << keine;
        // Moved to where the other window's page was: Chromium's file keeps
        // the old places long after a move.
        QTest::newRow("an den Platz des anderen verschoben")
            << QStringList{"Wetter heute - Chromium@60,40>", "Artikel über Rom - Chromium@300,40"} << 0 << qint64(710)
            << "keine Antwort";
        QTest::newRow("zwei Fenster am selben Platz")
            << QStringList{wetter, "Artikel über Rom - Chromium@10,10"} << 1 << qint64(710) << keine;
        // An incognito window is never written: it does not stop the others.
        QTest::newRow("ein Fenster mehr als die Datei kennt")
            << QStringList{wetter, rom, "Neu - Chromium@500,300"} << 1 << qint64(710) << "Artikel über Rom|https://a.example/rom";
        QTest::newRow("das Fenster, das die Datei nicht kennt")
            << QStringList{wetter, rom, "Neu - Chromium@500,300"} << 2 << qint64(710) << keine;
        QTest::newRow("ohne Prozess") << QStringList{wetter, rom} << 1 << qint64(0) << keine;
        QTest::newRow("Prozess ohne Sperre") << QStringList{wetter, rom} << 1 << qint64(711) << keine;
        QTest::newRow("einziges Fenster") << QStringList{"Artikel über Rom - Chromium@0,0"} << 0 << qint64(712)
                                          << "Artikel über Rom|https://a.example/rom";
        // Chromium's own window (the profile picker) is named by the browser
        // alone; it shows no page.
        QTest::newRow("Fenster nur mit dem Browsernamen") << QStringList{"Chromium@0,0"} << 0 << qint64(712) << keine;
        // The window shows a page the browser has not written yet; the one
        // in the file is the page before it.
        QTest::newRow("Titel neuer als die Datei") << QStringList{"Bravo eins - Chromium@0,0+"} << 0 << qint64(712)
                                                   << "noch nicht geschrieben";
        // A click may have gone to another page of the same title; the key
        // that asks is no such click.
        QTest::newRow("seither geklickt") << QStringList{"Artikel über Rom - Chromium@0,0!"} << 0 << qint64(712)
                                          << "noch nicht geschrieben";
        QTest::newRow("nur die fragende Taste") << QStringList{"Artikel über Rom - Chromium@0,0?"} << 0 << qint64(712)
                                                << "Artikel über Rom|https://a.example/rom";
        // Chromium keeps the window's title when the tab switched to has the
        // same one: only the key tells, even just before the asking one.
        QTest::newRow("Tab gewechselt kurz vor der fragenden Taste")
            << QStringList{"Artikel über Rom - Chromium@0,0^"} << 0 << qint64(712) << "noch nicht geschrieben";
        QTest::newRow("anderes Fenster neuer als die Datei")
            << QStringList{wetter, rom + "+"} << 0 << qint64(710) << "Wetter heute|https://wetter.example/";
        // Chromium has logged the page by the time its title shows, and
        // often writes the file less than a second after and then not again.
        QTest::newRow("Titel 0,7 s vor dem Schreiben") << QStringList{"Artikel über Rom - Chromium@0,0~"} << 0
                                                       << qint64(712) << "Artikel über Rom|https://a.example/rom";
        // A file written just as the title appeared may hold the page before.
        QTest::newRow("Titel 0,2 s vor dem Schreiben") << QStringList{"Artikel über Rom - Chromium@0,0="} << 0
                                                       << qint64(712) << "noch nicht geschrieben";
    }
    void chromium_seite_ohne_titel()
    {
        QFETCH(QStringList, fenster);
        QFETCH(int, gefragt);
        QFETCH(qint64, prozess);
        QFETCH(QString, seite);
        const QString home = umgebung.neuer_Ordner(QStringLiteral("chromium-titel"));
        const auto rahmen = [](qint32 f, qint32 x, qint32 y, qint32 zustand) {
            return Befehl(14, Zahl(f) + Zahl(x) + Zahl(y) + Zahl(1000) + Zahl(800) + Zahl(zustand));
        };
        if (!QFileInfo::exists(home + QStringLiteral("/.config"))) {
            // Window 1 with a page left behind and the weather; window 2
            // opened as a new tab page, maximised and back, then sent to an
            // article.
            QByteArray d = QByteArray("SNSS") + Zahl(3);
            d += Befehl(0, Zahl(1) + Zahl(11)) + Befehl(2, Zahl(11) + Zahl(0)) + Befehl(8, Zahl(1) + Zahl(0));
            d += rahmen(1, 10, 10, 1);
            d += Befehl(7, Zahl(11) + Zahl(0)) + Navigation(11, 0, "https://start.example/", QString());
            d += Befehl(7, Zahl(11) + Zahl(1)) + Navigation(11, 1, "https://wetter.example/", QString())
                + Navigation(11, 0, "https://start.example/", QStringLiteral("Start"));
            d += Befehl(0, Zahl(2) + Zahl(21)) + Befehl(2, Zahl(21) + Zahl(0)) + Befehl(8, Zahl(2) + Zahl(0));
            d += rahmen(2, 10, 10, 1) + Befehl(20, Zahl(2));
            d += Befehl(7, Zahl(21) + Zahl(0)) + Navigation(21, 0, "chrome://new-tab-page/", QString());
            d += rahmen(2, 60, 40, 3) + rahmen(2, 60, 40, 1);
            d += Befehl(7, Zahl(21) + Zahl(1)) + Navigation(21, 1, "https://a.example/rom", QString())
                + Navigation(21, 0, "chrome://new-tab-page/", QStringLiteral("Neuer Tab"));
            Chromiumdaten(home + QStringLiteral("/.config/chromium"), d, 710);
            Prozess(710, {"chromium"});
            Prozess(711, {"chromium"});
            // One window only, maximised: its place is not in the file.
            QByteArray e = QByteArray("SNSS") + Zahl(3);
            e += Befehl(0, Zahl(5) + Zahl(51)) + Befehl(2, Zahl(51) + Zahl(0)) + Befehl(8, Zahl(5) + Zahl(0));
            e += rahmen(5, 10, 10, 3);
            e += Befehl(7, Zahl(51) + Zahl(0)) + Navigation(51, 0, "https://a.example/rom", QString());
            QFile eigen(Chromiumdaten(home + QStringLiteral("/eigen"), e, 712)
                        + QStringLiteral("/Sessions/Session_13300000000000001"));
            QVERIFY(eigen.open(QIODevice::ReadWrite) && eigen.setFileTime(geschrieben_um, QFileDevice::FileModificationTime));
            Prozess(712, {"chromium", "--user-data-dir=" + home + QStringLiteral("/eigen")});
        }
        QList<Oberfenster> liste;
        for (const QString &t : fenster) {
            Oberfenster f;
            f.kennung = 300 + liste.size();
            f.instanz = QStringLiteral("chromium");
            f.klasse = QStringLiteral("Chromium");
            const QString platz = t.section('@', 1).remove(QRegularExpression("[+!?^>~=]"));
            f.titel = t.section('@', 0, 0) + (QStringLiteral("+!?^>~=").contains(t.back()) ? QString(t.back()) : QString());
            f.rahmen = QRect(platz.section(',', 0, 0).toInt(), platz.section(',', 1).toInt(), 1000, 800);
            f.prozess = prozess;
            liste << f;
        }
        QCOMPARE(Text(Seite_unter(home, liste, gefragt)), seite);
    }

    // Firefox's window over a page without a title shows "Mozilla Firefox"
    // alone, and its session gives that page its address as title.
    void firefox_fenster_ohne_seitentitel_data()
    {
        QTest::addColumn<QStringList>("fenster");  // titles of the process's windows, bottom to top
        QTest::addColumn<int>("gefragt");
        QTest::addColumn<QString>("seite");
        const QString ohne = QStringLiteral("Mozilla Firefox");
        QTest::newRow("ein Fenster ohne Seitentitel") << QStringList{ohne, "Bekannt — Mozilla Firefox"} << 0
                                                     << "http://x.example/ohne|http://x.example/ohne";
        QTest::newRow("das andere Fenster") << QStringList{ohne, "Bekannt — Mozilla Firefox"} << 1
                                            << "Bekannt|https://bekannt.example/";
        QTest::newRow("zwei Fenster ohne Seitentitel") << QStringList{ohne, ohne} << 0 << "keine Antwort";
        QTest::newRow("Seite neuer als die Datei")
            << QStringList{"Ganz neu — Mozilla Firefox", "Bekannt — Mozilla Firefox"} << 0 << "keine Antwort";
        // The second window went to another page of the same title after
        // the last write: the file cannot know its page yet.
        QTest::newRow("gleicher Titel, seither eine andere Seite")
            << QStringList{"Bekannt — Mozilla Firefox", "Bekannt — Mozilla Firefox+"} << 1 << "noch nicht geschrieben";
        // Firefox writes what the page sent it a moment before: a file
        // written just after the title may still hold the page before.
        QTest::newRow("Titel kurz vor dem Schreiben")
            << QStringList{"Mozilla Firefox", "Bekannt — Mozilla Firefox~"} << 1 << "noch nicht geschrieben";
        QTest::newRow("gleicher Titel, das Fenster, das die Datei kennt")
            << QStringList{"Bekannt — Mozilla Firefox", "Bekannt — Mozilla Firefox+"} << 0 << "Bekannt|https://bekannt.example/";
    }
    void firefox_fenster_ohne_seitentitel()
    {
        QFETCH(QStringList, fenster);
        QFETCH(int, gefragt);
        QFETCH(QString, seite);
        const QString home = umgebung.neuer_Ordner(QStringLiteral("firefox-ohne-titel"));
        if (!QFileInfo::exists(home + QStringLiteral("/.mozilla"))) {
            const QString profil =
                Firefoxprofil(home + QStringLiteral("/.mozilla/firefox"), QStringLiteral("p"),
                              Firefoxdatei(Sitzung{{{{{"Bekannt|https://bekannt.example/"}}},
                                                    {{{"Vorher|https://vorher.example/", "http://x.example/ohne|http://x.example/ohne"}}}},
                                                   {}}),
                              540);
            QFile datei(Mozillasitzung::Datei(profil));
            QVERIFY(datei.open(QIODevice::ReadWrite) && datei.setFileTime(geschrieben_um, QFileDevice::FileModificationTime));
        }
        Prozess(540, {"firefox-esr"});
        QList<Oberfenster> liste;
        for (const QString &t : fenster) {
            Oberfenster f;
            f.kennung = 400 + liste.size();
            f.instanz = QStringLiteral("Navigator");
            f.klasse = QStringLiteral("firefox-esr");
            f.titel = t;
            f.prozess = 540;
            liste << f;
        }
        QCOMPARE(Text(Seite_unter(home, liste, gefragt)), seite);
    }

    // A file kept from an earlier question is never the answer once the
    // browser has written a new one, even one of the same size.
    void neu_geschriebene_Datei_gilt()
    {
        const QString home = umgebung.neuer_Ordner(QStringLiteral("firefox-neu-geschrieben"));
        const QString profil = Firefoxprofil(home + QStringLiteral("/.mozilla/firefox"), QStringLiteral("p"),
                                             Firefoxdatei(Sitzung{{{{{"Alt|https://aaa.example/"}}}}, {}}), 560);
        Prozess(560, {"firefox-esr"});
        Oberfenster f;
        f.kennung = 77;
        f.instanz = QStringLiteral("Navigator");
        f.klasse = QStringLiteral("firefox-esr");
        f.prozess = 560;
        f.titel = QStringLiteral("Alt — Mozilla Firefox");
        QCOMPARE(Text(Seite_unter(home, {f}, 0)), QStringLiteral("Alt|https://aaa.example/"));
        // Written over in place, as a browser appending would leave it.
        QFile datei(Mozillasitzung::Datei(profil));
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray neu = Firefoxdatei(Sitzung{{{{{"Neu|https://nnn.example/"}}}}, {}});
        QCOMPARE(datei.write(neu), neu.size());
        datei.close();
        f.titel = QStringLiteral("Neu — Mozilla Firefox");
        QCOMPARE(Text(Seite_unter(home, {f}, 0)), QStringLiteral("Neu|https://nnn.example/"));
    }

    // Where the session file has no answer, the address bar read over the
    // accessibility bus stands in; the session file's answer comes first.
    void adressleiste_wo_die_datei_schweigt_data()
    {
        QTest::addColumn<QString>("klasse");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("leiste");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Datei vor Leiste") << "firefox" << "Wetter — Mozilla Firefox" << "https://anders.example/"
                                          << "Wetter|https://wetter.example/";
        // The bar hides the scheme: it is the one of the session's page at
        // that host and path, never a guess.
        QTest::newRow("Schema aus der Sitzung") << "firefox" << "Ganz neu — Mozilla Firefox" << "b.example/neu"
                                                << "Ganz neu|https://b.example/neu";
        QTest::newRow("Schema unbekannt") << "firefox" << "Ganz neu — Mozilla Firefox" << "127.0.0.1:18710/d1.html"
                                          << "keine Antwort";
        QTest::newRow("ganze Adresse") << "Chromium" << "Neu - Chromium" << "http://b.example/neu"
                                       << "Neu|http://b.example/neu";
        QTest::newRow("Suchtext") << "firefox" << "Ganz neu — Mozilla Firefox" << "wetter morgen" << "keine Antwort";
        QTest::newRow("leere Leiste") << "firefox" << "Ganz neu — Mozilla Firefox" << "" << "keine Antwort";
    }
    void adressleiste_wo_die_datei_schweigt()
    {
        QFETCH(QString, klasse);
        QFETCH(QString, titel);
        QFETCH(QString, leiste);
        QFETCH(QString, seite);
        const QString home = umgebung.neuer_Ordner(QStringLiteral("leiste"));
        if (!QFileInfo::exists(home + QStringLiteral("/.mozilla")))
            Firefoxprofil(home + QStringLiteral("/.mozilla/firefox"), QStringLiteral("p"), Firefoxdatei(zwei_fenster), 500);
        auto *adressen = new FakeAdressleser;
        Plattform::setze_adressleser(std::unique_ptr<Adressleser>(adressen));
        if (!leiste.isEmpty())
            adressen->adressen.insert(78, leiste);
        Oberfenster f;
        f.kennung = 78;
        f.klasse = klasse;
        f.titel = titel;
        const auto s = Dienst(home, true).Seite(f);
        Plattform::setze_adressleser(nullptr);
        QCOMPARE(Text(s), seite);
    }

    // The windows of running browsers X11 does not show (Firefox on
    // Wayland): one row per window, none for a browser that has ended or
    // whose windows X11 shows.
    void fenster_ohne_x11_data()
    {
        QTest::addColumn<QList<qint64>>("sichtbar");  // processes of the windows X11 shows
        QTest::addColumn<QString>("sichtbar_titel");
        QTest::addColumn<QStringList>("zeilen");
        const QStringList alle{"Firefox|lebt|Wetter|https://wetter.example/", "Firefox|lebt|Alt|https://b.example/alt",
                               "Chromium|Default|https://karte.example/|https://karte.example/"};
        // Started with a profile or data folder of their own, which no
        // profiles.ini and no usual folder lists.
        const QStringList eigene{"Firefox|eigenes-profil|Eigen|https://eigen.example/",
                                 "Chromium|Default|https://daten.example/|https://daten.example/",
                                 "Chromium|Default|https://lang.example/|https://lang.example/"};
        QTest::newRow("nichts sichtbar") << QList<qint64>{} << QString() << alle + eigene;
        QTest::newRow("Firefox sichtbar") << QList<qint64>{500} << QString() << alle.mid(2) + eigene;
        QTest::newRow("Chromium sichtbar") << QList<qint64>{700} << QString() << alle.mid(0, 2) + eigene;
        QTest::newRow("ein fremdes Fenster") << QList<qint64>{4711} << QString() << alle + eigene;
        QTest::newRow("Firefox ohne Prozess am Titel erkannt")
            << QList<qint64>{0} << QStringLiteral("Alt — Mozilla Firefox") << alle.mid(2) + eigene;
        QTest::newRow("eigene Profile sichtbar") << QList<qint64>{520, 720, 745} << QString() << alle;
    }
    void fenster_ohne_x11()
    {
        QFETCH(QList<qint64>, sichtbar);
        QFETCH(QString, sichtbar_titel);
        QFETCH(QStringList, zeilen);
        const QString home = umgebung.neuer_Ordner(QStringLiteral("wayland"));
        const QString prozesse = umgebung.neuer_Ordner(QStringLiteral("wayland-proc"));
        if (!QFileInfo::exists(home + QStringLiteral("/.config"))) {
            // The live profile sits in the newer XDG place; the ended one
            // left its session file and its lock behind.
            const QString ff = home + QStringLiteral("/.config/mozilla/firefox");
            Firefoxprofil(ff, QStringLiteral("lebt"), Firefoxdatei(zwei_fenster), 500);
            Firefoxprofil(home + QStringLiteral("/.mozilla/firefox"), QStringLiteral("beendet"),
                          Firefoxdatei(Sitzung{{{{{"Verwaist|https://alt.example/"}}}}, {}}), 999);
            Chromiumdaten(home + QStringLiteral("/.config/chromium"),
                          Chromiumdatei(Sitzung{{{{{"|https://karte.example/"}}}}, {}}), 700);
            Chromiumdaten(home + QStringLiteral("/.config/google-chrome"),
                          Chromiumdatei(Sitzung{{{{{"Verwaist|https://alt.example/"}}}}, {}}), 998);
            Prozess(500, {"firefox-esr"}, prozesse);
            Prozess(700, {"chromium"}, prozesse);
            // A Firefox with its profile given by a path relative to where it
            // was started, and a Chromium with its own data folder, whose
            // renderer carries the same argument.
            const QString profil = home + QStringLiteral("/eigenes-profil");
            Testumgebung::datei_schreiben(Mozillasitzung::Datei(profil),
                                          Firefoxdatei(Sitzung{{{{{"Eigen|https://eigen.example/"}}}}, {}}));
            QFile::link(QStringLiteral("127.0.1.1:+520"), profil + QStringLiteral("/lock"));
            Prozess(520, {"/usr/lib/firefox-esr/firefox-esr", "--profile", "eigenes-profil"}, prozesse);
            QFile::link(home, prozesse + QStringLiteral("/520/cwd"));
            Chromiumdaten(home + QStringLiteral("/daten"), Chromiumdatei(Sitzung{{{{{"|https://daten.example/"}}}}, {}}), 720);
            Prozess(720, {"/usr/lib/chromium/chromium", "--user-data-dir=" + home + QStringLiteral("/daten")}, prozesse);
            Prozess(721, {"/usr/lib/chromium/chromium", "--type=renderer", "--user-data-dir=" + home + QStringLiteral("/daten")},
                    prozesse);
            // An ended one with its own data folder left its lock behind.
            Chromiumdaten(home + QStringLiteral("/alt"), Chromiumdatei(Sitzung{{{{{"|https://alt.example/"}}}}, {}}), 730);
            Prozess(731, {"chromium", "--user-data-dir=" + home + QStringLiteral("/alt")}, prozesse);
            // Not this desktop's: another display, a headless one, a lock
            // whose pid a `sleep` reuses, a zombie, one started after its
            // session was written. Listed: one whose lock names a long host.
            const QByteArray verwaist = Chromiumdatei(Sitzung{{{{{"|https://alt.example/"}}}}, {}});
            const auto daten = [&](const QString &ordner, qint64 pid, const QStringList &argumente, const Art &art) {
                Chromiumdaten(home + ordner, verwaist, pid);
                Prozess(pid, QStringList{argumente.value(0, "chromium"), "--user-data-dir=" + home + ordner} + argumente.mid(1),
                        prozesse, art);
            };
            daten(QStringLiteral("/anderer"), 740, {}, Art{.umgebung = "DISPLAY=woanders:7"});
            daten(QStringLiteral("/kopflos"), 741, {"chromium", "--headless=new"}, {});
            Chromiumdaten(home + QStringLiteral("/.config/BraveSoftware/Brave-Browser"), verwaist, 742);
            Prozess(742, {"sleep", "1000"}, prozesse);
            Chromiumdaten(home + QStringLiteral("/.config/microsoft-edge"), verwaist, 743);
            Prozess(743, {}, prozesse, Art{.zustand = 'Z', .name = "msedge"});
            Chromiumdaten(home + QStringLiteral("/.config/vivaldi"), verwaist, 744);
            Alt_machen(home + QStringLiteral("/.config/vivaldi/Default/Sessions/Session_13300000000000001"));
            Prozess(744, {"/opt/vivaldi/vivaldi-bin"}, prozesse, Art{.vor = 60});
            Chromiumdaten(home + QStringLiteral("/lang"), Chromiumdatei(Sitzung{{{{{"|https://lang.example/"}}}}, {}}), 745,
                          QString(600, 'r'));
            Prozess(745, {"chromium", "--user-data-dir=" + home + QStringLiteral("/lang")}, prozesse, Art{.name = "a) b (c"});
        }
        QList<Oberfenster> fenster;
        for (qint64 p : sichtbar) {
            Oberfenster f;
            f.kennung = 90 + fenster.size();
            f.klasse = QStringLiteral("firefox");
            f.titel = sichtbar_titel.isEmpty() ? QStringLiteral("Irgendwas") : sichtbar_titel;
            f.prozess = p;
            fenster << f;
        }
        QStringList ist;
        for (const Sitzungsfenster &z : Dienst(home, false, prozesse).Fenster_ohne_X11(fenster))
            ist << QStringList{z.browser, QFileInfo(z.profil).fileName(), z.seite.titel, z.seite.url}.join('|');
        QCOMPARE(ist, zeilen);
    }

    // Windows of one process and the file's windows, as "title|since|front
    // since|x|came" (ms; front: -1 for a window behind; x: its place, or ""
    // for maximised; came: seen coming then, "" for there before)
    // and "title|url|x|aktiv"; the file was written at 100000.
    void paarung_data()
    {
        QTest::addColumn<QStringList>("fenster");
        QTest::addColumn<QStringList>("seiten");
        QTest::addColumn<qint64>("vollzaehlig_seit");
        QTest::addColumn<int>("gefragt");
        QTest::addColumn<QString>("url");
        const QString u1 = QStringLiteral("https://eins.example/"), u2 = QStringLiteral("https://zwei.example/");
        // A and B on one address (only A's entry titled), C on a newer page
        // the file does not know: C's title proves no page.
        const QStringList abc{"T|0|-1|", "T|0|-1|", "Neu|0|-1|"};
        const QStringList tu{"T|" + u1 + "||", "|" + u1 + "||"};
        QTest::newRow("C ohne Beleg") << abc << tu << qint64(0) << 2 << QString();
        // One window opened since (incognito, never written) and one closed
        // since, still in the file.
        QTest::newRow("Fenster seither geöffnet") << QStringList{"Irgendwas|0|-1|", "Inkognito|102000|102000||102000"}
                                                  << QStringList{"|" + u1 + "||"} << qint64(0) << 0 << u1;
        QTest::newRow("Fenster seither geschlossen") << QStringList{"Irgendwas|0|-1|"}
                                                                   << QStringList{"|" + u1 + "||"} << qint64(100500) << 0 << QString();
        // Firefox cuts a long title in its window's title.
        const QString lang = QString(300, QLatin1Char('x'));
        QTest::newRow("gekürzter Titel") << QStringList{lang.left(255) + "|0|-1|"} << QStringList{lang + "|" + u1 + "||"}
                                         << qint64(0) << 0 << u1;
        // Maximised windows: the file records which one was active last.
        const QStringList zwei_max{"A|0|50000|", "B|0|-1|"};
        const QStringList aktiv_erste{"|" + u1 + "||aktiv", "|" + u2 + "||"};
        QTest::newRow("vorn und zuletzt aktiv") << zwei_max << aktiv_erste << qint64(0) << 0 << u1;
        QTest::newRow("das andere maximierte Fenster") << zwei_max << aktiv_erste << qint64(0) << 1 << u2;
        QTest::newRow("erst nach dem Schreiben nach vorn") << QStringList{"A|0|99500|", "B|0|-1|"} << aktiv_erste
                                                           << qint64(0) << 0 << QString();
        // A third window the file does not know (incognito) may be the one
        // in front: its activation is never written.
        QTest::newRow("vorn vielleicht inkognito") << QStringList{"A|0|50000|", "B|0|-1|", "C|0|-1|"} << aktiv_erste
                                                   << qint64(0) << 0 << QString();
    }
    void paarung()
    {
        QFETCH(QStringList, fenster);
        QFETCH(QStringList, seiten);
        QFETCH(qint64, vollzaehlig_seit);
        QFETCH(int, gefragt);
        QFETCH(QString, url);
        QList<Prozessfenster> f;
        for (const QString &z : fenster) {
            const QStringList t = z.split('|');
            f << Prozessfenster{t[0], t[3].isEmpty() ? QRect() : QRect(t[3].toInt(), 0, 800, 600), t[1].toLongLong(),
                                t.value(4).toLongLong(), t[2].toLongLong()};
        }
        Sitzungsdatei d{{}, geschrieben};
        for (const QString &z : seiten) {
            const QStringList t = z.split('|');
            Sitzungsseite s{t[1], t[0], t[2].isEmpty() ? QRect() : QRect(t[2].toInt(), 0, 800, 600)};
            s.aktiv = t[3] == QLatin1String("aktiv");
            d.seiten << s;
        }
        const Seitenbefund b = Seite_des_Fensters(f, gefragt, {d}, vollzaehlig_seit);
        QCOMPARE(b.seite ? b.seite->url : QString(), url);
    }

    // Made-up desktops by the thousand: an answer is always the page the
    // window really shows, it is the one every allowed pairing gives (tried
    // one by one), and the order of windows and pages changes nothing.
    void paarung_zufaellig_data()
    {
        QTest::addColumn<bool>("chromium");
        QTest::addColumn<quint32>("saat");
        QTest::newRow("Chromium") << true << 19u;
        QTest::newRow("Firefox") << false << 20u;
    }
    void paarung_zufaellig()
    {
        QFETCH(bool, chromium);
        QFETCH(quint32, saat);
        QRandomGenerator zufall(saat);
        int beantwortet = 0;
        for (int fall = 0; fall < 3000; ++fall) {
            Lage l = Erfinden(zufall, chromium);
            for (qsizetype i = 0; i < l.fenster.size(); ++i) {
                const Seitenbefund b = Seite_des_Fensters(l.fenster, i, l.dateien, l.vollzaehlig_seit);
                const QString url = b.seite ? b.seite->url : QString();
                if (!url.isEmpty()) {
                    QCOMPARE(url, l.wahr.at(i));
                    ++beantwortet;
                }
                QCOMPARE(url, Alle_Paarungen(l, i));
                Lage m = l;
                std::reverse(m.fenster.begin(), m.fenster.end());
                std::reverse(m.dateien.first().seiten.begin(), m.dateien.first().seiten.end());
                const Seitenbefund c = Seite_des_Fensters(m.fenster, m.fenster.size() - 1 - i, m.dateien, m.vollzaehlig_seit);
                QCOMPARE(c.seite ? c.seite->url : QString(), url);
            }
        }
        // The rule does answer where the data allows it.
        QVERIFY(beantwortet > 1000);
    }
};

QTEST_GUILESS_MAIN(TestBrowsersitzung)
#include "tst_browsersitzung.moc"
