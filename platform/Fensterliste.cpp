#include "platform/Fensterliste.h"

#include "platform/basis/Dienstplatz.h"

#include "platform/X11hilfen.h"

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
