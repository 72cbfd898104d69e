#include "platform/basis/Chromiumsitzung.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Chromiumsitzung {

namespace {

// The commands of the session log this reader replays.
enum Befehl : quint8 {
    Reiter_ins_Fenster = 0,        // window id, tab id
    Reiterstelle = 2,              // tab id, index in its window
    Verlauf_hinten_gekuerzt = 5,   // tab id, count kept
    Navigation = 6,                // pickle: tab id, entry index, url, title, ...
    Gewaehlter_Eintrag = 7,        // tab id, entry index
    Gewaehlter_Reiter = 8,         // window id, tab index
    Verlauf_vorne_gekuerzt = 11,   // tab id, count dropped
    Fensterrahmen = 14,            // window id, x, y, width, height, show state
    Reiter_geschlossen = 16,       // tab id, time
    Fenster_geschlossen = 17,      // window id, time
    Aktives_Fenster = 20,          // window id
    Verlauf_mitten_gekuerzt = 24,  // tab id, first entry removed, count
};

// Chromium keeps at most fifty entries per tab; an index far beyond is
// damage. The bound also keeps every change of a tab's history cheap.
constexpr qint32 hoechster_Eintrag = 256;
// Far more windows and tabs than anyone keeps open; a log that names more
// at once is hostile, and would otherwise grow without bound.
constexpr qsizetype hoechstens_Fenster = 4096;
constexpr qsizetype hoechstens_Reiter = 65536;

struct Reiter
{
    qint32 fenster = -1;
    qint32 stelle = -1;
    qint32 gewaehlt = -1;
    // By entry index: the page's place in Stand::seiten, -1 where the log
    // has none. Pruning the history moves small numbers, not pages.
    std::vector<qint32> eintraege;
};

// Every lookup is by id, so that a hostile log of many windows and tabs
// still costs time in proportion to its length.
struct Stand
{
    QHash<qint32, Reiter> reiter;
    QHash<qint32, QSet<qint32>> reiter_von;  // window id -> its tabs
    QHash<qint32, qint32> gewaehlt;          // window id -> tab index
    QHash<qint32, qsizetype> reihenfolge;    // window id -> order of first mention
    qsizetype naechste = 0;
    QHash<qint32, QRect> rahmen;             // window id -> place and size while shown normally
    std::optional<qint32> aktiv;             // the window recorded active last
    QList<Sitzungsseite> seiten;             // the pages the tabs' entries refer to
    std::vector<qint32> frei;                // places in seiten no entry uses

    bool zu_gross() const
    {
        return reihenfolge.size() > hoechstens_Fenster || reiter_von.size() > hoechstens_Fenster
            || gewaehlt.size() > hoechstens_Fenster || rahmen.size() > hoechstens_Fenster
            || reiter.size() > hoechstens_Reiter;
    }
    void Fenster_merken(qint32 f)
    {
        if (!reihenfolge.contains(f))
            reihenfolge.insert(f, naechste++);
    }
    void Aus_dem_Fenster(qint32 tab, qint32 f)
    {
        const auto it = reiter_von.find(f);
        if (it == reiter_von.end())
            return;
        it->remove(tab);
        // A tab moved through ever new windows leaves none behind.
        if (it->isEmpty())
            reiter_von.erase(it);
    }
    void Reiter_zuordnen(qint32 tab, qint32 f)
    {
        Reiter &r = reiter[tab];
        if (r.fenster != -1)
            Aus_dem_Fenster(tab, r.fenster);
        r.fenster = f;
        reiter_von[f].insert(tab);
        Fenster_merken(f);
    }
    void Eintrag_setzen(Reiter &r, qint32 index, Sitzungsseite seite)
    {
        if (size_t(index) >= r.eintraege.size())
            r.eintraege.resize(size_t(index) + 1, -1);
        qint32 &platz = r.eintraege[size_t(index)];
        if (platz < 0) {
            if (frei.empty()) {
                platz = qint32(seiten.size());
                seiten << Sitzungsseite{};
            } else {
                platz = frei.back();
                frei.pop_back();
            }
        }
        seiten[platz] = std::move(seite);
    }
    // Removes the entries [von, bis) of the tab; those after move down.
    void Eintraege_entfernen(Reiter &r, qint64 von, qint64 bis)
    {
        const qint64 n = qint64(r.eintraege.size());
        von = std::clamp<qint64>(von, 0, n);
        bis = std::clamp<qint64>(bis, von, n);
        for (qint64 i = von; i < bis; ++i)
            if (const qint32 platz = r.eintraege[size_t(i)]; platz >= 0) {
                seiten[platz] = {};
                frei.push_back(platz);
            }
        r.eintraege.erase(r.eintraege.begin() + von, r.eintraege.begin() + bis);
    }
    void Reiter_schliessen(qint32 tab)
    {
        const auto it = reiter.find(tab);
        if (it == reiter.end())
            return;
        if (it->fenster != -1)
            Aus_dem_Fenster(tab, it->fenster);
        Eintraege_entfernen(*it, 0, qint64(it->eintraege.size()));
        reiter.erase(it);
    }
    void Fenster_schliessen(qint32 f)
    {
        for (qint32 tab : reiter_von.take(f))
            if (const auto it = reiter.find(tab); it != reiter.end()) {
                Eintraege_entfernen(*it, 0, qint64(it->eintraege.size()));
                reiter.erase(it);
            }
        gewaehlt.remove(f);
        reihenfolge.remove(f);
        rahmen.remove(f);
        if (aktiv == f)
            aktiv.reset();
    }
    // As the browser replays it: the entries [index, index + count) go, the
    // later ones move down, and a selection among the removed ones falls on
    // the entry before them (none, before the first).
    void Verlauf_kuerzen(qint32 tab, qint64 index, qint64 anzahl)
    {
        const auto it = reiter.find(tab);
        if (it == reiter.end() || index < 0 || anzahl <= 0)
            return;
        const qint64 g = it->gewaehlt;
        if (g >= index && g < index + anzahl)
            it->gewaehlt = qint32(index - 1);
        else if (g >= index + anzahl)
            it->gewaehlt = qint32(g - anzahl);
        Eintraege_entfernen(*it, index, index + anzahl);
    }
};

// A window's bounds as the file keeps them; nothing for sizes no screen
// has, which would also overflow the rectangle's far edge.
std::optional<QRect> Rahmen(qint32 x, qint32 y, qint32 breite, qint32 hoehe)
{
    constexpr qint32 grenze = 1 << 20;
    if (breite <= 0 || hoehe <= 0 || breite > grenze || hoehe > grenze || std::abs(qint64(x)) > grenze
        || std::abs(qint64(y)) > grenze)
        return std::nullopt;
    return QRect(x, y, breite, hoehe);
}

// Reads little-endian fields from a bounded span; once a read would leave
// it, every further read fails too.
class Leser
{
public:
    Leser(const char *anfang, qsizetype laenge)
        : m_p(anfang), m_rest(laenge) {}
    bool ok() const { return m_ok; }
    qsizetype rest() const { return m_rest; }
    qint32 i32()
    {
        if (!genug(4))
            return 0;
        const qint32 w = qFromLittleEndian<qint32>(m_p);
        weiter(4);
        return w;
    }
    const char *bytes(qsizetype n)
    {
        if (n < 0 || !genug(n))
            return nullptr;
        const char *p = m_p;
        weiter(n);
        return p;
    }
    // Pickle fields are padded to four bytes; the padding may be missing
    // after the last field.
    void ausrichten(qsizetype gelesen)
    {
        const qsizetype luecke = (4 - gelesen % 4) % 4;
        weiter(std::min(luecke, m_rest));
    }

private:
    bool genug(qsizetype n)
    {
        if (!m_ok || n > m_rest)
            m_ok = false;
        return m_ok;
    }
    void weiter(qsizetype n)
    {
        m_p += n;
        m_rest -= n;
    }
    const char *m_p;
    qsizetype m_rest;
    bool m_ok = true;
};

// A navigation entry as a pickle: a 32-bit size of what follows, then tab id,
// entry index, the URL as bytes and the title as UTF-16, each with its
// length in front and padded to four bytes.
bool Navigation_lesen(const char *p, qsizetype n, Stand &stand)
{
    Leser l(p, n);
    const qint32 nutzlast = l.i32();
    if (!l.ok() || nutzlast < 0 || nutzlast > l.rest())
        return false;
    Leser k(p + 4, nutzlast);
    const qint32 tab = k.i32();
    const qint32 index = k.i32();
    const qint32 url_laenge = k.i32();
    const char *url = k.bytes(url_laenge);
    k.ausrichten(url_laenge);
    const qint32 titel_laenge = k.i32();
    // Units of two bytes; a length past the half of what is left cannot fit.
    const char *titel = (k.ok() && titel_laenge >= 0 && titel_laenge <= k.rest() / 2)
        ? k.bytes(qsizetype(titel_laenge) * 2) : nullptr;
    if (!k.ok() || !url || !titel || index < 0 || index >= hoechster_Eintrag)
        return false;
    QString t(titel_laenge, Qt::Uninitialized);
    for (qint32 i = 0; i < titel_laenge; ++i)
        t[i] = QChar(qFromLittleEndian<quint16>(titel + 2 * i));
    stand.Eintrag_setzen(stand.reiter[tab], index, Sitzungsseite{QString::fromUtf8(url, url_laenge), t});
    return true;
}

bool Zwei_Zahlen(const char *p, qsizetype n, qint32 &a, qint32 &b)
{
    if (n < 8)
        return false;
    a = qFromLittleEndian<qint32>(p);
    b = qFromLittleEndian<qint32>(p + 4);
    return true;
}

bool Befehl_ausfuehren(quint8 id, const char *p, qsizetype n, Stand &stand)
{
    qint32 a = 0, b = 0;
    switch (id) {
    case Navigation:
        return Navigation_lesen(p, n, stand);
    case Reiter_ins_Fenster:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        stand.Reiter_zuordnen(b, a);
        return true;
    case Reiterstelle:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        stand.reiter[a].stelle = b;
        return true;
    case Gewaehlter_Eintrag:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        stand.reiter[a].gewaehlt = b;
        return true;
    case Gewaehlter_Reiter:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        stand.gewaehlt[a] = b;
        stand.Fenster_merken(a);
        return true;
    case Verlauf_hinten_gekuerzt:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        if (auto it = stand.reiter.find(a); it != stand.reiter.end())
            stand.Eintraege_entfernen(*it, b, qint64(it->eintraege.size()));
        return true;
    case Verlauf_vorne_gekuerzt:
        if (!Zwei_Zahlen(p, n, a, b))
            return false;
        stand.Verlauf_kuerzen(a, 0, b);
        return true;
    case Verlauf_mitten_gekuerzt:
        if (n < 12 || !Zwei_Zahlen(p, n, a, b))
            return false;
        stand.Verlauf_kuerzen(a, b, qFromLittleEndian<qint32>(p + 8));
        return true;
    case Aktives_Fenster:
        if (n < 4)
            return false;
        stand.aktiv = qFromLittleEndian<qint32>(p);
        return true;
    case Reiter_geschlossen:
        if (n < 4)
            return false;
        stand.Reiter_schliessen(qFromLittleEndian<qint32>(p));
        return true;
    case Fenster_geschlossen:
        if (n < 4)
            return false;
        stand.Fenster_schliessen(qFromLittleEndian<qint32>(p));
        return true;
    case Fensterrahmen: {
        if (n < 24)
            return false;
        const qint32 f = qFromLittleEndian<qint32>(p);
        // A maximised or minimised window keeps the place it returns to,
        // not the one it has: only a normal one (1) says where it is.
        const auto r = Rahmen(qFromLittleEndian<qint32>(p + 4), qFromLittleEndian<qint32>(p + 8),
                              qFromLittleEndian<qint32>(p + 12), qFromLittleEndian<qint32>(p + 16));
        if (qFromLittleEndian<qint32>(p + 20) == 1 && r)
            stand.rahmen.insert(f, *r);
        else
            stand.rahmen.remove(f);
        return true;
    }
    default:
        return true;  // commands about bounds, pins, groups, ...: not needed
    }
}

Sitzungsinhalt Seiten(const Stand &stand)
{
    QList<std::pair<qsizetype, qint32>> fenster;
    for (auto it = stand.reihenfolge.cbegin(); it != stand.reihenfolge.cend(); ++it)
        fenster << std::pair{it.value(), it.key()};
    std::sort(fenster.begin(), fenster.end());
    Sitzungsinhalt inhalt;
    for (const auto &[reihe, f] : std::as_const(fenster)) {
        const auto w = stand.gewaehlt.constFind(f);
        if (w == stand.gewaehlt.cend())
            continue;
        for (qint32 tab : stand.reiter_von.value(f)) {
            const auto r = stand.reiter.constFind(tab);
            if (r == stand.reiter.cend() || r->stelle != *w)
                continue;
            if (r->gewaehlt < 0 || size_t(r->gewaehlt) >= r->eintraege.size() || r->eintraege[size_t(r->gewaehlt)] < 0)
                break;
            const Sitzungsseite &e = stand.seiten.at(r->eintraege[size_t(r->gewaehlt)]);
            if (!e.url.isEmpty()) {
                inhalt << e;
                inhalt.last().rahmen = stand.rahmen.value(f);
                inhalt.last().aktiv = stand.aktiv == f;
            }
            break;
        }
    }
    return inhalt;
}

} // namespace

QString Datei(const QString &profilordner)
{
    const QDir sitzungen(profilordner + QStringLiteral("/Sessions"));
    QString beste;
    quint64 beste_zeit = 0;
    for (const QString &name : sitzungen.entryList({QStringLiteral("Session_*")}, QDir::Files)) {
        bool ok = false;
        const quint64 zeit = name.mid(8).toULongLong(&ok);
        if (ok && (beste.isEmpty() || zeit > beste_zeit)) {
            beste = sitzungen.filePath(name);
            beste_zeit = zeit;
        }
    }
    if (!beste.isEmpty())
        return beste;
    const QString alt = profilordner + QStringLiteral("/Current Session");
    return QFileInfo(alt).isFile() ? alt : QString();
}

std::optional<Sitzungsinhalt> lesen(const QByteArray &datei)
{
    // "SNSS" and a version: 1 and 3 are plain logs (3 adds a marker command
    // after the initial state); the others are encrypted.
    if (datei.size() < 8 || !datei.startsWith("SNSS"))
        return std::nullopt;
    const qint32 version = qFromLittleEndian<qint32>(datei.constData() + 4);
    if (version != 1 && version != 3)
        return std::nullopt;
    Stand stand;
    const char *p = datei.constData() + 8;
    qsizetype rest = datei.size() - 8;
    while (rest > 0) {
        // A record that runs past the end is a write under way or damage.
        if (rest < 2)
            return std::nullopt;
        const quint16 groesse = qFromLittleEndian<quint16>(p);
        if (groesse < 1 || groesse > rest - 2)
            return std::nullopt;
        const quint8 id = quint8(p[2]);
        if (!Befehl_ausfuehren(id, p + 3, groesse - 1, stand) || stand.zu_gross())
            return std::nullopt;
        p += 2 + groesse;
        rest -= 2 + groesse;
    }
    return Seiten(stand);
}

} // namespace Chromiumsitzung
