#include "platform/Fensterliste.h"

#include "platform/basis/Dienstplatz.h"

#include "platform/X11hilfen.h"

#include <QSet>

#ifdef QM_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

// _NET_WM_PID, a CARDINAL; 0 when it is missing or of another type.
qint64 Prozess_lesen(void *anzeige, unsigned long fenster)
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(anzeige);
    Atom typ = 0;
    int format = 0;
    unsigned long anzahl = 0, rest = 0;
    unsigned char *daten = nullptr;
    if (XGetWindowProperty(d, fenster, XInternAtom(d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &typ,
                           &format, &anzahl, &rest, &daten)
        != Success)
        return 0;
    qint64 pid = 0;
    // Format 32 comes as longs, whatever the width of long.
    if (daten && typ == XA_CARDINAL && format == 32 && anzahl == 1)
        pid = qint64(*reinterpret_cast<unsigned long *>(daten) & 0xffffffffUL);
    if (daten)
        XFree(daten);
    return pid;
#else
    Q_UNUSED(anzeige);
    Q_UNUSED(fenster);
    return 0;
#endif
}

// Where the window lies on the screen and how large it is; null when the
// window is gone or unmapped.
QRect Rahmen_lesen(void *anzeige, unsigned long fenster)
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(anzeige);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, fenster, &a) || a.map_state != IsViewable)
        return {};
    int x = 0, y = 0;
    Window kind = 0;
    if (!XTranslateCoordinates(d, fenster, a.root, 0, 0, &x, &y, &kind))
        return {};
    return QRect(x, y, a.width, a.height);
#else
    Q_UNUSED(anzeige);
    Q_UNUSED(fenster);
    return {};
#endif
}

Oberfenster Oberfenster_lesen(void *anzeige, unsigned long w)
{
    using namespace X11hilfen;
    Oberfenster f;
    f.kennung = w;
    const Fensterklasse k = Klasse_lesen(anzeige, w);
    f.instanz = k.instanz;
    f.klasse = k.klasse;
    f.titel = Fenstertitel(anzeige, w);
    f.verborgen = Atome_lesen(anzeige, w, "_NET_WM_STATE").contains(Atom_von(anzeige, "_NET_WM_STATE_HIDDEN"));
    f.prozess = Prozess_lesen(anzeige, w);
    f.rahmen = Rahmen_lesen(anzeige, w);
    return f;
}

} // namespace

X11Fensterliste::X11Fensterliste()
    : m_anzeige(X11hilfen::Anzeige_oeffnen())
{
}

X11Fensterliste::~X11Fensterliste()
{
    X11hilfen::Anzeige_schliessen(m_anzeige);
}

QList<Oberfenster> X11Fensterliste::Fenster()
{
    using namespace X11hilfen;
    void *d = m_anzeige;
    if (!d)
        return {};
    Fehlerschutz schutz(d);
    const unsigned long wurzel = Wurzelfenster(d);
    QList<unsigned long> kennungen = Fenster_lesen(d, wurzel, "_NET_CLIENT_LIST_STACKING");
    // Some window managers keep only the list in the order of mapping.
    if (kennungen.isEmpty())
        kennungen = Fenster_lesen(d, wurzel, "_NET_CLIENT_LIST");
    QList<Oberfenster> liste;
    liste.reserve(kennungen.size());
    for (unsigned long w : std::as_const(kennungen))
        if (w != 0 && w != wurzel)
            liste << Oberfenster_lesen(d, w);
    return liste;
}

std::optional<Oberfenster> X11Fensterliste::vorderes_Fenster()
{
    using namespace X11hilfen;
    void *d = m_anzeige;
    if (!d)
        return std::nullopt;
    Fehlerschutz schutz(d);
    const unsigned long wurzel = Wurzelfenster(d);
    const QList<unsigned long> aktiv = Fenster_lesen(d, wurzel, "_NET_ACTIVE_WINDOW");
    // None (0) while the desktop itself has the focus.
    if (aktiv.isEmpty() || aktiv.first() == 0 || aktiv.first() == wurzel)
        return std::nullopt;
    return Oberfenster_lesen(d, aktiv.first());
}

namespace {

qint64 jetzt_ms()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// Windows that came are watched from then on. A window that went may still
// be in its browser's file; one that came is not in an older file, as a
// private window never is.
void X11Fensterliste::Liste_abgleichen(qint64 jetzt)
{
#ifdef QM_HAVE_X11
    using namespace X11hilfen;
    auto *d = static_cast<Display *>(m_anzeige);
    const unsigned long wurzel = Wurzelfenster(d);
    QSet<unsigned long> da;
    for (unsigned long w : Fenster_lesen(d, wurzel, "_NET_CLIENT_LIST"))
        if (w != 0 && w != wurzel)
            da.insert(w);
    for (auto it = m_prozess.begin(); it != m_prozess.end();) {
        if (da.contains(it.key())) {
            ++it;
            continue;
        }
        m_vollzaehlig_seit[it.value()] = jetzt;
        m_titel_seit.remove(it.key());
        m_erschienen.remove(it.key());
        m_platz.remove(it.key());
        m_verschoben.remove(it.key());
        m_eingaben.remove(it.key());
        it = m_prozess.erase(it);
    }
    for (unsigned long w : std::as_const(da)) {
        if (m_prozess.contains(w))
            continue;
        // Selected before the title is read: a change after this is seen.
        // A move of the frame reaches the window as the window manager's
        // synthetic ConfigureNotify, a resize as a real one.
        XSelectInput(d, w, PropertyChangeMask | StructureNotifyMask);
        const qint64 pid = Prozess_lesen(d, w);
        m_prozess.insert(w, pid);
        m_titel_seit.insert(w, jetzt);
        m_platz.insert(w, Rahmen_lesen(d, w));
        // It came after the last look.
        if (m_zuletzt > 0)
            m_erschienen.insert(w, m_zuletzt);
        if (!m_vollzaehlig_seit.contains(pid))
            m_vollzaehlig_seit.insert(pid, m_beginn);
    }
#else
    Q_UNUSED(jetzt);
#endif
}

void X11Fensterliste::beobachten()
{
#ifdef QM_HAVE_X11
    using namespace X11hilfen;
    auto *d = static_cast<Display *>(m_anzeige);
    if (!d)
        return;
    Fehlerschutz schutz(d);
    const unsigned long wurzel = Wurzelfenster(d);
    const auto aktives = [&] {
        const QList<unsigned long> a = Fenster_lesen(d, wurzel, "_NET_ACTIVE_WINDOW");
        return a.isEmpty() ? 0UL : a.first();
    };
    if (!m_beobachtet) {
        m_beobachtet = true;
        XSelectInput(d, wurzel, PropertyChangeMask);
        const qint64 jetzt = jetzt_ms();
        m_beginn = jetzt;
        Liste_abgleichen(jetzt);
        m_aktiv = aktives();
        m_aktiv_seit = jetzt;
        m_zuletzt = jetzt;
        return;
    }
    // Whatever the server did before this question is in the queue after
    // the round trip.
    XSync(d, False);
    const qint64 jetzt = jetzt_ms();
    const Atom liste = Atom_von(d, "_NET_CLIENT_LIST"), aktiv = Atom_von(d, "_NET_ACTIVE_WINDOW"),
               name = Atom_von(d, "_NET_WM_NAME"), eingabe = Atom_von(d, "_NET_WM_USER_TIME");
    bool liste_neu = false, aktiv_neu = false;
    QSet<unsigned long> bewegt;
    while (XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        // A window manager may send one without a move (on a raise): only
        // another place counts.
        if (e.type == ConfigureNotify && m_platz.contains(e.xconfigure.window))
            bewegt.insert(e.xconfigure.window);
        if (e.type != PropertyNotify)
            continue;
        const XPropertyEvent &p = e.xproperty;
        if (p.window == wurzel) {
            liste_neu = liste_neu || p.atom == liste;
            aktiv_neu = aktiv_neu || p.atom == aktiv;
        } else if ((p.atom == name || p.atom == XA_WM_NAME) && m_titel_seit.contains(p.window)) {
            // Set again to the same text may still be another page.
            m_titel_seit[p.window] = jetzt;
        } else if (p.atom == eingabe && m_titel_seit.contains(p.window)) {
            QList<qint64> &e = m_eingaben[p.window];
            e << jetzt;
            if (e.size() > 16)
                e.removeFirst();
        }
    }
    for (unsigned long w : std::as_const(bewegt)) {
        if (Rahmen_lesen(d, w) != m_platz.value(w))
            m_verschoben.insert(w);
    }
    if (liste_neu)
        Liste_abgleichen(jetzt);
    if (aktiv_neu) {
        const unsigned long a = aktives();
        if (a != m_aktiv) {
            m_aktiv = a;
            m_aktiv_seit = jetzt;
        }
    }
    m_zuletzt = jetzt;
#endif
}

template<typename Schluessel>
std::optional<QDateTime> X11Fensterliste::Zeit_in(const QHash<Schluessel, qint64> &zeiten, Schluessel schluessel)
{
    if (!m_beobachtet)
        beobachten();
    const auto it = zeiten.constFind(schluessel);
    if (it == zeiten.cend())
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(*it);
}

std::optional<QDateTime> X11Fensterliste::erschienen(unsigned long kennung)
{
    return Zeit_in(m_erschienen, kennung);
}

std::optional<QDateTime> X11Fensterliste::Titel_seit(unsigned long kennung)
{
    return Zeit_in(m_titel_seit, kennung);
}

std::optional<QDateTime> X11Fensterliste::Eingabe_vor(unsigned long kennung, const QDateTime &vor)
{
    if (!m_beobachtet)
        beobachten();
    const QList<qint64> e = m_eingaben.value(kennung);
    for (auto it = e.crbegin(); it != e.crend(); ++it)
        if (*it < vor.toMSecsSinceEpoch())
            return QDateTime::fromMSecsSinceEpoch(*it);
    // Older ones were dropped: one of them may be just before `vor`.
    if (e.size() >= 16)
        return QDateTime::fromMSecsSinceEpoch(e.first());
    return std::nullopt;
}

std::optional<QDateTime> X11Fensterliste::aktiv_seit(unsigned long kennung)
{
    if (!m_beobachtet)
        beobachten();
    if (kennung == 0 || kennung != m_aktiv)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(m_aktiv_seit);
}

bool X11Fensterliste::verschoben(unsigned long kennung)
{
    if (!m_beobachtet)
        beobachten();
    return !m_platz.contains(kennung) || m_verschoben.contains(kennung);
}

std::optional<QDateTime> X11Fensterliste::vollzaehlig_seit(qint64 prozess)
{
    return Zeit_in(m_vollzaehlig_seit, prozess);
}

void X11Fensterliste::schliessen(unsigned long kennung)
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(m_anzeige);
    if (!d || kennung == 0)
        return;
    X11hilfen::Fehlerschutz schutz(d);
    // EWMH: the request goes to the root window; source indication 2 says
    // that it comes from a pager-like tool acting for the user.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = kennung;
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
#else
    Q_UNUSED(kennung);
#endif
}

namespace {

Dienstplatz<Fensterliste, X11Fensterliste> fensterliste_platz;

} // namespace

namespace Plattform {

Fensterliste &fensterliste()
{
    return fensterliste_platz.holen();
}

void setze_fensterliste(std::unique_ptr<Fensterliste> f)
{
    fensterliste_platz.setzen(std::move(f));
}

} // namespace Plattform
