#include "platform/Tastenzustand.h"

#include "platform/basis/Dienstplatz.h"

#include "platform/X11hilfen.h"

#include <memory>

// Xlib's macros (None, Bool, Status, ...) clash with Qt: its headers come last.
#ifdef QM_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

// X11 keysym values (X11/keysymdef.h); kept here so that the table is the
// same with and without the X11 headers.
constexpr quint32 ks_Shift_L = 0xffe1;
constexpr quint32 ks_Shift_R = 0xffe2;
constexpr quint32 ks_Control_L = 0xffe3;
constexpr quint32 ks_Control_R = 0xffe4;
constexpr quint32 ks_Meta_L = 0xffe7;
constexpr quint32 ks_Meta_R = 0xffe8;
constexpr quint32 ks_Alt_L = 0xffe9;
constexpr quint32 ks_Alt_R = 0xffea;
constexpr quint32 ks_ISO_Level3_Shift = 0xfe03;
constexpr quint32 ks_F1 = 0xffbe;

} // namespace

QList<quint32> X11Tastenzustand::Tastensymbole(int code)
{
    switch (code) {
    case 16:
        return {ks_Shift_L, ks_Shift_R};
    case 17:
        return {ks_Control_L, ks_Control_R, ks_ISO_Level3_Shift};
    case 18:
        return {ks_Alt_L, ks_Alt_R, ks_Meta_L, ks_Meta_R, ks_ISO_Level3_Shift};
    case 162:
        return {ks_Control_L};
    case 163:
        return {ks_Control_R};
    default:
        break;
    }
    if (code >= 112 && code <= 123)
        return {ks_F1 + quint32(code - 112)};
    return {};
}

X11Tastenzustand::X11Tastenzustand()
{
    // Only where an X server is there to ask: under Wayland without
    // XWayland, or headless, the poller rests.
    m_anzeige = X11hilfen::Anzeige_oeffnen();
}

X11Tastenzustand::~X11Tastenzustand()
{
    X11hilfen::Anzeige_schliessen(m_anzeige);
}

bool X11Tastenzustand::verfuegbar() const
{
    return m_anzeige != nullptr;
}

bool X11Tastenzustand::gedrueckt(int code)
{
#ifdef QM_HAVE_X11
    auto *d = static_cast<Display *>(m_anzeige);
    const QList<quint32> gesucht = Tastensymbole(code);
    if (!d || gesucht.isEmpty())
        return false;
    char tasten[32] = {};
    XQueryKeymap(d, tasten);
    // From the pressed keys to their symbols rather than from a symbol to one
    // key code: a symbol can sit on several keys (AltGr is often on a spare
    // code as well as on the right Alt key), and the reverse look-up of
    // XKeysymToKeycode finds only one of them.
    int kleinster = 0;
    int groesster = 0;
    XDisplayKeycodes(d, &kleinster, &groesster);
    for (int k = kleinster; k <= groesster && k < 256; ++k) {
        if (!(tasten[k / 8] & (1 << (k % 8))))
            continue;
        int je_taste = 0;
        KeySym *symbole = XGetKeyboardMapping(d, static_cast<KeyCode>(k), 1, &je_taste);
        if (!symbole)
            continue;
        bool passt = false;
        for (int i = 0; i < je_taste && !passt; ++i)
            passt = symbole[i] != NoSymbol && gesucht.contains(quint32(symbole[i]));
        XFree(symbole);
        if (passt)
            return true;
    }
    return false;
#else
    Q_UNUSED(code);
    return false;
#endif
}

QString X11Tastenzustand::vorderes_Fenster()
{
    using namespace X11hilfen;
    void *d = m_anzeige;
    if (!d)
        return {};
    Fehlerschutz schutz(d);
    const unsigned long wurzel = Wurzelfenster(d);
    const QList<unsigned long> aktiv = Fenster_lesen(d, wurzel, "_NET_ACTIVE_WINDOW");
    if (aktiv.isEmpty())
        return {};
    const unsigned long w = aktiv.first();
    if (w == 0 || w == wurzel)
        return {};

    // The desktop (the file manager's window behind all others) is no window
    // in front.
    if (Atome_lesen(d, w, "_NET_WM_WINDOW_TYPE").contains(Atom_von(d, "_NET_WM_WINDOW_TYPE_DESKTOP")))
        return {};
    return Fenstertitel(d, w);
}

namespace {

Dienstplatz<Tastenzustand, X11Tastenzustand> tastenzustand_platz;

} // namespace

namespace Plattform {

Tastenzustand &tastenzustand()
{
    return tastenzustand_platz.holen();
}

void setze_tastenzustand(Tastenzustand *t)
{
    tastenzustand_platz.setzen(t);
}

} // namespace Plattform
